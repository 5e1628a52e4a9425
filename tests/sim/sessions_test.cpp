// rider-sim through the host's sessions: the shipped examples of a save, a resume and a restart, the
// saved-N.scn files, run --resume, and what the timeline, the WAV and the report tell across sessions.
#include "run_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string SIM = RIDER_SIM;
const std::string SCENARIOS = SIM_SCENARIOS;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Names(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

// Each example meets its expectations, and its timeline and report show what it is about.
TEST(SessionExamples, MeetTheirExpectationsAndShowIt) {
    struct Case {
        const char* scenario;
        const char* resume;   // a saved file of scenarios/ for --resume, or ""
        std::vector<std::string> shown;      // lines (or parts of them) of the plain timeline and report, in order
        std::vector<std::string> notShown;
    } cases[] = {
        {"resumed-burn.toml", "",
         {"     3.500  thruster Rider-1 main [0,1] = 1.000", "     4.000  session  saved at host clock 4.000 to saved-1.scn",
          "     8.000  session  ended at host clock 8.000, saved to saved-2.scn",
          "     8.000  session  resumed: host clock 0.000, 1 vessel(s), focus Rider-1, no display of the mode open",
          "    13.500  thruster Rider-1 main [0,1] = 0.000  [host 5.500]",
          "  Rider-1: lit at 3.500 s, ended at 13.500 s; carried over the resume at 8.000 s",
          "    burn length  planned 10.000 s, real 10.000 s, cut-off error 0.0000 s"},
         {"sound    the module connects to the sound add-on as \"wvqpxwWkdzbEYShmyjdf\" (its client name): id 0  [host"}},
        {"resumed-countdown.toml", "",
         {"     5.000  session  resumed: host clock 0.000, 1 vessel(s), focus Rider-1\n",
          "     5.000  state    Rider-1: countdown, clock 00:00:06", "    11.500  thruster Rider-1 main [0,1] = 1.000  [host 6.500]",
          "  Rider-1: lit at 11.500 s, ended at 14.500 s\n"},
         {}},
        {"restart.toml", "",
         {"     4.000  session  ended at host clock 4.000\n",
          "     4.000  session  restarted from the scenario's beginning: host clock 0.000, 1 vessel(s), focus Rider-1",
          "     4.000  state    Rider-1: setup  [host 0.000]", "  no burns"},
         {"thruster", "saved-"}},
        {"damaged-block.toml", "damaged-block.scn",
         {"     0.000  session  resumed " + SCENARIOS + "/damaged-block.scn (saved at host clock 5.000): host clock 0.000",
          "     0.000  state    Rider-1: setup", "  no burns"},
         {"thruster", "countdown", "sound    play"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        const std::string out = MakeTempDir();
        const std::string resume = c.resume[0] ? std::string(" --resume ") + SCENARIOS + "/" + c.resume : "";
        CommandResult r = RunCommand(SIM + " run" + resume + " " + SCENARIOS + "/" + c.scenario + " --out " + out);
        EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
        size_t at = 0;
        for (const std::string& line : c.shown) {
            SCOPED_TRACE(line);
            const size_t p = r.out.find(line, at);
            ASSERT_NE(p, std::string::npos) << r.out;
            at = p;
        }
        for (const std::string& part : c.notShown) EXPECT_EQ(r.out.find(part), std::string::npos) << part << "\n" << r.out;
        std::system(("rm -rf " + out).c_str());
    }
}

// The damaged file's ships and the same block with its one line whole: the countdown resumes and the
// engines light when its 6.5 s have run out, so the example's "nothing happens" comes from the damage.
TEST(SessionExamples, TheDamagedBlockWholeAgainResumesItsCountdown) {
    const std::string dir = MakeTempDir();
    std::string text = ReadText(SCENARIOS + "/damaged-block.scn");
    const size_t block = text.find("BEGIN_RiderMFD\n");
    ASSERT_NE(block, std::string::npos);
    text = text.substr(0, block) + "BEGIN_RiderMFD\n  VERSION 1\n  VESSEL name=Rider-1 state=countdown coast=6.5 burn=3 "
                                   "main=100 hover=100 groups=main clock=coast cursor=4 highlight=00000\nEND\n";
    WriteFile(dir + "/whole.scn", text);
    CommandResult r = RunCommand(SIM + " run --resume " + dir + "/whole.scn " + SCENARIOS +
                                 "/damaged-block.toml --no-frames --no-wav --out " + dir + "/out");
    EXPECT_EQ(r.exitCode, 1) << "the example's expectations hold only for the damaged block\n" << r.out;
    EXPECT_NE(r.out.find("     6.500  thruster Rider-1 main [0,1] = 1.000"), std::string::npos) << r.out;
    std::system(("rm -rf " + dir).c_str());
}

const char VESSEL[] = "[[vessel]]\nname = \"A\"\ndry_mass = 12000.0\npropellant = 4000.0\n"
                      "main = { count = 2, thrust = 60000.0, isp = 3200.0 }\n";

// Every save is written as the host writes it, numbered in order, a resume's own save included; a
// restart saves no file. An earlier run's saves go, and only rider-sim's names.
TEST(SessionFiles, EachSaveIsASavedScenarioFile) {
    const std::string out = MakeTempDir();
    WriteFile(out + "/saved-7.scn", "an earlier run's");
    WriteFile(out + "/saved.scn", "mine");
    WriteFile(out + "/saved-1.scn.bak", "mine");
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/s.toml", "[run]\nduration = 5.0\nsteps_per_second = 16\n" + std::string(VESSEL) +
                                   "[[at]]\nt = 1\nsession = \"save\"\n[[at]]\nt = 2\nsession = \"resume\"\n"
                                   "[[at]]\nt = 3\nsession = \"save\"\n[[at]]\nt = 4\nsession = \"restart\"\n");
    CommandResult r = RunCommand(SIM + " run " + dir + "/s.toml --no-frames --no-wav --out " + out);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("removed 1 save(s) left by an earlier run in " + out), std::string::npos) << r.out;
    struct Saved {
        const char* name;
        const char* savedAt;   // the session's clock at the save
    } saves[] = {{"saved-1.scn", "SAVEDAT 1\n"}, {"saved-2.scn", "SAVEDAT 2\n"}, {"saved-3.scn", "SAVEDAT 1\n"}};
    for (const Saved& s : saves) {
        SCOPED_TRACE(s.name);
        const std::string text = ReadText(out + "/" + s.name);
        EXPECT_NE(text.find(s.savedAt), std::string::npos) << text;
        EXPECT_NE(text.find("BEGIN_SHIPS\nVESSEL A\n"), std::string::npos) << text;
        EXPECT_NE(text.find("BEGIN_RiderMFD\n"), std::string::npos) << text;
    }
    std::vector<std::string> names = Names(out);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"saved-1.scn", "saved-1.scn.bak", "saved-2.scn", "saved-3.scn", "saved.scn"}))
        << "no saved-4.scn for the restart, no temporary left, the pilot's files kept";
    EXPECT_NE(r.out.find("     4.000  session  ended at host clock 2.000\n"), std::string::npos) << r.out;
    std::system(("rm -rf " + out + " " + dir).c_str());
}

// A saved file resumes as the run's first session; the output folder it lies in is cleared of an
// earlier run's saves but for it, and the run's own saves replace theirs.
TEST(SessionFiles, ARunResumesItsOwnSaveFromTheOutputFolder) {
    const std::string out = MakeTempDir();
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/s.toml", "[run]\nduration = 2.0\nsteps_per_second = 16\n" + std::string(VESSEL) +
                                   "[[at]]\nt = 0.5\nkey = \"Inp\"\n[[at]]\nt = 0.5625\ntype = \"30\"\n"
                                   "[[at]]\nt = 1\nkey = \"R/S\"\n[[at]]\nt = 1.5\nsession = \"save\"\n"
                                   "[[at]]\nt = 2\nsession = \"save\"\n");
    ASSERT_EQ(RunCommand(SIM + " run " + dir + "/s.toml --no-frames --no-wav -q --out " + out).exitCode, 0);
    WriteFile(dir + "/resume.toml", "[run]\nduration = 1.0\nsteps_per_second = 16\n" + std::string(VESSEL) +
                                        "[[expect]]\nt = 1.0\nstate = \"countdown\"\nclock = \"00:00:28\"\n");
    CommandResult r = RunCommand(SIM + " run --resume " + out + "/saved-2.scn " + dir + "/resume.toml --no-frames --out " + out);
    EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("removed 1 save(s)"), std::string::npos) << "saved-1.scn goes, saved-2.scn stays\n" << r.out;
    EXPECT_NE(r.out.find("session  resumed " + out + "/saved-2.scn (saved at host clock 2.000): host clock 0.000"),
              std::string::npos) << r.out;
    EXPECT_FALSE(ReadText(out + "/saved-2.scn").empty());
    std::system(("rm -rf " + out + " " + dir).c_str());
}

// --resume with a file that cannot be resumed: bad input, the reason on stderr, nothing run.
TEST(SessionFiles, AFileThatCannotBeResumedIsBadInput) {
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/s.toml", "[run]\nduration = 1.0\n" + std::string(VESSEL) + "[[at]]\nt = 0.5\nfocus = \"A\"\n");
    WriteFile(dir + "/text.scn", "a note, not a scenario\n");
    WriteFile(dir + "/empty.scn", "");
    WriteFile(dir + "/broken.scn", "BEGIN_SHIPS\nVESSEL A\n  GROUP MAIN two 1 1\nEND\nEND_SHIPS\n");
    WriteFile(dir + "/open.scn", "BEGIN_SHIPS\nVESSEL A\n");
    WriteFile(dir + "/other.scn", "BEGIN_SHIPS\nVESSEL B\nEND\nEND_SHIPS\n");
    mkfifo((dir + "/fifo.scn").c_str(), 0600);
    struct Case {
        const char* file;
        std::string error;
    } cases[] = {
        {"missing.scn", dir + "/missing.scn: cannot open the saved scenario (No such file or directory)"},
        {"", dir + "/: is a folder, not a saved scenario"},
        {"fifo.scn", dir + "/fifo.scn: is a FIFO (named pipe), not a saved scenario"},
        {"text.scn", dir + "/text.scn:1: "},
        {"empty.scn", dir + "/empty.scn: holds no vessel"},
        {"broken.scn", dir + "/broken.scn:3: not an item of a vessel: \"GROUP MAIN two 1 1\""},
        {"open.scn", dir + "/open.scn:2: the vessel's block has no END"},
        {"other.scn", dir + "/s.toml:8: no vessel named 'A' at t=0.5 (the run resumes " + dir + "/other.scn)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CommandResult r = RunCommand(SIM + " run --resume " + dir + "/" + c.file + " " + dir + "/s.toml --no-frames --no-wav");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.compare(0, c.error.size(), c.error), 0) << r.err;
        EXPECT_EQ(r.out, "") << "nothing may run";
    }
    std::system(("rm -rf " + dir).c_str());
}

// The timeline as JSON: the session lines with their fields, and the host's clock on every other event
// after the first session change. The first session's start has no line.
TEST(SessionTimeline, JsonTellsTheSessionsAndTheHostsClock) {
    CommandResult r = RunCommand(SIM + " run " + SCENARIOS + "/resumed-burn.toml --json --no-frames --no-wav --out " + MakeTempDir());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string ended = LineWith(r.out, "\"session\":\"ended\"");
    EXPECT_EQ(JsonNumber(ended, "t"), 8.0) << ended;
    EXPECT_EQ(JsonNumber(ended, "hostClock"), 8.0) << ended;
    EXPECT_NE(ended.find("\"file\":\"saved-2.scn\""), std::string::npos) << ended;
    const std::string resumed = LineWith(r.out, "\"session\":\"resumed\"");
    EXPECT_NE(resumed.find("\"display\":false"), std::string::npos) << resumed;
    EXPECT_EQ(resumed.find("\"host\":"), std::string::npos) << "a session line says its clock in its own fields";
    const std::string cut = LineWith(r.out, "\"t\":13.5,\"kind\":\"thruster\"");
    EXPECT_EQ(JsonNumber(cut, "host"), 5.5) << cut;
    const std::string lit = LineWith(r.out, "\"t\":3.5,\"kind\":\"thruster\"");
    EXPECT_EQ(lit.find("\"host\":"), std::string::npos) << "the clocks agree before the resume: " << lit;
    const std::string report = LineWith(r.out, "\"type\":\"report\",\"vessel\"");
    EXPECT_NE(report.find("\"carriedOver\":[8]"), std::string::npos) << report;
    EXPECT_EQ(JsonNumber(report, "real"), 10.0) << report;

    CommandResult demo = RunCommand(SIM + " demo --json --no-frames --no-wav");
    ASSERT_EQ(demo.exitCode, 0) << demo.err;
    EXPECT_EQ(demo.out.find("\"kind\":\"session\""), std::string::npos);
    EXPECT_EQ(demo.out.find("\"host\":"), std::string::npos);
}

// A step length changed in a later session takes effect on the host's clock, which is 2 s behind the
// run's after a resume at 2 s (the host's clock once jumped to the run's time here).
TEST(SessionTimeline, AStepLengthChangedAfterAResumeKeepsTheHostsClock) {
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/s.toml", "[run]\nduration = 5.0\nsteps_per_second = 16\n" + std::string(VESSEL) +
                                   "[[at]]\nt = 2\nsession = \"resume\"\n[[at]]\nt = 3\nstep = 0.25\n"
                                   "[[expect]]\nt = 4\nplays = 0\n");
    CommandResult r = RunCommand(SIM + " run " + dir + "/s.toml --json --no-frames --no-wav --out " + dir + "/out");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string met = LineWith(r.out, "\"kind\":\"expect\"");
    EXPECT_EQ(JsonNumber(met, "t"), 4.0) << met;
    EXPECT_EQ(JsonNumber(met, "host"), 2.0) << met;
    EXPECT_EQ(JsonNumber(LineWith(r.out, "\"summary\":true"), "steps"), 16 * 3 + 8) << "3 s of 1/16 s, 2 s of 0.25 s";
    std::system(("rm -rf " + dir).c_str());
}

// A run without coast started after a resume lights its engines within R/S: the burn takes the plan
// of that moment on the run's time (it was looked for at the host's time, and the plan was lost).
TEST(SessionTimeline, ABurnStartedAfterAResumeTakesItsPlan) {
    const std::string dir = MakeTempDir();
    WriteFile(dir + "/s.toml", "[run]\nduration = 6.0\nsteps_per_second = 16\n" + std::string(VESSEL) +
                                   "[[at]]\nt = 1\nsession = \"resume\"\n[[at]]\nt = 1.5\nkey = \"Nxt\"\n"
                                   "[[at]]\nt = 1.5625\nkey = \"Inp\"\n[[at]]\nt = 1.625\ntype = \"2\"\n"
                                   "[[at]]\nt = 2\nkey = \"R/S\"\n");
    CommandResult r = RunCommand(SIM + " run " + dir + "/s.toml --json --no-frames --no-wav --out " + dir + "/out");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string report = LineWith(r.out, "\"type\":\"report\",\"vessel\"");
    EXPECT_EQ(JsonNumber(report, "ignition"), 2.0) << report;
    EXPECT_EQ(JsonNumber(report, "planned"), 2.0) << report;
    EXPECT_NEAR(JsonNumber(report, "predicted"), 75.0, 0.05) << report;   // 2 s at 2 x 60 kN, 3200 m/s
    std::system(("rm -rf " + dir).c_str());
}

// The pilot's resume of a stopped burn and the host's sessions together: the burn time left is read at
// R/S from the module's block of a quicksave in whichever session the press comes (the block's
// VESSEL name=... lines), and that quicksave is no save of the scenario's (no saved-N.scn, no line);
// a restart ends a burn with its session, and the scenario starting again leaves nothing to resume.
TEST(SessionReport, ThePilotsResumeAndTheHostsSessionsTogether) {
    const std::string burn10 = "[[at]]\nt = 0.5\nkey = \"Nxt\"\n[[at]]\nt = 0.5625\nkey = \"Inp\"\n"
                               "[[at]]\nt = 0.625\ntype = \"10\"\n[[at]]\nt = 1\nkey = \"R/S\"\n";
    struct Case {
        const char* what;
        std::string actions;
        std::vector<std::string> shown;   // report lines, in order
        std::vector<std::string> files;   // the output folder's, sorted
    } cases[] = {
        // planned: the time the module's block holds after the stop, to the last bit, not 10 - 2 s
        {"a burn stopped, the session resumed, the rest burnt",
         burn10 + "[[at]]\nt = 3\nkey = \"R/S\"\n[[at]]\nt = 4\nsession = \"resume\"\n[[at]]\nt = 5\nkey = \"R/S\"\n",
         {"  A: lit at 1.000 s, stopped by R/S at 3.000 s\n",
          "  A: lit at 5.000 s (resuming the burn stopped at 3.000 s), ended at 13.062 s\n",
          "    burn length  planned 8.062 s, real 8.062 s, cut-off error 0.0000 s"},
         {"saved-1.scn"}},
        {"a burn stopped, the session restarted",
         burn10 + "[[at]]\nt = 3\nkey = \"R/S\"\n[[at]]\nt = 4\nsession = \"restart\"\n[[at]]\nt = 5\nkey = \"R/S\"\n",
         {"  A: lit at 1.000 s, stopped by R/S at 3.000 s\n"},
         {}},
        {"a burn lit at a restart",
         burn10 + "[[at]]\nt = 2\nsession = \"restart\"\n",
         {"  A: lit at 1.000 s, ended with its session at 2.000 s (a restart)\n",
          "    burn length  planned 10.000 s, real 1.000 s, cut 9.000 s before its planned end"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = MakeTempDir();
        WriteFile(dir + "/s.toml", "[run]\nduration = 15.0\nsteps_per_second = 16\n" + std::string(VESSEL) + c.actions);
        CommandResult r = RunCommand(SIM + " run " + dir + "/s.toml --no-frames --no-wav --out " + dir + "/out");
        ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
        const std::string report = r.out.substr(r.out.find("\nReport\n"));
        size_t at = 0;
        for (const std::string& line : c.shown) {
            SCOPED_TRACE(line);
            const size_t p = report.find(line, at);
            ASSERT_NE(p, std::string::npos) << report;
            at = p;
        }
        if (c.files.empty()) {
            EXPECT_EQ(report.find("resuming"), std::string::npos) << report;
        }
        std::vector<std::string> files = Names(dir + "/out");
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, c.files);
        EXPECT_EQ(r.out.find("session  saved at"), std::string::npos) << "the quicksave of R/S is no save: " << r.out;
        std::system(("rm -rf " + dir).c_str());
    }
}

// The WAV lays every session's cues on the run's time: the countdown resumed at 5 s plays its last cue
// at 10.5 s of the run (5.5 s of its session), so the mix runs past 11 s.
TEST(SessionTimeline, TheWavHoldsEverySessionsCuesOnTheRunsTime) {
    const std::string out = MakeTempDir();
    CommandResult r = RunCommand(SIM + " run " + SCENARIOS + "/resumed-countdown.toml --json --no-frames --out " + out);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string summary = LineWith(r.out, "\"summary\":true");
    const double seconds = JsonNumber(summary, "wavSeconds");
    const std::string lastCue = LineWith(r.out, "one.wav on channel");
    EXPECT_EQ(JsonNumber(lastCue, "t"), 10.5) << lastCue;
    EXPECT_GT(seconds, 11.5) << summary;
    EXPECT_LT(seconds, 13.0) << summary;
    struct stat st;
    ASSERT_EQ(stat((out + "/cues.wav").c_str(), &st), 0);
    EXPECT_NEAR(static_cast<double>(st.st_size - 44) / (2 * 22050), seconds, 1e-3) << "mono 16-bit at 22050 Hz";
    std::vector<std::string> names = Names(out);
    for (const std::string& n : names) EXPECT_NE(n[0], '.') << "a temporary left: " << n;
    std::system(("rm -rf " + out).c_str());
}

}  // namespace
