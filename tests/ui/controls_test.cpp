// Buttons, keys and R/S on the focus vessel's slot.
#include "controls.h"
#include "core/engine_control.h"
#include "core/sequencer.h"
#include "ui_fixture.h"
#include "module_probes.h"

#include <string.h>

namespace {

using ui_test::UiTest;

// It lies outside the button numbers the tables use, since -1 is itself a case there: a button out
// of range that must be refused.
constexpr int KEY = -100;   // a row that presses a key rather than a button

// The tests press buttons and keys through the host and then read the module's tables directly.
// The one ship each test starts with has index 0, which is why the three accessors below name slot
// 0. Moving the focus elsewhere, as the last test does, leaves them pointing at this ship and not
// at the focus vessel.
class ControlsTest : public UiTest {
protected:
    // The order matters: the base empties the host's world and starts the module, so a ship added
    // earlier would be lost, and Open needs the mode id that exists from then on. The tables are
    // initialised once the ship is there.
    void SetUp() override
    {
        UiTest::SetUp();
        ship = AddShip();
        InitialiseTables();
        display = Open();
    }
    // These return references into the module's own tables, so a test can both set up a state and
    // check it through them. Take a copy where the value before a key press is needed.
    PanelSlot& panel() { return panelSlots[0]; }
    SequenceSlot& sequence() { return sequenceSlots[0]; }
    AnnunciatorSlot& lamps() { return annunciatorSlots[0]; }

    // Writes the slot directly instead of pressing keys, so a case can begin on a chosen line even
    // if cursor movement is broken. All highlights are cleared first to leave exactly one lit. The
    // line is not checked and must be below CURSOR_LINES.
    void PutCursorOn(int line)
    {
        for (uint8_t& h : panel().highlight) h = 0;
        panel().cursor = line;
        panel().highlight[line] = 1;
    }

    // One step of the sequencer at simulation time t, as the host's step calls it.
    void StepAt(double t)
    {
        // The clock moves before the step, so that the step works with t and not with the time of
        // the previous one.
        host::SetSimTime(t);
        StepSequences();
    }

    // Both belong to the host: the fixture deletes neither, and SetUp fetches new ones for each
    // test.
    host::Vessel* ship = nullptr;
    host::Display* display = nullptr;
};

TEST_F(ControlsTest, LabelsAndMenuFollowTheButtons)
{
    const char* labels[] = {"R/S", "Nxt", "Prv", "Set", "Inp", "Snd"};
    const char* lines[] = {"Run(CountDown)/Stop(Setup)", "Cursor to Next", "Cursor to Previous",
                           "Select/Unselect", "Input Value", "Load Sound Events"};
    const char keys[] = {'S', '+', '-', '/', 'L', 'E'};
    const MFDBUTTONMENU* menu = nullptr;
    // An assertion that ends the test, because the loop below reads six entries through the
    // pointer.
    ASSERT_EQ(host::ButtonMenu(display, &menu), 6);
    ASSERT_NE(menu, nullptr);
    for (int bt = 0; bt < 6; ++bt) {
        SCOPED_TRACE(::testing::Message() << "button " << bt);
        ASSERT_NE(host::ButtonLabel(display, bt), nullptr);
        EXPECT_STREQ(host::ButtonLabel(display, bt), labels[bt]);
        // Copied out first: a packed member may sit at any address, and no reference may bind to it.
        const char* line1 = menu[bt].line1;
        const char* line2 = menu[bt].line2;
        const char key = menu[bt].selchar;
        EXPECT_STREQ(line1, lines[bt]);
        EXPECT_EQ(line2, nullptr);
        EXPECT_EQ(key, keys[bt]);
    }
    // The numbers just outside each end of 0 to 5, and one far beyond, must give null and not a
    // neighbouring string.
    for (int bt : {-1, 6, 1000}) EXPECT_EQ(host::ButtonLabel(display, bt), nullptr) << "button " << bt;
    // A null argument asks for the count alone.
    EXPECT_EQ(Object(display)->ButtonMenu(nullptr), 6);
}

// The host reads the menu as bytes at the packed stride: two pointers and the key character, no
// padding (9 bytes on 32-bit hosts, 17 on 64-bit ones and on LP64 POSIX).
TEST_F(ControlsTest, MenuReadsAtThePackedStride)
{
    static_assert(sizeof(MFDBUTTONMENU) == 2 * sizeof(void*) + 1, "packed: no padding after selchar");
    EXPECT_EQ(sizeof(MFDBUTTONMENU), sizeof(void*) == 8 ? 17u : 9u);
    const char* lines[] = {"Run(CountDown)/Stop(Setup)", "Cursor to Next", "Cursor to Previous",
                           "Select/Unselect", "Input Value", "Load Sound Events"};
    const char keys[] = {'S', '+', '-', '/', 'L', 'E'};
    const MFDBUTTONMENU* menu = nullptr;
    ASSERT_EQ(host::ButtonMenu(display, &menu), 6);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(menu);
    // With 8-byte pointers entry 1 starts at byte 17, its second pointer at 25 and its key
    // character at 33. Padding would move entry 1 to byte 24, and each read after entry 0 would go
    // wrong.
    const size_t stride = 2 * sizeof(void*) + 1;
    for (int bt = 0; bt < 6; ++bt) {
        SCOPED_TRACE(::testing::Message() << "entry " << bt);
        const unsigned char* entry = bytes + bt * stride;
        const char* line1 = nullptr;
        // Starts as non-null so that the null expected below can only have come from the menu's
        // bytes.
        const char* line2 = reinterpret_cast<const char*>(1);
        // Copied bytewise because an entry at an odd offset such as 17 is not aligned for a
        // pointer, and reading it through a cast pointer would be undefined.
        memcpy(&line1, entry, sizeof line1);
        memcpy(&line2, entry + sizeof(void*), sizeof line2);
        ASSERT_NE(line1, nullptr);
        EXPECT_STREQ(line1, lines[bt]);
        EXPECT_EQ(line2, nullptr);
        EXPECT_EQ(static_cast<char>(entry[2 * sizeof(void*)]), keys[bt]);
    }
}

TEST_F(ControlsTest, KeysAndButtonsInSetup)
{
    struct Case {
        const char* what;
        int button;   // KEY: press key instead
        int event;
        DWORD key;
        int cursorBefore;
        bool consumed;
        int cursorAfter;
        const char* boxTitle;   // "" for no box
    };
    // The flags are tested as bits: a press counts even when the held bit comes with it, while
    // held alone does nothing. Being consumed and having an effect are separate results: the Snd
    // rows open a box and still report false.
    const Case cases[] = {
        {"Nxt pressed", 1, PANEL_MOUSE_LBDOWN, 0, 0, true, 1, ""},
        {"Nxt pressed while held", 1, PANEL_MOUSE_LBDOWN | PANEL_MOUSE_LBPRESSED, 0, 0, true, 1, ""},
        {"Nxt held only", 1, PANEL_MOUSE_LBPRESSED, 0, 0, false, 0, ""},
        {"Nxt released", 1, PANEL_MOUSE_LBUP, 0, 0, false, 0, ""},
        {"Nxt right press", 1, PANEL_MOUSE_RBDOWN, 0, 0, false, 0, ""},
        {"Prv right press", 2, PANEL_MOUSE_RBDOWN, 0, 2, false, 2, ""},
        {"button -1", -1, PANEL_MOUSE_LBDOWN, 0, 0, false, 0, ""},
        {"button 6", 6, PANEL_MOUSE_LBDOWN, 0, 0, false, 0, ""},
        {"Prv from line 0 wraps to 4", KEY, 0, KEY_PREVIOUS_LINE, 0, true, 4, ""},
        {"Nxt from line 4 wraps to 0", KEY, 0, KEY_NEXT_LINE, 4, true, 0, ""},
        {"Prv from line 3", 2, PANEL_MOUSE_LBDOWN, 0, 3, true, 2, ""},
        {"Set on line 4", KEY, 0, KEY_SELECT, 4, true, 4, ""},
        {"Inp on line 1", 4, PANEL_MOUSE_LBDOWN, 0, 1, true, 1, "Burn Time Value (s)"},
        {"Inp on line 4", KEY, 0, KEY_INPUT_VALUE, 4, true, 4, ""},
        {"Snd key", KEY, 0, KEY_SOUND_EVENTS, 2, false, 2, "Sound Events File"},
        {"Snd button", 5, PANEL_MOUSE_LBDOWN, 0, 2, false, 2, "Sound Events File"},
        {"unknown key", KEY, 0, 99, 1, false, 1, ""},
        {"key of the mode select", KEY, 0, 20, 1, false, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A box left open by the row before would supply its title to a row that expects none.
        host::CancelInputBox();
        PutCursorOn(c.cursorBefore);
        // A copy, since panel() refers to the live slot and would show the values after the press.
        const PanelSlot before = panel();
        const bool consumed =
            c.button == KEY ? host::PressKey(display, c.key) : host::PressButton(display, c.button, c.event);
        EXPECT_EQ(consumed, c.consumed);
        EXPECT_EQ(panel().cursor, c.cursorAfter);
        for (int line = 0; line < CURSOR_LINES; ++line)
            EXPECT_EQ(panel().highlight[line], line == c.cursorAfter ? 1 : 0) << "line " << line;
        EXPECT_EQ(panel().showCoast, before.showCoast);
        EXPECT_EQ(panel().mainEnabled, before.mainEnabled);
        EXPECT_EQ(host::InputBoxTitle(), c.boxTitle);
        EXPECT_EQ(sequence().state, STATE_SETUP);
    }
}

TEST_F(ControlsTest, SelectKeyMakesRadioButtonsOfTheTimesAndCheckBoxesOfTheGroups)
{
    struct Case {
        int line;
        uint8_t showCoast, showBurn, mainEnabled, hoverEnabled;
    };
    // From the defaults: COAST shown, main on, hover off. Rows apply one after the other.
    const Case cases[] = {
        {1, 0, 1, 1, 0}, {1, 0, 1, 1, 0}, {0, 1, 0, 1, 0}, {2, 1, 0, 0, 0},
        {2, 1, 0, 1, 0}, {3, 1, 0, 1, 1}, {3, 1, 0, 1, 0}, {4, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Set on line " << c.line);
        PutCursorOn(c.line);
        EXPECT_TRUE(host::PressKey(display, KEY_SELECT));
        EXPECT_EQ(panel().showCoast, c.showCoast);
        EXPECT_EQ(panel().showBurn, c.showBurn);
        EXPECT_EQ(panel().mainEnabled, c.mainEnabled);
        EXPECT_EQ(panel().hoverEnabled, c.hoverEnabled);
    }
}

TEST_F(ControlsTest, WhileARunLastsCursorAndInputKeysAreConsumedAndChangeNothing)
{
    for (int32_t state : {STATE_COUNTDOWN, STATE_BURN}) {
        SCOPED_TRACE(::testing::Message() << "state " << state);
        host::CancelInputBox();
        // The state is set by hand, without a start, so the refusal is shown to depend on the
        // state itself.
        sequence().state = state;
        PutCursorOn(1);
        const PanelSlot before = panel();
        for (DWORD key : {KEY_PREVIOUS_LINE, KEY_NEXT_LINE, KEY_INPUT_VALUE}) {
            EXPECT_TRUE(host::PressKey(display, key)) << "key " << key;
        }
        // Compares the whole slot, so a change to a field not named in this test also shows.
        EXPECT_EQ(memcmp(&before, &panel(), sizeof before), 0);
        // Must come before the events key is pressed, as that key does open a box.
        EXPECT_FALSE(host::InputBoxOpen());
        // The events key is not refused in any state.
        EXPECT_FALSE(host::PressKey(display, KEY_SOUND_EVENTS));
        EXPECT_EQ(host::InputBoxTitle(), "Sound Events File");
    }
}

TEST_F(ControlsTest, InputKeyOpensTheBoxOfTheCursorLine)
{
    const char* titles[] = {"Coast Time Value (s)", "Burn Time Value (s)", "Main Thrust Value (%)",
                            "Hover Thrust Value (%)"};
    for (int line = 0; line < 4; ++line) {
        SCOPED_TRACE(::testing::Message() << "line " << line);
        host::CancelInputBox();
        PutCursorOn(line);
        EXPECT_TRUE(host::PressKey(display, KEY_INPUT_VALUE));
        EXPECT_EQ(host::InputBoxTitle(), titles[line]);
    }
}

TEST_F(ControlsTest, RunStopStartsFromSetup)
{
    struct Case {
        const char* what;
        double coast, burn;
        int32_t state;
        double mainLevel;   // the main thrusters afterwards
        uint8_t showBurn;
    };
    // Only a start with no coast and some burn time skips the countdown. With both at 0 there is
    // nothing to burn, and the run still begins as a countdown. In the last row ignition falls at
    // 50 + 10 = 60 and the burn ends at 65.
    const Case cases[] = {
        {"coast 0, burn 10: the burn starts at once", 0.0, 10.0, STATE_BURN, 1.0, 1},
        {"coast 0, burn 0: a countdown", 0.0, 0.0, STATE_COUNTDOWN, 0.0, 0},
        {"coast 10, burn 5: a countdown", 10.0, 5.0, STATE_COUNTDOWN, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InitVesselSlots();   // every slot back to its defaults
        host::SetSimTime(50.0);
        sequence().coastTime = c.coast;
        sequence().burnTime = c.burn;
        PutCursorOn(1);
        panel().highlight[4] = 1;   // not the cursor's: a start keeps it
        // The reverse of the defaults, so the two countdown rows pass only if the start itself
        // switches the display back to COAST.
        panel().showBurn = 1;
        panel().showCoast = 0;
        EXPECT_TRUE(host::PressKey(display, KEY_RUN_STOP));
        EXPECT_EQ(sequence().state, c.state);
        EXPECT_EQ(sequence().ignitionTime, 50.0 + c.coast);
        EXPECT_EQ(sequence().burnEndTime, 50.0 + c.coast + c.burn);
        EXPECT_EQ(simTime, 50.0);
        EXPECT_EQ(panel().cursor, 4);
        for (int line = 0; line < 4; ++line) EXPECT_EQ(panel().highlight[line], 0) << "line " << line;
        EXPECT_EQ(panel().highlight[4], 1);
        EXPECT_EQ(panel().showBurn, c.showBurn);
        EXPECT_EQ(panel().showCoast, 1 - c.showBurn);
        EXPECT_EQ(host::ThrusterLevel(ship, THGROUP_MAIN, 0), c.mainLevel);
        EXPECT_EQ(host::ThrusterLevel(ship, THGROUP_MAIN, 1), c.mainLevel);
        EXPECT_EQ(host::ThrusterLevel(ship, THGROUP_HOVER, 0), 0.0);
        EXPECT_EQ(lamps().cue, CUE_NONE);
        EXPECT_TRUE(host::TakeRedrawRequest(display));
        // The burn row leaves the main thrusters at full level, and the rows after it expect 0.
        CutOffEngines(0);
    }
}

TEST_F(ControlsTest, RunStopStopsACountdownAndResumesIt)
{
    // Ignition is due at 110, so the stop at 104 must store the remaining 6 s as the new coast
    // time.
    host::SetSimTime(100.0);
    sequence().coastTime = 10.0;
    sequence().burnTime = 5.0;
    ASSERT_TRUE(host::PressKey(display, KEY_RUN_STOP));
    StepAt(104.0);   // 6 s left
    lamps().ignitionLamp = 1;
    lamps().cuePlaying = 1;
    // A level set by the pilot during the countdown must survive the stop: stopping here is no
    // abort and cuts no engine.
    host::SetThrusterLevelAsPilot(ship, THGROUP_MAIN, 0, 0.3);
    ASSERT_TRUE(host::PressKey(display, KEY_RUN_STOP));
    EXPECT_EQ(sequence().state, STATE_SETUP);
    EXPECT_EQ(sequence().coastTime, 6.0);
    EXPECT_EQ(lamps().ignitionLamp, 0);
    EXPECT_EQ(lamps().cue, CUE_STOP_ALL);
    EXPECT_EQ(lamps().cuePlaying, 1);
    EXPECT_EQ(lamps().abortLamp, 0);
    EXPECT_EQ(host::ThrusterLevel(ship, THGROUP_MAIN, 0), 0.3);
    EXPECT_TRUE(host::TakeRedrawRequest(display));

    // The 96 s spent in setup do not count: the resumed countdown runs from now, to 200 + 6 = 206,
    // and the burn ends 5 s later.
    host::SetSimTime(200.0);
    ASSERT_TRUE(host::PressKey(display, KEY_RUN_STOP));
    EXPECT_EQ(sequence().state, STATE_COUNTDOWN);
    EXPECT_EQ(sequence().ignitionTime, 206.0);
    EXPECT_EQ(sequence().burnEndTime, 211.0);
}

TEST_F(ControlsTest, RunStopDuringABurnAbortsAndKeepsTheBurnTimeLeft)
{
    // The burn runs from 10 to 18, so the abort at 13 leaves 5 s of burn time.
    host::SetSimTime(10.0);
    sequence().burnTime = 8.0;
    // Hover is off by default; switching it on lets the test see that an abort cuts both groups.
    panel().hoverEnabled = 1;
    ASSERT_TRUE(host::PressKey(display, KEY_RUN_STOP));
    ASSERT_EQ(sequence().state, STATE_BURN);
    StepAt(13.0);   // 5 s left
    ASSERT_EQ(sequence().state, STATE_BURN);
    ASSERT_EQ(host::ThrusterLevel(ship, THGROUP_HOVER, 3), 1.0);
    ASSERT_TRUE(host::PressKey(display, KEY_RUN_STOP));
    EXPECT_EQ(sequence().state, STATE_SETUP);
    EXPECT_EQ(sequence().burnTime, 5.0);
    EXPECT_EQ(lamps().abortStamp, 13.0);
    EXPECT_EQ(lamps().abortLamp, 1);
    EXPECT_EQ(lamps().ignitionLamp, 0);
    EXPECT_EQ(lamps().cue, CUE_ABORT);
    for (int k = 0; k < 2; ++k) EXPECT_EQ(host::ThrusterLevel(ship, THGROUP_MAIN, k), 0.0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(host::ThrusterLevel(ship, THGROUP_HOVER, k), 0.0);
    EXPECT_TRUE(host::TakeRedrawRequest(display));

    // coastTime is 0 after the ignition: the next start lights the engines at once for what was left.
    host::SetSimTime(20.0);
    ASSERT_TRUE(host::PressKey(display, KEY_RUN_STOP));
    EXPECT_EQ(sequence().state, STATE_BURN);
    EXPECT_EQ(sequence().burnEndTime, 25.0);
}

// The focus vessel stands at index 30, beyond the tables: keys are consumed as usual, no table changes.
TEST_F(ControlsTest, FocusBeyondTheTablesTouchesNoSlot)
{
    host::Vessel* last = nullptr;
    // The fixture's ship already holds index 0, so the last of these stands at index MAX_VESSELS,
    // the first one without a slot.
    for (int k = 1; k <= MAX_VESSELS; ++k) last = AddShip("Extra-" + std::to_string(k));
    host::SetFocus(last);
    ASSERT_EQ(FindVesselSlot(host::InterfaceOf(last)), MAX_VESSELS);
    SequenceSlot sequences[MAX_VESSELS];
    PanelSlot panels[MAX_VESSELS];
    AnnunciatorSlot annunciators[MAX_VESSELS];
    // Whole tables are saved, not just slot 0, so a write to any vessel's slot by mistake is
    // noticed.
    memcpy(sequences, sequenceSlots, sizeof sequences);
    memcpy(panels, panelSlots, sizeof panels);
    memcpy(annunciators, annunciatorSlots, sizeof annunciators);
    const double simBefore = simTime;
    // Moves the host's clock so that a start which copied the time into simTime would be caught
    // below.
    host::SetSimTime(42.0);
    for (DWORD key : {KEY_RUN_STOP, KEY_NEXT_LINE, KEY_PREVIOUS_LINE, KEY_SELECT, KEY_INPUT_VALUE})
        EXPECT_TRUE(host::PressKey(display, key)) << "key " << key;
    EXPECT_FALSE(host::PressKey(display, KEY_SOUND_EVENTS));
    EXPECT_EQ(memcmp(sequences, sequenceSlots, sizeof sequences), 0);
    EXPECT_EQ(memcmp(panels, panelSlots, sizeof panels), 0);
    EXPECT_EQ(memcmp(annunciators, annunciatorSlots, sizeof annunciators), 0);
    EXPECT_EQ(simTime, simBefore);
    // R/S for a vessel without a slot must not light the engines of the ship in slot 0 either.
    EXPECT_EQ(host::ThrusterLevel(ship, THGROUP_MAIN, 0), 0.0);
}

}  // namespace
