// rider-sim as a user runs it: through the real module file in the build's host root.
#include "run_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

// This and the next are std::string, not bare macros, so that a command line can be built with
// plus signs that start from them.
const std::string SIM = RIDER_SIM;
const std::string DATA = SIM_TEST_DATA;

// A file of zero bytes counts as absent, so output that was created but never written fails the
// check just as output that is missing does.
bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

// ---- scenarios through the module file ----

TEST(ScenarioSuite, EveryScenarioMeetsItsExpectations) {
    // The list is fixed, so a scenario file added to the folder is run only once its name stands
    // here.
    const char* scenarios[] = {
        "two_vessels_one_focus.toml", "vessel_removed_ahead.toml", "vessels_swap.toml",
        "thirty_one_vessels.toml",    "pilot_cut_aborts.toml",     "stop_and_resume.toml",
    };
    for (const char* s : scenarios) {
        SCOPED_TRACE(s);
        CommandResult r = RunCommand(SIM + " run " + DATA + "/scenarios/" + s + " --no-frames --no-wav --json");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // The two searches need each other. A run that checked no expectation would also print no
        // unmet one, so the second search demands at least one expectation record in the output.
        EXPECT_EQ(r.out.find("\"met\":false"), std::string::npos);
        EXPECT_NE(r.out.find("\"kind\":\"expect\""), std::string::npos) << "no expectation was checked";
    }
}

TEST(ScenarioSuite, TheShippedExamplesMeetTheirExpectations) {
    for (const char* s : {"two-vessels.toml", "pilot-cut.toml"}) {
        SCOPED_TRACE(s);
        // Quiet mode leaves the exit code as the whole verdict: an unmet expectation turns it from
        // 0 into 1, as AnExpectationNotMetFailsWithItsLine shows.
        CommandResult r = RunCommand(SIM + " run " SIM_SCENARIOS "/" + s + " --no-frames --no-wav -q");
        EXPECT_EQ(r.exitCode, 0) << r.err;
    }
}

TEST(ScenarioSuite, OnlyTheFocusVesselsCuesAreHeard) {
    CommandResult r = RunCommand(SIM + " run " + DATA + "/scenarios/two_vessels_one_focus.toml --no-frames --no-wav --json");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Beta counts 7 ... 1 while Alpha has the focus: none of its cues is played.
    for (const char* wave : {"seven.wav", "six.wav", "five.wav"}) {
        SCOPED_TRACE(wave);
        // Four backslashes in the source are two in the searched text, because JSON output writes
        // each single backslash of the path as two. With fewer, the search could never match and
        // this check would pass whatever was played.
        EXPECT_EQ(r.out.find(std::string("play Sound\\\\Rozez_UZA\\\\") + wave), std::string::npos);
    }
    // One cue has to be heard in the same run. Without this, a run in which no sound worked at all
    // would also pass the three checks above.
    EXPECT_NE(r.out.find("play Sound\\\\Rozez_UZA\\\\four.wav"), std::string::npos);
}

TEST(ScenarioSuite, AnExpectationNotMetFailsWithItsLine) {
    std::string dir = MakeTempDir();
    // The vessel is left alone, so its state at 1 s is still setup and the expected burn cannot be
    // met. The [[expect]] header is the ninth line of this text, counting the two blank ones, and
    // that is the number the message must carry.
    WriteFile(dir + "/wrong.toml",
              "[run]\nduration = 2.0\n\n[[vessel]]\nname = \"A\"\ndry_mass = 100.0\n"
              "main = { count = 1, thrust = 10.0, isp = 100.0 }\n\n[[expect]]\nt = 1.0\nstate = \"burn\"\n");
    CommandResult r = RunCommand(SIM + " run " + dir + "/wrong.toml --no-frames --no-wav -q");
    // Exit 1 means the scenario ran and an expectation failed; a scenario that is refused before
    // it runs gives 2.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(dir + "/wrong.toml:9: expectation at t=1 not met: state: expected burn, found setup"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
    std::system(("rm -rf " + dir).c_str());
}

// The run's own events file, none, or no sound add-on: what is heard follows.
TEST(ScenarioSuite, EventsFileAndSoundAddOnOfTheRun) {
    std::string dir = MakeTempDir();
    // One event with a window of 5 to 4.5 s: a countdown from 6 s passes through it once, hence
    // the single play expected with this file.
    WriteFile(dir + "/five.txt", "five\n5\n4.5\nSound\\Rozez_UZA\\five.wav\n1\n");
    struct Case {
        const char* what;
        const char* run;
        int plays;
    } cases[] = {
        {"the default file", "", 6},   // six ... one
        {"the run's file", "events = \"five.txt\"\n", 1},
        {"no file", "events = \"none\"\n", 0},
        {"no sound add-on", "sound = false\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's line goes in before [[vessel]], so that it still belongs to the [run] table.
        // At 16 steps per second a step is 0.0625 s, so the entry at 0.5625 comes one step after
        // the key that opens its box. R/S at 1.0 starts 6 s of coasting, which end at 7.0; at 7.5
        // the sequence is back in setup and every cue has had its turn.
        WriteFile(dir + "/s.toml", std::string("[run]\nduration = 8.0\nsteps_per_second = 16\n") + c.run +
                                       "[[vessel]]\nname = \"A\"\ndry_mass = 100.0\npropellant = 10.0\n"
                                       "main = { count = 1, thrust = 10.0, isp = 100.0 }\n"
                                       "[[at]]\nt = 0.5\nkey = \"Inp\"\n[[at]]\nt = 0.5625\ntype = \"6\"\n"
                                       "[[at]]\nt = 1.0\nkey = \"R/S\"\n"
                                       "[[expect]]\nt = 7.5\nstate = \"setup\"\nplays = " +
                                       std::to_string(c.plays) + "\n");
        CommandResult r = RunCommand(SIM + " run " + dir + "/s.toml --no-frames --no-wav -q");
        // The number of plays is checked by the scenario's own expectation, so the exit code is
        // enough here.
        EXPECT_EQ(r.exitCode, 0) << r.err;
    }
    std::system(("rm -rf " + dir).c_str());
}

// ---- the demo ----

TEST(Demo, ReportsPredictedAndUsedPropellantWithinOnePercent) {
    std::string out = MakeTempDir();
    CommandResult r = RunCommand(SIM + " demo --json --out " + out);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string report = LineWith(r.out, "\"type\":\"report\",\"vessel\"");
    // Stops the test before numbers are read from a line that was not found.
    ASSERT_FALSE(report.empty()) << r.out;
    double predicted = JsonNumber(report, "predicted"), used = JsonNumber(report, "used");
    EXPECT_NEAR(predicted, 150.0, 0.05);   // 5 s / 3200 m/s * 2 * 60 kN * 80 %
    // The limit leaves room for a late cut. 150 kg in 5 s is 30 kg/s, so a cut one step of 1/60 s
    // late burns 0.5 kg more, about a third of one percent.
    EXPECT_LT(std::fabs(used - predicted) / predicted, 0.01);
    EXPECT_DOUBLE_EQ(JsonNumber(report, "planned"), 5.0);
    double error = JsonNumber(report, "cutoffError");
    EXPECT_GE(error, 0.0);
    EXPECT_LT(error, 1.0 / 60.0);   // the cut comes at the first step at or after the end
    EXPECT_NEAR(JsonNumber(report, "rocketDeltaV"), JsonNumber(report, "integratedDeltaV"), 0.01);
    EXPECT_NE(report.find("\"endedEarly\":false"), std::string::npos) << report;
    EXPECT_NE(r.out.find("\"kind\":\"thruster\",\"text\":\"Rider-1 main [0,1] = 0.800\""), std::string::npos);
    EXPECT_TRUE(Exists(out + "/contact-sheet.png"));
    EXPECT_TRUE(Exists(out + "/cues.wav"));
    std::system(("rm -rf " + out).c_str());
}

// An aborted burn is reported as ended early, not as a cut-off 8 s late or 80 % of propellant missing.
TEST(Demo, ReportsAnAbortedBurnAsEndedEarly) {
    CommandResult r = RunCommand(SIM + " run " SIM_SCENARIOS "/pilot-cut.toml --json --no-frames --no-wav");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string report = LineWith(r.out, "\"type\":\"report\",\"vessel\"");
    EXPECT_NE(report.find("\"endedEarly\":true"), std::string::npos) << report;
    // The burn itself lasted 2 s. The 8 s and 80 % named above are what is left of a planned 10 s
    // burn; the tolerance only allows for rounding in the step times.
    EXPECT_NEAR(JsonNumber(report, "real"), 2.0, 1e-9);
}

TEST(Demo, TimelineShowsTheRunInOrder) {
    CommandResult r = RunCommand(SIM + " demo --no-frames --no-wav");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Parts of the printed timeline in the order the run must produce them: entry, start, state
    // changes with the ignition lamp between them, and the report last.
    const char* order[] = {"entry    \"10\" into \"Coast Time Value (s)\": taken", "key      R/S",
                           "setup -> countdown", "IGNITION lit", "countdown -> burn", "burn -> setup", "Report"};
    size_t at = 0;
    for (const char* part : order) {
        SCOPED_TRACE(part);
        // Each search starts where the last part was found, so a part that appears only earlier in
        // the output is not accepted. Searching from the beginning would prove that the parts are
        // present but not their order.
        size_t p = r.out.find(part, at);
        ASSERT_NE(p, std::string::npos) << r.out;
        at = p;
    }
}

// ---- bad scenarios: FILE:LINE: message, exit 2, nothing run ----

const char VESSEL[] = "[[vessel]]\nname = \"A\"\ndry_mass = 100.0\nmain = { count = 1, thrust = 10.0, isp = 100.0 }\n";

TEST(BadScenario, IsRefusedWithItsLine) {
    struct Case {
        const char* what;
        std::string text;
        int line;
        // Only a part of the message, searched for anywhere in the error text; the file and line
        // in front of it are checked separately.
        const char* message;
    } cases[] = {
        {"syntax", "[run\nduration = 1\n", 1, ""},
        {"unknown run key", "[run]\nduration = 1\nspeed = 3\n", 3, "unknown key 'speed' in [run]"},
        {"zero duration", "[run]\nduration = 0\n", 2, "duration 0 is outside"},
        {"no vessel", "[run]\nduration = 1\n", 1, "a scenario needs at least one [[vessel]]"},
        {"nameless vessel", "[[vessel]]\ndry_mass = 1.0\n", 1, "[[vessel]] needs a name"},
        {"massless vessel", "[[vessel]]\nname = \"A\"\n", 1, "vessel 'A' has no mass"},
        {"two names alike", std::string(VESSEL) + VESSEL, 5, "a vessel named 'A' already exists"},
        {"two focus", "[[vessel]]\nname = \"A\"\ndry_mass = 1.0\nfocus = true\n[[vessel]]\nname = \"B\"\n"
                      "dry_mass = 1.0\nfocus = true\n", 5, "only one vessel can have the focus"},
        {"two actions", std::string(VESSEL) + "[[at]]\nt = 1\nkey = \"R/S\"\ntype = \"5\"\n", 8, "one action per [[at]]"},
        {"no action", std::string(VESSEL) + "[[at]]\nt = 1\n", 5, "[[at]] needs an action"},
        {"unknown key", std::string(VESSEL) + "[[at]]\nt = 1\nkey = \"Fire\"\n", 7, "unknown key 'Fire'"},
        {"button 6", std::string(VESSEL) + "[[at]]\nt = 1\nbutton = 6\n", 7, "button 6 is outside 0 to 5"},
        {"after the end", "[run]\nduration = 10\n" + std::string(VESSEL) + "[[at]]\nt = 10.5\nkey = \"R/S\"\n", 8,
         "t 10.5 is outside 0 to 10"},
        {"no such vessel", std::string(VESSEL) + "[[at]]\nt = 1\nfocus = \"B\"\n", 5, "no vessel named 'B' at t=1"},
        {"removed vessel", std::string(VESSEL) + "[[at]]\nt = 1\nremove = \"A\"\n[[at]]\nt = 2\nfocus = \"A\"\n", 8,
         "no vessel named 'A' at t=2"},
        {"no hover to cut", std::string(VESSEL) + "[[at]]\nt = 1\ncut = { vessel = \"A\", group = \"hover\" }\n", 5,
         "vessel 'A' has no hover thrusters"},
        {"move past the end", std::string(VESSEL) + "[[at]]\nt = 1\nmove = { vessel = \"A\", to = 1 }\n", 5,
         "to 1 is outside 0 to 0"},
        {"level above 1", std::string(VESSEL) + "[[expect]]\nt = 1\nlevel = { value = 1.5 }\n", 7, "value 1.5 is outside 0 to 1"},
        {"expect nothing", std::string(VESSEL) + "[[expect]]\nt = 1\n", 5, "[[expect]] checks nothing"},
        {"lamp without lit", std::string(VESSEL) + "[[expect]]\nt = 1\nlamp = \"RUN\"\n", 7, "lamp needs lit"},
        {"text for a number", "[run]\nduration = \"long\"\n", 2, "duration must be a number"},
        {"a frame label too long", std::string(VESSEL) + "[[at]]\nt = 1\nframe = \"" + std::string(201, 'x') + "\"\n", 7,
         "a frame label of 201 bytes is longer than 200"},
    };
    std::string dir = MakeTempDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file = dir + "/bad.toml";
        WriteFile(file, c.text);
        CommandResult r = RunCommand(SIM + " run " + file + " --no-frames --no-wav");
        // The code is 2 even where the fault depends on the course of events, as with a focus
        // change at t=2 to a vessel removed at t=1. Removals therefore have to be followed through
        // time before the first step is run.
        EXPECT_EQ(r.exitCode, 2);
        std::string prefix = file + ":" + std::to_string(c.line) + ": ";
        // The error text must begin with the prefix, not merely contain it, so nothing may be
        // printed ahead of the file and line.
        EXPECT_EQ(r.err.compare(0, prefix.size(), prefix), 0) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "nothing may run";
    }
    std::system(("rm -rf " + dir).c_str());
}

TEST(BadScenario, AMissingFileIsBadInput) {
    CommandResult r = RunCommand(SIM + " run /nonexistent/s.toml");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("/nonexistent/s.toml:0: cannot open the scenario file"), std::string::npos) << r.err;
}

TEST(Conventions, ExitCodesOfTheCommandLine) {
    // Three groups: help and version give 0, a command line that cannot be understood gives 2, and
    // a module or host root that cannot be used gives 3. The last two rows are otherwise valid
    // demo commands, so the path alone decides their code.
    struct Case {
        const char* args;
        int exitCode;
    } cases[] = {
        {"--version", 0}, {"--help", 0}, {"demo --help", 0}, {"run --help", 0}, {"check-events --help", 0},
        {"play --help", 0}, {"", 2}, {"fly", 2}, {"run", 2}, {"demo --observe sometimes", 2},
        {"demo -q --no-frames --no-wav --module /nonexistent/RiderMFD.so", 3},
        {"demo -q --no-frames --no-wav --root /nonexistent", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(RunCommand(SIM + " " + c.args).exitCode, c.exitCode);
    }
}

// A command line without a known command once said only "A subcommand is required", for "fly" too.
TEST(Conventions, AnUnknownOrMissingCommandIsNamedWithTheCommands) {
    // The row with runn shows that a word which merely begins like a command is not taken for it.
    // An option placed before the command is reported as an unexpected argument, not as an unknown
    // command.
    struct Case {
        const char* args;
        const char* said;
    } cases[] = {
        {"fly", "rider-sim: unknown command 'fly'; the commands are demo, run, check, check-events, play"},
        {"runn scenarios/pilot-cut.toml", "rider-sim: unknown command 'runn'; the commands are"},
        {"--json demo", "The following argument was not expected: --json"},
        {"", "rider-sim: a command is needed: demo, run, check, check-events or play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        CommandResult r = RunCommand(SIM + " " + c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// ---- check-events ----

std::string Record(const std::string& start, const std::string& end, const std::string& wave,
                   const std::string& channel, bool separator = true) {
    return "label\n" + start + "\n" + end + "\n" + wave + "\n" + channel + "\n" + (separator ? "\n" : "");
}

// Both waves have to exist under SIM_ASSETS, since rows that use them expect no warning at all,
// not even one about a missing wave.
const std::string TEN = "Sound\\Rozez_UZA\\ten.wav";
const std::string NINE = "Sound\\Rozez_UZA\\nine.wav";

CommandResult Check(const std::string& text, const std::string& extra = "") {
    std::string dir = MakeTempDir();
    WriteFile(dir + "/events.txt", text);
    // The command changes into the folder first, so messages name plain events.txt and the
    // expected texts need no temporary path. A relative SIM or SIM_ASSETS would then be looked up
    // from that folder. The exit code is that of check-events, the last command of the chain.
    CommandResult r = RunCommand("cd " + dir + " && " + SIM + " check-events events.txt --root " SIM_ASSETS + " " + extra);
    std::system(("rm -rf " + dir).c_str());
    return r;
}

TEST(CheckEvents, TheDefaultFileIsAdoptedWithoutWarnings) {
    CommandResult r = RunCommand(SIM + " check-events " SIM_ASSETS "/Sound/Rozez_UZA/SoundEvents.txt --root " SIM_ASSETS);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The counts and the window below are those of the shipped events file, so a change to that
    // file has to be repeated here.
    EXPECT_NE(r.out.find("10 record(s); the module adopts count 10; 0 warning(s)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("window 10 s down to 9.25 s, channel 0, wave Sound\\Rozez_UZA\\ten.wav"), std::string::npos);
}

TEST(CheckEvents, ARefusedFileNamesTheLineAndWhy) {
    // One bad record costs the whole file: in the first row two good records come before it, and
    // the adopted count is still 0.
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"window end after start, third record",
         Record("10", "9", TEN, "0") + Record("8", "7", NINE, "1") + Record("5", "6", TEN, "0"),
         "events.txt:15: window end 6 is after window start 5; the whole file is refused"},
        {"channel 2", Record("10", "9", TEN, "2"), "events.txt:5: channel 2 is above 1; the whole file is refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandResult r = Check(c.text);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("the module adopts count 0"), std::string::npos) << r.out;
    }
}

TEST(CheckEvents, WarnsWhatTheModuleCannotSay) {
    // The lengths lie on either side of the reader's limit. It takes 49 characters at a time, line
    // feed included: 48 letters and their line feed fit, while 49 letters leave the line feed
    // behind to be read as the next line.
    const std::string longWave(49, 'w'), shortWave = std::string(48, 'w');
    // The gap rows use sixteenths of a second, which binary numbers hold exactly, so the limit is
    // not blurred by rounding. From 4.0625 to 4 is one step of 0.0625 s, and a step may or may not
    // fall inside; from 4.125 to 4 is two steps, so one must fall inside and no warning is due.
    struct Case {
        const char* what;
        std::string text;
        std::string args;
        const char* warning;   // null: no warning at all
        // Used by the 48-character row, which does get a warning for its missing wave but must not
        // get the one about line length.
        const char* absent = nullptr;   // a warning that must not be given
    } cases[] = {
        {"overlap", Record("5", "4", TEN, "0") + Record("4.5", "3.5", NINE, "1", false), "",
         "events.txt:8: the window of record 1 (4.5 to 3.5 s) overlaps that of record 0"},
        {"touch", Record("5", "4", TEN, "0") + Record("4", "3", NINE, "1", false), "", "touches that of record 0"},
        {"gap of exactly one step", Record("5", "4.0625", TEN, "0") + Record("4", "3", NINE, "1", false),
         "--step 0.0625", "comes within one step of that of record 0 (5 to 4.0625 s) with no step between them at a "
                          "step of 0.0625 s: whether a step falls between them depends on the timing, so the cue reached "
                          "second may stay silent"},
        {"gap of two steps", Record("5", "4.125", TEN, "0") + Record("4", "3", NINE, "1", false), "--step 0.0625",
         nullptr},
        {"49-character wave", Record("5", "4", longWave, "0", false), "",
         "events.txt:4: line 4 has 49 characters (the wave line of record 0): the reader takes 49 and reads the rest "
         "as the next line (the channel line of record 0)"},
        {"48-character wave", Record("5", "4", shortWave, "0", false), "", "does not exist", "a line of"},
        {"final line feed", Record("5", "4", TEN, "0"), "",
         "events.txt:6: record 1 is all zero with no wave, made by the line feed after the last record's sixth line"},
        {"no final separator", Record("5", "4", TEN, "0", false), "", nullptr},
        {"negative channel", Record("5", "4", TEN, "-1", false), "", "events.txt:5: channel -1 of record 0 plays nothing"},
        {"missing wave", Record("5", "4", "Sound\\Rozez_UZA\\eleven.wav", "0", false), "",
         "events.txt:4: the wave Sound\\Rozez_UZA\\eleven.wav does not exist"},
        {"letter case and backslashes", Record("5", "4", "SOUND\\rozez_uza\\TEN.WAV", "0", false), "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandResult r = Check(c.text, c.args);
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        if (c.warning) {
            EXPECT_NE(r.out.find(c.warning), std::string::npos) << r.out;
        } else {
            // Such a row has to be faultless in every respect, not only in the one it is named
            // after. The row in capitals thus shows that a wave is found whatever its letter case
            // and with backslashes between folders.
            EXPECT_EQ(r.out.find("warning:"), std::string::npos) << r.out;
        }
        if (c.absent) {
            EXPECT_EQ(r.out.find(c.absent), std::string::npos) << r.out;
        }
    }
}

TEST(CheckEvents, AMissingFileIsRefused) {
    CommandResult r = RunCommand(SIM + " check-events /nonexistent/events.txt");
    // A missing events file gives 1, the code of a refused file, whereas a missing scenario gives
    // 2.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("/nonexistent/events.txt:0: the file does not open (it does not exist)"), std::string::npos);
}

// Through the module's own file access: what the module refuses, check-events refuses, and says so in
// JSON too (a folder once read as an empty file: "the module adopts count 1", exit 0).
TEST(CheckEvents, WhatTheModuleCannotOpenIsRefusedLikeAMissingFile) {
    std::string dir = MakeTempDir();
    std::system(("mkdir " + dir + "/folder.txt && mkfifo " + dir + "/fifo.txt").c_str());
    struct Case {
        std::string file;
        const char* why;
    } cases[] = {{dir + "/folder.txt", "a folder"}, {"/dev/null", "a device"}, {"/dev/zero", "a device"},
                 {dir + "/fifo.txt", "a FIFO"}, {dir + "/missing.txt", "it does not exist"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // If opening the FIFO did block, timeout would end the command with a code of its own,
        // 124, and the next check would fail instead of the test hanging.
        CommandResult r = RunCommand("timeout 20 " + SIM + " check-events " + c.file + " --json");   // a FIFO must not block
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.file + ":0: the file does not open (" + c.why + ")"), std::string::npos) << r.err;
        // The same reason must stand in the JSON result on standard output as in the message on
        // standard error.
        EXPECT_NE(r.out.find("{\"type\":\"result\",\"file\":\"" + c.file + "\",\"opened\":false,\"why\":\"" + c.why +
                             "\",\"count\":0,\"refused\":true,\"stop\":\"not opened\""),
                  std::string::npos) << r.out;
    }
    std::system(("rm -rf " + dir).c_str());
}

TEST(CheckEvents, AStepThatIsNoPositiveNumberIsBadInput) {
    for (const char* step : {"0", "-1", "nan", "inf", "-inf", "1s"}) {
        SCOPED_TRACE(step);
        // The value is joined to the option with an equals sign, so that -1 and -inf are read as
        // values and not as further options. The events file is a good one, which leaves the step
        // as the only possible cause of the refusal.
        CommandResult r = RunCommand(SIM + " check-events " SIM_ASSETS "/Sound/Rozez_UZA/SoundEvents.txt --step=" + step);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(std::string("the step must be a positive number of seconds, not ") + step), std::string::npos)
            << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// The reader's own result: where it stopped and why, with exact numbers, and the warnings of what was
// read before a refusal.
TEST(CheckEvents, ARefusalIsExplainedByTheReadersResultWithWarnings) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a long name line shifts the records", std::string(62, 'n') + "\n3\n0\n" + TEN + "\n0\n",
         {"warning: events.txt:1: line 1 has 62 characters (the label line of record 0): the reader takes 49 and reads "
          "the rest as the next line (the window start line of record 0)",
          "warning: events.txt:1: the window start line of record 0 (\"nnnnnnnnnnnnn\") holds no number: it reads as 0",
          "events.txt:2: window end 3 is after window start 0; the whole file is refused",
          "events.txt: the module adopts count 0: no sound event plays; 2 warning(s)"}},
        {"exact numbers", Record("1", "1.0000001", TEN, "0"),
         {"events.txt:3: window end 1.0000001 is after window start 1; the whole file is refused"}},
        {"a channel line in step 2", Record("10", "9", TEN, "1") + Record("8", "7", NINE, "2.5"),
         {"  #0  line 1    window 10 s down to 9 s, channel 1", "events.txt:11: channel 2 is above 1; the whole file is refused"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandResult r = Check(c.text);
        EXPECT_EQ(r.exitCode, 1);
        // Every text must be present, though their order is not checked. The third row shows that
        // records read before the refusal are still listed.
        for (const std::string& line : c.lines) EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    }
    CommandResult json = Check(Record("10", "9", TEN, "1") + Record("5", "6", NINE, "0"), "--json");
    EXPECT_NE(json.out.find("{\"type\":\"refused\",\"file\":\"events.txt\",\"line\":9,\"record\":1,\"reason\":\"window\""),
              std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"count\":0,\"refused\":true,\"stop\":\"window\",\"record\":1,\"line\":9"), std::string::npos)
        << json.out;
}

// The extra all-zero record: its real cause, and what it does at T-0.
TEST(CheckEvents, TheAllZeroRecordIsExplainedByItsCause) {
    // Five lines of a good record; each row adds its own sixth line and what follows it, since
    // that ending is what makes or avoids the extra record.
    const std::string last = "label\n5\n4\n" + TEN + "\n0\n";
    struct Case {
        const char* what;
        std::string text;
        const char* cause;
    } cases[] = {
        {"a line feed after the sixth line", last + "--\n", "events.txt:6: record 1 is all zero with no wave, made by the "
                                                             "line feed after the last record's sixth line"},
        {"an empty file", "", "events.txt:0: record 0 is all zero with no wave, made by an empty file"},
        {"a last line of 49 characters", last + std::string(49, '-'),
         "record 1 is all zero with no wave, made by a last line (line 6) of 49 characters without a line feed"},
        {"a trailing blank line", last + "--\n\n", "events.txt:7: record 1 is all zero with no wave, made by the trailing "
                                                   "blank line 7"},
        {"trailing blank lines", last + "--\n\n\n\r\n", "made by the trailing blank lines 7 to 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandResult r = Check(c.text);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_NE(r.out.find(c.cause), std::string::npos) << r.out;
        // The consequence must be explained in the same words whatever caused the record.
        EXPECT_NE(r.out.find("it is due at T-0, when a step lands exactly on it (remaining time 0 s); there it plays an "
                             "empty wave on channel 0 and leaves the cue marked played, so an abort of that burn may stay silent"),
                  std::string::npos) << r.out;
    }
    // The window from 1 to 0 s includes T-0 itself, and the earlier record in the table wins, so
    // the extra record made by the separator can do nothing. The message has to say so.
    CommandResult covered = Check(Record("1", "0", TEN, "0"));
    EXPECT_NE(covered.out.find("record 0 comes first in the table and holds 0 s, so this one is never chosen"), std::string::npos)
        << covered.out;
}

TEST(CheckEvents, WarnsOfLinesAndWindowsThatDoNotDoWhatTheyLookLike) {
    struct Case {
        const char* what;
        // The literals with an 8-bit control are split before 2J because a hexadecimal escape
        // takes every hexadecimal digit after it and would swallow the 2. The octal escape stops
        // after three digits and needs no split.
        std::string text;
        const char* warning;
    } cases[] = {
        {"a number line without a number", Record("10", "nine", TEN, "0", false),
         "events.txt:3: the window end line of record 0 (\"nine\") holds no number: it reads as 0"},
        {"an empty channel line", Record("10", "9", TEN, "", false), "events.txt:5: the channel line of record 0 is empty: it reads as 0"},
        {"control characters in a wave", Record("10", "9", "a\033[2J\tb.wav", "0", false),
         "the wave a\\x1b[2J\\tb.wav does not exist"},
        // Shown as the timeline shows outside text: an 8-bit CSI and a C1 CSI used to reach the terminal raw.
        {"8-bit controls in a wave", Record("10", "9", "a\x9b" "2J\xc2\x9b" "2J.wav", "0", false),
         "the wave a\\x9b2J\\u009b2J.wav does not exist"},
        {"wholly below 0", Record("-1", "-2", TEN, "0", false),
         "the window of record 0 (-1 to -2 s) lies wholly below 0 s: a countdown's remaining time goes below 0 only at "
         "its T-0 step, by less than one step, so it is never due"},
        {"narrower than a step", Record("5", "4.99", TEN, "0", false),
         "the window of record 0 (5 to 4.99 s) is narrower than one step of 0.016666666666666666 s: a countdown can pass "
         "it between two steps, so it may stay silent"},
        {"a record cut short", "label\n5\n4", "record 0 is cut short by the end of the file: its lines 4 to 6 are missing"},
        {"too big for a channel", Record("5", "4", TEN, "-1e12", false), "does not fit a 32-bit number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandResult r = Check(c.text);
        // All of these are warnings only: the file is still adopted, even with a record cut short
        // or a channel number that does not fit.
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_NE(r.out.find(c.warning), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find('\033'), std::string::npos) << "a control character reached the terminal";
    }
}

TEST(CheckEvents, StopsAfterTwentyRecordsAsTheModuleDoes) {
    std::string twenty;
    for (int k = 0; k < 20; ++k) twenty += Record(std::to_string(40 - 2 * k), std::to_string(39 - 2 * k), TEN, "0");
    CommandResult exact = Check(twenty);
    // This text also ends in the line feed that makes an extra record in shorter files, yet here
    // reading stops at the twentieth and nothing may be said about a remainder.
    EXPECT_EQ(exact.out.find("goes on after the twentieth record"), std::string::npos) << exact.out;
    CommandResult more = Check(twenty + Record("5", "6", TEN, "0"), "--json");
    EXPECT_EQ(more.exitCode, 0);
    EXPECT_NE(more.out.find("\"line\":121,\"record\":20,\"message\":\"the file goes on after the twentieth record"),
              std::string::npos) << more.out;
    EXPECT_NE(more.out.find("\"count\":20,\"refused\":false,\"stop\":\"twenty\",\"record\":20,\"line\":121,\"bytes\":"),
              std::string::npos) << more.out;
}

}  // namespace
