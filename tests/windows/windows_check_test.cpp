// The Windows binaries against the host's facts and against the Linux build. scripts/windows-check.sh
// builds them, draws the pages under wine and runs these once per bitness with RIDER_WINDOWS_BIN (the
// folder of RiderMFD.dll and orbiter.exe), RIDER_WINDOWS_BITS (32 or 64) and RIDER_WINDOWS_PAGES (the
// folder the harness wrote its pages to); without them they skip. RIDER_READOBJ names llvm-readobj.
#include "coff_tables.h"
#include "gdi_probes.h"
#include "linux_pages.h"
#include "page_compare.h"
#include "page_files.h"
#include "page_states.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string Environment(const char* name)
{
    const char* value = getenv(name);
    return value != nullptr ? value : "";
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(tolower(c)); });
    return text;
}

std::string Listed(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += "\n    " + name;
    return text.empty() ? " (none)" : text;
}

// One of the copies of the host's lists of names (data/): "<list>-<arch>.txt".
std::string DataList(const std::string& list, const std::string& arch)
{
    return std::string(RIDER_WINDOWS_DATA) + "/" + list + "-" + arch + ".txt";
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The lists themselves, for both bitnesses: the sessions names the module imports are names of the
// host's sessions table, and that table shares no name with the list every module imports, so that the
// module's imports are the two lists joined, each name once.
TEST(WindowsHostListsTest, TheModulesSessionNamesAreOfTheHostsSessionsTable)
{
    for (const char* arch : {"x86", "x64"}) {
        SCOPED_TRACE(arch);
        std::vector<std::string> imports, moduleSessions, hostSessions;
        std::string error;
        ASSERT_TRUE(coff_tables::ReadNameList(DataList("imports", arch), &imports, &error)) << error;
        ASSERT_TRUE(coff_tables::ReadNameList(DataList("imports-sessions", arch), &moduleSessions, &error)) << error;
        ASSERT_TRUE(coff_tables::ReadNameList(DataList("host-sessions", arch), &hostSessions, &error)) << error;
        EXPECT_EQ(hostSessions.size(), 5u);
        EXPECT_FALSE(moduleSessions.empty());
        const std::vector<std::string> foreign = coff_tables::Compare(hostSessions, moduleSessions).unexpected;
        EXPECT_TRUE(foreign.empty()) << "not in the host's sessions table:" << Listed(foreign);
        for (const std::string& name : hostSessions)
            EXPECT_EQ(std::find(imports.begin(), imports.end(), name), imports.end()) << name << " is in both lists";
    }
}

// The tables of RiderMFD.dll and orbiter.exe for one bitness, and the host's lists of names for it.
class WindowsTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string bin = Environment("RIDER_WINDOWS_BIN");
        if (bin.empty()) GTEST_SKIP() << "RIDER_WINDOWS_BIN is not set (scripts/windows-check.sh sets it)";
        bits = Environment("RIDER_WINDOWS_BITS");
        ASSERT_TRUE(bits == "32" || bits == "64") << "RIDER_WINDOWS_BITS is 32 or 64, not \"" << bits << "\"";
        std::string readobj = Environment("RIDER_READOBJ");
        if (readobj.empty()) readobj = "llvm-readobj";
        std::string text, error;
        ASSERT_TRUE(coff_tables::RunReadobj(readobj, bin + "/RiderMFD.dll", &text, &error)) << error;
        module = coff_tables::Parse(text);
        ASSERT_TRUE(coff_tables::RunReadobj(readobj, bin + "/orbiter.exe", &text, &error)) << error;
        host = coff_tables::Parse(text);
        const std::string arch = bits == "32" ? "x86" : "x64";
        ASSERT_TRUE(coff_tables::ReadNameList(DataList("imports", arch), &hostNames, &error)) << error;
        ASSERT_TRUE(coff_tables::ReadNameList(DataList("imports-sessions", arch), &moduleSessionNames, &error))
            << error;
        ASSERT_TRUE(coff_tables::ReadNameList(DataList("host-sessions", arch), &hostSessionNames, &error)) << error;
    }

    // The names the module imports from a library (any letter case), and whether it imports it at all.
    std::vector<std::string> ImportsFrom(const std::string& library, bool* found = nullptr) const
    {
        std::vector<std::string> names;
        if (found) *found = false;
        for (const coff_tables::ImportedLibrary& imported : module.imports) {
            if (Lower(imported.name) != library) continue;
            names.insert(names.end(), imported.symbols.begin(), imported.symbols.end());
            if (found) *found = true;
        }
        return names;
    }

    std::string bits;
    coff_tables::Tables module, host;
    // The host's names every module of the module's calls imports; those of the host's sessions table
    // that the module uses; the whole sessions table.
    std::vector<std::string> hostNames, moduleSessionNames, hostSessionNames;
};

TEST_F(WindowsTablesTest, BuiltForItsBitness)
{
    EXPECT_EQ(module.format, bits == "32" ? "COFF-i386" : "COFF-x86-64");
    EXPECT_EQ(host.format, module.format);
}

// Name for name: the host resolves every import of the module against its own exports when it loads
// the DLL, and has exactly these under exactly these decorated names: the list every module of the
// module's calls imports, and the names of the sessions table that the module uses.
TEST_F(WindowsTablesTest, ImportsFromTheHostExactlyTheHostsNames)
{
    bool found = false;
    const std::vector<std::string> imported = ImportsFrom("orbiter.exe", &found);
    ASSERT_TRUE(found) << "RiderMFD.dll imports nothing from orbiter.exe";
    const std::vector<std::string> expected = Joined(hostNames, moduleSessionNames);
    const coff_tables::Difference d = coff_tables::Compare(expected, imported);
    EXPECT_TRUE(d.missing.empty() && d.unexpected.empty())
        << "imported from orbiter.exe, " << imported.size() << " names against the host's " << expected.size()
        << "\n  the host's names not imported:" << Listed(d.missing)
        << "\n  imported names the host's list lacks:" << Listed(d.unexpected);
}

// Besides the host: system DLLs that every Windows the host runs on has, and one C runtime, msvcrt.dll.
// No C++ runtime, and no DLL of ours.
TEST_F(WindowsTablesTest, ImportsOnlyFromTheHostAndThreeSystemDlls)
{
    std::vector<std::string> libraries;
    for (const coff_tables::ImportedLibrary& imported : module.imports) libraries.push_back(Lower(imported.name));
    const coff_tables::Difference d =
        coff_tables::Compare({"gdi32.dll", "kernel32.dll", "msvcrt.dll", "orbiter.exe"}, libraries);
    EXPECT_TRUE(d.unexpected.empty()) << "libraries not allowed:" << Listed(d.unexpected);
    EXPECT_TRUE(d.missing.empty()) << "libraries not imported:" << Listed(d.missing);
}

// The four the host always calls, and the five of its sessions that it looks up by name.
TEST_F(WindowsTablesTest, ExportsExactlyTheNineCallbacksUndecorated)
{
    const coff_tables::Difference d = coff_tables::Compare(
        {"GetModuleVersion", "opcDLLExit", "opcDLLInit", "opcPreStep", "opcOpenRenderViewport",
         "opcCloseRenderViewport", "opcDeleteVessel", "opcSaveState", "opcLoadState"},
        module.exports);
    EXPECT_TRUE(d.missing.empty() && d.unexpected.empty())
        << "callbacks not exported:" << Listed(d.missing) << "\n  other exports:" << Listed(d.unexpected);
}

// The Launchpad's Modules tab lists the module under the category of string 1000 and shows the
// description of string 1001: one paragraph about the mode.
TEST_F(WindowsTablesTest, CarriesTheLaunchpadsCategoryAndDescription)
{
    const auto category = module.strings.find(1000);
    const auto description = module.strings.find(1001);
    ASSERT_NE(category, module.strings.end()) << "no string resource 1000";
    ASSERT_NE(description, module.strings.end()) << "no string resource 1001";
    EXPECT_EQ(category->second, "Instruments");
    EXPECT_EQ(description->second.rfind("Rider MFD", 0), 0u) << description->second;
    EXPECT_GT(description->second.size(), 100u) << description->second;
    EXPECT_EQ(description->second.find_first_of("\r\n"), std::string::npos) << "one paragraph";
    EXPECT_EQ(module.strings.size(), 2u);
}

// The display class has RTTI for the host's dynamic_cast, and the module itself casts nothing and asks
// no type: none of the runtime's calls for typeid or dynamic_cast are imported, nor type_info's vtable
// (which wine's msvcrt.dll lacks; the DLL has its own).
TEST_F(WindowsTablesTest, MakesNoTypeQueriesOfItsOwn)
{
    const std::vector<std::string> runtime = ImportsFrom("msvcrt.dll");
    for (const char* name : {"__RTDynamicCast", "__RTtypeid", "__RTCastToVoid", "??_7type_info@@6B@"})
        EXPECT_EQ(std::find(runtime.begin(), runtime.end(), name), runtime.end()) << name << " is imported";
}

// The harness's host exports exactly the names of the host's lists, the sessions table whole, under the
// host's decoration: the module needs no more of the host than these.
TEST_F(WindowsTablesTest, TheHarnessHostExportsExactlyTheHostsNames)
{
    const coff_tables::Difference d = coff_tables::Compare(Joined(hostNames, hostSessionNames), host.exports);
    EXPECT_TRUE(d.missing.empty() && d.unexpected.empty())
        << "orbiter.exe lacks:" << Listed(d.missing) << "\n  and exports besides:" << Listed(d.unexpected);
}

class WindowsPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = Environment("RIDER_WINDOWS_PAGES");
        if (folder.empty()) GTEST_SKIP() << "RIDER_WINDOWS_PAGES is not set (scripts/windows-check.sh sets it)";
    }
    std::string folder;
};

// The same texts at the same origins on both sides: the two pages are of the same state.
void ExpectSameTexts(const std::vector<page_files::Box>& standIn, const std::vector<page_files::Box>& windows)
{
    ASSERT_EQ(standIn.size(), windows.size());
    for (size_t k = 0; k < standIn.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "text " << k << " \"" << standIn[k].text << "\"");
        EXPECT_EQ(standIn[k].text, windows[k].text);
        EXPECT_EQ(standIn[k].x, windows[k].x);
        EXPECT_EQ(standIn[k].y, windows[k].y);
    }
}

void WritePictures(const std::string& stem, const page_files::PageImage& standIn, const page_files::PageImage& windows,
                   const std::vector<page_files::Box>& boxes)
{
    std::string error;
    EXPECT_TRUE(linux_pages::WritePng(standIn, stem + ".linux.png", &error)) << error;
    EXPECT_TRUE(linux_pages::WritePng(windows, stem + ".windows.png", &error)) << error;
    EXPECT_TRUE(linux_pages::WritePng(page_compare::DifferenceImage(standIn, windows, boxes), stem + ".diff.png", &error))
        << error;
}

// Outside the text boxes of both sides, the GDI stand-in draws what the real GDI draws.
TEST_F(WindowsPagesTest, AgreeWithTheStandInOutsideTheTextBoxes)
{
    for (size_t s = 0; s < page_states::SIZE_COUNT; ++s) {
        for (size_t k = 0; k < page_states::STATE_COUNT; ++k) {
            const std::string name = page_states::PageName(page_states::STATES[k], page_states::SIZES[s]);
            SCOPED_TRACE(name);
            const std::string stem = folder + "/" + name;
            page_files::PageImage windows, standIn;
            std::vector<page_files::Box> windowsBoxes, standInBoxes;
            std::string error;
            ASSERT_TRUE(page_files::ReadPpm(stem + ".ppm", &windows, &error)) << error;
            ASSERT_TRUE(page_files::ReadBoxes(stem + ".boxes", &windowsBoxes, &error)) << error;
            ASSERT_TRUE(linux_pages::DrawLinuxPage(RIDER_MODULE_FILE, page_states::STATES[k], page_states::SIZES[s],
                                                   &standIn, &standInBoxes, &error))
                << error;
            ExpectSameTexts(standInBoxes, windowsBoxes);
            std::vector<page_files::Box> boxes = standInBoxes;
            boxes.insert(boxes.end(), windowsBoxes.begin(), windowsBoxes.end());
            const page_compare::Comparison result = page_compare::Compare(standIn, windows, boxes);
            printf("windows page %s: %ld differing pixels (%ld in text boxes not compared)\n", name.c_str(),
                   result.differing, result.masked);
            WritePictures(stem, standIn, windows, boxes);
            EXPECT_EQ(result.differing, 0) << "see " << stem << ".diff.png";
        }
    }
}

// The page's drawing calls one by one, where the page covers their edges: the same pixels everywhere.
TEST_F(WindowsPagesTest, ProbesOfTheFramesCallsAgreeEverywhere)
{
    for (size_t k = 0; k < gdi_probes::PROBE_COUNT; ++k) {
        const gdi_probes::Probe& probe = gdi_probes::PROBES[k];
        SCOPED_TRACE(probe.name);
        const std::string stem = folder + "/" + probe.name;
        page_files::PageImage windows;
        std::vector<page_files::Box> windowsBoxes, standInBoxes;
        std::string error;
        ASSERT_TRUE(page_files::ReadPpm(stem + ".ppm", &windows, &error)) << error;
        ASSERT_TRUE(page_files::ReadBoxes(stem + ".boxes", &windowsBoxes, &error)) << error;
        const page_files::PageImage standIn = linux_pages::DrawLinuxProbe(probe, &standInBoxes);
        ExpectSameTexts(standInBoxes, windowsBoxes);
        std::vector<page_files::Box> boxes = standInBoxes;
        boxes.insert(boxes.end(), windowsBoxes.begin(), windowsBoxes.end());
        const page_compare::Comparison result = page_compare::Compare(standIn, windows, boxes);
        printf("windows probe %s: %ld differing pixels\n", probe.name, result.differing);
        WritePictures(stem, standIn, windows, boxes);
        EXPECT_EQ(result.differing, 0) << "see " << stem << ".diff.png";
    }
}

// Pixels of the colour that are not black, and how many of them lie outside every box.
struct Fill {
    long inside = 0, outside = 0, boxArea = 0;
};
Fill FillOf(const page_files::PageImage& image, const std::vector<page_files::Box>& boxes)
{
    Fill fill;
    const page_files::PageImage black = [&] {
        page_files::PageImage b = image;
        std::fill(b.pixels.begin(), b.pixels.end(), 0u);
        return b;
    }();
    const page_compare::Comparison all = page_compare::Compare(image, black, {});
    const page_compare::Comparison outside = page_compare::Compare(image, black, boxes);
    fill.outside = outside.differing;
    fill.inside = all.differing - outside.differing;
    fill.boxArea = outside.masked;
    return fill;
}

// An opaque text's background box is its advance wide and its font's height tall, on the real GDI as
// on the stand-in, and text at the current position starts where the last one ended.
TEST_F(WindowsPagesTest, OpaqueTextFillsExactlyItsBoxOnBothPlatforms)
{
    const std::string stem = folder + "/probe_opaque_blanks";
    page_files::PageImage windows, standIn;
    std::vector<page_files::Box> windowsBoxes, standInBoxes;
    std::string error;
    ASSERT_TRUE(page_files::ReadPpm(stem + ".ppm", &windows, &error)) << error;
    ASSERT_TRUE(page_files::ReadBoxes(stem + ".boxes", &windowsBoxes, &error)) << error;
    for (size_t k = 0; k < gdi_probes::PROBE_COUNT; ++k)
        if (std::string(gdi_probes::PROBES[k].name) == "probe_opaque_blanks")
            standIn = linux_pages::DrawLinuxProbe(gdi_probes::PROBES[k], &standInBoxes);
    struct Side {
        const char* name;
        const page_files::PageImage& image;
        const std::vector<page_files::Box>& boxes;
    };
    const Side sides[] = {{"real GDI", windows, windowsBoxes}, {"GDI stand-in", standIn, standInBoxes}};
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        ASSERT_EQ(side.boxes.size(), 3u);
        EXPECT_GT(side.boxes[0].width, 0);
        EXPECT_EQ(side.boxes[2].x, side.boxes[1].x + side.boxes[1].width);
        const Fill fill = FillOf(side.image, side.boxes);
        EXPECT_EQ(fill.outside, 0);
        EXPECT_EQ(fill.inside, fill.boxArea);
    }
}

}  // namespace
