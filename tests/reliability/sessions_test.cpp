// The module across the host's sessions, driven as the host drives it: sessions ended and started again
// (with the host's heap handing the freed vessels' addresses out again), vessels deleted within one, and
// scenarios saved and resumed.
// Regressions: a countdown of one session ignited in the next (its records outlived the session and the
// new vessel at the same address inherited them, timed by the old clock); a vessel created after a
// deletion inherited the deleted one's run; a burn saved and resumed fired until the tanks were dry; and
// every run and setting was lost at a save.
#include "core/slot_tables.h"
#include "module_reset.h"
#include "shell/module_callbacks.h"
#include "ui/controls.h"

#include "gdi/gdi_device.h"
#include "host/host_driver.h"
#include "vessel_desc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

void OpenViewport(void* window, DWORD width, DWORD height, BOOL fullscreen)
{
    opcOpenRenderViewport(static_cast<HWND>(window), width, height, fullscreen);
}

class SessionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::Reset();
        ResetModuleState();
        opcDLLInit(nullptr);
        host::ModuleCallbacks callbacks;
        callbacks.openRenderViewport = OpenViewport;
        callbacks.closeRenderViewport = opcCloseRenderViewport;
        callbacks.deleteVessel = opcDeleteVessel;
        callbacks.saveState = opcSaveState;
        callbacks.loadState = opcLoadState;
        module = host::AddModule("RiderMFD", callbacks, opcPreStep);
        hdc = gdi::CreateRecordingDC(240, 200);
    }
    void TearDown() override
    {
        host::EndSession();
        gdi::DeleteDC(hdc);
        host::UnloadModule(module);
        opcDLLExit(nullptr);
        host::Reset();
        ResetModuleState();
    }

    // A session of the named ships; the first has the focus.
    void Start(const std::vector<std::string>& names)
    {
        std::vector<host::VesselDesc> ships;
        for (const std::string& name : names) ships.push_back(Ship(name));
        ASSERT_TRUE(host::StartSession(host::ScenarioOf(ships)));
        display = nullptr;
    }
    // The host ends the session, saving it, and resumes that save in a new one; no display is open.
    void EndAndResume()
    {
        const std::string saved = host::EndSession();
        display = nullptr;
        std::string error;
        ASSERT_TRUE(host::ResumeSession(saved, &error)) << error;
    }
    void OpenAndDraw()
    {
        display = host::OpenDisplay(host::FindMode("Rider MFD"), 240, 200);
        ASSERT_NE(display, nullptr);
        host::Redraw(display, hdc);
    }
    // With the cursor on line 0 of the focus vessel: typed values for COAST and BURN, the cursor back
    // on line 0.
    void TypeTimes(const char* coast, const char* burn)
    {
        host::PressKey(display, KEY_INPUT_VALUE);
        ASSERT_TRUE(host::ConfirmInputBox(coast));
        host::PressKey(display, KEY_NEXT_LINE);
        host::PressKey(display, KEY_INPUT_VALUE);
        ASSERT_TRUE(host::ConfirmInputBox(burn));
        for (int k = 0; k < 4; ++k) host::PressKey(display, KEY_NEXT_LINE);
    }
    void RunStop() { host::PressKey(display, KEY_RUN_STOP); }
    // Steps of dt until the session's clock reaches t.
    static void StepTo(double t, double dt = 0.5)
    {
        while (host::SimTime() < t - 1e-9) host::Step(dt);
    }
    // The same, and no vessel fires at any of those steps.
    static void StepToWithNoEngineLit(double t)
    {
        while (host::SimTime() < t - 1e-9) {
            host::Step(0.5);
            for (int i = 0; i < host::VesselCount(); ++i) {
                ASSERT_FALSE(Fires(host::VesselAt(i))) << host::NameOf(host::VesselAt(i)) << " at " << host::SimTime();
            }
        }
    }
    static host::Vessel* Named(const std::string& name)
    {
        for (int i = 0; i < host::VesselCount(); ++i) {
            if (name == host::NameOf(host::VesselAt(i))) return host::VesselAt(i);
        }
        return nullptr;
    }

    host::Module* module = nullptr;
    host::Display* display = nullptr;
    HDC hdc = nullptr;
};

TEST_F(SessionsTest, ACountdownOfOneSessionNeverIgnitesInTheNext)
{
    Start({"Rider-1", "Rider-2"});
    OpenAndDraw();
    TypeTimes("30", "10");
    StepTo(5.0);
    RunStop();
    StepTo(20.0);
    ASSERT_EQ(sequenceSlots[0].state, STATE_COUNTDOWN);
    const char* name = host::NameOf(host::VesselAt(0));
    host::EndSession();
    Start({"Rider-1", "Rider-2"});   // the same scenario again: the same addresses
    ASSERT_EQ(host::NameOf(host::VesselAt(0)), name);
    StepToWithNoEngineLit(60.0);
    OpenAndDraw();
    StepToWithNoEngineLit(120.0);
    EXPECT_EQ(sequenceSlots[0].state, STATE_SETUP);
    EXPECT_EQ(sequenceSlots[0].coastTime, 0.0);   // the new session's vessel has the defaults
}

TEST_F(SessionsTest, AVesselCreatedAfterADeletionInheritsNothing)
{
    Start({"Rider-1", "Rider-2"});
    OpenAndDraw();
    TypeTimes("10", "5");
    RunStop();
    StepTo(2.0);
    const char* name = host::NameOf(host::VesselAt(0));
    host::RemoveVessel(0);
    host::Vessel* newcomer = host::InsertVessel(0, Ship("Rider-1"));
    ASSERT_EQ(host::NameOf(newcomer), name);   // the host's heap gave it the deleted vessel's name block
    StepToWithNoEngineLit(30.0);
    EXPECT_EQ(sequenceSlots[0].state, STATE_SETUP);
}

// The host restores the engines of a burn saved with the scenario: the resumed run cuts them at the
// burn's planned end, with no display ever opened.
TEST_F(SessionsTest, AResumedBurnIsCutAtItsPlannedEnd)
{
    Start({"Rider-1"});
    OpenAndDraw();
    TypeTimes("0", "20");
    StepTo(1.0);
    RunStop();   // the burn starts at once: it ends at 21
    StepTo(5.0);
    ASSERT_TRUE(Fires(host::VesselAt(0)));
    EndAndResume();   // 16 s of burn left
    ASSERT_TRUE(Fires(host::VesselAt(0)));
    StepTo(15.5);
    EXPECT_TRUE(Fires(host::VesselAt(0)));
    StepTo(16.5);
    EXPECT_FALSE(Fires(host::VesselAt(0)));
    EXPECT_EQ(annunciatorSlots[0].abortLamp, 0);   // a normal end, not an abort
}

TEST_F(SessionsTest, AResumedCountdownIgnitesAtItsRemainingTime)
{
    Start({"Rider-1"});
    OpenAndDraw();
    TypeTimes("30", "4");
    StepTo(2.0);
    RunStop();   // T-0 at 32
    StepTo(12.0);
    EndAndResume();   // 20 s left
    StepTo(19.5);
    EXPECT_FALSE(Fires(host::VesselAt(0)));
    StepTo(20.0);
    host::Step(0.5);   // the step at 20 ignites
    EXPECT_TRUE(Fires(host::VesselAt(0)));
    StepTo(24.5);
    EXPECT_FALSE(Fires(host::VesselAt(0)));
}

// The block resumed by a burn whose engines the host did not restore (a hand-edited scenario): the
// first step sees the enabled group dark and aborts, as a burn always does.
TEST_F(SessionsTest, AResumedBurnWithoutItsEnginesAborts)
{
    Start({"Rider-1"});
    OpenAndDraw();
    TypeTimes("0", "20");
    RunStop();
    StepTo(3.0);
    host::Scenario saved;
    ASSERT_TRUE(host::ReadScenario(host::EndSession(), &saved).ok);
    saved.vessels[0].levels.clear();
    ASSERT_TRUE(host::StartSession(saved));
    host::Step(0.5);
    EXPECT_EQ(sequenceSlots[0].state, STATE_SETUP);
    EXPECT_EQ(annunciatorSlots[0].abortLamp, 1);
}

TEST_F(SessionsTest, RestartingTheScenarioFiresNothing)
{
    Start({"Rider-1"});
    OpenAndDraw();
    TypeTimes("0", "20");
    RunStop();
    StepTo(3.0);
    host::EndSession();
    Start({"Rider-1"});
    StepToWithNoEngineLit(50.0);
    OpenAndDraw();
    EXPECT_EQ(sequenceSlots[0].burnTime, 0.0);
}

// What a slot holds after a save and a resume, and after the resumed session's first step, for a run in
// every state. Each row: how to get there, then what the slot must hold.
TEST_F(SessionsTest, EveryStateSurvivesASave)
{
    struct Case {
        const char* what;
        const char* coast;
        const char* burn;
        double runAt;     // R/S at; < 0: none
        double saveAt;
        int state;
        double coastLeft;
        double burnLeft;
        bool ignition;    // IGNITION lit after the first step
        bool aborted;     // ABORTED lit after the first step
    } cases[] = {
        {"setup, settings only", "12", "7", -1.0, 3.0, STATE_SETUP, 12.0, 7.0, false, false},
        {"countdown before the warning", "30", "5", 1.0, 11.0, STATE_COUNTDOWN, 20.0, 5.0, false, false},
        {"countdown inside the warning", "10", "5", 1.0, 9.5, STATE_COUNTDOWN, 1.5, 5.0, true, false},
        {"burn", "2", "10", 1.0, 6.0, STATE_BURN, 0.0, 7.0, false, false},
        {"abort annunciation", "0", "10", 1.0, 5.0, STATE_SETUP, 0.0, 8.5, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start({"Rider-1", "Rider-2"});
        OpenAndDraw();
        TypeTimes(c.coast, c.burn);
        // Hover on, main off, the cursor left on line 3: settings of the panel that must survive too.
        host::PressKey(display, KEY_NEXT_LINE);
        host::PressKey(display, KEY_NEXT_LINE);
        host::PressKey(display, KEY_SELECT);
        host::PressKey(display, KEY_NEXT_LINE);
        host::PressKey(display, KEY_SELECT);
        if (c.runAt >= 0.0) {
            StepTo(c.runAt);
            if (c.state == STATE_COUNTDOWN || c.state == STATE_BURN || c.aborted) RunStop();
        }
        if (c.aborted) {
            StepTo(3.0);
            RunStop();   // the pilot stops the burn at 3: ABORTED until 9
        }
        StepTo(c.saveAt);
        const PanelSlot panel = panelSlots[0];
        EndAndResume();
        EXPECT_EQ(sequenceSlots[0].state, c.state);
        EXPECT_DOUBLE_EQ(sequenceSlots[0].coastTime, c.coastLeft);
        EXPECT_DOUBLE_EQ(sequenceSlots[0].burnTime, c.burnLeft);
        EXPECT_EQ(panelSlots[0].mainEnabled, panel.mainEnabled);
        EXPECT_EQ(panelSlots[0].hoverEnabled, panel.hoverEnabled);
        EXPECT_EQ(panelSlots[0].cursor, panel.cursor);
        EXPECT_EQ(panelSlots[0].showBurn, panel.showBurn);
        for (int line = 0; line < CURSOR_LINES; ++line) EXPECT_EQ(panelSlots[0].highlight[line], panel.highlight[line]);
        EXPECT_EQ(sequenceSlots[1].state, STATE_SETUP);   // the other vessel kept its defaults
        host::Step(0.5);
        EXPECT_EQ(annunciatorSlots[0].ignitionLamp != 0, c.ignition);
        EXPECT_EQ(annunciatorSlots[0].abortLamp != 0, c.aborted);
        if (c.aborted) {
            StepTo(3.5);   // saved with 4 s left: still lit at the step at 3, out after 4
            EXPECT_EQ(annunciatorSlots[0].abortLamp, 1);
            StepTo(5.0);
            EXPECT_EQ(annunciatorSlots[0].abortLamp, 0);
        }
        host::EndSession();
    }
}

// Thirty-two vessels, the 30 served each with its own burn time: they come back with theirs, matched by name
// also where the resumed list has two of them the other way round; the two beyond have none.
TEST_F(SessionsTest, ThirtyServedVesselsMatchedByName)
{
    std::vector<std::string> names;
    for (int i = 0; i < MAX_VESSELS + 2; ++i) names.push_back("V" + std::to_string(i));
    Start(names);
    OpenAndDraw();
    for (int i = 0; i < MAX_VESSELS; ++i) {
        host::SetFocus(host::VesselAt(i));
        TypeTimes("0", std::to_string(i + 1).c_str());
    }
    host::Scenario saved;
    ASSERT_TRUE(host::ReadScenario(host::EndSession(), &saved).ok);
    std::swap(saved.vessels[3], saved.vessels[7]);
    saved.focus = 0;
    ASSERT_TRUE(host::StartSession(saved));
    for (int i = 0; i < MAX_VESSELS; ++i) {
        SCOPED_TRACE(i);
        const int was = i == 3 ? 7 : i == 7 ? 3 : i;
        EXPECT_EQ(sequenceSlots[i].burnTime, was + 1.0);
    }
    // The two beyond the 30th had no records: moved into the served positions, they have the defaults.
    host::RemoveVessel(0);
    host::RemoveVessel(0);
    host::Step(0.5);
    EXPECT_EQ(sequenceSlots[MAX_VESSELS - 2].burnTime, 0.0);
    EXPECT_EQ(sequenceSlots[MAX_VESSELS - 1].burnTime, 0.0);
}

// A block whose vessel is not in the resumed list: that line is skipped, the others are taken.
TEST_F(SessionsTest, AVesselMissingAtTheResumeIsSkipped)
{
    Start({"Rider-1", "Rider-2"});
    OpenAndDraw();
    TypeTimes("0", "4");
    host::SetFocus(host::VesselAt(1));
    TypeTimes("0", "6");
    host::Scenario saved;
    ASSERT_TRUE(host::ReadScenario(host::EndSession(), &saved).ok);
    saved.vessels.erase(saved.vessels.begin());
    ASSERT_TRUE(host::StartSession(saved));
    EXPECT_EQ(host::VesselCount(), 1);
    EXPECT_EQ(sequenceSlots[0].burnTime, 6.0);
}

// The module's block as a pilot may have edited it: each row is the whole block, and nothing of it may
// change the module's tables (the scenario's vessel is listed and would take a line that parses).
TEST_F(SessionsTest, ADamagedBlockChangesNothing)
{
    const std::string good = "name=Rider-1 state=burn coast=0 burn=4 main=50 hover=25 groups=main clock=burn cursor=4 highlight=00001";
    const std::vector<std::pair<const char*, std::string>> blocks = {
        {"no VERSION", "  VESSEL " + good + "\n"},
        {"VESSEL before VERSION", "  VESSEL " + good + "\n  VERSION 1\n"},
        {"a version that is no number", "  VERSION one\n  VESSEL " + good + "\n"},
        {"an unknown item", "  VERSION 1\n  VESSELS " + good + "\n"},
        {"a vessel not in the list", "  VERSION 1\n  VESSEL name=Ghost" + good.substr(12) + "\n"},
        {"a value out of range", "  VERSION 1\n  VESSEL name=Rider-1 state=burn coast=0 burn=4 main=150 hover=25 groups=main clock=burn cursor=4 highlight=00001\n"},
        {"a line cut by a ';'", "  VERSION 1\n  VESSEL name=Rider-1 state=burn coast=0 burn=4 ; main=50 hover=25 groups=main clock=burn cursor=4 highlight=00001\n"},
        {"a megabyte line", "  VERSION 1\n  VESSEL " + std::string(1 << 20, 'x') + "\n"},
        {"binary", std::string("  VERSION 1\n  VESSEL \x01\x02\xff\xfe Rider-1\n", 30)},
        {"empty", ""},
        {"many lines", [] {
             std::string text = "  VERSION 1\n";
             for (int k = 0; k < 20000; ++k) text += "  VESSEL name=Rider-1 state=burn\n";
             return text;
         }()},
    };
    for (const auto& block : blocks) {
        SCOPED_TRACE(block.first);
        host::Scenario scenario;
        const std::string text = "BEGIN_SHIPS\nVESSEL Rider-1\n  GROUP MAIN 2 1000 3000\n  PROPELLANT 1000000 1\n"
                                 "  DRYMASS 1000\nEND\nEND_SHIPS\nBEGIN_RiderMFD\n" + block.second + "END\n";
        const host::ScenarioReadResult read = host::ReadScenario(text, &scenario);
        ASSERT_TRUE(read.ok) << read.why;
        ASSERT_TRUE(host::StartSession(scenario));
        EXPECT_EQ(notYetDrawn, 1);
        EXPECT_EQ(vesselRoster.count, 0);
        for (int k = 0; k < 20; ++k) host::Step(0.5);
        EXPECT_FALSE(Fires(host::VesselAt(0)));
        host::EndSession();
    }
}

// A quicksave within a session changes nothing of the running burn, and its file resumes like an end's.
TEST_F(SessionsTest, AQuicksaveLeavesTheRunAsItIs)
{
    Start({"Rider-1"});
    OpenAndDraw();
    TypeTimes("0", "10");
    RunStop();
    StepTo(4.0);
    const std::string quick = host::QuickSave();
    EXPECT_NE(quick.find("VESSEL name=Rider-1 state=burn coast=0 burn=6 "), std::string::npos) << quick;
    StepTo(9.5);
    EXPECT_TRUE(Fires(host::VesselAt(0)));
    StepTo(10.5);
    EXPECT_FALSE(Fires(host::VesselAt(0)));
    host::EndSession();
    std::string error;
    ASSERT_TRUE(host::ResumeSession(quick, &error)) << error;
    StepTo(5.5);
    EXPECT_TRUE(Fires(host::VesselAt(0)));
    StepTo(6.5);
    EXPECT_FALSE(Fires(host::VesselAt(0)));
}

// A burn saved and resumed is cut by its own vessel's resumed run. Regressions, each found firing until
// its tanks were dry: the second of two vessels of one name (its line went to the first), a vessel named
// nothing (its line had no name), and a vessel pushed beyond the 30 served ones after the last step
// before the save (the host saved it firing; the module wrote no line for it).
TEST_F(SessionsTest, AResumedBurnIsCutOnItsOwnVessel)
{
    struct Case {
        const char* what;
        std::vector<std::string> names;
        int burning;      // the vessel that burns
        bool pushOut;     // a vessel inserted ahead of it just before the save
    } cases[] = {
        {"the second vessel of its name", {"Rider", "Rider"}, 1, false},
        {"a vessel named nothing", {"Rider", ""}, 1, false},
        {"a vessel pushed beyond the served ones", std::vector<std::string>(MAX_VESSELS, "V"), MAX_VESSELS - 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.names);
        OpenAndDraw();
        host::SetFocus(host::VesselAt(c.burning));
        TypeTimes("0", "10");
        RunStop();   // at 0: the burn ends at 10
        StepTo(2.0);
        ASSERT_TRUE(Fires(host::VesselAt(c.burning)));
        if (c.pushOut) host::InsertVessel(0, Ship("New"));
        EndAndResume();
        const int position = c.burning + (c.pushOut ? 1 : 0);
        host::Step(0.5);
        if (c.pushOut) {
            EXPECT_FALSE(Fires(host::VesselAt(position)));   // cut, as a burn pushed out is
        } else {
            StepTo(7.5);
            EXPECT_TRUE(Fires(host::VesselAt(position)));
            EXPECT_FALSE(Fires(host::VesselAt(0)));
            StepTo(8.5);   // 8 s were left at the save
            EXPECT_FALSE(Fires(host::VesselAt(position)));
        }
        host::EndSession();
    }
}

}  // namespace
