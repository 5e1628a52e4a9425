// Typed values on the cursor line, and typed names of sound events files.
#include "value_entry.h"

#include "temp_folder.h"
#include "ui_fixture.h"

#include <math.h>
#include <string.h>

namespace {

using ui_test::UiTest;

// Fixture for typed values: the tests send text through ValueInputCallback and read the result
// from sequenceSlots[0], the slot of the one ship that SetUp adds. The base SetUp runs first
// because the ship and the tables are built on top of it.
class ValueEntryTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        AddShip();
        InitialiseTables();
    }
    bool Type(const char* text)
    {
        // The callback takes a writable buffer, so the literal is copied into a string that lives
        // until the call returns.
        std::string copy = text;
        return ValueInputCallback(nullptr, copy.data(), nullptr);
    }
    void PutCursorOn(int line)
    {
        panelSlots[0].cursor = line;
        for (int k = 0; k < CURSOR_LINES; ++k) panelSlots[0].highlight[k] = k == line;
    }
    double* FieldOf(int line)
    {
        SequenceSlot& s = sequenceSlots[0];
        double* fields[] = {&s.coastTime, &s.burnTime, &s.mainThrust, &s.hoverThrust};
        return fields[line];
    }
};

TEST_F(ValueEntryTest, NumbersAreRangeCheckedPerLineBoundsIncluded)
{
    struct Case {
        const char* text;
        int line;
        bool taken;
        double stored;   // when taken
    };
    const Case cases[] = {
        {"359999", 0, true, 359999.0},
        {"359999.5", 0, false, 0},
        {"359999.0000001", 1, false, 0},
        {"-1", 0, false, 0},
        {"-0.0001", 1, false, 0},
        {"0", 1, true, 0.0},
        {"100", 2, true, 100.0},
        {"100.01", 2, false, 0},
        {"100", 3, true, 100.0},
        {"100.000001", 3, false, 0},
        {"1e3", 1, true, 1000.0},
        {"1e999", 1, false, 0},   // too large for a double: infinity, out of range
        {"", 0, true, 0.0},
        {"letters", 0, true, 0.0},
        {"   42", 0, true, 42.0},
        {"\t7.5", 3, true, 7.5},
        {"+5", 3, true, 5.0},
        {"-0", 2, true, 0.0},
        {"0x10", 1, true, 0.0},   // not hexadecimal: the number stops at the x
        {"inf", 0, true, 0.0},
        {"nan", 2, true, 0.0},
        {"12.5 s", 1, true, 12.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "\"" << c.text << "\" on line " << c.line);
        // No case stores 7, so a field that still holds it was not written. All four are reset for
        // each case, which also shows a value that landed on the wrong line.
        for (int line = 0; line < 4; ++line) *FieldOf(line) = 7.0;
        PutCursorOn(c.line);
        EXPECT_EQ(Type(c.text), c.taken);
        for (int line = 0; line < 4; ++line) {
            const double expected = line == c.line && c.taken ? c.stored : 7.0;
            EXPECT_EQ(*FieldOf(line), expected) << "line " << line;
            // Minus zero compares equal to zero, so EXPECT_EQ alone would let a stored "-0" pass;
            // the sign bit tells them apart.
            EXPECT_FALSE(signbit(*FieldOf(line))) << "line " << line;
        }
    }
}

// The cursor reaches line 4 while the box is open when R/S is clicked with the mouse.
TEST_F(ValueEntryTest, AnEntryForLine4IsRefusedAndStoresNothing)
{
    PutCursorOn(4);
    const SequenceSlot before = sequenceSlots[0];
    EXPECT_FALSE(Type("5"));
    EXPECT_EQ(memcmp(&before, &sequenceSlots[0], sizeof before), 0);
}

// Adds a folder of events files to the ship and tables. The loadable files hold 2, 3, 4 and 5
// records, so the count after a load tells which file was read.
class EventsNameTest : public ValueEntryTest {
protected:
    void SetUp() override
    {
        ValueEntryTest::SetUp();
        // A fatal failure in SetUp makes googletest skip the test body, so no name is tried
        // against a folder that was not made.
        ASSERT_TRUE(folder.ok());
        folder.Write("Sound/Rozez_UZA/two.txt", Records(2));
        folder.Write("Sound/Rozez_UZA/sub/three.txt", Records(3));
        folder.Write("Sound/Rozez_UZA/" + std::string(34 - 4, 'n') + ".txt", Records(4));
        folder.Write("Sound/Rozez_UZA/bad.txt", "a\n5\n6\nx.wav\n0\n");   // window end after its start
        // These two files exist and would load with 5 records, so a name that climbs out of the
        // sound folder cannot pass as merely missing.
        folder.Write("Sound/outside.txt", Records(5));
        folder.Write("outside.txt", Records(5));
    }
    // count records, no line feed after the last line.
    static std::string Records(int count)
    {
        std::string text;
        for (int k = 0; k < count; ++k) {
            // A blank line separates the records: two records make eleven lines, five for each and
            // one between them.
            if (k > 0) text += "\n";
            text += "event\n10\n9\nSound/Rozez_UZA/ten.wav\n0\n";
        }
        return text;
    }
    bool Name(const std::string& text)
    {
        std::string copy = text;
        return SoundEventsInputCallback(nullptr, copy.data(), nullptr);
    }
    rider_test::TempFolder folder;
};

TEST_F(EventsNameTest, NamesInTheSoundFolderLoadAndOthersAreRefusedUntouched)
{
    constexpr int UNCHANGED = -2;   // refused before loading: count stays as it was
    struct Case {
        std::string name;
        bool taken;
        int count;
    };
    // There are three outcomes: the file loads and count is its number of records, the name is
    // refused and the table stays as it was, or the name is accepted but loading fails and count
    // becomes 0. Both of the last two return false, so only the count separates them.
    const Case cases[] = {
        {"two.txt", true, 2},
        {"TWO.TXT", true, 2},                       // the host's file names ignore letter case
        {"sub\\three.txt", true, 3},
        {"sub/three.txt", true, 3},
        {std::string(30, 'n') + ".txt", true, 4},   // 34 characters: the path is full
        {std::string(31, 'n') + ".txt", false, UNCHANGED},
        {"missing.txt", false, 0},                  // a failed load switches the events off
        {"bad.txt", false, 0},
        {"..\\outside.txt", false, UNCHANGED},
        {"../outside.txt", false, UNCHANGED},
        {"sub/../../outside.txt", false, UNCHANGED},
        {"..", false, UNCHANGED},
        {"... ", false, UNCHANGED},
        {"sub\\..", false, UNCHANGED},
        {"\\outside.txt", false, UNCHANGED},
        {"/outside.txt", false, UNCHANGED},
        {"C:outside.txt", false, UNCHANGED},
        {"c:\\outside.txt", false, UNCHANGED},
        {"x..y.txt", false, 0},                     // dots inside a name stay in the folder
        {"", false, 0},                             // the folder itself is no file
        {"sub", false, 0},
        {"sub\\.\\three.txt", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.name + "\"");
        // No file has 11 records or a window starting at 77, so these marks survive only if the
        // table was left alone.
        soundEventTable.count = 11;
        soundEventTable.events[0].windowStart = 77.0;
        EXPECT_EQ(Name(c.name), c.taken);
        if (c.count == UNCHANGED) {
            EXPECT_EQ(soundEventTable.count, 11);
            EXPECT_EQ(soundEventTable.events[0].windowStart, 77.0);
        } else {
            EXPECT_EQ(soundEventTable.count, c.count);
        }
    }
}

TEST_F(ValueEntryTest, WithoutASlotForTheFocusVesselBothCallbacksRefuse)
{
    host::Vessel* last = nullptr;
    // SetUp has already added a ship, so MAX_VESSELS more make one too many and the last one gets
    // no slot.
    for (int k = 1; k <= MAX_VESSELS; ++k) last = AddShip("Extra-" + std::to_string(k));
    host::SetFocus(last);
    PutCursorOn(0);
    // Slot 0 belongs to another ship; its 3.0 must survive, or the entry went to the wrong vessel.
    sequenceSlots[0].coastTime = 3.0;
    // A failed load would set the count to 0, so a remaining 4 shows that the refusal came before
    // any loading.
    soundEventTable.count = 4;
    EXPECT_FALSE(Type("10"));
    std::string name = "two.txt";
    EXPECT_FALSE(SoundEventsInputCallback(nullptr, name.data(), nullptr));
    EXPECT_EQ(sequenceSlots[0].coastTime, 3.0);
    EXPECT_EQ(soundEventTable.count, 4);
}

TEST(EventsNameRule, NullIsNoName)
{
    // The rule refuses null but lets the empty name through; that one fails later, when the folder
    // itself does not load as a file.
    EXPECT_FALSE(IsSoundEventsName(nullptr));
    EXPECT_TRUE(IsSoundEventsName(""));
}

}  // namespace
