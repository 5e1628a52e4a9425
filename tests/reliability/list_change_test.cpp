// Changes of the host's vessel list between two steps, and what they do to engines the module runs.
// Regressions: a key or a typed value between a change of the list and the next step acted on the
// records the focus vessel's index held before the change (R/S could light its engines with no run
// behind them), the page showed those records; and a burning vessel pushed beyond the 30 served
// positions kept its engines lit with nothing left to cut them.
#include "core/slot_tables.h"
#include "core/vessel_slots.h"
#include "module_reset.h"
#include "shell/module_callbacks.h"

#include "gdi/gdi_device.h"
#include "host/host_driver.h"
#include "key_codes.h"
#include "vessel_desc.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

host::VesselDesc Ship(const std::string& name)
{
    return rider_test::VesselDescOf(name, {2, 1000.0, 3000.0}, {1, 1000.0, 3000.0}, 1.0e6, 1000.0);
}

bool Fires(host::Vessel* vessel)
{
    for (int group : {THGROUP_MAIN, THGROUP_HOVER}) {
        for (int k = 0; k < host::ThrusterCount(vessel, group); ++k) {
            if (host::ThrusterLevel(vessel, group, k) != 0.0) return true;
        }
    }
    return false;
}

class ListChangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::Reset();
        ResetModuleState();
        opcDLLInit(nullptr);
        hdc = gdi::CreateRecordingDC(240, 200);
    }
    void TearDown() override
    {
        if (display != nullptr) host::CloseDisplay(display);
        gdi::DeleteDC(hdc);
        opcDLLExit(nullptr);
        host::Reset();
        ResetModuleState();
    }

    // A display of the mode, drawn once: the tables exist from then on.
    void OpenAndDraw()
    {
        display = host::OpenDisplay(host::FindMode("Rider MFD"), 240, 200);
        ASSERT_NE(display, nullptr);
        Draw();
    }
    void Draw()
    {
        gdi::ClearCalls(hdc);
        host::Redraw(display, hdc);
    }
    bool PageShows(const std::string& text)
    {
        for (const gdi::Call& call : gdi::Calls(hdc)) {
            if (call.op == gdi::Call::TextOutA && call.text == text) return true;
        }
        return false;
    }
    void Step(double dt)
    {
        opcPreStep(host::SimTime(), dt, 0.0);
        host::Step(dt);
    }
    // With the cursor on line 0: typed values for COAST and BURN, the cursor back on line 0.
    void TypeTimes(const char* coast, const char* burn)
    {
        host::PressKey(display, keys::INPUT);
        ASSERT_TRUE(host::ConfirmInputBox(coast));
        host::PressKey(display, keys::NEXT);
        host::PressKey(display, keys::INPUT);
        ASSERT_TRUE(host::ConfirmInputBox(burn));
        for (int k = 0; k < 4; ++k) host::PressKey(display, keys::NEXT);
    }
    // Every vessel the module may have lit fires only while its own slot is burning.
    void ExpectNoEngineWithoutARun()
    {
        for (int i = 0; i < host::VesselCount(); ++i) {
            host::Vessel* vessel = host::VesselAt(i);
            if (!Fires(vessel)) continue;
            SCOPED_TRACE(host::NameOf(vessel));
            ASSERT_LT(i, MAX_VESSELS) << "a vessel without a slot fires";
            EXPECT_EQ(vesselRoster.names[i], host::NameOf(vessel));
            EXPECT_EQ(sequenceSlots[i].state, STATE_BURN) << "it fires with no run behind it";
        }
    }

    host::Display* display = nullptr;
    HDC hdc = nullptr;
};

// A's records ask for a burn at once (no coast time), B's for a 10 s countdown. A leaves, B moves to
// index 0: R/S before the next step starts B's countdown, not A's burn on B's engines.
TEST_F(ListChangeTest, RunStopAfterAChangeOfTheListActsOnTheFocusVesselsOwnRecords)
{
    host::Vessel* a = host::AddVessel(Ship("A"));
    host::Vessel* b = host::AddVessel(Ship("B"));
    OpenAndDraw();
    host::SetFocus(a);
    TypeTimes("0", "5");
    host::SetFocus(b);
    TypeTimes("10", "3");
    Step(0.5);

    host::RemoveVessel(0);
    ASSERT_EQ(host::Focus(), b);
    host::PressKey(display, keys::RUN_STOP);
    EXPECT_FALSE(Fires(b));
    EXPECT_EQ(sequenceSlots[0].state, STATE_COUNTDOWN);
    EXPECT_EQ(sequenceSlots[0].ignitionTime, host::SimTime() + 10.0);
    for (int k = 0; k < 22; ++k) {
        SCOPED_TRACE(k);
        Step(0.5);
        ExpectNoEngineWithoutARun();
    }
    EXPECT_EQ(sequenceSlots[0].state, STATE_BURN);   // B's own countdown ignited on time
    EXPECT_TRUE(Fires(b));
}

// A typed value and the page, between the change and the next step, belong to the focus vessel too.
TEST_F(ListChangeTest, ValuesAndThePageAfterAChangeOfTheListAreTheFocusVessels)
{
    host::Vessel* a = host::AddVessel(Ship("A"));
    host::Vessel* b = host::AddVessel(Ship("B"));
    OpenAndDraw();
    for (auto [vessel, thrust] : {std::pair{a, "77"}, std::pair{b, "55"}}) {
        host::SetFocus(vessel);
        host::PressKey(display, keys::NEXT);
        host::PressKey(display, keys::NEXT);   // the MAIN line
        host::PressKey(display, keys::INPUT);
        ASSERT_TRUE(host::ConfirmInputBox(thrust));
    }
    Step(0.5);

    host::InsertVessel(0, Ship("Z"));   // B moves from index 1 to 2, where no vessel stood
    Draw();
    EXPECT_TRUE(PageShows("55.0")) << "the page shows another vessel's main thrust";
    host::PressKey(display, keys::INPUT);
    ASSERT_TRUE(host::ConfirmInputBox("33"));
    Step(0.5);
    EXPECT_EQ(vesselRoster.names[2], host::NameOf(b));
    EXPECT_EQ(sequenceSlots[2].mainThrust, 33.0);
    EXPECT_EQ(sequenceSlots[1].mainThrust, 77.0);    // A's records untouched
    EXPECT_EQ(sequenceSlots[0].mainThrust, 100.0);   // Z's are the defaults
}

// The 30th vessel burns; a vessel inserted at the front pushes it to index 30, beyond the slots. Its
// engines are cut at the next reconciliation; a vessel pushed out in its countdown, or in setup with
// the pilot's own thrust, is left alone.
TEST_F(ListChangeTest, ABurningVesselPushedBeyondTheSlotsHasItsEnginesCut)
{
    struct Case {
        const char* what;
        const char* coast;
        bool pilotThrust;   // the pilot sets a main level by hand, with no run
        bool cutExpected;
    } cases[] = {
        {"burning", "0", false, true},
        {"counting down", "50", false, false},
        {"in setup, the pilot's own thrust", nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        for (int k = 0; k < MAX_VESSELS; ++k) host::AddVessel(Ship("V" + std::to_string(k)));
        host::Vessel* last = host::VesselAt(MAX_VESSELS - 1);
        host::SetFocus(last);
        OpenAndDraw();
        if (c.coast != nullptr) {
            TypeTimes(c.coast, "100");
            host::PressKey(display, keys::RUN_STOP);
        }
        if (c.pilotThrust) host::SetThrusterLevelAsPilot(last, THGROUP_MAIN, 0, 0.5);
        Step(0.5);
        ASSERT_EQ(Fires(last), c.coast != nullptr ? c.coast[0] == '0' : true);

        host::InsertVessel(0, Ship("Newcomer"));
        ASSERT_EQ(host::IndexOf(last), MAX_VESSELS);
        int moduleSets = 0;
        host::SetEventHook([&](const host::HostEvent& e) {
            if (e.kind == host::HostEvent::ThrusterSetByModule && e.vessel == last) {
                ++moduleSets;
                EXPECT_EQ(e.level, 0.0);
            }
        });
        Step(0.5);
        host::SetEventHook(nullptr);
        if (c.cutExpected) {
            EXPECT_FALSE(Fires(last));
            EXPECT_EQ(moduleSets, 3) << "both groups cut, each thruster once";
            ExpectNoEngineWithoutARun();
        } else {
            EXPECT_EQ(moduleSets, 0);
            EXPECT_EQ(host::ThrusterLevel(last, THGROUP_MAIN, 0), c.pilotThrust ? 0.5 : 0.0);
        }
        for (int k = 0; k < 5; ++k) Step(0.5);
        EXPECT_EQ(Fires(last), c.pilotThrust);
    }
}

}  // namespace
