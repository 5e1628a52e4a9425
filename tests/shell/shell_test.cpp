// The module's life in the host: the callbacks, the mode registration and the message procedure.
#include "shell/module_callbacks.h"

#include "core/sequencer.h"
#include "temp_folder.h"
#include "ui_fixture.h"

#include <string.h>

namespace {

using ui_test::UiTest;

class ShellTest : public UiTest {};

TEST_F(ShellTest, MessageOneOpensADisplayOfTheSizeInTheParameter)
{
    host::Vessel* ship = AddShip();
    host::SetSimTime(12.5);
    blink = 1;
    lastBlinkToggle = 3.0;
    const OAPI_MSGTYPE result =
        RiderModeMessage(OAPI_MSG_MFD_OPENED, 7, 13107440, reinterpret_cast<LPARAM>(host::InterfaceOf(ship)));
    ASSERT_NE(result, 0);
    MFD* object = reinterpret_cast<MFD*>(result);
    // The mode's display class (the module has no RTTI to ask): its first button is R/S.
    ASSERT_STREQ(object->ButtonLabel(0), "R/S");
    EXPECT_EQ(mfdWidth, 240u);
    EXPECT_EQ(blink, 0);
    EXPECT_EQ(lastBlinkToggle, 12.5);
    delete object;
}

// The cell size is the host's, set after the procedure returned: 240 x 200 gives 6 x 8 pixels, which
// the page's grid uses.
TEST_F(ShellTest, ThePageUsesTheCellSizeTheHostSetAfterOpening)
{
    AddShip();
    host::Display* display = Open(240, 200);
    ASSERT_NE(display, nullptr);
    host::Redraw(display, Recorder(240, 200));
    EXPECT_EQ(gridCellWidth, 6);
    EXPECT_EQ(gridCellHeight, 8);
}

TEST_F(ShellTest, OtherMessagesCreateNothing)
{
    // 4 included: the host's first opening message, which the module leaves to message 1.
    const UINT messages[] = {0, 2, 3, OAPI_MSG_MFD_OPENEDEX, 100, 0xFFFFFFFFu};
    mfdWidth = 99;
    blink = 1;
    for (UINT msg : messages) {
        SCOPED_TRACE(::testing::Message() << "message " << msg);
        EXPECT_EQ(RiderModeMessage(msg, 0, 13107440, 0), 0);
        EXPECT_EQ(mfdWidth, 99u);
        EXPECT_EQ(blink, 1);
    }
}

TEST_F(ShellTest, ASecondDisplayRestartsTheBlinkAndSetsTheWidth)
{
    AddShip();
    host::Display* first = Open(240, 200);
    ASSERT_NE(first, nullptr);
    blink = 1;
    host::SetSimTime(30.0);
    host::Display* second = Open(512, 512);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(blink, 0);
    EXPECT_EQ(lastBlinkToggle, 30.0);
    EXPECT_EQ(mfdWidth, 512u);
    host::CloseDisplay(second);
    EXPECT_EQ(mfdWidth, 512u);   // closing changes nothing
}

TEST_F(ShellTest, ReopeningADisplayKeepsEverySlot)
{
    AddShip();
    host::Display* display = Open();
    HDC hdc = Recorder();
    host::Redraw(display, hdc);
    sequenceSlots[0].coastTime = 42.0;
    host::CloseDisplay(display);
    display = Open();
    host::Redraw(display, hdc);
    EXPECT_EQ(sequenceSlots[0].coastTime, 42.0);
}

TEST_F(ShellTest, LoadRegistersTheModeAndReadsTheDefaultEvents)
{
    struct Case {
        const char* what;
        const char* file;   // null: no file
        int count;
    };
    const Case cases[] = {
        {"no events file", nullptr, 0},
        {"two records", "a\n10\n9\nSound/Rozez_UZA/ten.wav\n0\n\nb\n5\n4\nSound/Rozez_UZA/five.wav\n1", 2},
        {"an invalid record", "a\n5\n6\nx.wav\n0\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rider_test::TempFolder folder;
        ASSERT_TRUE(folder.ok());
        if (c.file) folder.Write("Sound/Rozez_UZA/SoundEvents.txt", c.file);
        host::Reset();
        ResetModuleState();
        soundEventTable.count = 9;
        opcDLLInit(nullptr);
        const std::vector<host::ModeInfo> modes = host::Modes();
        ASSERT_EQ(modes.size(), 1u);
        EXPECT_EQ(modes[0].name, "Rider MFD");
        EXPECT_EQ(modes[0].key, 20);
        EXPECT_EQ(modeId, modes[0].id);
        EXPECT_EQ(soundEventTable.count, c.count);
        EXPECT_EQ(notYetDrawn, 1);   // nothing else happens at load
        opcDLLExit(nullptr);
        EXPECT_TRUE(host::Modes().empty());
    }
}

TEST_F(ShellTest, VersionIsTheBuildDateAndStaysTheSame)
{
    char date[] = "Apr 25 2006";
    const int expected = Date2Int(date);
    EXPECT_EQ(expected, 60425);   // the host's YYMMDD
    EXPECT_EQ(GetModuleVersion(), expected);
    EXPECT_EQ(GetModuleVersion(), expected);
}

TEST_F(ShellTest, PreStepRunsTheSequencerOnceDrawn)
{
    AddShip();
    host::Display* display = Open();
    host::SetSimTime(1.0);
    opcPreStep(1.0, 0.1, 51000.0);
    EXPECT_EQ(blink, 0);   // before the first draw nothing happens
    host::Redraw(display, Recorder());
    opcPreStep(1.0, 0.1, 51000.0);
    EXPECT_EQ(blink, 1);
    EXPECT_EQ(simTime, 1.0);
}

}  // namespace
