// The sound add-ons a run loads: [run] sound and --sound take the same values, the command line wins,
// the timeline names the add-on the module plays through, and XRSound plays the cues OrbiterSound
// plays. Through the command, as a user meets them.
#include "run_command.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

const std::string SIM = RIDER_SIM;
const std::string DATA = SIM_TEST_DATA;

const char CLIENT[] = "as \"wvqpxwWkdzbEYShmyjdf\" (its client name): ";
const std::string ORBITERSOUND = std::string("connects to the sound add-on ") + CLIENT + "id 0";
const std::string NAMED_ORBITERSOUND = std::string("connects to the sound add-on OrbiterSound ") + CLIENT + "id 0";
const std::string XRSOUND = std::string("connects to the sound add-on XRSound ") + CLIENT + "engine 0";

const char VESSEL[] = "[[vessel]]\nname = \"A\"\ndry_mass = 100.0\nmain = { count = 1, thrust = 10.0, isp = 100.0 }\n";

class SoundAddons : public ::testing::Test {
protected:
    void SetUp() override { dir_ = MakeTempDir(); }
    void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }

    // A run of one second with the [run] lines given.
    std::string Scenario(const std::string& run) {
        const std::string file = dir_ + "/s.toml";
        WriteFile(file, "[run]\nduration = 1.0\n" + run + VESSEL);
        return file;
    }
    CommandResult Run(const std::string& args) { return RunCommand(SIM + " " + args + " --no-frames --no-wav"); }

    std::string dir_;
};

// What the timeline says of the add-ons: the world line's end and the module's connect line ("" for
// none: without an add-on the module calls none).
struct Heard {
    const char* world;
    std::string connect;
};
const Heard NONE = {"sound add-on not loaded", ""};
const Heard ONLY_ORBITERSOUND = {"sound add-on loaded", ORBITERSOUND};
const Heard ONLY_XRSOUND = {"sound add-on XRSound loaded", XRSOUND};
const Heard BOTH = {"sound add-ons OrbiterSound and XRSound loaded", NAMED_ORBITERSOUND};

void ExpectHeard(const CommandResult& r, const Heard& heard) {
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string world = LineWith(r.out, " world ");
    EXPECT_NE(world.find(std::string("), ") + heard.world), std::string::npos) << world;
    const std::string connect = LineWith(r.out, "connects to");
    if (heard.connect.empty()) {
        EXPECT_EQ(connect, "");
    } else {
        EXPECT_NE(connect.find(heard.connect), std::string::npos) << connect;
    }
}

// One table for the scenario's key and the command line's option: each row is given to both.
TEST_F(SoundAddons, TheKeyAndTheOptionTakeTheSameValues) {
    struct Case {
        const char* option;   // --sound's value
        const char* key;      // [run] sound's value, as TOML
        const Heard* heard;   // null: refused
    } const cases[] = {
        {"orbitersound", "\"orbitersound\"", &ONLY_ORBITERSOUND},
        {"OrbiterSound", "\"OrbiterSound\"", &ONLY_ORBITERSOUND},
        {"xrsound", "\"xrsound\"", &ONLY_XRSOUND},
        {"XRSound", "\"XRSOUND\"", &ONLY_XRSOUND},
        {"both", "\"Both\"", &BOTH},
        {"true", "true", &ONLY_ORBITERSOUND},   // what sound = true has always meant
        {"false", "false", &NONE},
        {"TRUE", "\"true\"", &ONLY_ORBITERSOUND},
        {"False", "\"false\"", &NONE},
        {"xr", "\"xr\"", nullptr},
        {"none", "\"none\"", nullptr},
        {"''", "\"\"", nullptr},
        {"1", "1", nullptr},
        {"orbitersound,xrsound", "[\"orbitersound\", \"xrsound\"]", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const std::string file = Scenario(std::string("sound = ") + c.key + "\n");
        CommandResult key = Run("run " + file);
        CommandResult option = Run("run " + Scenario("") + " --sound " + c.option);
        CommandResult demo = Run(std::string("demo -q --sound ") + c.option);
        if (c.heard) {
            ExpectHeard(key, *c.heard);
            ExpectHeard(option, *c.heard);
            EXPECT_EQ(demo.exitCode, 0) << demo.err;
            continue;
        }
        EXPECT_EQ(key.exitCode, 2);
        EXPECT_EQ(key.err, file + ":3: sound must be true or false, or \"orbitersound\", \"xrsound\" or \"both\"\n");
        for (const CommandResult& r : {option, demo, RunCommand(SIM + " play --sound " + c.option)}) {
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_NE(r.err.find("--sound: the sound add-ons must be orbitersound, xrsound, both, true or false, not '"),
                      std::string::npos) << r.err;
            EXPECT_EQ(r.out, "") << "nothing may run";
        }
    }
}

TEST_F(SoundAddons, TheCommandLineWinsOverTheScenario) {
    struct Case {
        const char* key;
        const char* option;   // "": not given
        const Heard* heard;
    } const cases[] = {
        {"false", "xrsound", &ONLY_XRSOUND},
        {"\"xrsound\"", "false", &NONE},
        {"\"both\"", "orbitersound", &ONLY_ORBITERSOUND},
        {"true", "both", &BOTH},
        {"\"xrsound\"", "", &ONLY_XRSOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.option);
        std::string args = "run " + Scenario(std::string("sound = ") + c.key + "\n");
        if (*c.option) args += std::string(" --sound ") + c.option;
        ExpectHeard(Run(args), *c.heard);
    }
}

// The timeline's sound lines from the first play on, with what only one add-on says taken out: the
// sound ID of XRSound, and OrbiterSound's "(was playing)", which XRSound's stop does not answer.
std::string Cues(const std::string& timeline) {
    std::istringstream in(timeline);
    std::string line, cues;
    while (std::getline(in, line))
        if (std::regex_search(line, std::regex("^ *[0-9.]+  sound ")) && line.find("connects to") == std::string::npos)
            cues += std::regex_replace(line, std::regex(" \\((sound ID [0-9]+|was playing)\\)"), "") + "\n";
    return cues;
}

// XRSound plays the same cues at the same steps on the same channels as OrbiterSound: events on both
// channels, a stop of all three, the abort sound; with both loaded, OrbiterSound plays them.
TEST_F(SoundAddons, XRSoundPlaysTheCuesOrbiterSoundPlays) {
    const std::string runs[] = {"demo", "run " + DATA + "/scenarios/stop_and_resume.toml",
                                "run " SIM_SCENARIOS "/pilot-cut.toml"};
    for (const std::string& run : runs) {
        SCOPED_TRACE(run);
        CommandResult orbiterSound = Run(run);
        CommandResult xrsound = Run(run + " --sound xrsound");
        CommandResult both = Run(run + " --sound both");
        ASSERT_EQ(orbiterSound.exitCode, 0) << orbiterSound.err;
        ASSERT_EQ(xrsound.exitCode, 0) << xrsound.err;
        EXPECT_NE(Cues(orbiterSound.out).find("play "), std::string::npos) << "no cue was played";
        EXPECT_EQ(Cues(xrsound.out), Cues(orbiterSound.out));
        EXPECT_EQ(Cues(both.out), Cues(orbiterSound.out));
        EXPECT_EQ(xrsound.out.find("(was playing)"), std::string::npos);
        EXPECT_EQ(both.out.find("sound ID"), std::string::npos) << "XRSound is not used when OrbiterSound is there";
    }
}

// A play names the sound ID XRSound plays the channel under; the stop before each play, which makes
// XRSound start a playing sound afresh, is part of that play.
TEST_F(SoundAddons, XRSoundsCallsAreToldWithTheirSoundIds) {
    CommandResult r = RunCommand(SIM + " run " + DATA + "/scenarios/stop_and_resume.toml --no-frames --no-wav --json --sound xrsound");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string play = LineWith(r.out, "Abort.WAV");
    for (const char* field : {"\"addon\":\"XRSound\"", "\"op\":2", "\"engine\":0", "\"soundId\":2002", "\"channel\":2",
                              "\"stoppedFirst\":true", "play Sound/Rozez_UZA/Abort.WAV on channel 2 (sound ID 2002)"}) {
        SCOPED_TRACE(field);
        EXPECT_NE(play.find(field), std::string::npos) << play;
    }
    EXPECT_NE(r.out.find("\"text\":\"stop channel 1 (sound ID 2001)\""), std::string::npos);
    EXPECT_NE(LineWith(r.out, "\"kind\":\"world\"").find("\"soundAddons\":\"XRSound\""), std::string::npos);
}

// XRSound.so is looked for beside OrbiterSound.so, and checked as it is before it is opened.
TEST_F(SoundAddons, XRSoundIsLoadedFromTheHostRootOnlyWhenChosen) {
    const std::string builtRoot = SIM.substr(0, SIM.rfind("/bin/")) + "/root";
    struct stat st;
    ASSERT_EQ(stat((builtRoot + "/Modules/XRSound.so").c_str(), &st), 0) << "the build's root has no XRSound.so";
    // Roots as the build's, with XRSound.so missing or a FIFO.
    const std::string missing = dir_ + "/missing", fifo = dir_ + "/fifo";
    for (const std::string& root : {missing, fifo})
        ASSERT_EQ(std::system(("mkdir -p " + root + "/Modules && ln -s " + builtRoot + "/Sound " + root + "/ && ln -s " +
                               builtRoot + "/Modules/Plugin " + builtRoot + "/Modules/OrbiterSound.so " + root + "/Modules/")
                                  .c_str()),
                  0);
    ASSERT_EQ(std::system(("mkfifo " + fifo + "/Modules/XRSound.so").c_str()), 0);
    struct Case {
        std::string args;
        int exitCode;
        std::string message;
    } const cases[] = {
        {"demo --root " + missing, 0, ""},
        {"demo --root " + missing + " --sound xrsound", 3, "the sound add-on " + missing + "/Modules/XRSound.so did not load: "},
        {"demo --root " + missing + " --sound both", 3, "the sound add-on " + missing + "/Modules/XRSound.so did not load: "},
        {"demo --root " + fifo + " --sound orbitersound", 0, ""},
        {"demo --root " + fifo + " --sound xrsound", 3, fifo + "/Modules/XRSound.so is a FIFO (named pipe), not a sound add-on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        CommandResult r = Run(c.args + " -q");
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        if (!c.message.empty()) {
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        }
    }
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A countdown resumed in a new session goes on through XRSound as through OrbiterSound: the session's
// end destroys the module's engine (told on the ended session's clock, before the session lines), the
// module looks the add-on up again at the new session's first draw and gets a new engine, and the cues
// after the resume play on the run's time (the host's clock beside them) into the same cues.wav.
TEST_F(SoundAddons, XRSoundPlaysTheCuesAfterAResume) {
    const std::string shipped = SIM_SCENARIOS "/resumed-countdown.toml";
    std::string text = ReadBytes(shipped);
    const size_t run = text.find("[run]\n");
    ASSERT_NE(run, std::string::npos);
    text.insert(run + 6, "sound = \"xrsound\"\n");
    const std::string file = dir_ + "/xrsound.toml";
    WriteFile(file, text);
    // The scenario's own expectations hold either way: one.wav is played at T-0, 6.5 s after the resume.
    CommandResult orbiterSound = RunCommand(SIM + " run " + shipped + " --no-frames --out " + dir_ + "/orbitersound");
    CommandResult xrsound = RunCommand(SIM + " run " + file + " --no-frames --out " + dir_ + "/xrsound");
    ASSERT_EQ(orbiterSound.exitCode, 0) << orbiterSound.err << orbiterSound.out;
    ASSERT_EQ(xrsound.exitCode, 0) << xrsound.err << xrsound.out;
    ExpectHeard(xrsound, ONLY_XRSOUND);

    const std::string& out = xrsound.out;
    const std::string end = "     5.000  sound    the simulation ends: XRSound destroys 1 module engine(s)\n";
    const size_t ended = out.find(end);
    ASSERT_NE(ended, std::string::npos) << out;
    const std::string sessionEnded = "     5.000  session  ended at host clock 5.000";
    EXPECT_EQ(out.compare(ended + end.size(), sessionEnded.size(), sessionEnded), 0) << out;
    const std::string again = "     5.000  sound    the module " + XRSOUND + "  [host 0.000]\n";
    EXPECT_NE(out.find(again, ended), std::string::npos) << "no engine in the new session:\n" << out;

    // The same plays at the same times of the run, the host's clock beside those after the resume.
    std::string cues = Cues(out);
    const size_t endCue = cues.find(end);   // XRSound's own: OrbiterSound hears no simulation end
    ASSERT_NE(endCue, std::string::npos) << cues;
    cues.erase(endCue, end.size());
    EXPECT_EQ(cues, Cues(orbiterSound.out));
    EXPECT_NE(cues.find("    10.500  sound    play Sound\\Rozez_UZA\\one.wav on channel 1  [host 5.500]\n"),
              std::string::npos) << cues;

    const std::string wav = ReadBytes(dir_ + "/orbitersound/cues.wav");
    EXPECT_GT(wav.size(), 44u + 2u * 22050u * 11u) << "the mix ends before the last cue of the new session";
    EXPECT_TRUE(wav == ReadBytes(dir_ + "/xrsound/cues.wav")) << "cues.wav is not OrbiterSound's";
}

}  // namespace
