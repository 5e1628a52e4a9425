/*
 * Checks how a text of six-line records becomes a table of windows, channels and wave names, and
 * where reading stops. Several tests pass texts with their outcomes to RunCases, which loads each
 * text from memory and again from a file, then has ExpectEvents compare chosen records. Those
 * loads write the module-wide soundEventTable, so it is filled with marks first: a record still
 * marked afterwards was not written. The last two tests call the reader directly with a table of
 * their own and check its result and its report of each read.
 */
#include "core/sound_events.h"

#include "core/slot_tables.h"
#include "module_reset.h"
#include "module_probes.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// One record of the file, six lines, each ended by eol (the last one optionally not).
std::string Record(const std::string& start, const std::string& end, const std::string& path,
                   const std::string& channel, const std::string& eol = "\n")
{
    // The first and sixth lines are fixed filler; the reader takes its values from the second to
    // the fifth. As the text ends with eol, a load of unchanged Record texts counts one further,
    // all-zero record while the table has room.
    return "label" + eol + start + eol + end + eol + path + eol + channel + eol + "--" + eol;
}

// Removes one line end, so that the read of the last "--" meets the end of the text and no further
// record begins. Two records then load as 2; with the line feed kept they load as 3.
std::string WithoutFinalLineFeed(std::string text)
{
    // The line feed goes first because in a CR LF pair it hides the CR from the second check.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
}

// What one table record must hold after a load. The index is explicit so that a case can name just
// the records that matter, such as 0 and 19, or one behind the last record read to show it was
// left alone.
struct ExpectedEvent {
    int index;
    double windowStart;
    double windowEnd;
    int32_t channel;
    std::string fileName;
};

// One text and its outcome: result is the number of records read, or -1 for a refused text. An
// empty events list checks the result alone.
struct FileCase {
    const char* what;
    std::string text;
    int result;
    std::vector<ExpectedEvent> events;
};

class SoundEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes the framework skip the test body, so no test runs without its
        // folder.
        ASSERT_TRUE(folder.ok());
        ResetModuleState();
        // Marked after the reset, so the marks stand whatever the reset does to the table.
        MarkTable();
    }
    void TearDown() override { ResetModuleState(); }

    // Records no load has written yet, to see what a load leaves untouched.
    static void MarkTable()
    {
        for (SoundEvent& event : soundEventTable.events) {
            // Channel 7 is above the highest channel a load accepts, 1, so a mark cannot be
            // mistaken for a loaded record. The empty braces zero the whole name before "old.wav"
            // is copied in.
            event = SoundEvent{99.0, 98.0, 7, {}};
            strcpy(event.fileName, "old.wav");
        }
    }

    // Compares the listed records and says nothing of the others. Times are compared exactly,
    // which holds as long as the expected literal and the number in the text are the same decimal.
    static void ExpectEvents(const std::vector<ExpectedEvent>& expected)
    {
        for (const ExpectedEvent& e : expected) {
            SCOPED_TRACE("event " + std::to_string(e.index));
            // The index is used as it is, so a case must name a record the table has.
            const SoundEvent& event = soundEventTable.events[e.index];
            EXPECT_EQ(event.windowStart, e.windowStart);
            EXPECT_EQ(event.windowEnd, e.windowEnd);
            EXPECT_EQ(event.channel, e.channel);
            EXPECT_EQ(std::string(event.fileName), e.fileName);
            // A name of 49 characters is the longest one read takes; the last byte must still be
            // the terminator.
            EXPECT_EQ(event.fileName[SOUND_FILE_NAME_SIZE - 1], '\0');
        }
    }

    // The same text read from memory and from a file: one reader, the same outcome.
    void RunCases(const std::vector<FileCase>& cases)
    {
        for (const FileCase& c : cases) {
            SCOPED_TRACE(c.what);
            {
                SCOPED_TRACE("from memory");
                // Marked again before each of the two loads, or the second could pass on what the
                // first one left in the table.
                MarkTable();
                // Pointer and size are passed, so NUL bytes inside the text count, and an empty
                // string is an empty file (result 1), not the null text that gives -1.
                EXPECT_EQ(LoadEventsText(c.text.data(), c.text.size()), c.result);
                ExpectEvents(c.events);
            }
            {
                SCOPED_TRACE("from a file");
                MarkTable();
                // Written with slashes and capitals, opened with backslashes in lower case: each
                // case also depends on the path being matched regardless of both.
                folder.Write("Sound/Rozez_UZA/Case.txt", c.text);
                EXPECT_EQ(LoadEventsFile("sound\\rozez_uza\\case.txt"), c.result);
                ExpectEvents(c.events);
            }
        }
    }

    // Each test gets a new fixture object and with it a folder of its own. The relative paths
    // given to LoadEventsFile are found inside it.
    rider_test::TempFolder folder;
};

// With its line feed this path is 49 characters, just what one read takes; the next constant is
// one longer, so its line feed is left for the following read.
const std::string PATH_48(48, 'p');
const std::string PATH_49(49, 'q');
// Missing lines read as 0 and as an empty name. Such a record is accepted, since equal window
// bounds and channel 0 both pass the checks.
const ExpectedEvent EMPTY_RECORD_0{0, 0.0, 0.0, 0, ""};

// A record counts once it is begun, and a new one begins unless a read has already met the end.
// For "\n" the first read takes the line feed, the other five find nothing, and the result is 1.
// Numbers are taken from the front of their line, so "10 seconds" gives 10.
TEST_F(SoundEventsTest, RecordsAndTheEndOfTheFile)
{
    const std::string two = Record("10", "9", "a.wav", "0") + Record("8", "7", "b.wav", "1");
    RunCases({
        {"two records, no line feed after the last line", WithoutFinalLineFeed(two), 2,
         {{0, 10, 9, 0, "a.wav"}, {1, 8, 7, 1, "b.wav"}, {2, 99, 98, 7, "old.wav"}}},
        {"two records and a final line feed: a third, all zero", two, 3,
         {{0, 10, 9, 0, "a.wav"}, {1, 8, 7, 1, "b.wav"}, {2, 0, 0, 0, ""}, {3, 99, 98, 7, "old.wav"}}},
        {"empty file: one record of missing lines", "", 1, {EMPTY_RECORD_0, {1, 99, 98, 7, "old.wav"}}},
        {"a single line feed", "\n", 1, {EMPTY_RECORD_0}},
        {"last record ends with its channel line: no sixth line, no further record",
         "label\n10\n9\na.wav\n1\n", 1, {{0, 10, 9, 1, "a.wav"}, {1, 99, 98, 7, "old.wav"}}},
        {"a record cut short after its window start", "label\n4", 1, {{0, 4, 0, 0, ""}}},
        {"labels and separators are not read as numbers", "7\n3\n2\nw\n0\n9", 1, {{0, 3, 2, 0, "w"}}},
        {"window start followed by a word", WithoutFinalLineFeed(Record("10 seconds", "9.5s", "w", "0")), 1,
         {{0, 10, 9.5, 0, "w"}}},
        {"blanks stay in the path", WithoutFinalLineFeed(Record(" 3", "\t2", " a b.wav ", " 1")), 1,
         {{0, 3, 2, 1, " a b.wav "}}},
    });
}

// The limit of 20 is tested before a record is begun. That is why a final line feed after the
// twentieth record adds no zero record, although it does after the nineteenth.
TEST_F(SoundEventsTest, TwentyRecordsAtMost)
{
    std::string twenty;
    // Starts run from 40 down to 21 and ends from 39 down to 20, so record 19 is 21 to 20 and a
    // misplaced record would show.
    for (int k = 0; k < 20; ++k) twenty += Record(std::to_string(40 - k), std::to_string(39 - k), "w", "0");
    // A 21st record that would fail the file shows that it is never read.
    RunCases({
        {"21 records", twenty + Record("5", "6", "x", "0"), 20,
         {{0, 40, 39, 0, "w"}, {19, 21, 20, 0, "w"}}},
        {"20 records and a final line feed", twenty, 20, {{19, 21, 20, 0, "w"}}},
        {"19 records and a final line feed: the 20th all zero",
         twenty.substr(0, twenty.size() - Record("21", "20", "w", "0").size()), 20,
         {{18, 22, 21, 0, "w"}, {19, 0, 0, 0, ""}}},
    });
}

// A window counts downward: its end may equal its start but not exceed it. The check comes right
// after the third line is read, before path and channel, so the refused third record holds 5 and 6
// but keeps channel 7 and "old.wav" from the marks.
TEST_F(SoundEventsTest, WindowCheck)
{
    const std::string good = Record("10", "9", "a.wav", "0") + Record("8", "7", "b.wav", "1");
    RunCases({
        // The failing record's window is already stored; its name and later records are not.
        {"inverted window as the third record", good + Record("5", "6", "c.wav", "0"), -1,
         {{0, 10, 9, 0, "a.wav"}, {1, 8, 7, 1, "b.wav"}, {2, 5, 6, 7, "old.wav"}}},
        {"window end just above its start", Record("5", "5.000001", "c", "0"), -1, {}},
        {"equal bounds are a window", WithoutFinalLineFeed(Record("5", "5", "c", "0")), 1, {{0, 5, 5, 0, "c"}}},
        {"window end just below its start", WithoutFinalLineFeed(Record("5", "4.999999", "c", "0")), 1,
         {{0, 5, 4.999999, 0, "c"}}},
        {"negative windows", WithoutFinalLineFeed(Record("-1", "-2", "c", "0")), 1, {{0, -1, -2, 0, "c"}}},
    });
}

// The number is cut toward zero before it is checked, and a result above 1 is refused: "1.999999"
// becomes 1 and passes, "2.0" becomes 2 and fails, "-1.9" becomes -1 and passes. An empty line or
// a word counts as 0.
TEST_F(SoundEventsTest, ChannelLines)
{
    struct Case {
        const char* line;
        int result;
        // Compared for accepted lines only; the 0 in the refused rows is a filler.
        int32_t channel;
    };
    const Case cases[] = {
        {"0", 1, 0},
        {"1", 1, 1},
        {"1.9", 1, 1},
        {"0.5", 1, 0},
        {"-1", 1, -1},
        {"-1.9", 1, -1},
        {"", 1, 0},
        {"one", 1, 0},
        {"1e12", 1, INT32_MIN},    // does not fit: plays nothing, passes the check
        {"-1e12", 1, INT32_MIN},
        {"1e400", 1, INT32_MIN},
        {"1.999999", 1, 1},
        {"2", -1, 0},
        {"2.0", -1, 0},
        {"3", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("channel line \"") + c.line + "\"");
        MarkTable();
        std::string text = WithoutFinalLineFeed(Record("3", "2", "w", c.line));
        EXPECT_EQ(LoadEventsText(text.data(), text.size()), c.result);
        if (c.result == 1) {
            EXPECT_EQ(soundEventTable.events[0].channel, c.channel);
        }
    }
}

// In the 50-character case the path read takes 49, the next takes "1" as the channel, "0" becomes
// the separator and "--" the label of a second record. In the out-of-step case "1" is the
// separator and the empty line a label, so 8 and 7 are read properly by luck of the spacing, "6"
// is taken as the path and "w.wav" as channel 0.
TEST_F(SoundEventsTest, LongLinesShiftTheRecords)
{
    // A path of 49 characters leaves its line feed as the channel line (channel 0), and its channel line
    // becomes the separator; the next record is then read one line late.
    RunCases({
        {"48-character path", WithoutFinalLineFeed(Record("10", "9", PATH_48, "1")), 1, {{0, 10, 9, 1, PATH_48}}},
        {"49-character path", "label\n10\n9\n" + PATH_49 + "\n1\n--", 2,
         {{0, 10, 9, 0, PATH_49}, {1, 0, 0, 0, ""}}},
        {"49-character path, records out of step", "label\n10\n9\n" + PATH_49 + "\n1\n\n8\n7\n6\nw.wav\n0\n--", 3,
         {{0, 10, 9, 0, PATH_49}, {1, 8, 7, 0, "6"}, {2, 0, 0, 0, ""}}},
        {"50-character path: its last character is the channel line", "label\n10\n9\n" + PATH_49 + "1\n0\n--", 2,
         {{0, 10, 9, 1, PATH_49}}},
    });
}

// A CR is dropped only directly before a line feed; elsewhere it is an ordinary character and
// stays in the name. So "w" CR CR LF yields "w" with one CR.
TEST_F(SoundEventsTest, LineEnds)
{
    const std::string crlf = Record("10", "9", "a.wav", "0", "\r\n") + Record("8", "7", "b.wav", "1", "\r\n");
    RunCases({
        {"CRLF with a final line end", crlf, 3, {{0, 10, 9, 0, "a.wav"}, {1, 8, 7, 1, "b.wav"}, {2, 0, 0, 0, ""}}},
        {"CRLF without a final line end", WithoutFinalLineFeed(crlf), 2, {{1, 8, 7, 1, "b.wav"}}},
        // The CR of a CR LF does not count toward the 49 characters.
        {"48-character path and CRLF", "label\r\n10\r\n9\r\n" + PATH_48 + "\r\n1\r\n--", 1,
         {{0, 10, 9, 1, PATH_48}}},
        {"49-character path and CRLF", "label\r\n10\r\n9\r\n" + PATH_49 + "\r\n1\r\n--", 2,
         {{0, 10, 9, 0, PATH_49}}},
        {"a CR not before an LF is text", "label\n10\n9\na\rb.wav\n1\r\n--\r", 1, {{0, 10, 9, 1, "a\rb.wav"}}},
        {"CR CR LF keeps one CR", "label\n10\n9\nw\r\r\n1\n--", 1, {{0, 10, 9, 1, "w\r"}}},
    });
}

TEST_F(SoundEventsTest, NulBytes)
{
    using namespace std::string_literals;
    // The literals are split after \0 because a digit behind it would join the octal escape: "\02"
    // is one character. The s suffix keeps the bytes behind the first NUL. In the second case the
    // NUL and 48 x fill one read of 49, so the "1" after them is the channel.
    RunCases({
        {"a line is its text up to a NUL", "label\n1\0" "2\n0\nab\0cd.wav\n1\0" "5\n--"s, 1, {{0, 1, 0, 1, "ab"}}},
        {"a NUL counts as a character of the line", "label\n1\n0\n\0"s + std::string(48, 'x') + "1\n--", 1,
         {{0, 1, 0, 1, ""}}},
        // Six reads of 49 take 294 of them; the next record reads the last 6 and meets the end.
        {"only NULs", std::string(300, '\0'), 2, {{0, 0, 0, 0, ""}, {1, 0, 0, 0, ""}}},
    });
}

// Twenty records of six reads take at most 20 * 6 * 49 = 5880 characters, so the table is full
// long before the line ends. Text without digits reads as 0 in the number lines, which passes both
// checks.
TEST_F(SoundEventsTest, MegabyteLine)
{
    std::string text(1 << 20, 'x');
    text += "\n";
    EXPECT_EQ(LoadEventsText(text.data(), text.size()), 20);
    ExpectEvents({{0, 0, 0, 0, std::string(49, 'x')}, {19, 0, 0, 0, std::string(49, 'x')}});
    folder.Write("big.txt", text);
    MarkTable();
    EXPECT_EQ(LoadEventsFile("BIG.TXT"), 20);
    ExpectEvents({{19, 0, 0, 0, std::string(49, 'x')}});
}

// A load that cannot open its file returns -1 and sets the count to 0 but leaves the records
// alone.
TEST_F(SoundEventsTest, FilesThatDoNotOpen)
{
    // A folder with a file's name needs its own case: on Linux a folder can be opened for reading,
    // and taken for an empty file it would give one zero record.
    folder.MakeFolder("Sound/Rozez_UZA/Folder.txt");
    const char* paths[] = {"Sound\\Rozez_UZA\\Missing.txt", "Sound\\Rozez_UZA\\Folder.txt", "Sound\\Rozez_UZA",
                           "", nullptr};
    for (const char* path : paths) {
        SCOPED_TRACE(path != nullptr ? path : "(null)");
        // A count other than 0 beforehand, so that the 0 expected below must come from the load.
        soundEventTable.count = 5;
        EXPECT_EQ(LoadEventsFile(path), -1);
        EXPECT_EQ(soundEventTable.count, 0);
        EXPECT_STREQ(soundEventTable.events[0].fileName, "old.wav");
    }
    EXPECT_EQ(LoadEventsText(nullptr, 0), -1);
}

TEST_F(SoundEventsTest, DefaultPathInAnyLetterCase)
{
    folder.Write("sound/ROZEZ_UZA/soundevents.TXT", WithoutFinalLineFeed(Record("10", "9", "a.wav", "0")));
    EXPECT_EQ(LoadEventsFile("Sound\\Rozez_UZA\\SoundEvents.txt"), 1);
    EXPECT_EQ(soundEventTable.count, 1);
    ExpectEvents({{0, 10, 9, 0, "a.wav"}});
}

// The table's count follows the latest load: 3, then 1, then 0 after the refused text. A failed
// load therefore does not leave the earlier events in use.
TEST_F(SoundEventsTest, AdoptionAndALaterShorterLoad)
{
    std::string three = WithoutFinalLineFeed(Record("10", "9", "a", "0") + Record("8", "7", "b", "0") +
                                              Record("6", "5", "c", "1"));
    EXPECT_EQ(LoadEventsText(three.data(), three.size()), 3);
    EXPECT_EQ(soundEventTable.count, 3);
    std::string one = WithoutFinalLineFeed(Record("4", "3", "d", "1"));
    EXPECT_EQ(LoadEventsText(one.data(), one.size()), 1);
    EXPECT_EQ(soundEventTable.count, 1);
    // Records behind the last one read stay as they were, out of use.
    ExpectEvents({{0, 4, 3, 1, "d"}, {1, 8, 7, 0, "b"}, {2, 6, 5, 1, "c"}});
    std::string bad = Record("1", "2", "e", "0");
    EXPECT_EQ(LoadEventsText(bad.data(), bad.size()), -1);
    EXPECT_EQ(soundEventTable.count, 0);
}

// The reader itself: into the table its caller gives, with where and why it stopped; the module-wide
// table is not touched.
TEST_F(SoundEventsTest, TheReaderSaysWhereAndWhyItStopped)
{
    std::string twenty;
    for (int k = 0; k < MAX_SOUND_EVENTS; ++k) twenty += Record("9", "8", "w", "0");
    struct Case {
        const char* what;
        std::string text;
        int count, refused;
        SoundEventsStop stop;
        int record, line;
    } cases[] = {
        {"two records and the end", WithoutFinalLineFeed(Record("10", "9", "a", "0") + Record("8", "7", "b", "1")), 2, 0,
         SOUND_EVENTS_END, 1, 12},
        {"a final line feed: the end is met in a third record", Record("10", "9", "a", "0"), 2, 0, SOUND_EVENTS_END, 1, 6},
        {"an empty file", "", 1, 0, SOUND_EVENTS_END, 0, 0},
        {"an inverted window in the second record", Record("10", "9", "a", "0") + Record("5", "6", "b", "0"), 0, 1,
         SOUND_EVENTS_WINDOW, 1, 9},
        {"a window cut short by the end", "l\n-5", 0, 1, SOUND_EVENTS_WINDOW, 0, 2},
        {"channel 2 in the first record", Record("10", "9", "a", "2"), 0, 1, SOUND_EVENTS_CHANNEL, 0, 5},
        {"a 49-character path puts the channel on the same line", "l\n10\n9\n" + PATH_49 + "2\n", 0, 1,
         SOUND_EVENTS_CHANNEL, 0, 4},
        {"CRLF lines count as lines", "l\r\n10\r\n9\r\na\r\n2\r\n", 0, 1, SOUND_EVENTS_CHANNEL, 0, 5},
        {"twenty records and more", twenty + Record("1", "2", "x", "0"), 20, 0, SOUND_EVENTS_TWENTY, 20, 121},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MarkTable();
        const SoundEventTable before = soundEventTable;
        SoundEventTable mine = {};
        const SoundEventsResult r = ReadSoundEventsText(c.text.data(), c.text.size(), &mine, nullptr, nullptr);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.refused, c.refused);
        EXPECT_EQ(r.stop, c.stop);
        EXPECT_EQ(r.record, c.record);
        EXPECT_EQ(r.line, c.line);
        // Has to come before the module's own load further down, which does write this table.
        EXPECT_EQ(memcmp(&before, &soundEventTable, sizeof before), 0) << "the module-wide table was written";
        // Turns the reader's result into what a load returns, -1 or the count, and leaves that
        // count in the caller's table, 0 when refused.
        EXPECT_EQ(AdoptSoundEventsResult(&mine, r), c.refused ? -1 : c.count);
        EXPECT_EQ(mine.count, c.count);
        // The module's own load of the same text gives the same outcome.
        EXPECT_EQ(LoadEventsText(c.text.data(), c.text.size()), c.refused ? -1 : c.count);
        if (c.stop == SOUND_EVENTS_TWENTY) {
            // The position is the end of the twentieth record: nothing of the next one was
            // consumed, though record and line already name it, 20 and 121.
            EXPECT_EQ(r.bytes, twenty.size());
        }
    }
    SoundEventTable mine = {};
    EXPECT_EQ(ReadSoundEventsFile("Sound\\Rozez_UZA\\Missing.txt", &mine, nullptr, nullptr).stop, SOUND_EVENTS_NOT_OPENED);
    EXPECT_EQ(ReadSoundEventsText(nullptr, 0, &mine, nullptr, nullptr).stop, SOUND_EVENTS_NOT_OPENED);
}

// Every read is reported with the line it took its characters from: a cut line's rest keeps its line.
TEST_F(SoundEventsTest, EachReadIsReportedWithItsLine)
{
    struct Seen {
        int record, field, line, length, continued, endMet;
        std::string text;
    };
    std::vector<Seen> seen;
    // Captures nothing, so it converts to the plain function pointer the reader takes; the vector
    // travels through the context argument. Each report's text is copied into a string, so the
    // checks don't depend on the reader's buffer.
    auto collect = [](void* context, const SoundEventsRead* r) {
        static_cast<std::vector<Seen>*>(context)->push_back(
            {r->record, r->field, r->line, r->length, r->continued, r->endMet, r->text});
    };
    const std::string text = "l\r\n10\n9\n" + PATH_49 + "\n0\n";
    SoundEventTable mine = {};
    const SoundEventsResult r = ReadSoundEventsText(text.data(), text.size(), &mine, collect, &seen);
    EXPECT_EQ(r.count, 2);
    // Two records of six reads: the final line feed starts a second record, whose reads find only
    // the end. The loop below compares the first seven.
    ASSERT_EQ(seen.size(), 12u);
    const Seen expected[] = {
        {0, 1, 1, 1, 0, 0, "l"}, {0, 2, 2, 2, 0, 0, "10"}, {0, 3, 3, 1, 0, 0, "9"}, {0, 4, 4, 49, 0, 0, PATH_49},
        {0, 5, 4, 0, 1, 0, ""},  {0, 6, 5, 1, 0, 0, "0"},  {1, 1, 0, 0, 0, 1, ""},
    };
    for (size_t i = 0; i < sizeof expected / sizeof expected[0]; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].record, expected[i].record);
        EXPECT_EQ(seen[i].field, expected[i].field);
        EXPECT_EQ(seen[i].line, expected[i].line);
        EXPECT_EQ(seen[i].length, expected[i].length);
        EXPECT_EQ(seen[i].continued, expected[i].continued);
        EXPECT_EQ(seen[i].endMet, expected[i].endMet);
        EXPECT_EQ(seen[i].text, expected[i].text);
    }
}

}  // namespace
