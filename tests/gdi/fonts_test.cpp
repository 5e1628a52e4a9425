// Font substitution through the project's fonts.conf, and what the clock face draws.
#include "gdi_test_support.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace gdi::testing {
namespace {

// Lit pixels of one character drawn in white on black with the font.
std::vector<uint32_t> Render(HFONT font, char character) {
    ScopedDc dc = ScopedDc::Image(80, 80);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOutA(dc, 4, 4, &character, 1);
    SelectObject(dc, old);
    int width = 0, height = 0, stride = 0;
    const uint32_t* pixels = Pixels(dc, &width, &height, &stride);
    return std::vector<uint32_t>(pixels, pixels + height * stride);
}

int Lit(const std::vector<uint32_t>& pixels) {
    int lit = 0;
    for (uint32_t p : pixels) lit += p != 0;
    return lit;
}

TEST(FontSubstitution, FacesResolveToInstalledOnes) {
    struct Case {
        const char* asked;
        const char* resolved;
    };
    const Case cases[] = {
        {"Digital dream Fat", "DSEG14 Classic"},
        {"digital DREAM fat", "DSEG14 Classic"},  // GDI face names ignore case
        {"Courier New", "DejaVu Sans Mono"},
        {"DejaVu Sans", "DejaVu Sans"},
        {"", "DejaVu Sans"},              // no face named
        {"No Such Face", "DejaVu Sans"},  // a face that is not installed
        {"serif", "DejaVu Serif"},
        {"monospace", "DejaVu Sans Mono"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        HFONT font = MakeFont(40, 20, c.asked);
        EXPECT_EQ(ResolvedFace(font), c.resolved);
        DeleteObject(font);
    }
}

// A new DC's font, the stock one, is drawn with the default face.
TEST(FontSubstitution, StockFontIsTheDefaultFace) {
    for (bool image : {true, false}) {
        SCOPED_TRACE(image ? "image DC" : "recording DC");
        ScopedDc dc = image ? ScopedDc::Image(16, 16) : ScopedDc::Recording(16, 16);
        HFONT stock = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
        ASSERT_NE(stock, nullptr);
        EXPECT_EQ(ResolvedFace(stock), "DejaVu Sans");
        EXPECT_GT(MetricsOf(stock).height, 0);
    }
}

TEST(FontSubstitution, ClockFaceIsTheBoldFourteenSegmentFace) {
    HFONT font = MakeFont(60, 30, "Digital dream Fat");
    EXPECT_NE(ResolvedFile(font).find("DSEG14Classic-Bold"), std::string::npos) << ResolvedFile(font);
    DeleteObject(font);
}

// The clock's unlit background is "@@": in DSEG14 '@' lights every segment. A character the face
// lacks ('#') shows what a missing glyph would look like; '@' must not be that.
TEST(FontSubstitution, ClockBackgroundGlyphLightsSegments) {
    HFONT font = MakeFont(60, 30, "Digital dream Fat");
    std::vector<uint32_t> at = Render(font, '@'), eight = Render(font, '8'), missing = Render(font, '#');
    EXPECT_GT(Lit(at), 0);
    EXPECT_NE(at, missing);
    EXPECT_GT(Lit(at), Lit(eight)) << "every segment is more than the seven of an 8";
    // The 8's segments lie under the '@' (bar the gap that splits the 14-segment middle bar), so lit
    // digits drawn over "@@" cover nothing but unlit segments.
    int eightUnderAt = 0;
    for (size_t i = 0; i < at.size(); ++i) eightUnderAt += eight[i] != 0 && at[i] != 0;
    EXPECT_GT(eightUnderAt, Lit(eight) * 9 / 10);
    DeleteObject(font);
}

// Creating the same font again finds it resolved already and gives the same metrics.
TEST(FontSubstitution, SameRequestGivesTheSameFont) {
    HFONT first = MakeFont(45, 21, "Digital dream Fat");
    HFONT second = MakeFont(45, 21, "Digital dream Fat");
    EXPECT_NE(first, second) << "each CreateFontA is its own object";
    EXPECT_EQ(MetricsOf(first).height, MetricsOf(second).height);
    EXPECT_EQ(MetricsOf(first).averageWidth, 21);
    EXPECT_EQ(ResolvedFile(first), ResolvedFile(second));
    DeleteObject(first);
    DeleteObject(second);
}

// A face is matched once for all its sizes, but its weight and slant pick other files of it.
TEST(FontSubstitution, WeightAndSlantPickTheFileWhateverTheSize) {
    struct Case {
        int height, weight;
        DWORD italic;
        const char* file;
    };
    const Case cases[] = {
        {20, 0, 0, "/DejaVuSans.ttf"},          {31, 0, 0, "/DejaVuSans.ttf"},
        {20, FW_BOLD, 0, "/DejaVuSans-Bold.ttf"}, {31, FW_BOLD, 0, "/DejaVuSans-Bold.ttf"},
        {20, 0, 1, "/DejaVuSans-Oblique.ttf"},   {20, FW_BOLD, 1, "/DejaVuSans-BoldOblique.ttf"},
        {20, 0, 0, "/DejaVuSans.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " px, weight " + std::to_string(c.weight) + (c.italic ? ", italic" : ""));
        HFONT font = CreateFontA(c.height, 0, 0, 0, c.weight, c.italic, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
        std::string file = ResolvedFile(font);
        EXPECT_EQ(file.size() >= std::strlen(c.file) ? file.substr(file.size() - std::strlen(c.file)) : file, c.file) << file;
        EXPECT_EQ(MetricsOf(font).height, c.height);
        DeleteObject(font);
    }
}

// GDI keeps 31 characters of a face name; a longer one is cut, never read past.
TEST(FontSubstitution, OverlongFaceIsCut) {
    std::string face = "DejaVu Serif" + std::string(300, 'x');
    HFONT font = MakeFont(20, 0, face.c_str());
    EXPECT_EQ(MetricsOf(font).height, 20);
    EXPECT_FALSE(ResolvedFace(font).empty());
    DeleteObject(font);
}

TEST(FontSubstitution, InvalidHandleHasNoFace) {
    EXPECT_EQ(ResolvedFace(nullptr), "");
    EXPECT_EQ(MetricsOf(nullptr).height, 0);
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    EXPECT_EQ(ResolvedFace(reinterpret_cast<HFONT>(pen)), "") << "a pen is not a font";
    DeleteObject(pen);
}

// A configuration given by absolute path replaces the project's; an empty path goes back to the
// default. A relative path is refused (fontconfig would ignore it without a word) and the system's
// configuration, which knows no clock face, is used instead.
class FontConfigFile : public ::testing::Test {
protected:
    std::string folder;
    void SetUp() override {
        char pattern[] = "/tmp/gdi_fonts_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        SetFontConfigFile("");
        unlink((folder + "/fonts.conf").c_str());
        rmdir(folder.c_str());
    }
    std::string Write(const char* family) {
        std::string path = folder + "/fonts.conf";
        std::ofstream(path) << "<?xml version=\"1.0\"?><fontconfig><match target=\"pattern\">"
                               "<test name=\"family\"><string>Courier New</string></test>"
                               "<edit name=\"family\" mode=\"assign_replace\" binding=\"strong\"><string>"
                            << family << "</string></edit></match>"
                            << "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include></fontconfig>";
        return path;
    }
    static std::string Resolve(const char* face) {
        HFONT font = MakeFont(20, 0, face);
        std::string resolved = ResolvedFace(font);
        DeleteObject(font);
        return resolved;
    }
};

// The project's configuration is complete in itself: a user's own fontconfig rules do not change the
// faces it resolves.
TEST_F(FontConfigFile, UserRulesDoNotApply) {
    std::string configHome = folder + "/config";
    ASSERT_EQ(mkdir(configHome.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((configHome + "/fontconfig").c_str(), 0700), 0);
    std::string userConf = configHome + "/fontconfig/fonts.conf";
    std::ofstream(userConf) << "<?xml version=\"1.0\"?><fontconfig><match target=\"pattern\">"
                               "<edit name=\"family\" mode=\"assign_replace\" binding=\"strong\">"
                               "<string>DejaVu Serif</string></edit></match></fontconfig>";
    const char* before = getenv("XDG_CONFIG_HOME");
    std::string saved = before != nullptr ? before : "";
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    SetFontConfigFile("");   // loaded again, under the user's folder
    std::string courier = Resolve("Courier New"), none = Resolve(""), clock = Resolve("Digital dream Fat");
    if (before != nullptr) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    SetFontConfigFile("");
    unlink(userConf.c_str());
    rmdir((configHome + "/fontconfig").c_str());
    rmdir(configHome.c_str());
    EXPECT_EQ(courier, "DejaVu Sans Mono");
    EXPECT_EQ(none, "DejaVu Sans");
    EXPECT_EQ(clock, "DSEG14 Classic");
}

// On a machine whose font caches are not built yet, the project's configuration scans the font
// folders itself (and writes the caches it can) and resolves the same faces.
TEST_F(FontConfigFile, WithoutCachesTheFoldersAreScanned) {
    std::ifstream in(RIDER_PROJECT_FONTS_CONF);
    ASSERT_TRUE(in) << RIDER_PROJECT_FONTS_CONF;
    std::string conf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string cache = folder + "/cache";
    ASSERT_EQ(mkdir(cache.c_str(), 0700), 0);
    // The system's cache folders replaced by an empty one of the test's.
    size_t first = conf.find("<cachedir"), last = conf.rfind("</cachedir>");
    ASSERT_NE(first, std::string::npos);
    conf.replace(first, last + std::strlen("</cachedir>") - first, "<cachedir>" + cache + "</cachedir>");
    std::ofstream(folder + "/fonts.conf") << conf;
    SetFontConfigFile(folder + "/fonts.conf");
    std::string courier = Resolve("Courier New"), none = Resolve(""), clock = Resolve("Digital dream Fat");
    SetFontConfigFile("");
    int written = 0;
    if (DIR* dir = opendir(cache.c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.') continue;
            ++written;
            unlink((cache + "/" + entry->d_name).c_str());
        }
        closedir(dir);
    }
    rmdir(cache.c_str());
    EXPECT_EQ(courier, "DejaVu Sans Mono");
    EXPECT_EQ(none, "DejaVu Sans");
    EXPECT_EQ(clock, "DSEG14 Classic");
    EXPECT_GT(written, 0) << "the scan's caches";
}

TEST_F(FontConfigFile, AbsolutePathIsLoaded) {
    SetFontConfigFile(Write("DejaVu Serif"));
    EXPECT_EQ(Resolve("Courier New"), "DejaVu Serif");
    SetFontConfigFile("");
    EXPECT_EQ(Resolve("Courier New"), "DejaVu Sans Mono");
}

TEST_F(FontConfigFile, RelativePathIsRefused) {
    std::string path = Write("DejaVu Serif");
    char* here = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    SetFontConfigFile("fonts.conf");
    std::string resolved = Resolve("Courier New");
    ASSERT_EQ(chdir(here), 0);
    free(here);
    EXPECT_NE(resolved, "DejaVu Serif");
    EXPECT_EQ(Resolve("Digital dream Fat").rfind("DSEG", 0), std::string::npos);
}

TEST_F(FontConfigFile, FontsCreatedBeforeAChangeKeepTheirFace) {
    HFONT before = MakeFont(20, 0, "Courier New");
    SetFontConfigFile(Write("DejaVu Serif"));
    HFONT after = MakeFont(20, 0, "Courier New");
    EXPECT_EQ(ResolvedFace(before), "DejaVu Sans Mono");
    EXPECT_EQ(ResolvedFace(after), "DejaVu Serif");
    DeleteObject(before);
    DeleteObject(after);
}

}  // namespace
}  // namespace gdi::testing
