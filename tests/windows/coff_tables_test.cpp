// The import and export tables as llvm-readobj prints them, and the name-for-name comparison that the
// Windows checks print on a mismatch.
#include "coff_tables.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>

namespace {

// Covers a hint that is zero and one that is not, two libraries in a fixed order, and an export
// entry whose name is empty. The indentation matters as well, because the parser has to trim it
// before matching keys.
const char READOBJ_TEXT[] =
    "\n"
    "File: RiderMFD.dll\n"
    "Format: COFF-i386\n"
    "Arch: i386\n"
    "AddressSize: 32bit\n"
    "Import {\n"
    "  Name: orbiter.exe\n"
    "  ImportLookupTableRVA: 0x2084\n"
    "  ImportAddressTableRVA: 0x209C\n"
    "  Symbol: ??0MFD@@QAE@KKPAVVESSEL@@@Z (0)\n"
    "  Symbol: ?oapiGetSimTime@@YANXZ (12)\n"
    "}\n"
    "Import {\n"
    "  Name: kernel32.dll\n"
    "  ImportLookupTableRVA: 0x2094\n"
    "  ImportAddressTableRVA: 0x20AC\n"
    "  Symbol: lstrlenA (0)\n"
    "}\n"
    "Export {\n"
    "  Ordinal: 0\n"
    "  Name: \n"
    "  RVA: 0x0\n"
    "}\n"
    "Export {\n"
    "  Ordinal: 1\n"
    "  Name: GetModuleVersion\n"
    "  RVA: 0x1000\n"
    "}\n";

TEST(CoffTablesTest, ImportsPerLibraryInTheirOrder)
{
    // The hints 0 and 12 must be gone from the symbols, while the decorated names, full of @ and
    // ?, come through unchanged.
    const coff_tables::Tables tables = coff_tables::Parse(READOBJ_TEXT);
    EXPECT_EQ(tables.format, "COFF-i386");
    ASSERT_EQ(tables.imports.size(), 2u);
    EXPECT_EQ(tables.imports[0].name, "orbiter.exe");
    EXPECT_EQ(tables.imports[0].symbols,
              (std::vector<std::string>{"??0MFD@@QAE@KKPAVVESSEL@@@Z", "?oapiGetSimTime@@YANXZ"}));
    EXPECT_EQ(tables.imports[1].name, "kernel32.dll");
    EXPECT_EQ(tables.imports[1].symbols, (std::vector<std::string>{"lstrlenA"}));
}

// lld-link leaves an unnamed entry at ordinal 0: it is no export of the binary.
TEST(CoffTablesTest, ExportsAreTheNamedEntriesOnly)
{
    EXPECT_EQ(coff_tables::Parse(READOBJ_TEXT).exports, (std::vector<std::string>{"GetModuleVersion"}));
}

// An error message opens no block and does not start with the Format key, so the parser passes
// over it and returns empty tables instead of failing.
TEST(CoffTablesTest, NoTablesInOtherText)
{
    const coff_tables::Tables tables = coff_tables::Parse("llvm-readobj: error: 'x.dll': No such file\n");
    EXPECT_TRUE(tables.imports.empty());
    EXPECT_TRUE(tables.exports.empty());
    EXPECT_TRUE(tables.format.empty());
}

TEST(CoffTablesTest, ComparisonNamesWhatIsMissingAndWhatIsUnexpected)
{
    struct Case {
        const char* what;
        std::vector<std::string> expected, actual, missing, unexpected;
    };
    // The repeated name shows that the comparison counts occurrences: the second "a" has no
    // partner in expected and is reported as unexpected. In the last case the two spellings of one
    // constructor are different names, so each side reports its own.
    const Case cases[] = {
        {"the same names in another order", {"a", "b", "c"}, {"c", "a", "b"}, {}, {}},
        {"one missing", {"a", "b", "c"}, {"a", "c"}, {"b"}, {}},
        {"one more", {"a", "b"}, {"b", "x", "a"}, {}, {"x"}},
        {"a name imported twice", {"a", "b"}, {"a", "b", "a"}, {}, {"a"}},
        {"both ways", {"??0MFD@@QAE@KKPAVVESSEL@@@Z"}, {"_ZN3MFDC2EmmP6VESSEL"}, {"??0MFD@@QAE@KKPAVVESSEL@@@Z"},
         {"_ZN3MFDC2EmmP6VESSEL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const coff_tables::Difference d = coff_tables::Compare(c.expected, c.actual);
        EXPECT_EQ(d.missing, c.missing);
        EXPECT_EQ(d.unexpected, c.unexpected);
    }
}

TEST(CoffTablesTest, NameListIgnoresBlankLinesAndLineEnds)
{
    // A writable array, because mkstemp replaces the X characters in place with the name it
    // picked; path then holds the real file name.
    char path[] = "/tmp/rider-names-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // One line ending in CR LF, one empty line, and one with blanks on both sides. The terminating
    // zero is left out of the write by sizeof text - 1.
    const char text[] = "?Date2Int@@YAHPAD@Z\r\n\n  ?oapiGetSimTime@@YANXZ  \n";
    ASSERT_EQ(write(fd, text, sizeof text - 1), static_cast<ssize_t>(sizeof text - 1));
    close(fd);
    std::vector<std::string> names;
    std::string error;
    EXPECT_TRUE(coff_tables::ReadNameList(path, &names, &error)) << error;
    EXPECT_EQ(names, (std::vector<std::string>{"?Date2Int@@YAHPAD@Z", "?oapiGetSimTime@@YANXZ"}));
    // With the file gone the same path no longer opens, which gives the failing case below.
    unlink(path);
    EXPECT_FALSE(coff_tables::ReadNameList(path, &names, &error));
}

// A string table block's data: the 16 strings of the block, each a length and its UTF-16 units.
std::vector<unsigned char> BlockData(const std::vector<std::u16string>& strings)
{
    std::vector<unsigned char> data;
    // Runs over all 16 places whatever the number of strings given, since a block has no count of
    // its own; a missing string becomes a zero length, two zero bytes. Low bytes go first, so "x"
    // is stored as 01 00 78 00.
    for (size_t k = 0; k < 16; ++k) {
        const std::u16string text = k < strings.size() ? strings[k] : u"";
        data.push_back(static_cast<unsigned char>(text.size() & 0xFF));
        data.push_back(static_cast<unsigned char>(text.size() >> 8));
        for (char16_t c : text) {
            data.push_back(static_cast<unsigned char>(c & 0xFF));
            data.push_back(static_cast<unsigned char>(c >> 8));
        }
    }
    return data;
}

// Bytes as llvm-readobj dumps a resource's data: 16 a line, in groups of four, with the characters.
std::string HexDump(const std::vector<unsigned char>& bytes)
{
    // The heading must read "Data (" once trimmed, and the closing bracket must stand alone on its
    // line: these are what switch the parser's dump state on and off.
    std::string text = "          Data (\n";
    for (size_t line = 0; line < bytes.size(); line += 16) {
        char head[24];
        snprintf(head, sizeof head, "%04zX:", line);
        text += std::string("            ") + head;
        for (size_t k = line; k < line + 16 && k < bytes.size(); ++k) {
            char hex[4];
            snprintf(hex, sizeof hex, "%02X", bytes[k]);
            // A blank goes before bytes 0, 4, 8 and 12 of a line, so the parser sees groups of
            // eight digits. The last group may be shorter, which it accepts as long as the digits
            // come in pairs.
            text += ((k - line) % 4 == 0 ? " " : "") + std::string(hex);
        }
        text += "  |................|\n";
    }
    return text + "          )\n";
}

// Opens four brackets (type, name, language, data) and closes the same four, so resources can be
// strung together inside one tree without upsetting the parser's depth. The language also carries
// an ID, which must not be taken for the resource's name.
std::string Resource(const char* type, int name, const std::vector<unsigned char>& data)
{
    return std::string("  Type: ") + type + " [\n    Table Offset: 0x18\n    Name: (ID " + std::to_string(name) +
           ") [\n      Language: (ID 1033) [\n        Entry Offset: 0x48\n        Data [\n          DataRVA: 0xE060\n" +
           HexDump(data) + "        ]\n      ]\n    ]\n  ]\n";
}

// The string resources of the string table's blocks (type 6); other resources are skipped, and the
// tables that follow the resources are still read.
TEST(CoffTablesTest, StringResourcesByTheirIds)
{
    // Places 8 and 9 of block 63 are IDs 16 * 62 + 8 = 1000 and 1001; the eight places before them
    // stay empty and must not appear in the result.
    std::vector<std::u16string> block63(10);
    block63[8] = u"Instruments";
    block63[9] = u"A description: of the mode.";
    // The icon has the same name, 1, as the second string table, so only its type keeps "not text"
    // from turning up as ID 0. The export comes after the tree's last bracket and is found only if
    // the depth has returned to zero.
    const std::string text = std::string("File: RiderMFD.dll\nFormat: COFF-x86-64\nResources [\n") +
                             "  Total Number of Resources: 3\n" + Resource("ICON (ID 3)", 1, BlockData({u"not text"})) +
                             Resource("STRINGTABLE (ID 6)", 63, BlockData(block63)) +
                             Resource("STRINGTABLE (ID 6)", 1, BlockData({u"", u"one"})) + "]\n" +
                             "Export {\n  Ordinal: 1\n  Name: opcPreStep\n  RVA: 0x1000\n}\n";
    const coff_tables::Tables tables = coff_tables::Parse(text);
    const std::map<unsigned, std::string> expected = {
        {1, "one"}, {1000, "Instruments"}, {1001, "A description: of the mode."}};
    EXPECT_EQ(tables.strings, expected);
    EXPECT_EQ(tables.exports, (std::vector<std::string>{"opcPreStep"}));
    EXPECT_EQ(tables.format, "COFF-x86-64");
}

TEST(CoffTablesTest, StringBlocksDecodeToUtf8)
{
    struct Case {
        const char* what;
        unsigned block;
        std::vector<unsigned char> data;
        std::map<unsigned, std::string> strings;
    };
    std::vector<unsigned char> cut = BlockData({u"whole", u"cut short"});
    // Keeps 20 bytes: the length and five units of "whole" (2 + 10), then the length of the second
    // string and three of its nine units (2 + 6). That string would need 18 bytes after its length
    // but has 6, so decoding stops there and keeps the first.
    cut.resize(2 + 10 + 2 + 6);
    const Case cases[] = {
        {"block 1 holds IDs 0 to 15", 1, BlockData({u"zero", u"", u"two"}), {{0, "zero"}, {2, "two"}}},
        {"block 63 holds ID 1000 at its ninth place", 63, BlockData({u"", u"", u"", u"", u"", u"", u"", u"", u"x"}),
         {{1000, "x"}}},
        {"letters beyond ASCII", 2, BlockData({u"\u00e9\u20ac\U0001F680"}), {{16, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x80"}}},
        {"a string the data ends inside", 1, cut, {{0, "whole"}}},
        {"no block 0", 0, BlockData({u"x"}), {}},
    };
    // Whole maps are compared, so an ID too many fails a case just as a missing one does. The
    // string beyond ASCII holds characters of two, three and four UTF-8 bytes, the last stored as
    // a surrogate pair.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(coff_tables::StringBlock(c.block, c.data), c.strings);
    }
}

// The host's two lists, as the project keeps them: 29 distinct names each, the same functions in the
// same order, the 64-bit names being the 32-bit ones with Microsoft's 64-bit qualifiers (QEAA for QAE,
// PEA for PA, ...).
std::string As32Bit(std::string name)
{
    const char* const swaps[][2] = {{"QEAA", "QAE"}, {"UEAA", "UAE"}, {"QEBA", "QBE"}, {"UEBA", "UBE"},
                                    {"PEA", "PA"},   {"PEB", "PB"},   {"AEA", "AA"}};
    for (const auto& swap : swaps)
        for (size_t at = name.find(swap[0]); at != std::string::npos; at = name.find(swap[0], at))
            name.replace(at, strlen(swap[0]), swap[1]);
    return name;
}

TEST(CoffTablesTest, TheHostsListsAsKept)
{
    std::vector<std::string> lists[2];
    const char* const arches[2] = {"x86", "x64"};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(arches[k]);
        std::string error;
        ASSERT_TRUE(coff_tables::ReadNameList(std::string(RIDER_WINDOWS_DATA) + "/imports-" + arches[k] + ".txt",
                                              &lists[k], &error))
            << error;
        EXPECT_EQ(lists[k].size(), 29u);
        // A sorted copy, because adjacent_find sees only neighbours; the list itself must keep its
        // order for the comparison by position below.
        std::vector<std::string> sorted = lists[k];
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a name twice";
    }
    // Stops the test on unequal lengths, since the loop indexes both lists by the length of the
    // first.
    ASSERT_EQ(lists[0].size(), lists[1].size());
    for (size_t k = 0; k < lists[0].size(); ++k) EXPECT_EQ(As32Bit(lists[1][k]), lists[0][k]);
}

}  // namespace
