// The host's scenario calls: the writers' lines, and the reader's lines as a module's opcLoadState
// sees them.
#include "host_fixture.h"

#include <string>
#include <vector>

namespace {

using ScenarioStreamTest = HostTest;

// What the reader gives for text, one call after another until the first false (at most 20 calls).
struct Read {
    std::vector<std::string> lines;   // each line given with true
    std::string last;                 // the line given with the false
};

Read ReadAll(const std::string& text) {
    host::ScenarioReader reader(text);
    Read r;
    char* line = nullptr;
    for (int n = 0; n < 20; ++n) {
        const bool more = oapiReadScenario_nextline(reader.Handle(), line);
        if (!more) {
            r.last = line ? line : "<null>";
            break;
        }
        r.lines.push_back(line);
    }
    return r;
}

TEST_F(ScenarioStreamTest, WritersWriteAnIndentedItemAndValue) {
    char item[] = "ITEM", text[] = "a b  c", empty[] = "";
    host::ScenarioWriter w;
    oapiWriteScenario_string(w.Handle(), item, text);
    oapiWriteScenario_string(w.Handle(), item, empty);
    oapiWriteScenario_int(w.Handle(), item, -2147483647 - 1);
    EXPECT_EQ(w.Text(), "  ITEM a b  c\n  ITEM \n  ITEM -2147483648\n");
}

// The 2024 line's float writer: 6 decimal places, trailing zeros cut down to one. It does not read back
// exactly, which is why a module writes its numbers as text.
TEST_F(ScenarioStreamTest, FloatWriterKeepsSixDecimalPlacesWithoutTrailingZeros) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {1e-7, "0.0"},       {-1e-7, "-0.0"},          {2.5, "2.5"},
        {3.0, "3.0"},        {0.1234564, "0.123456"},  {1234.5678901, "1234.56789"},
        {-42.0, "-42.0"},    {1e20, "100000000000000000000.0"},
        {0.0000006, "0.000001"},   // rounded at the sixth place, not cut
        {1.0 / 3.0, "0.333333"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char item[] = "V";
        host::ScenarioWriter w;
        oapiWriteScenario_float(w.Handle(), item, c.value);
        EXPECT_EQ(w.Text(), std::string("  V ") + c.text + "\n");
    }
}

TEST_F(ScenarioStreamTest, ReaderTrimsCutsCommentsAndStopsAtEnd) {
    const std::string longLine(100000, 'x');
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
        std::string last;
    };
    const Case cases[] = {
        {"blanks at both ends go, inner ones stay", "  A  1 \t\n\tB\r\nEND\n", {"A  1", "B"}, "END"},
        {"a comment is cut from the first ';'", "A 1 ; one\n; whole line\nB;x;y\nEND\n", {"A 1", "", "B"}, "END"},
        {"a blank line is an empty line", "A\n\n   \nB\nEND\n", {"A", "", "", "B"}, "END"},
        {"END in any letter case", "A\nend\n", {"A"}, "end"},
        {"End", "eNd\n", {}, "eNd"},
        {"END with blanks and a comment", "A\n   END   ; done\nB\n", {"A"}, "END"},
        {"only END itself ends", "ENDS\nEND_SHIPS\nEN D\nBEGIN_X\nEND\n", {"ENDS", "END_SHIPS", "EN D", "BEGIN_X"},
         "END"},
        {"the end of the file without END", "A\nB", {"A", "B"}, ""},
        {"the end of the file after a line break", "A\n", {"A"}, ""},
        {"an empty file", "", {}, ""},
        {"a line of any length", longLine + "\nEND\n", {longLine}, "END"},
        {"a comment on a long line", longLine + ";" + longLine + "\nEND", {longLine}, "END"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Read r = ReadAll(c.text);
        EXPECT_EQ(r.lines, c.lines);
        EXPECT_EQ(r.last, c.last);
    }
}

// The stream is the file's: a module that reads on after the false gets the lines behind its block.
TEST_F(ScenarioStreamTest, ReadingOnAfterEndGivesTheLinesBehindTheBlock) {
    host::ScenarioReader reader("A\nEND\nBEGIN_OTHER\n");
    char* line = nullptr;
    EXPECT_TRUE(oapiReadScenario_nextline(reader.Handle(), line));
    EXPECT_FALSE(oapiReadScenario_nextline(reader.Handle(), line));
    EXPECT_TRUE(oapiReadScenario_nextline(reader.Handle(), line));
    EXPECT_STREQ(line, "BEGIN_OTHER");
    EXPECT_FALSE(oapiReadScenario_nextline(reader.Handle(), line));
    EXPECT_FALSE(oapiReadScenario_nextline(reader.Handle(), line));
    EXPECT_STREQ(line, "");
}

TEST_F(ScenarioStreamTest, AReaderStartsAtItsOffset) {
    const std::string text = "BEGIN_M\nA\nEND\n";
    host::ScenarioReader reader(text, 8);
    char* line = nullptr;
    EXPECT_TRUE(oapiReadScenario_nextline(reader.Handle(), line));
    EXPECT_STREQ(line, "A");
    EXPECT_EQ(reader.Offset(), 10u);
    host::ScenarioReader pastTheEnd(text, 1000);
    EXPECT_FALSE(oapiReadScenario_nextline(pastTheEnd.Handle(), line));
}

// Every line comes in a buffer of its own that the reader may write into: a module that cuts a line
// up in place changes nothing of the next one.
TEST_F(ScenarioStreamTest, EachLineIsAWritableBufferOfTheHosts) {
    host::ScenarioReader reader("ABC 1\nABC 2\n");
    char* line = nullptr;
    ASSERT_TRUE(oapiReadScenario_nextline(reader.Handle(), line));
    line[3] = '\0';
    ASSERT_TRUE(oapiReadScenario_nextline(reader.Handle(), line));
    EXPECT_STREQ(line, "ABC 2");
}

// A handle that is no open stream is compared, never followed: nothing is written, nothing read, and
// the line is left as it was.
TEST_F(ScenarioStreamTest, HandlesOfNoOpenStreamDoNothing) {
    char item[] = "ITEM", text[] = "x";
    int notAStream = 0;
    void* closed = nullptr;
    {
        host::ScenarioWriter w;
        closed = w.Handle();
    }
    for (void* handle : {static_cast<void*>(&notAStream), closed, static_cast<void*>(nullptr)}) {
        oapiWriteScenario_string(handle, item, text);
        oapiWriteScenario_int(handle, item, 1);
        oapiWriteScenario_float(handle, item, 1.0);
        char* line = text;
        EXPECT_FALSE(oapiReadScenario_nextline(handle, line));
        EXPECT_EQ(line, text);
    }
    // A stream being written is not read, and one being read is not written.
    host::ScenarioWriter w;
    char* line = nullptr;
    EXPECT_FALSE(oapiReadScenario_nextline(w.Handle(), line));
    host::ScenarioReader r("A\n");
    oapiWriteScenario_string(r.Handle(), item, text);
    EXPECT_TRUE(oapiReadScenario_nextline(r.Handle(), line));
    EXPECT_STREQ(line, "A");
}

TEST_F(ScenarioStreamTest, VesselByNameIsTheFirstOfThatName) {
    char twin[] = "Twin", other[] = "twin", none[] = "";
    host::AddVessel(Desc("A"));
    host::Vessel* first = host::AddVessel(Desc("Twin"));
    host::AddVessel(Desc("Twin"));
    EXPECT_EQ(oapiGetVesselByName(twin), host::HandleOf(first));
    EXPECT_EQ(oapiGetVesselByName(other), nullptr);   // names compare as they are spelt
    EXPECT_EQ(oapiGetVesselByName(none), nullptr);
    EXPECT_EQ(oapiGetVesselByName(nullptr), nullptr);
    host::RemoveVessel(1);
    EXPECT_EQ(oapiGetVesselByName(twin), host::HandleOf(host::VesselAt(1)));
}

}  // namespace
