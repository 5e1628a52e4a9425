// The export and import names as objdump -p prints them; its header table of the same name order
// ("[Name Pointer/Ordinal] Table" with a count) is not the name list.
#include "objdump_exports.h"

#include <gtest/gtest.h>

namespace {

// Several lines lie close to the name list without belonging to it: the count line with the
// heading's words swapped, the "[   0] +base" line of the address table, and "[  10] notAnExport",
// which has the form of an entry but comes after the list has ended.
const char OBJDUMP_TEXT[] =
    "The Data Directory\n"
    "Entry 0 0000000000033000 00000072 Export Directory [.edata (or where ever we found it)]\n"
    "\n"
    "There is an export table in .edata at 0x7ff5a8a33000\n"
    "\n"
    "Export Flags \t\t\t0\n"
    "Ordinal Base \t\t\t1\n"
    "Number in:\n"
    "\tExport Address Table \t\t00000004\n"
    "\t[Name Pointer/Ordinal] Table\t00000004\n"
    "\n"
    "Export Address Table -- Ordinal Base 1\n"
    "\t[   0] +base[   1] 2c70 Export RVA\n"
    "\n"
    "[Ordinal/Name Pointer] Table\n"
    "\t[   0] GetModuleVersion\n"
    "\t[   1] opcDLLExit\n"
    "\t[   2] opcDLLInit\n"
    "\t[   3] opcPreStep\n"
    "\n"
    "The Function Table (interpreted .pdata section contents)\n"
    "\t[  10] notAnExport\n"
    "There is an import table in .idata at 0x7ff5a8a34000\n"
    "\tDLL Name: GDI32.dll\n"
    "\tvma:  Hint/Ord Member-Name Bound-To\n"
    "\t34e58   1003  TextOutA\n"
    "\n"
    "\tDLL Name: rider_host.dll\n"
    "\t34f10     12  oapiGetSimTime\n";

TEST(ObjdumpExportsTest, NamesOfTheNamePointerTableOnly)
{
    EXPECT_EQ(objdump_exports::ExportedNames(OBJDUMP_TEXT),
              (std::vector<std::string>{"GetModuleVersion", "opcDLLExit", "opcDLLInit", "opcPreStep"}));
}

TEST(ObjdumpExportsTest, TextsWithoutANameList)
{
    struct Case {
        const char* what;
        const char* text;
        size_t names;
    };
    // In the empty list the blank line ends the table, so "late" is never reached. The list at the
    // end of the text has no final line feed, and getline still delivers its last line. A bad
    // index or a name with a blank ends the list at its first line, which leaves 0 names.
    const Case cases[] = {
        {"no export table", "There is an import table in .idata\n\tDLL Name: KERNEL32.dll\n", 0},
        {"empty name list", "[Ordinal/Name Pointer] Table\n\n\t[   0] late\n", 0},
        {"list at the end of the text", "[Ordinal/Name Pointer] Table\n\t[   0] only", 1},
        {"index that is no number", "[Ordinal/Name Pointer] Table\n\t[ x0] name\n", 0},
        {"name with a blank", "[Ordinal/Name Pointer] Table\n\t[   0] two words\n", 0},
        {"empty text", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(objdump_exports::ExportedNames(c.text).size(), c.names);
    }
}

TEST(ObjdumpExportsTest, ImportedLibrariesInOrder)
{
    // The lines under each DLL name, such as the one for TextOutA, list functions and must not
    // appear among the libraries.
    EXPECT_EQ(objdump_exports::ImportedLibraries(OBJDUMP_TEXT),
              (std::vector<std::string>{"GDI32.dll", "rider_host.dll"}));
    EXPECT_TRUE(objdump_exports::ImportedLibraries("").empty());
}

TEST(ObjdumpExportsTest, AFileObjdumpCannotReadIsAFailure)
{
    std::string text, error;
    // The apostrophe in the path tests the quoting: left as it is, it would open a quoted word
    // that the shell never sees closed. The tool runs but exits with an error, which gives the
    // "failed" message.
    EXPECT_FALSE(objdump_exports::RunObjdump("objdump", "/nonexistent/it's here.dll", &text, &error));
    EXPECT_NE(error.find("failed"), std::string::npos) << error;
    // Here the program itself is missing, and the failure comes from the exit status of the shell.
    EXPECT_FALSE(objdump_exports::RunObjdump("/nonexistent/objdump", "x.dll", &text, &error));
}

}  // namespace
