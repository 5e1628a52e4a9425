// What a run leaves and says: the output folder, the frames and the sheet of a multi-vessel run, the
// expectations, the burn report, the WAV, the checks before the run, and `rider-sim check`.
#include "run_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <dirent.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// A std::string, so that SIM + " demo" joins the parts; two literals or char pointers could not be
// added.
const std::string SIM = RIDER_SIM;

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Gives -1 for a path that can't be read, so a check for a size above 3 also fails when the file
// is missing.
long long SizeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// Names come in the order readdir gives them, which is no particular one; a caller that compares
// lists has to sort. Names that start with a dot are left out, and so are "." and "..". A folder
// that can't be opened gives an empty list.
std::vector<std::string> Files(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

// Takes five lines of a scenario. The test of failed expectations counts on that for the line
// number in its messages, so a line added here moves it.
const char VESSEL_A[] = "[[vessel]]\nname = \"A\"\ndry_mass = 12000.0\npropellant = 4000.0\n"
                        "main = { count = 2, thrust = 60000.0, isp = 3200.0 }\n";
const char VESSEL_B[] = "[[vessel]]\nname = \"B\"\ndry_mass = 6000.0\npropellant = 1500.0\n"
                        "main = { count = 1, thrust = 30000.0, isp = 2800.0 }\n";

// Builds one [[at]] table. The action is put in as TOML text, so a string value brings its own
// quotes. %g drops trailing zeros: 1.0 is written as t = 1, and 0.5 as t = 0.5.
std::string At(double t, const std::string& action) {
    char time[32];
    std::snprintf(time, sizeof time, "%g", t);
    return std::string("[[at]]\nt = ") + time + "\n" + action + "\n";
}

// ---- the output folder ----

TEST(RunOutput, AnEarlierRunsFilesAreRemovedAndNoOthers) {
    std::string out = MakeTempDir();
    const char* earlier[] = {"frame-002-t0012.500-ignition-lamp.png", "frame-016-t10000.000-end.png",
                             "frame-1000-t0001.000-A-f.png", "contact-sheet.png", "sheet-1.png", "sheet-12.png", "cues.wav"};
    const char* others[] = {"notes.txt", "frame-x.png", "frame-001-t0000.000-opened.png.bak", "my-cues.wav",
                            "sheet-x.png", "sheet-1.png.bak"};
    for (const char* f : earlier) WriteFile(out + "/" + f, "old");
    for (const char* f : others) WriteFile(out + "/" + f, "mine");
    CommandResult r = RunCommand(SIM + " demo --out " + out);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("removed 3 frame(s), the contact sheet, 2 sheet(s) and the WAV left by an earlier run in " + out),
              std::string::npos) << r.out;
    for (const char* f : earlier) {
        SCOPED_TRACE(f);
        const std::string name = f;
        if (name.compare(0, 6, "frame-") == 0 || name.compare(0, 6, "sheet-") == 0) EXPECT_FALSE(Exists(out + "/" + f));
        else EXPECT_GT(SizeOf(out + "/" + f), 3) << "written anew";
    }
    for (const char* f : others) {
        SCOPED_TRACE(f);
        EXPECT_EQ(SizeOf(out + "/" + f), 4);
    }
    // A second run leaves exactly its own frames.
    CommandResult again = RunCommand(SIM + " run " SIM_SCENARIOS "/pilot-cut.toml --json --out " + out);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    std::set<std::string> numbers;
    for (const std::string& f : Files(out)) {
        if (f.compare(0, 6, "frame-") != 0 || f == "frame-x.png" || f.find(".bak") != std::string::npos) continue;
        EXPECT_TRUE(numbers.insert(f.substr(0, 9)).second) << "two frames numbered " << f.substr(0, 9);
        EXPECT_NE(again.out.find(f), std::string::npos) << f << " is not this run's";
    }
    std::system(("rm -rf " + out).c_str());
}

// ---- frames of a multi-vessel run ----

TEST(RunOutput, FramesNameTheVesselShownAndTheirOwnLabel) {
    std::string dir = MakeTempDir();
    // At 16 steps a second a step is 0.0625 s, and 0.5, 1.0 and 2.0 s are whole numbers of steps
    // (8, 16 and 32). The frame names can therefore be compared with exact times.
    WriteFile(dir + "/s.toml", "[run]\nduration = 3.0\nsteps_per_second = 16\n" + std::string(VESSEL_A) + VESSEL_B +
                                   At(0.5, "focus = \"B\"") + At(1.0, "key = \"Inp\"") + At(1.0, "type = \"3\"") +
                                   At(1.0, "frame = \"armed\"") + At(1.0, "key = \"R/S\"") + At(2.0, "focus = \"A\""));
    CommandResult r = RunCommand(SIM + " run " + dir + "/s.toml --no-wav --json --out " + dir + "/out");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> frames;
    for (const std::string& f : Files(dir + "/out"))
        if (f.compare(0, 6, "frame-") == 0) frames.push_back(f);
    // The number has a fixed width and comes first, so sorting by name puts the frames in the
    // order they were taken.
    std::sort(frames.begin(), frames.end());
    const std::vector<std::string> expected = {
        "frame-001-t0000.000-A-opened.png",
        "frame-002-t0000.500-B-focus-B.png",            // a focus change makes a frame
        "frame-003-t0001.000-B-armed-countdown.png",    // one frame at one moment, both labels
        "frame-004-t0002.000-A-focus-A.png",
        "frame-005-t0003.000-A-end.png",
    };
    EXPECT_EQ(frames, expected);
    EXPECT_TRUE(Exists(dir + "/out/contact-sheet.png"));
    // The timeline's lamp lines say whose page they are read from.
    EXPECT_NE(r.out.find("\"kind\":\"lamp\",\"text\":\"B: RUN lit\""), std::string::npos) << r.out;
    std::system(("rm -rf " + dir).c_str());
}

// 2000 frames once stayed in memory at full size (1.4 GB) and made a sheet too tall for cairo. Each is
// now written as it is made; sheets of as many rows as 8192 pixels hold follow each other, numbered as
// the frames are: with as many digits as their count needs, so that the names sort. 1402 frames (the
// opening and the end with them) need four digits, and ten sheets and one more two.
TEST(RunOutput, ManyFramesAreNumberedToSortAndPagedOnSheets) {
    std::string dir = MakeTempDir();
    std::string actions;
    for (int k = 1; k <= 1400; ++k) actions += At(k, "frame = \"f" + std::to_string(k) + "\"");
    WriteFile(dir + "/s.toml", "[run]\nduration = 1401.0\nsteps_per_second = 1\nobserve = \"refresh\"\n"
                               "display = [100, 100]\n[[vessel]]\nname = \"A\"\ndry_mass = 100.0\n" + actions);
    CommandResult r = RunCommand(SIM + " run " + dir + "/s.toml --no-wav --json --out " + dir + "/out");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> frames, sheets;
    for (const std::string& f : Files(dir + "/out")) (f.compare(0, 6, "frame-") == 0 ? frames : sheets).push_back(f);
    std::sort(frames.begin(), frames.end());
    std::sort(sheets.begin(), sheets.end());
    ASSERT_EQ(frames.size(), 1402u);
    EXPECT_EQ(frames.front(), "frame-0001-t0000.000-A-opened.png");   // renamed when the 1000th came
    EXPECT_EQ(frames[1], "frame-0002-t0001.000-A-f1.png");
    EXPECT_EQ(frames[999], "frame-1000-t0999.000-A-f999.png");
    EXPECT_EQ(frames.back(), "frame-1402-t1401.000-A-end.png");
    std::vector<std::string> expected;
    for (const char* n : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11"})
        expected.push_back(std::string("sheet-") + n + ".png");
    EXPECT_EQ(sheets, expected);   // 140 frames a sheet; no contact-sheet.png
    // The summary names the files as they are now.
    EXPECT_NE(r.out.find(dir + "/out/frame-0001-t0000.000-A-opened.png"), std::string::npos);
    EXPECT_NE(r.out.find(dir + "/out/sheet-01.png"), std::string::npos);
    // A run of few frames after it: the earlier run's files go, and its own have today's names.
    CommandResult again = RunCommand(SIM + " demo --no-wav --out " + dir + "/out");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_NE(again.out.find("removed 1402 frame(s) and 11 sheet(s) left by an earlier run"), std::string::npos) << again.out;
    const std::vector<std::string> left = Files(dir + "/out");
    EXPECT_EQ(std::count(left.begin(), left.end(), "contact-sheet.png"), 1);
    EXPECT_EQ(std::count(left.begin(), left.end(), "frame-001-t0000.000-Rider-1-opened.png"), 1);
    EXPECT_EQ(left.size(), 7u);
    std::system(("rm -rf " + dir).c_str());
}

// A label of the longest length taken and a vessel name of 100,000 characters: both cut in the
// frame's name and on the sheet, which is written.
TEST(RunOutput, LongNamesAndLabelsAreCut) {
    std::string dir = MakeTempDir();
    const std::string name(100000, 'n');
    WriteFile(dir + "/s.toml", "[run]\nduration = 1.0\n[[vessel]]\nname = \"" + name + "\"\ndry_mass = 100.0\n" +
                                   At(0.5, "frame = \"" + std::string(200, 'l') + "\""));
    CommandResult r = RunCommand(SIM + " run " + dir + "/s.toml --no-wav -q --out " + dir + "/out");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Exists(dir + "/out/frame-002-t0000.500-" + std::string(40, 'n') + ".png"));
    EXPECT_GT(SizeOf(dir + "/out/contact-sheet.png"), 0);
    std::system(("rm -rf " + dir).c_str());
}

// ---- expectations ----

TEST(RunOutput, AFailedExpectationSaysWhatWasExpectedAndWhatWasFound) {
    std::string dir = MakeTempDir();
    // Nothing is pressed in these runs, so the vessel keeps its 4000 kg, its page stays in setup
    // and nothing sounds. A case without since counts from 0, and a level without a tolerance is
    // held to 1e-09. The clock message stops inside the quotes, which leaves the rest of the time
    // shown open.
    struct Case {
        const char* what;
        std::string check;
        const char* message;
    } cases[] = {
        {"propellant", "propellant = { value = 3900.0, tolerance = 0.01 }",
         "propellant: expected 3900 kg within 0.01, found 4000 kg"},
        {"plays", "plays = 4\nsince = 0.5", "plays: expected 4 in 0.5 to 1.000 s, found 0"},
        {"played", "played = \"Abort.WAV\"", "played: expected a play of \"Abort.WAV\" in 0 to 1.000 s, found no play"},
        {"level", "level = { group = \"main\", thruster = 1, value = 0.8 }",
         "main level of thruster 1: expected 0.8 within 1e-09, found 0"},
        {"state", "state = \"burn\"", "state: expected burn, found setup"},
        {"lamp", "lamp = \"RUN\"\nlit = true", "RUN: expected lit, found dark"},
        {"clock", "clock = \"00:00:05\"", "clock: expected \"00:00:05\" (the start of it), found \"00:00:00"},
        {"input box", "input_box = \"Coast Time Value (s)\"", "input box: expected \"Coast Time Value (s)\", found \"none\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(dir + "/s.toml", "[run]\nduration = 2.0\n" + std::string(VESSEL_A) + "[[expect]]\nt = 1.0\n" + c.check + "\n");
        CommandResult r = RunCommand(SIM + " run " + dir + "/s.toml --no-frames --no-wav -q");
        // An unmet expectation exits with 1, apart from the 2 for a bad scenario and the 3 for a
        // check before the run.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(dir + "/s.toml:8: expectation at t=1 not met: " + c.message), std::string::npos) << r.err;
    }
    std::system(("rm -rf " + dir).c_str());
}

// The clock blinks while the cursor is on COAST (as it is at the start): a clock check at a dark step
// once said it found "", as if the clock had shown nothing at all.
TEST(RunOutput, AClockCheckAtADarkStepSaysTheClockIsDark) {
    std::string dir = MakeTempDir();
    WriteFile(dir + "/s.toml", "[run]\nduration = 3.0\nsteps_per_second = 16\n" + std::string(VESSEL_A) +
                                   "[[expect]]\nt = 0.5\nclock = \"00:00\"\n[[expect]]\nt = 1.5\nclock = \"00:00\"\n");
    CommandResult r = RunCommand(SIM + " run " + dir + "/s.toml --no-frames --no-wav -q");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(dir + "/s.toml:9: expectation at t=0.5 not met: clock: expected \"00:00\" (the start of it), "
                         "found the clock dark at this step"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("s.toml:12:"), std::string::npos) << "the clock is lit a second later: " << r.err;
    std::system(("rm -rf " + dir).c_str());
}

// ---- the burn report ----

TEST(RunOutput, TheBurnReportUsesTheStepInForceAndThePageAfterTheLastEntry) {
    std::string dir = MakeTempDir();
    // Every entry and R/S at one moment: the prediction is read from the page after the last entry.
    WriteFile(dir + "/s.toml", "[run]\nduration = 6.0\n" + std::string(VESSEL_A) + At(0.0, "step = 0.0625") +
                                   At(1.0, "key = \"Inp\"") + At(1.0, "type = \"1\"") + At(1.0, "key = \"Nxt\"") +
                                   At(1.0, "key = \"Inp\"") + At(1.0, "type = \"2\"") + At(1.0, "key = \"R/S\""));
    CommandResult r = RunCommand(SIM + " run " + dir + "/s.toml --no-frames --no-wav");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The scenario sets no steps_per_second; this figure comes from the step action at t = 0.
    EXPECT_NE(r.out.find("(a step is 0.0625 s)"), std::string::npos) << r.out;
    // Two engines of 60000 at an isp of 3200 use 120000 / 3200 = 37.5 kg a second, and the burn
    // time of 2 s typed last makes 75.0 kg.
    EXPECT_NE(r.out.find("propellant   predicted 75.0 kg (page, before R/S)"), std::string::npos) << r.out;
    std::system(("rm -rf " + dir).c_str());
}

// Every burn ending was once "ended N s early (an abort or the pilot's stop)" against the last burn
// time typed, and a percentage against the page's figures rounded to 0.1 kg. Each is told by what
// happened, its plan is the burn time the module held at R/S, and an ended burn is set against the
// prediction by kilograms and the page's rounding.
TEST(RunOutput, EachBurnIsToldHowItEnded) {
    const std::string burn4 = At(0.1, "key = \"Nxt\"") + At(0.2, "key = \"Inp\"") + At(0.3, "type = \"4\"") +
                              At(0.5, "key = \"R/S\"");
    std::string thirty;
    for (int k = 1; k <= 29; ++k) thirty += "[[vessel]]\nname = \"V" + std::to_string(k) + "\"\ndry_mass = 100.0\n";
    struct Case {
        const char* what;
        std::string vessels, actions;
        std::vector<const char*> said;   // in this order
        std::vector<const char*> ends;   // JSON "end" of each burn
    } cases[] = {
        {"a burn resumed after the pilot's cut", VESSEL_A,
         burn4 + At(1.5, "cut = { vessel = \"A\", group = \"main\" }") + At(3.0, "key = \"R/S\""),
         {"A: lit at 0.500 s, aborted at 1.500 s (the module found an engine it lit cut)",
          "planned 4.000 s, real 1.000 s, cut 3.000 s before its planned end",
          "predicted 150.0 kg for the whole burn (page, before R/S), used 37.500 kg before the cut",
          "A: lit at 3.000 s (resuming the burn aborted at 1.500 s), ended at 6.000 s",
          "planned 3.000 s, real 3.000 s, cut-off error 0.0000 s (a step is 0.0625 s)",
          "predicted 112.5 kg (page, before R/S), used 112.500 kg, +0.000 kg: within the page's 0.1 kg rounding"},
         {"aborted", "ended"}},
        {"a name the module's save writes escaped",
         "[[vessel]]\nname = \"A b=c%;\"\ndry_mass = 12000.0\npropellant = 4000.0\n"
         "main = { count = 2, thrust = 60000.0, isp = 3200.0 }\n",
         burn4 + At(1.5, "cut = { vessel = \"A b=c%;\", group = \"main\" }") + At(3.0, "key = \"R/S\""),
         {"A b=c%;: lit at 3.000 s (resuming the burn aborted at 1.500 s), ended at 6.000 s",
          "planned 3.000 s, real 3.000 s, cut-off error 0.0000 s"},
         {"aborted", "ended"}},
        {"a burn after the run used up its times", VESSEL_A,
         At(0.1, "key = \"Nxt\"") + At(0.2, "key = \"Inp\"") + At(0.3, "type = \"1\"") + At(0.5, "key = \"R/S\"") +
             At(2.0, "key = \"R/S\""),
         {"A: lit at 0.500 s, ended at 1.500 s", "planned 1.000 s, real 1.000 s, cut-off error 0.0000 s",
          "A: lit at 2.000 s, ended at 2.062 s",
          "planned 0.000 s (nothing left to burn: it fires for one step), real 0.062 s, cut-off error 0.0625 s",
          "predicted 0.0 kg (page, before R/S), used 2.344 kg, +2.344 kg: beyond the page's 0.1 kg rounding"},
         {"ended", "ended"}},
        {"a burn stopped by R/S", VESSEL_A, burn4 + At(1.0, "key = \"R/S\""),
         {"A: lit at 0.500 s, stopped by R/S at 1.000 s", "planned 4.000 s, real 0.500 s, cut 3.500 s before its planned end"},
         {"stopped"}},
        {"a vessel that left the simulation", std::string(VESSEL_A) + VESSEL_B, burn4 + At(1.0, "remove = \"A\""),
         {"A: lit at 0.500 s, removed at 1.000 s: the vessel left the simulation",
          "planned 4.000 s, real 0.500 s, cut 3.500 s before its planned end"},
         {"removed"}},
        {"a vessel pushed past the 30th", thirty + VESSEL_A + "focus = true\n",
         burn4 + At(1.0, "add = { name = \"N\", dry_mass = 100.0 }\nindex = 0"),
         {"A: lit at 0.500 s, pushed out at 1.000 s: past the 30th vessel, the module cut it and dropped its settings",
          "planned 4.000 s, real 0.500 s, cut 3.500 s before its planned end"},
         {"pushed out"}},
    };
    std::string dir = MakeTempDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(dir + "/s.toml", "[run]\nduration = 8.0\nsteps_per_second = 16\n" + c.vessels + c.actions);
        CommandResult text = RunCommand(SIM + " run " + dir + "/s.toml --no-frames --no-wav");
        ASSERT_EQ(text.exitCode, 0) << text.err;
        size_t at = text.out.find("\nReport\n");
        ASSERT_NE(at, std::string::npos) << text.out;
        for (const char* line : c.said) {
            SCOPED_TRACE(line);
            at = text.out.find(line, at);
            ASSERT_NE(at, std::string::npos) << text.out;
        }
        for (const char* wrong : {"early", "difference", " %"}) EXPECT_EQ(text.out.find(wrong, text.out.find("\nReport\n")), std::string::npos) << text.out;
        CommandResult json = RunCommand(SIM + " run " + dir + "/s.toml --no-frames --no-wav --json");
        ASSERT_EQ(json.exitCode, 0) << json.err;
        std::string ends;
        for (size_t p = json.out.find("\"end\":\""); p != std::string::npos; p = json.out.find("\"end\":\"", p + 1))
            ends += (ends.empty() ? "" : ",") + json.out.substr(p + 7, json.out.find('"', p + 7) - p - 7);
        std::string expected;
        for (const char* e : c.ends) expected += (expected.empty() ? "" : ",") + std::string(e);
        EXPECT_EQ(ends, expected);
    }
    std::system(("rm -rf " + dir).c_str());
}

// A 10 s burn in a 3 s run was reported with a cut-off error of -8 s and 80 % of its propellant
// missing: a burn still lit at the end has no cut-off, only its time so far.
TEST(RunOutput, ABurnStillLitAtTheEndHasNoCutOff) {
    std::string dir = MakeTempDir();
    WriteFile(dir + "/s.toml", "[run]\nduration = 3.0\nsteps_per_second = 16\n" + std::string(VESSEL_A) +
                                   At(0.5, "key = \"Nxt\"") + At(0.5, "key = \"Inp\"") + At(0.5, "type = \"10\"") +
                                   At(1.0, "key = \"R/S\""));
    CommandResult text = RunCommand(SIM + " run " + dir + "/s.toml --no-frames --no-wav");
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("A: lit at 1.000 s, still burning at the end, 3.000 s"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("burn length  planned 10.000 s, burning for 2.000 s so far"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("used 75.000 kg so far"), std::string::npos) << text.out;
    for (const char* wrong : {"cut-off error", "difference", "early"}) {
        SCOPED_TRACE(wrong);
        EXPECT_EQ(text.out.find(wrong), std::string::npos) << text.out;
    }
    CommandResult json = RunCommand(SIM + " run " + dir + "/s.toml --no-frames --no-wav --json");
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const std::string report = LineWith(json.out, "\"type\":\"report\",\"vessel\"");
    EXPECT_NE(report.find("\"open\":true"), std::string::npos) << report;
    EXPECT_NE(report.find("\"cutoffError\":null"), std::string::npos) << report;
    EXPECT_DOUBLE_EQ(JsonNumber(report, "burningFor"), 2.0) << report;
    std::system(("rm -rf " + dir).c_str());
}

// ---- the WAV ----

TEST(RunOutput, TheWavEndsASecondAfterTheLastCueUnlessTheWholeRunIsAsked) {
    std::string out = MakeTempDir();
    CommandResult cues = RunCommand(SIM + " demo --no-frames --json --out " + out);
    ASSERT_EQ(cues.exitCode, 0) << cues.err;
    // JsonNumber gives NaN when the summary has no such key, and NaN fails both comparisons below,
    // so a missing value can't pass.
    double seconds = JsonNumber(LineWith(cues.out, "\"summary\":true"), "wavSeconds");
    // The demo's last cue ("one", from 14 s) is under a second long; the run goes on to 30 s.
    EXPECT_GT(seconds, 15.0);
    // The cue starts at 14 s, lasts under a second and is followed by one more, which ends the WAV
    // before 16 s; half a second is left as margin.
    EXPECT_LT(seconds, 16.5);
    // Checks the reported length against the file itself: 44 bytes of header, then 2 bytes a
    // sample at 22050 samples a second. The tolerance of 0.01 s is 441 bytes.
    EXPECT_NEAR(static_cast<double>(SizeOf(out + "/cues.wav") - 44) / (2 * 22050.0), seconds, 0.01);
    // Writes into the same folder, so cues.wav is replaced and its size below is that of the
    // second run.
    CommandResult whole = RunCommand(SIM + " demo --no-frames --json --wav-whole-run --out " + out);
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    EXPECT_DOUBLE_EQ(JsonNumber(LineWith(whole.out, "\"summary\":true"), "wavSeconds"), 30.0);
    EXPECT_NEAR(static_cast<double>(SizeOf(out + "/cues.wav") - 44) / (2 * 22050.0), 30.0, 0.01);
    std::system(("rm -rf " + out).c_str());
}

// ---- checks before the run: exit 3, nothing simulated ----

TEST(RunOutput, WhatWouldFailAtTheEndIsFoundBeforeTheRun) {
    std::string dir = MakeTempDir();
    // At 44100 bytes a second, 50000 s of sound come to 2205000000 bytes, more than a signed
    // 32-bit size can count. One step a second keeps the scenario itself small.
    WriteFile(dir + "/long.toml", "[run]\nduration = 50000.0\nsteps_per_second = 1\n" + std::string(VESSEL_A));
    // /proc/self is a folder that takes no new files, and /dev/null is no folder, so nothing can
    // be made under it. Both hold for root too, where a folder with its write permission removed
    // would not refuse.
    struct Case {
        const char* what;
        std::string args;
        const char* message;
    } cases[] = {
        {"an output folder that takes no files", "demo --no-frames --out /proc/self", "cannot write into the output folder /proc/self"},
        {"an output folder under a file", "demo --out /dev/null/out", "cannot make the output folder /dev/null"},
        {"a run longer than a WAV holds", "run " + dir + "/long.toml --no-frames --out " + dir + "/out",
         "a run of 50000 s is longer than a WAV can hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandResult r = RunCommand(SIM + " " + c.args);
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "nothing may be simulated";
    }
    std::system(("rm -rf " + dir).c_str());
}

// ---- the timeline's wording ----

TEST(RunOutput, TheTimelineSaysWhoDidWhat) {
    std::string dir = MakeTempDir();
    WriteFile(dir + "/s.toml", "[run]\nduration = 2.0\n" + std::string(VESSEL_A) + At(0.5, "key = \"Snd\"") +
                                   At(0.6, "cancel = true") + At(1.0, "cut = { vessel = \"A\", group = \"main\" }"));
    CommandResult r = RunCommand(SIM + " run " + dir + "/s.toml --no-frames --no-wav");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("key      Snd (reported as not consumed, although the module acts on it)"), std::string::npos) << r.out;
    // The cut names a group but no thruster, which the timeline words as "(all)".
    EXPECT_NE(r.out.find("pilot    cuts A main (all)"), std::string::npos) << r.out;
    // Guards against the actor being named twice, once by the column and once more by the text.
    EXPECT_EQ(r.out.find("pilot    pilot"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("sound    the module connects to the sound add-on as \"wvqpxwWkdzbEYShmyjdf\" (its client name): id 0"),
              std::string::npos) << r.out;
    std::system(("rm -rf " + dir).c_str());
}

// ---- rider-sim check ----

TEST(CheckScenario, ValidatesWithoutRunning) {
    CommandResult ok = RunCommand(SIM + " check " SIM_SCENARIOS "/two-vessels.toml");
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    // The step is 1/60 s with the digits needed to read back the same double.
    EXPECT_EQ(ok.out, std::string(SIM_SCENARIOS) + "/two-vessels.toml: a valid scenario: 2 vessel(s), 20 action(s), "
                                                   "3 expectation(s), 14 s in steps of 0.016666666666666666 s\n");
    std::string dir = MakeTempDir();
    WriteFile(dir + "/bad.toml", "[run]\nduration = 0\n");
    CommandResult bad = RunCommand(SIM + " check " + dir + "/bad.toml");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find(dir + "/bad.toml:2: duration 0 is outside"), std::string::npos) << bad.err;
    EXPECT_EQ(bad.out, "");
    // With --json the same message moves from stderr into an object on stdout, while the exit code
    // stays 2. A script can thus rely on the code in either form.
    CommandResult badJson = RunCommand(SIM + " check " + dir + "/bad.toml --json");
    EXPECT_EQ(badJson.exitCode, 2);
    EXPECT_NE(badJson.out.find("\"valid\":false,\"message\":\"" + dir + "/bad.toml:2: duration 0 is outside"),
              std::string::npos) << badJson.out;
    CommandResult json = RunCommand(SIM + " check " SIM_SCENARIOS "/pilot-cut.toml --json");
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_NE(json.out.find("{\"type\":\"scenario\",\"file\":"), std::string::npos) << json.out;
    std::system(("rm -rf " + dir).c_str());
}

// ---- play without a terminal ----

TEST(PlayTerminal, WithoutATerminalPlayIsRefused) {
    // RunCommand sends stdout and stderr to files and stdin is not a terminal under the test runner.
    for (const char* redirect : {"</dev/null", ""}) {
        SCOPED_TRACE(redirect);
        // If play did start, it would wait for keys; timeout ends it after 20 s with exit code
        // 124, so the test fails instead of hanging.
        CommandResult r = RunCommand("timeout 20 " + SIM + " play " + redirect);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("play needs a terminal on stdin and stdout"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "no escape codes";
    }
}

}  // namespace
