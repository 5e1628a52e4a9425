// Bad inputs, one table per kind: events files, typed values, typed file names, scenario files. Each
// gets a clear refusal or the quiet degradation, and what was stored before survives a refusal.
// The README's "Bad inputs" section says the same for users.
#include "reference_model.h"
#include "temp_folder.h"
#include "watchdog.h"

#include "core/slot_tables.h"
#include "core/vessel_slots.h"
#include "module_reset.h"
#include "host/host_driver.h"
#include "shell/module_callbacks.h"
#include "core/sound_events.h"
#include "ui/value_entry.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <string>

namespace {

std::string Record(const std::string& start, const std::string& end, const std::string& wave, const std::string& channel)
{
    return "label\n" + start + "\n" + end + "\n" + wave + "\n" + channel + "\n\n";
}

const char NUL_FILE[] = "lab\0el\n5\0 9\n4\nwa\0ve.wav\n1\n";
const std::string TWO = Record("10", "9", "ten.wav", "0") + Record("5", "4", "five.wav", "1");

class BadInputs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.ok());
        host::Reset();
        ResetModuleState();
        host::AddVessel(host::VesselDesc{"Rider", {}, 0.0, 1.0, 0.0});
        InitTablesOnFirstDraw();
        // What the pilot had stored before the bad input: it must survive a refusal.
        sequenceSlots[0].coastTime = 7.0;
        sequenceSlots[0].burnTime = 8.0;
        sequenceSlots[0].mainThrust = 9.0;
        sequenceSlots[0].hoverThrust = 10.0;
        folder_.Write("Sound/Rozez_UZA/good.txt", TWO.substr(0, TWO.size() - 1));
        ASSERT_TRUE(SoundEventsInputCallback(nullptr, const_cast<char*>("good.txt"), nullptr));
        ASSERT_EQ(soundEventTable.count, 2);
    }
    void TearDown() override { host::Reset(); }

    void ExpectSettingsKept()
    {
        EXPECT_EQ(sequenceSlots[0].coastTime, 7.0);
        EXPECT_EQ(sequenceSlots[0].burnTime, 8.0);
        EXPECT_EQ(sequenceSlots[0].mainThrust, 9.0);
        EXPECT_EQ(sequenceSlots[0].hoverThrust, 10.0);
    }

    rider_test::TempFolder folder_;
};

struct EventsCase {
    const char* what;
    std::string bytes;       // written as Sound/Rozez_UZA/case.txt; "" with folder or missing set
    bool folder = false;     // a folder of that name instead of a file
    bool missing = false;
    bool taken;
    int count;               // the count adopted
};

// A file whose last line ends without a line feed: no record of missing lines follows.
std::string Final(const std::string& records) { return records.substr(0, records.size() - 1); }

TEST_F(BadInputs, EventsFiles)
{
    std::string twentyOne;
    for (int k = 0; k < 21; ++k) twentyOne += Record(std::to_string(30 - k), std::to_string(29 - k), "w.wav", "0");
    std::string binary;
    for (int r = 0; r < 4; ++r)
        for (int b = 0; b < 256; ++b) binary += static_cast<char>(b);
    std::string crlf;
    for (char c : TWO) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const EventsCase cases[] = {
        {"missing", "", false, true, false, 0},
        {"a folder", "", true, false, false, 0},
        {"empty: one record of missing lines", "", false, false, true, 1},
        {"binary: read as lines like any text", binary, false, false, true, 5},
        {"NUL bytes end a line's text", std::string(NUL_FILE, sizeof NUL_FILE - 1), false, false, true, 1},
        {"a 1 MB line: read 49 characters at a time", std::string(1 << 20, 'x') + "\n" + TWO, false, false, true, 20},
        {"CRLF line ends", crlf, false, false, true, 3},
        {"21 records: the 21st is never read", twentyOne, false, false, true, 20},
        {"an inverted window refuses the whole file", TWO + Record("5", "6", "c.wav", "0"), false, false, false, 0},
        {"channel 2 refuses the whole file", Final(Record("4", "3", "a.wav", "2")), false, false, false, 0},
        {"channel -1 is taken and plays nothing", Final(Record("4", "3", "a.wav", "-1")), false, false, true, 1},
        {"channel 1e12 is taken as the most negative channel", Final(Record("4", "3", "a.wav", "1e12")), false, false, true, 1},
    };
    for (const EventsCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "case" + std::to_string(&c - cases) + ".txt";
        if (c.folder) folder_.MakeFolder("Sound/Rozez_UZA/" + name);
        else if (!c.missing) folder_.Write("Sound/Rozez_UZA/" + name, c.bytes);
        soundEventTable.count = 2;
        model::Event expected[model::EVENTS];
        const int modelResult = c.folder || c.missing ? -1 : model::ReadEvents(c.bytes, expected);
        const bool taken = SoundEventsInputCallback(nullptr, const_cast<char*>(name.c_str()), nullptr);
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(soundEventTable.count, c.count);
        EXPECT_EQ(soundEventTable.count, modelResult < 0 ? 0 : modelResult) << "the reference reader disagrees";
        ExpectSettingsKept();
    }
    // The last case: a channel that does not fit 32 bits is the most negative one, which plays nothing.
    EXPECT_EQ(soundEventTable.events[0].channel, INT32_MIN);
}

// An events file the process may not read is refused like a missing one (not testable as root, who
// reads it anyway).
TEST_F(BadInputs, UnreadableEventsFile)
{
    folder_.Write("Sound/Rozez_UZA/locked.txt", TWO);
    chmod((folder_.path() / "Sound/Rozez_UZA/locked.txt").c_str(), 0);
    if (access("Sound/Rozez_UZA/locked.txt", R_OK) == 0) GTEST_SKIP() << "running as root: every file is readable";
    EXPECT_FALSE(SoundEventsInputCallback(nullptr, const_cast<char*>("locked.txt"), nullptr));
    EXPECT_EQ(soundEventTable.count, 0);
    ExpectSettingsKept();
}

// A FIFO (which would block the open until a writer comes), a device, a folder reached by a link, and
// names that Windows takes for a device or trims, are refused at once like a missing file: at load and
// when typed with Snd. Each load runs in a child process with a time limit, so a hang fails the test.
TEST_F(BadInputs, EventsFilesThatAreNotFiles)
{
    const std::string sound = (folder_.path() / "Sound/Rozez_UZA").string();
    ASSERT_EQ(mkfifo((sound + "/fifo.txt").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/null", (sound + "/null.txt").c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", (sound + "/zero.txt").c_str()), 0);
    ASSERT_EQ(symlink("/dev/urandom", (sound + "/urandom.txt").c_str()), 0);
    folder_.MakeFolder("Sound/Rozez_UZA/folder");
    ASSERT_EQ(symlink("folder", (sound + "/folder-link.txt").c_str()), 0);
    ASSERT_EQ(symlink("good.txt", (sound + "/good-link.txt").c_str()), 0);
    for (const char* name : {"con.txt", "NUL", "com1.txt", "trailing.txt.", "blank.txt "})
        folder_.Write("Sound/Rozez_UZA/" + std::string(name), TWO);

    struct Case {
        const char* name;
        int count;        // the count adopted; 0 for a refusal
        bool atLoad;      // also tried as the default file (a link to it); a name's own faults are not
    };
    const Case cases[] = {
        {"fifo.txt", 0, true}, {"null.txt", 0, true}, {"zero.txt", 0, true}, {"urandom.txt", 0, true},
        {"folder-link.txt", 0, true}, {"good-link.txt", 2, true},
        {"con.txt", 0, false}, {"NUL", 0, false}, {"com1.txt", 0, false}, {"trailing.txt.", 0, false},
        {"blank.txt ", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int typed = rider_test::RunWithWatchdog([&c] {
            soundEventTable.count = 5;
            const bool taken = SoundEventsInputCallback(nullptr, const_cast<char*>(c.name), nullptr);
            return (taken ? 100 : 0) + soundEventTable.count;
        });
        EXPECT_EQ(typed, c.count > 0 ? 100 + c.count : 0) << "typed with Snd";

        if (!c.atLoad) continue;
        // The same file as the default events file, read at load.
        const std::string defaultFile = sound + "/SoundEvents.txt";
        unlink(defaultFile.c_str());
        ASSERT_EQ(symlink(c.name, defaultFile.c_str()), 0);
        if (std::string(c.name) == "fifo.txt") {   // the FIFO itself, not a link to it
            unlink(defaultFile.c_str());
            ASSERT_EQ(mkfifo(defaultFile.c_str(), 0600), 0);
        }
        const int loaded = rider_test::RunWithWatchdog([] {
            soundEventTable.count = 5;
            opcDLLInit(nullptr);
            return soundEventTable.count;
        });
        EXPECT_EQ(loaded, c.count) << "at load";
    }
}

// A name that does not fit the path or leaves the sound folder is refused before anything is read:
// the events in use stay in use.
TEST_F(BadInputs, TypedEventsFileNames)
{
    folder_.Write("secret.txt", Final(Record("1", "0", "x.wav", "0")));
    folder_.Write("Sound/Rozez_UZA/" + std::string(30, 'n') + ".txt", Final(Record("1", "0", "x.wav", "0")));
    struct Case {
        std::string name;
        bool taken;
        int count;
    } const cases[] = {
        {std::string(30, 'n') + ".txt", true, 1},            // 34 characters: the longest that fits
        {std::string(31, 'n') + ".txt", false, 2},           // 35 characters
        {"../../secret.txt", false, 2},
        {"..\\..\\secret.txt", false, 2},
        {". .\\..\\secret.txt", false, 2},
        {"/tmp/secret.txt", false, 2},
        {"\\secret.txt", false, 2},
        {"C:\\secret.txt", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        soundEventTable.count = 2;
        EXPECT_EQ(SoundEventsInputCallback(nullptr, const_cast<char*>(c.name.c_str()), nullptr), c.taken);
        EXPECT_EQ(soundEventTable.count, c.count);
        ExpectSettingsKept();
    }
}

// Typed values on each line: text without a number is 0 and taken; a number outside the line's range,
// bounds included, is refused and the old value stays.
TEST_F(BadInputs, TypedValues)
{
    struct Case {
        int line;
        const char* text;
        bool taken;
        double stored;   // the line's value afterwards
    } const cases[] = {
        {0, "", true, 0.0},          {0, "letters", true, 0.0},      {0, "   ", true, 0.0},
        {0, "+5", true, 5.0},        {0, "-0", true, 0.0},           {0, "0x10", true, 0.0},
        {0, "inf", true, 0.0},       {0, "nan", true, 0.0},          {0, "1e400", false, 7.0},
        {0, "359999", true, 359999.0}, {0, "359999.0000001", false, 7.0}, {0, "-1", false, 7.0},
        {1, "1e3", true, 1000.0},    {1, "359999.5", false, 8.0},    {1, "-1e-400", true, 0.0},
        {2, "100", true, 100.0},     {2, "100.01", false, 9.0},      {2, "0", true, 0.0},
        {3, "-0.0001", false, 10.0}, {3, "12 percent", true, 12.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("line ") + std::to_string(c.line) + ": \"" + c.text + "\"");
        SetUp();
        panelSlots[0].cursor = c.line;
        EXPECT_EQ(ValueInputCallback(nullptr, const_cast<char*>(c.text), nullptr), c.taken);
        const double values[] = {sequenceSlots[0].coastTime, sequenceSlots[0].burnTime, sequenceSlots[0].mainThrust,
                                 sequenceSlots[0].hoverThrust};
        EXPECT_EQ(values[c.line], c.stored);
        EXPECT_FALSE(std::signbit(values[c.line])) << "a stored -0 would show as -0.0";
        for (int other = 0; other < 4; ++other) {
            if (other != c.line) {
                EXPECT_EQ(values[other], 7.0 + other);
            }
        }
    }
}

}  // namespace
