// Keys on a display that has not been drawn yet, before the slot tables exist (they are initialised by
// the first draw). Regression: the keys acted on the zeroed tables, so a burn could be started whose
// engines the first draw then forgot, leaving them firing with no run to cut them.
#include "core/slot_tables.h"
#include "module_reset.h"
#include "shell/module_callbacks.h"

#include "gdi/gdi_device.h"
#include "host/host_driver.h"
#include "key_codes.h"
#include "vessel_desc.h"

#include <gtest/gtest.h>

namespace {

TEST(BeforeFirstDraw, NoEngineIsLeftFiringByARunTheFirstDrawForgets)
{
    host::Reset();
    ResetModuleState();
    host::Vessel* vessel = host::AddVessel(rider_test::VesselDescOf("Rider", {1, 1000.0, 3000.0}, 1000.0, 1000.0));
    opcDLLInit(nullptr);
    host::Display* display = host::OpenDisplay(host::FindMode("Rider MFD"), 240, 200, vessel);
    ASSERT_NE(display, nullptr);

    // Burn 5 s, main enabled at 80 %, R/S: all before any draw.
    host::PressKey(display, keys::NEXT);
    host::PressKey(display, keys::INPUT);
    host::ConfirmInputBox("5");
    host::PressKey(display, keys::NEXT);
    host::PressKey(display, keys::SELECT);
    host::PressKey(display, keys::INPUT);
    host::ConfirmInputBox("80");
    host::PressKey(display, keys::RUN_STOP);

    HDC hdc = gdi::CreateRecordingDC(240, 200);
    host::Redraw(display, hdc);
    for (int k = 0; k < 10; ++k) {
        opcPreStep(host::SimTime(), 1.0, 0.0);
        host::Step(1.0);
    }
    gdi::DeleteDC(hdc);
    const double level = host::ThrusterLevel(vessel, THGROUP_MAIN, 0);
    EXPECT_TRUE(level == 0.0 || sequenceSlots[0].state == STATE_BURN)
        << "main thruster at " << level << " while the vessel's slot is in state " << sequenceSlots[0].state;
    host::CloseDisplay(display);
    opcDLLExit(nullptr);
    host::Reset();
}

}  // namespace
