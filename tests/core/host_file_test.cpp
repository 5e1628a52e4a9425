/*
 * Builds a small folder tree and checks how MapHostPath turns host-style paths, with backslashes
 * and any letter case, into names that exist on disk, and how OpenHostFile opens files through
 * such paths. The paths are relative, so the results depend on the working folder. A failed
 * mapping returns false and a failed open returns null.
 */
#include "host_file.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class HostFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        folder.Write("Sound/Rozez_UZA/SoundEvents.txt", "label\n");
        // Two names that differ only in case need a case-sensitive file system; elsewhere the
        // second write would replace the first file.
        folder.Write("Case/a.txt", "lower");
        folder.Write("Case/A.txt", "upper");
        folder.MakeFolder("Sound/Folder");
    }

    // A refusal becomes a text that no row expects, so it cannot be mistaken for an empty mapping.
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
    // Doubled and trailing separators disappear. For "a.TXT" both files match without regard to
    // case, and A.txt wins because 'A' (65) sorts before 'a' (97).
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

// The size includes the terminating zero: 31 characters need 32 bytes.
TEST_F(HostFileTest, RefusesWhatDoesNotFit)
{
    const char* hostPath = "sound\\rozez_uza\\soundevents.txt";   // maps to 31 characters
    char out[32];
    EXPECT_TRUE(MapHostPath(hostPath, out, 32));
    EXPECT_STREQ(out, "Sound/Rozez_UZA/SoundEvents.txt");
    // The buffer still holds the path from the call before, so the empty string below shows that a
    // refusal clears it.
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
    // Reading at most 15 of the 16 zeroed bytes keeps the text terminated for the comparison.
    EXPECT_EQ(fread(text, 1, sizeof text - 1, file), 6u);
    EXPECT_STREQ(text, "label\n");
    fclose(file);

    // On some platforms fopen succeeds on a folder and only reading fails, so a folder has to be
    // refused explicitly.
    EXPECT_EQ(OpenHostFile("sound\\folder"), nullptr);
    EXPECT_EQ(OpenHostFile("sound"), nullptr);
    EXPECT_EQ(OpenHostFile("sound\\missing.txt"), nullptr);
    EXPECT_EQ(OpenHostFile(""), nullptr);
    EXPECT_EQ(OpenHostFile(nullptr), nullptr);
}

}  // namespace
