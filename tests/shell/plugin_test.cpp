// The real plug-in file, loaded as the host loads it: what it exports, a fresh state on every load, and
// a typical run flown with keys and typed entries only, with the sound add-on loaded first.
#include "gdi/gdi_device.h"
#include "host/host_driver.h"
#include "key_codes.h"
#include "soundaddon/sound_addon.h"
#include "temp_folder.h"
#include "vessel_desc.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr COLORREF IGNITION_ORANGE = RGB(216, 93, 0);
constexpr COLORREF RUN_RED = RGB(255, 0, 0);

class PluginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::Reset();
        hdc = gdi::CreateRecordingDC(240, 200);
    }
    void TearDown() override
    {
        if (module) host::UnloadModule(module);
        host::UnloadSoundAddon();
        host::Reset();
        gdi::DeleteDC(hdc);
    }

    host::Module* Load()
    {
        std::string error;
        host::Module* loaded = host::LoadModule(RIDER_MODULE_FILE, &error);
        EXPECT_NE(loaded, nullptr) << error;
        return loaded;
    }

    // Opens the mode's display for the focus vessel.
    host::Display* OpenPage()
    {
        const int mode = host::FindMode("Rider MFD");
        EXPECT_GE(mode, 0);
        return host::OpenDisplay(mode, 240, 200);
    }

    // Types text into the box the input key opens on the cursor line.
    bool Enter(host::Display* display, const std::string& text)
    {
        host::PressKey(display, keys::INPUT);
        EXPECT_TRUE(host::InputBoxOpen());
        return host::ConfirmInputBox(text);
    }

    // The texts the page drew, by text, with the background they stood on.
    struct PageLook {
        std::vector<gdi::Call> texts;
        const gdi::Call* Find(const std::string& text) const
        {
            for (const gdi::Call& call : texts)
                if (call.text == text) return &call;
            return nullptr;
        }
        bool Lit(const std::string& lamp, COLORREF colour) const
        {
            const gdi::Call* call = Find(lamp);
            return call && call->bkColour == colour;
        }
        // The seconds field of the clock: the third two-digit text in the large font row.
        std::string ClockText() const
        {
            std::string clock;
            for (const gdi::Call& call : texts)
                if (call.position.y == 11 * 8 && call.text != "@@" && call.textColour == RUN_RED) clock += call.text;
            return clock;
        }
    };
    PageLook Look(host::Display* display)
    {
        gdi::ClearCalls(hdc);
        host::Redraw(display, hdc);
        PageLook look;
        for (const gdi::Call& call : gdi::Calls(hdc))
            if (call.op == gdi::Call::TextOutA) look.texts.push_back(call);
        return look;
    }

    HDC hdc = nullptr;
    host::Module* module = nullptr;
};

TEST_F(PluginTest, ExportsOnlyTheHostsCallbacks)
{
    FILE* pipe = popen("nm -D --defined-only '" RIDER_MODULE_FILE "'", "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> names;
    char line[512];
    while (fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string address, kind, name;
        if (fields >> address >> kind >> name) names.insert(name);
    }
    ASSERT_EQ(pclose(pipe), 0);
    const std::set<std::string> expected = {"GetModuleVersion",       "opcDLLExit",    "opcDLLInit",
                                            "opcPreStep",             "opcOpenRenderViewport",
                                            "opcCloseRenderViewport", "opcDeleteVessel",
                                            "opcSaveState",           "opcLoadState"};
    EXPECT_EQ(names, expected);
}

// Nothing of the C++ runtime (libstdc++, libsupc++: operator new, RTTI, the pure-virtual handler...):
// the module file needs the C library only, as on a target that has no C++ library.
TEST_F(PluginTest, NeedsNoCppRuntime)
{
    FILE* pipe = popen("nm -D --undefined-only '" RIDER_MODULE_FILE "'", "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> runtime;
    int undefined = 0;
    char line[512];
    while (fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string kind, name;
        if (!(fields >> kind >> name)) continue;
        ++undefined;
        if (name.find("@GLIBCXX") != std::string::npos || name.find("@CXXABI") != std::string::npos) runtime.push_back(name);
    }
    ASSERT_EQ(pclose(pipe), 0);
    EXPECT_GT(undefined, 0);   // the host's calls are there to be read
    EXPECT_TRUE(runtime.empty()) << ::testing::PrintToString(runtime);
}

TEST_F(PluginTest, EveryLoadStartsFresh)
{
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(::testing::Message() << "load " << load + 1);
        host::Reset();
        host::AddVessel(rider_test::VesselDescOf("Rider-1", {2, 100000.0, 3000.0}, 0.0, 0.0));
        module = Load();
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(host::Modes().size(), 1u);
        char date[] = "Apr 25 2006";
        EXPECT_EQ(host::ModuleVersion(module), Date2Int(date));
        EXPECT_EQ(host::ModuleVersion(module), 60425);
        host::Display* display = OpenPage();
        ASSERT_NE(display, nullptr);
        Look(display);   // the first draw initialises the tables
        // Cursor off the COAST line, so the clock never blinks dark: it shows the defaults.
        host::PressKey(display, keys::PREVIOUS);
        EXPECT_EQ(Look(display).ClockText(), "00:00:0000");
        host::PressKey(display, keys::NEXT);
        EXPECT_TRUE(Enter(display, "10"));
        host::PressKey(display, keys::PREVIOUS);
        EXPECT_EQ(Look(display).ClockText(), "00:00:1000");
        host::UnloadModule(module);
        module = nullptr;
        EXPECT_TRUE(host::Modes().empty());
    }
}

// A sound events file of two events on the two channels; the waves need not exist, the add-on logs.
const char EVENTS[] =
    "ten\n10\n9\nSound/Rozez_UZA/ten.wav\n0\n\n"
    "three\n3\n2.5\nSound/Rozez_UZA/three.wav\n1";

struct AddonLog {
    int (*count)() = nullptr;
    const SoundAddonCall* (*at)(int) = nullptr;
};

TEST_F(PluginTest, TypicalRunWithKeysTypedEntriesAndSound)
{
    rider_test::TempFolder root;
    ASSERT_TRUE(root.ok());
    root.Write("Sound/Rozez_UZA/SoundEvents.txt", EVENTS);
    std::string error;
    ASSERT_NE(host::LoadSoundAddon(RIDER_BIN_DIR "/OrbiterSound.so", &error), nullptr) << error;
    AddonLog log;
    log.count = reinterpret_cast<int (*)()>(dlsym(host::SoundAddon(), "SoundAddonCallCount"));
    log.at = reinterpret_cast<const SoundAddonCall* (*)(int)>(dlsym(host::SoundAddon(), "SoundAddonCallAt"));
    ASSERT_NE(log.count, nullptr);
    ASSERT_NE(log.at, nullptr);

    host::Vessel* ship =
        host::AddVessel(rider_test::VesselDescOf("Rider-1", {2, 100000.0, 3000.0}, {2, 10000.0, 3000.0}, 20000.0, 10000.0));
    module = Load();
    ASSERT_NE(module, nullptr);
    host::Display* display = OpenPage();
    ASSERT_NE(display, nullptr);
    Look(display);

    host::SetSimTime(100.0);
    EXPECT_TRUE(Enter(display, "10"));    // COAST
    host::PressKey(display, keys::NEXT);
    EXPECT_TRUE(Enter(display, "5"));     // BURN
    host::PressKey(display, keys::NEXT);
    EXPECT_TRUE(Enter(display, "80"));    // MAIN
    EXPECT_TRUE(host::PressKey(display, keys::RUN_STOP));
    EXPECT_TRUE(Look(display).Lit("  RUN  ", RUN_RED));

    const int logBefore = log.count();
    for (int k = 0; k <= 64; ++k) {
        const double t = 100.0 + 0.25 * k;   // the time of this step
        SCOPED_TRACE(::testing::Message() << "step at " << t);
        host::Step(0.25);
        const PageLook page = Look(display);
        const bool burning = t >= 110.0 && t < 115.0;
        EXPECT_EQ(page.Lit("  RUN  ", RUN_RED), t < 115.0);
        EXPECT_EQ(page.Lit(" IGNITION ", IGNITION_ORANGE), t > 108.0 && t < 110.0);
        EXPECT_EQ(host::ThrusterLevel(ship, THGROUP_MAIN, 0), burning ? 0.8 : 0.0);
        EXPECT_EQ(host::ThrusterLevel(ship, THGROUP_MAIN, 1), burning ? 0.8 : 0.0);
        EXPECT_EQ(host::ThrusterLevel(ship, THGROUP_HOVER, 0), 0.0);
    }

    struct Expected {
        int op;   // 1 load, 2 play
        double time;
        int slot;
        const char* text;
    };
    const Expected expected[] = {
        {1, 100.0, 0, "Sound/Rozez_UZA/ten.wav"},
        {2, 100.0, 0, ""},
        {1, 107.0, 1, "Sound/Rozez_UZA/three.wav"},
        {2, 107.0, 1, ""},
    };
    ASSERT_EQ(log.count() - logBefore, 4);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(::testing::Message() << "sound call " << k);
        const SoundAddonCall* call = log.at(logBefore + k);
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->op, expected[k].op);
        EXPECT_EQ(call->time, expected[k].time);
        EXPECT_EQ(call->slot, expected[k].slot);
        if (expected[k].op == 1) {
            EXPECT_STREQ(call->text, expected[k].text);
        }
        if (expected[k].op == 2) {
            EXPECT_EQ(call->a, 0);
            EXPECT_EQ(call->b, 255);
            EXPECT_EQ(call->c, 0);
        }
    }
    // The connection was made by the first draw, before the run.
    bool connected = false;
    for (int k = 0; k < logBefore; ++k) connected |= log.at(k)->op == 0 && log.at(k)->result >= 0;
    EXPECT_TRUE(connected);
}

}  // namespace
