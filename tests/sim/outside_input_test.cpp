// rider-sim against input from outside that is not what it seems: scenario files that are no files or
// too large, keys that nest too deep, an events file that is no file, typed text with control
// characters, names in another letter case; through the command, as a user meets them.
#include "run_command.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

const std::string SIM = RIDER_SIM;
const char VESSEL[] = "[[vessel]]\nname = \"A\"\ndry_mass = 100.0\nmain = { count = 1, thrust = 10.0, isp = 100.0 }\n";

class OutsideInput : public ::testing::Test {
protected:
    void SetUp() override { dir_ = MakeTempDir(); }
    void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }
    // A time limit of its own, so that a read that blocks fails the test instead of hanging it.
    CommandResult Run(const std::string& args) { return RunCommand("timeout 60 " + SIM + " " + args); }
    std::string dir_;
};

// Refused at once with "FILE: what it is" and exit 2; nothing runs.
TEST_F(OutsideInput, ScenarioFilesThatAreNoFilesOrTooLarge) {
    ASSERT_EQ(mkfifo((dir_ + "/fifo.toml").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((dir_ + "/folder.toml").c_str(), 0700), 0);
    WriteFile(dir_ + "/large.toml", std::string(VESSEL) + "# " + std::string(1 << 20, 'x') + "\n");
    struct Case {
        std::string file;
        const char* message;
    } const cases[] = {
        {dir_, ": is a folder, not a scenario file"},
        {dir_ + "/folder.toml", ": is a folder, not a scenario file"},
        {dir_ + "/fifo.toml", ": is a FIFO (named pipe), not a scenario file"},
        {"/dev/zero", ": is a device, not a scenario file"},
        {"/dev/urandom", ": is a device, not a scenario file"},
        {dir_ + "/large.toml", ": is larger than 1048576 bytes (1 MiB), the most a scenario file may hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CommandResult r = Run("run " + c.file + " --no-frames --no-wav");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, c.file + c.message + "\n");
        EXPECT_EQ(r.out, "");
    }
}

// 50,000 parts in a dotted key or a header overflowed the TOML library's stack.
TEST_F(OutsideInput, DeepKeysAreRefusedWithTheirLine) {
    std::string dotted = "a";
    for (int k = 1; k < 50000; ++k) dotted += ".a";
    struct Case {
        const char* what;
        std::string text;
        int line;
    } const cases[] = {
        {"dotted key", std::string(VESSEL) + dotted + " = 1\n", 5},
        {"table header", std::string(VESSEL) + "[" + dotted + "]\n", 5},
        {"array-of-tables header", std::string(VESSEL) + "[[" + dotted + "]]\n", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(dir_ + "/deep.toml", c.text);
        CommandResult r = Run("run " + dir_ + "/deep.toml --no-frames --no-wav");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, dir_ + "/deep.toml:" + std::to_string(c.line) +
                             ": a dotted key or table header nests tables more than 64 deep\n");
    }
}

// The run's events file is there but is no file: the scenario's error (exit 2) at its line.
TEST_F(OutsideInput, EventsThatAreNoFilesAreAScenarioError) {
    ASSERT_EQ(mkfifo((dir_ + "/fifo.txt").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((dir_ + "/events").c_str(), 0700), 0);
    struct Case {
        const char* events;
        const char* what;
    } const cases[] = {
        {"events", "a folder"},
        {"fifo.txt", "a FIFO (named pipe)"},
        {"/dev/null", "a device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        WriteFile(dir_ + "/s.toml", "[run]\nduration = 1\nevents = \"" + std::string(c.events) + "\"\n" + VESSEL);
        CommandResult r = Run("run " + dir_ + "/s.toml --no-frames --no-wav");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, dir_ + "/s.toml:3: events " + c.events + " is " + c.what + ", not an events file\n");
    }
}

const char TYPED[] = R"([run]
duration = 4.0
steps_per_second = 16

[[vessel]]
name = "A"
focus = true
dry_mass = 100.0
main = { count = 1, thrust = 10.0, isp = 100.0 }

[[at]]
t = 0.5
key = "inp"
[[at]]
t = 0.5625
type = "\u001b[2J\u0000caf\u00e9"
[[at]]
t = 1.0
type = "2"
[[at]]
t = 1.0625
key = "snd"
[[at]]
t = 1.125
type = "../x"

[[expect]]
t = 1.0625
input_box = "sound events FILE"

[[expect]]
t = 4.0
state = "Setup"
lamp = "setup"
lit = true
input_box = "NONE"
)";

// A typed ESC [2J must not clear the terminal: the timeline shows control characters escaped.
TEST_F(OutsideInput, TypedControlCharactersAreEscapedOnTheTerminal) {
    WriteFile(dir_ + "/typed.toml", TYPED);
    CommandResult r = Run("run " + dir_ + "/typed.toml --no-frames --no-wav");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("entry    \"\\x1b[2J\\0caf\xc3\xa9\" into \"Coast Time Value (s)\": taken"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
}

// A vessel name with a right-to-left override would turn the rest of each timeline line around on a
// terminal that reorders text; it is shown escaped, as control characters are.
TEST_F(OutsideInput, BidiControlsInNamesAreEscapedOnTheTerminal) {
    WriteFile(dir_ + "/bidi.toml", "[run]\nduration = 1.0\n[[vessel]]\nname = \"A\xe2\x80\xae" "B\xe2\x80\x8b\"\n"
                                   "dry_mass = 100.0\n");
    CommandResult r = Run("run " + dir_ + "/bidi.toml --no-frames --no-wav");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("focus A\\u202eB\\u200b, display"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\xe2\x80"), std::string::npos) << r.out;
}

// Each key once in a JSON line: the typed text is "typed", beside the event's own "text"; UTF-8 as is.
TEST_F(OutsideInput, JsonEntriesCarryEachKeyOnce) {
    WriteFile(dir_ + "/typed.toml", TYPED);
    CommandResult r = Run("run " + dir_ + "/typed.toml --no-frames --no-wav --json");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    size_t entries = 0;
    for (size_t at = r.out.find("\"kind\":\"entry\""); at != std::string::npos;
         at = r.out.find("\"kind\":\"entry\"", at + 1)) {
        const size_t begin = r.out.rfind('\n', at) + 1;
        const std::string line = r.out.substr(begin, r.out.find('\n', at) - begin);
        SCOPED_TRACE(line);
        for (const char* key : {"\"type\":", "\"t\":", "\"kind\":", "\"text\":", "\"typed\":", "\"title\":"}) {
            const size_t first = line.find(key);
            if (std::string(key) == "\"title\":" && first == std::string::npos) continue;
            EXPECT_NE(first, std::string::npos) << key;
            EXPECT_EQ(line.find(key, first + 1), std::string::npos) << key << " twice";
        }
        ++entries;
    }
    EXPECT_EQ(entries, 3u);
    EXPECT_NE(r.out.find("\"typed\":\"\\u001b[2J\\u0000caf\xc3\xa9\""), std::string::npos) << r.out;
}

// A played wave is matched as the host looks files up: letter case ignored, '/' and '\' alike.
TEST_F(OutsideInput, PlayedWavesMatchAsTheHostLooksFilesUp) {
    const std::string run = std::string("[run]\nduration = 8.0\nsteps_per_second = 16\n") + VESSEL +
                            "[[at]]\nt = 0.5\nkey = \"Inp\"\n[[at]]\nt = 0.5625\ntype = \"6\"\n"
                            "[[at]]\nt = 1.0\nkey = \"R/S\"\n";
    struct Case {
        const char* played;
        int exitCode;
    } const cases[] = {
        {"Sound\\\\Rozez_UZA\\\\five.wav", 0},
        {"sound/rozez_uza/FIVE.WAV", 0},
        {"ROZEZ_UZA\\\\Five", 0},
        {"rozez_uza/seven.wav", 1},   // not due in a countdown of 6 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        WriteFile(dir_ + "/played.toml", run + "[[expect]]\nt = 7.5\nplayed = \"" + c.played + "\"\n");
        CommandResult r = Run("run " + dir_ + "/played.toml --no-frames --no-wav -q");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    }
}

}  // namespace
