// The import and export tables as llvm-readobj prints them, and the name-for-name comparison that the
// Windows checks print on a mismatch.
#include "coff_tables.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>

namespace {

// Two import blocks with different hints, then an unnamed and a named export. The RVA, Arch and
// Ordinal lines match no key that Parse takes, so they check that unknown lines are passed over.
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
    const coff_tables::Tables tables = coff_tables::Parse(READOBJ_TEXT);
    EXPECT_EQ(tables.format, "COFF-i386");
    ASSERT_EQ(tables.imports.size(), 2u);
    EXPECT_EQ(tables.imports[0].name, "orbiter.exe");
    // The hints "(0)" and "(12)" are cut off, and the order is that of the text, not alphabetical.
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

TEST(CoffTablesTest, NoTablesInOtherText)
{
    // The message has colons and a file name but starts with no known key and opens no block, so
    // every part of the result stays empty.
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
    // The lists are compared with their repeats: a, b against a, b, a sorts to a, b and a, a, b,
    // which leaves one a unexpected. A plain set comparison would miss that.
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
    // mkstemp writes the final name over the X characters, so this has to be an array and not a
    // pointer to a literal.
    char path[] = "/tmp/rider-names-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // One name ends in a carriage return, one has blanks on both sides, and an empty line lies
    // between them; exactly two names must come out.
    const char text[] = "?Date2Int@@YAHPAD@Z\r\n\n  ?oapiGetSimTime@@YANXZ  \n";
    // sizeof counts the terminating zero, which must not go into the file as part of a name.
    ASSERT_EQ(write(fd, text, sizeof text - 1), static_cast<ssize_t>(sizeof text - 1));
    close(fd);
    std::vector<std::string> names;
    std::string error;
    EXPECT_TRUE(coff_tables::ReadNameList(path, &names, &error)) << error;
    EXPECT_EQ(names, (std::vector<std::string>{"?Date2Int@@YAHPAD@Z", "?oapiGetSimTime@@YANXZ"}));
    unlink(path);
    // The path has just been unlinked, so this covers the failure to open without relying on some
    // other missing path.
    EXPECT_FALSE(coff_tables::ReadNameList(path, &names, &error));
}

// The host's two lists, as the project keeps them: 29 distinct names each, the same functions in the
// same order, the 64-bit names being the 32-bit ones with Microsoft's 64-bit qualifiers (QEAA for QAE,
// PEA for PA, ...).
std::string As32Bit(std::string name)
{
    const char* const swaps[][2] = {{"QEAA", "QAE"}, {"UEAA", "UAE"}, {"QEBA", "QBE"}, {"UEBA", "UBE"},
                                    {"PEA", "PA"},   {"PEB", "PB"},   {"AEA", "AA"}};
    // The search goes on from the place just replaced. Each replacement is one character shorter
    // than what it replaces, so the loop comes to an end.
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
        // A list that does not read ends the test here, since the checks below would only report
        // the consequences of an empty list.
        ASSERT_TRUE(coff_tables::ReadNameList(std::string(RIDER_WINDOWS_DATA) + "/imports-" + arches[k] + ".txt",
                                              &lists[k], &error))
            << error;
        EXPECT_EQ(lists[k].size(), 29u);
        // adjacent_find sees only neighbours, so equal names must be sorted together first. That
        // is done on a copy, because the pairwise comparison at the end needs the files' own
        // order.
        std::vector<std::string> sorted = lists[k];
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a name twice";
    }
    // The loop below indexes both lists with one counter, so unequal lengths must stop the test
    // before it.
    ASSERT_EQ(lists[0].size(), lists[1].size());
    for (size_t k = 0; k < lists[0].size(); ++k) EXPECT_EQ(As32Bit(lists[1][k]), lists[0][k]);
}

}  // namespace
