/*
 * Checks how EventFileReads splits the text of an events file into as many reads as the caller
 * asks for. A read carries the file line it belongs to, its text and flags for a cut line, for the
 * rest of one and for meeting the end. The first test picks one of six reads per text from a
 * table; the second looks at the reads past the end.
 */
#include "event_file_lines.h"

#include <gtest/gtest.h>

namespace {

TEST(EventFileReads, FollowTheReadersLineRules) {
    // A read holds at most 49 characters. 48 leave room for the line feed; 49 fill the read, so
    // the line feed alone becomes an empty rest read; 50 leave one "y" for it.
    const std::string l49(49, 'x'), l50(50, 'y');
    struct Case {
        const char* what;
        std::string text;
        int read;              // which read to look at
        int line;              // its file line (0: past the end)
        std::string text2;     // its text
        // A full read with more of its line to come is cut, and the read that continues that line
        // is rest and keeps its line number. Exactly 49 characters at the end of the file set
        // neither cut nor endMet: the following read meets the end.
        bool cut, rest, endMet;
    } cases[] = {
        {"first line", "a\nb\n", 0, 1, "a", false, false, false},
        {"carriage return dropped", "a\r\nb\r\n", 1, 2, "b", false, false, false},
        {"last line without line feed meets the end", "a\nb", 1, 2, "b", false, false, true},
        {"a read at the very end meets it", "a\n", 1, 0, "", false, false, true},
        {"48 characters are one read", std::string(48, 'z') + "\nq\n", 1, 2, "q", false, false, false},
        {"49 characters: the line feed is the next read", l49 + "\nq\n", 1, 1, "", false, true, false},
        {"49 characters are cut", l49 + "\nq\n", 0, 1, l49, true, false, false},
        {"50 characters: the 50th is the next read", l50 + "\nq\n", 1, 1, "y", false, true, false},
        {"the line after a cut line", l50 + "\nq\n", 2, 2, "q", false, false, false},
        {"49 characters at the end: the next read meets it", l49, 0, 1, l49, false, false, false},
        {"empty file", "", 0, 0, "", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<EventRead> reads = EventFileReads(c.text, 6);
        // Stops the case here on a wrong size, since the next line indexes reads.
        ASSERT_EQ(reads.size(), 6u);
        const EventRead& r = reads[static_cast<size_t>(c.read)];
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.text, c.text2);
        EXPECT_EQ(r.cut, c.cut);
        EXPECT_EQ(r.rest, c.rest);
        EXPECT_EQ(r.endMet, c.endMet);
    }
}

TEST(EventFileReads, EveryReadAfterTheEndIsEmpty) {
    std::vector<EventRead> reads = EventFileReads("a\nb", 5);
    // "a\nb" takes two reads, and the second already meets the end, so the empty ones start at
    // index 2.
    for (size_t i = 2; i < reads.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reads[i].line, 0);
        EXPECT_TRUE(reads[i].text.empty());
        EXPECT_TRUE(reads[i].endMet);
    }
}

}  // namespace
