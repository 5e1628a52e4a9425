#include "host/host_file.h"

#include "temp_folder.h"
#include "watchdog.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

class HostFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        folder.Write("Sound/Rozez_UZA/SoundEvents.txt", "label\n");
        folder.Write("Case/a.txt", "lower");
        folder.Write("Case/A.txt", "upper");
        folder.MakeFolder("Sound/Folder");
    }

    std::string Map(const char* hostPath)
    {
        char out[256];
        if (!MapHostPath(hostPath, out, sizeof out)) return "<does not fit>";
        return out;
    }

    rider_test::TempFolder folder;
};

TEST_F(HostFileTest, MapsSeparatorsAndLetterCase)
{
    struct Case {
        const char* hostPath;
        const char* expected;
    };
    const Case cases[] = {
        {"Sound\\Rozez_UZA\\SoundEvents.txt", "Sound/Rozez_UZA/SoundEvents.txt"},
        {"sound\\rozez_uza\\soundevents.txt", "Sound/Rozez_UZA/SoundEvents.txt"},
        {"SOUND/ROZEZ_UZA/SOUNDEVENTS.TXT", "Sound/Rozez_UZA/SoundEvents.txt"},
        {"sound\\\\rozez_uza\\", "Sound/Rozez_UZA"},
        // A component that matches nothing is kept as written, and so is everything below it.
        {"sound\\missing\\soundevents.txt", "Sound/missing/soundevents.txt"},
        {"nothing", "nothing"},
        // An exact match wins; otherwise the smallest spelling in byte order, whatever the folder's order.
        {"case\\a.txt", "Case/a.txt"},
        {"case\\A.txt", "Case/A.txt"},
        {"case\\a.TXT", "Case/A.txt"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostPath);
        EXPECT_EQ(Map(c.hostPath), c.expected);
    }
}

TEST_F(HostFileTest, RefusesWhatDoesNotFit)
{
    const char* hostPath = "sound\\rozez_uza\\soundevents.txt";   // maps to 31 characters
    char out[32];
    EXPECT_TRUE(MapHostPath(hostPath, out, 32));
    EXPECT_STREQ(out, "Sound/Rozez_UZA/SoundEvents.txt");
    EXPECT_FALSE(MapHostPath(hostPath, out, 31));
    EXPECT_STREQ(out, "");
    EXPECT_FALSE(MapHostPath(nullptr, out, sizeof out));
    EXPECT_FALSE(MapHostPath("x", out, 0));
}

TEST_F(HostFileTest, OpensRegularFilesOnly)
{
    FILE* file = OpenHostFile("SOUND\\rozez_uza\\soundevents.TXT");
    ASSERT_NE(file, nullptr);
    char text[16] = {};
    EXPECT_EQ(fread(text, 1, sizeof text - 1, file), 6u);
    EXPECT_STREQ(text, "label\n");
    fclose(file);

    EXPECT_EQ(OpenHostFile("sound\\folder"), nullptr);
    EXPECT_EQ(OpenHostFile("sound"), nullptr);
    EXPECT_EQ(OpenHostFile("sound\\missing.txt"), nullptr);
    EXPECT_EQ(OpenHostFile(""), nullptr);
    EXPECT_EQ(OpenHostFile(nullptr), nullptr);
}

// The same names are refused on every platform, so a name finds the same file (or none) on each.
TEST(HostPathTest, RefusesDeviceNamesAndNamesWindowsWouldTrim)
{
    struct Case {
        const char* hostPath;
        bool openable;
    };
    const Case cases[] = {
        {"Sound\\Rozez_UZA\\SoundEvents.txt", true},
        {"sound\\rozez_uza\\events", true},
        {"", true},
        {"a\\.\\b.txt", true},        // "." and ".." mean the same on both
        {"a\\..\\b.txt", true},
        {".hidden", true},
        {"a.b.c", true},
        {"a b.txt", true},
        {"console.txt", true},          // only the names themselves
        {"conin.txt", true},
        {"com.txt", true},
        {"com0.txt", true},
        {"com10.txt", true},
        {"lpt", true},
        {"nul_.txt", true},
        {"xcon", true},
        {"com1x", true},
        // The reserved device names, in any component, any letter case, with or without an extension.
        {"CON", false},
        {"con", false},
        {"Con.txt", false},
        {"PRN", false},
        {"aux.wav", false},
        {"NUL", false},
        {"nul.tar.gz", false},
        {"nul .txt", false},             // blanks before the dot are dropped
        {"COM1", false},
        {"com9.txt", false},
        {"LPT1", false},
        {"lpt9.x", false},
        {"COM\xb9", false},              // superscript 1, 2, 3: digits to Windows
        {"lpt\xb2.txt", false},
        {"com\xc2\xb3.txt", false},       // the same in UTF-8
        {"com\xb4", true},
        {"com\xc2\xb4", true},
        {"com\xc3\xb9", true},
        {"CONIN$", false},
        {"conout$.txt", false},
        {"sound\\rozez_uza\\con", false},
        {"sound\\con\\events.txt", false},
        {"aux/events.txt", false},
        // Names that Windows trims at the end: a dot or a blank.
        {"events.txt.", false},
        {"events.txt ", false},
        {"events. .", false},
        {"...", false},
        {". ", false},
        {"sound.\\events.txt", false},
        {"sound \\events.txt", false},
        // The Windows device namespace.
        {"\\\\.\\pipe\\x", false},
        {"\\\\?\\C:\\x.txt", false},
        {"//./x", false},
        {"\\\\.", false},
        {"\\\\server\\share\\x.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostPath);
        EXPECT_EQ(IsOpenableHostPath(c.hostPath), c.openable);
    }
    EXPECT_FALSE(IsOpenableHostPath(nullptr));
}

// Opens hostPath in a child process with a time limit: 1 when it opened (and read what it holds),
// 0 when it was refused, -1 when the open hung.
int OpensPromptly(const char* hostPath)
{
    return rider_test::RunWithWatchdog([hostPath] {
        FILE* file = OpenHostFile(hostPath);
        if (file == nullptr) return 0;
        char text[8];
        (void)fread(text, 1, sizeof text, file);
        fclose(file);
        return 1;
    });
}

// A FIFO would block the open until a writer comes, and a device must not be read: both are refused at
// once, like a folder, through a link or not. A link to a regular file is followed.
TEST_F(HostFileTest, RefusesWhatIsNotARegularFileWithoutBlocking)
{
    const std::string sound = (folder.path() / "Sound/Rozez_UZA").string();
    ASSERT_EQ(mkfifo((sound + "/fifo.txt").c_str(), 0600), 0);
    ASSERT_EQ(symlink("fifo.txt", (sound + "/fifo-link.txt").c_str()), 0);
    ASSERT_EQ(symlink("/dev/null", (sound + "/null.txt").c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", (sound + "/zero.txt").c_str()), 0);
    ASSERT_EQ(symlink("/dev/tty", (sound + "/tty.txt").c_str()), 0);
    ASSERT_EQ(symlink("../Folder", (sound + "/folder-link.txt").c_str()), 0);
    ASSERT_EQ(symlink("SoundEvents.txt", (sound + "/good-link.txt").c_str()), 0);
    ASSERT_EQ(symlink("missing.txt", (sound + "/dangling.txt").c_str()), 0);
    folder.Write("Sound/Rozez_UZA/con.txt", "label\n");
    folder.Write("Sound/Rozez_UZA/trailing.txt.", "label\n");

    struct Case {
        const char* hostPath;
        int expected;
    };
    const Case cases[] = {
        {"sound\\rozez_uza\\fifo.txt", 0},
        {"SOUND\\ROZEZ_UZA\\FIFO.TXT", 0},
        {"sound\\rozez_uza\\fifo-link.txt", 0},
        {"sound\\rozez_uza\\null.txt", 0},
        {"sound\\rozez_uza\\zero.txt", 0},
        {"sound\\rozez_uza\\tty.txt", 0},
        {"sound\\rozez_uza\\folder-link.txt", 0},
        {"sound\\rozez_uza\\dangling.txt", 0},
        {"sound\\rozez_uza\\con.txt", 0},
        {"sound\\rozez_uza\\trailing.txt.", 0},
        {"sound\\rozez_uza\\good-link.txt", 1},
        {"sound\\rozez_uza\\soundevents.txt", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostPath);
        EXPECT_EQ(OpensPromptly(c.hostPath), c.expected);
    }

    // What opens reads as usual: the descriptor is back in blocking mode.
    FILE* file = OpenHostFile("sound\\rozez_uza\\good-link.txt");
    ASSERT_NE(file, nullptr);
    char text[16] = {};
    EXPECT_EQ(fread(text, 1, sizeof text - 1, file), 6u);
    EXPECT_STREQ(text, "label\n");
    fclose(file);
}

}  // namespace
