// The world the shell and the ui tests run in: module state and the host's world as at load, the mode
// registered as opcDLLInit registers it, helpers for vessels, displays and the recorded page.
#pragma once

#include "core/slot_tables.h"
#include "core/vessel_slots.h"
#include "gdi/gdi_device.h"
#include "host/host_driver.h"
#include "shell/mode_registration.h"
#include "module_fixture.h"
#include "ui/rozez_uza.h"
#include "ui/text_grid.h"
#include "vessel_desc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui_test {

using rider_test::Ship;

// The text drawn at one cell, with the device context's state at the time.
struct DrawnText {
    std::string text;
    POINT position;
    int bkMode;
    COLORREF textColour;
    COLORREF bkColour;
    HFONT font;
};

class UiTest : public rider_test::ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        gridCellWidth = 0;
        gridCellHeight = 0;
        StartModule();
    }
    void TearDown() override
    {
        for (HDC hdc : dcs_) gdi::DeleteDC(hdc);
        dcs_.clear();
        ModuleFixture::TearDown();
    }

    host::Vessel* AddShip(const std::string& name = "Rider-1") { return host::AddVessel(Ship(name)); }

    host::Display* Open(uint32_t width = 240, uint32_t height = 200)
    {
        return host::OpenDisplay(modeId, width, height);
    }
    RozezUZA* Object(host::Display* display) { return static_cast<RozezUZA*>(host::DisplayObject(display)); }

    // A recording device context of the display's size, deleted at the end of the test.
    HDC Recorder(uint32_t width = 240, uint32_t height = 200)
    {
        HDC hdc = gdi::CreateRecordingDC(static_cast<int>(width), static_cast<int>(height));
        dcs_.push_back(hdc);
        return hdc;
    }

    // Redraws the display as the host does, on a fresh record; returns what was drawn after the title.
    std::vector<DrawnText> DrawPage(host::Display* display, HDC hdc)
    {
        gdi::ClearCalls(hdc);
        host::Redraw(display, hdc);
        return TextsAfterTitle(hdc);
    }

    static std::vector<DrawnText> TextsAfterTitle(HDC hdc)
    {
        std::vector<DrawnText> texts;
        bool titleSeen = false;
        for (const gdi::Call& call : gdi::Calls(hdc)) {
            if (call.op != gdi::Call::TextOutA) continue;
            if (!titleSeen && call.text == "Rider MFD V1.00") {
                titleSeen = true;
                continue;
            }
            texts.push_back({call.text, call.position, call.bkMode, call.textColour, call.bkColour, call.font});
        }
        return texts;
    }

    // The last text drawn at a pixel position, or null.
    static const DrawnText* TextAt(const std::vector<DrawnText>& texts, POINT at, const std::string& text)
    {
        const DrawnText* found = nullptr;
        for (const DrawnText& t : texts)
            if (t.position.x == at.x && t.position.y == at.y && t.text == text) found = &t;
        return found;
    }

private:
    std::vector<HDC> dcs_;
};

}  // namespace ui_test
