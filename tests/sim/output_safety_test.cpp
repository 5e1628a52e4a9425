// rider-sim's files where the folder is hostile or full, and module files that are no files: a link
// at an output name is never written through, a file that cannot be written whole is not left under
// its name (exit 3, saying which), and a FIFO as the module or the add-on is refused instead of
// blocking the loader for ever. Through the command, as a user meets them.
#include "run_command.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string SIM = RIDER_SIM;
const char FIRST_FRAME[] = "frame-001-t0000.000-Rider-1-opened.png";   // the demo's first frame

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool IsRegular(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Every name in dir, hidden ones too.
std::vector<std::string> Names(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

int CountFrames(const std::vector<std::string>& names) {
    return static_cast<int>(std::count_if(names.begin(), names.end(),
                                          [](const std::string& n) { return n.compare(0, 6, "frame-") == 0; }));
}

class RunOutputSafety : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = MakeTempDir();
        out_ = dir_ + "/out";
        ASSERT_EQ(mkdir(out_.c_str(), 0755), 0);
    }
    void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }
    // A time limit of its own, so that an open that blocks fails the test instead of hanging it.
    CommandResult Run(const std::string& args) { return RunCommand("timeout -s KILL 30 " + SIM + " " + args); }
    std::string dir_, out_;
};

// A link at an output name, to a file outside the folder or to nowhere: the run writes a regular file
// of its own there and never touches what the link points to.
TEST_F(RunOutputSafety, ALinkAtAnOutputNameIsNeverWrittenThrough) {
    const std::string names[] = {"cues.wav", "contact-sheet.png", FIRST_FRAME};
    for (const std::string& name : names) {
        for (bool dangling : {false, true}) {
            SCOPED_TRACE(name + (dangling ? ", a link to nowhere" : ", a link to a file outside"));
            const std::string victim = dir_ + "/victim";
            std::system(("rm -rf " + out_ + " " + victim + " && mkdir " + out_).c_str());
            if (!dangling) WriteFile(victim, "victim");
            ASSERT_EQ(symlink(victim.c_str(), (out_ + "/" + name).c_str()), 0);
            CommandResult r = Run("demo -q --out " + out_);
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_TRUE(IsRegular(out_ + "/" + name));
            EXPECT_GT(Read(out_ + "/" + name).size(), 100u);
            if (dangling) {
                EXPECT_FALSE(Exists(victim)) << "nothing is made where a link points";
            } else {
                EXPECT_TRUE(Read(victim) == "victim") << "the file a link points to was written";
            }
        }
    }
}

// A folder where an output file goes: that file is not written (exit 3, saying which), the folder
// is left as it was and no temporary stays behind.
TEST_F(RunOutputSafety, AFolderAtAnOutputNameIsNotWrittenOver) {
    ASSERT_EQ(mkdir((out_ + "/cues.wav").c_str(), 0755), 0);
    WriteFile(out_ + "/cues.wav/inside", "kept");
    CommandResult r = Run("demo -q --out " + out_);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find(out_ + "/cues.wav was not written: Is a directory"), std::string::npos) << r.err;
    EXPECT_EQ(Read(out_ + "/cues.wav/inside"), "kept");
    for (const std::string& name : Names(out_)) EXPECT_NE(name[0], '.') << name << " was left behind";
}

// The file size limit cuts a file short as a full disk does: the write that does not fit fails. Each
// case fails one kind of file; what was not written is named on stderr, exit 3, and nothing partial or
// temporary is left. (The limit's unit is 512 or 1024 bytes, as the shell counts; both fit each case.)
TEST_F(RunOutputSafety, AFileThatCannotBeWrittenWholeIsNotLeft) {
    struct Case {
        const char* what;
        int limit;            // ulimit -f
        const char* notWritten;
        int frames;           // left in the folder: the run stops at the first file it cannot write
        bool sheet;
    } const cases[] = {
        {"the WAV (about 680 kB)", 200, "cues.wav", 6, true},
        {"the contact sheet (about 41 kB)", 30, "contact-sheet.png", 6, false},
        {"the first frame (about 5 kB)", 4, FIRST_FRAME, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::system(("rm -rf " + out_ + " && mkdir " + out_).c_str());
        // SIGXFSZ ignored: the write that passes the limit fails with EFBIG instead of ending the process.
        CommandResult r = RunCommand("timeout -s KILL 30 sh -c \"trap '' XFSZ; ulimit -f " + std::to_string(c.limit) +
                                     "; exec " + SIM + " demo --out " + out_ + "\"");
        EXPECT_EQ(r.exitCode, 3) << r.err;
        // The report's last line once ended "expectations not met: 0", as a run that went well does.
        const std::string last = r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1);
        EXPECT_NE(last.find("; the run failed (exit 3): " + out_ + "/" + c.notWritten + " was not written: "),
                  std::string::npos) << last;
        EXPECT_EQ(last.find("expectations not met: 0\n"), std::string::npos) << last;
        EXPECT_NE(r.err.find(out_ + "/" + c.notWritten + " was not written: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
        const std::vector<std::string> names = Names(out_);
        EXPECT_FALSE(Exists(out_ + "/" + c.notWritten));
        EXPECT_FALSE(Exists(out_ + "/cues.wav"));
        EXPECT_EQ(Exists(out_ + "/contact-sheet.png"), c.sheet);
        EXPECT_EQ(CountFrames(names), c.frames);
        for (const std::string& name : names) EXPECT_NE(name[0], '.') << name << " was left behind";
    }
}

TEST_F(RunOutputSafety, AnEmptyOutputFolderIsBadInput) {
    for (const char* command : {"demo", "run " SIM_SCENARIOS "/pilot-cut.toml"}) {
        SCOPED_TRACE(command);
        CommandResult r = Run(std::string(command) + " --out ''");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("--out: the output folder must be named"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// A FIFO where a module file or the sound add-on is: refused with what it is, never opened by the
// loader (whose open would wait for a writer for ever). --module and the scenario's module are bad
// input (exit 2; check says so too); a host root whose files are FIFOs cannot make the run (exit 3).
TEST_F(RunOutputSafety, AFifoAsTheModuleOrTheAddOnIsRefused) {
    const std::string fifo = dir_ + "/fifo.so";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string builtRoot = std::string(RIDER_SIM).substr(0, std::string(RIDER_SIM).rfind("/bin/")) + "/root";
    // Host roots whose module file or sound add-on is the FIFO, the rest as the build's root.
    const std::string fifoModule = dir_ + "/fifo-module", fifoAddon = dir_ + "/fifo-addon";
    ASSERT_EQ(std::system(("mkdir -p " + fifoModule + "/Modules/Plugin " + fifoAddon + "/Modules/Plugin && "
                           "ln -s " + builtRoot + "/Sound " + fifoModule + "/Sound && "
                           "ln -s " + builtRoot + "/Sound " + fifoAddon + "/Sound && "
                           "ln -s " + builtRoot + "/Modules/OrbiterSound.so " + fifoModule + "/Modules/ && "
                           "ln -s " + builtRoot + "/Modules/Plugin/RiderMFD.so " + fifoAddon + "/Modules/Plugin/ && "
                           "mkfifo " + fifoModule + "/Modules/Plugin/RiderMFD.so " + fifoAddon + "/Modules/OrbiterSound.so")
                              .c_str()),
              0);
    WriteFile(dir_ + "/s.toml", "[run]\nduration = 1\nmodule = \"fifo.so\"\n[[vessel]]\nname = \"A\"\ndry_mass = 100.0\n");
    struct Case {
        const char* what;
        std::string args;
        int exitCode;
        std::string message;
    } const cases[] = {
        {"--module", "demo --no-frames --no-wav --module " + fifo, 2,
         "--module: " + fifo + " is a FIFO (named pipe), not a module file"},
        {"--module of play", "play --module " + fifo, 2, "--module: " + fifo + " is a FIFO (named pipe), not a module file"},
        {"the scenario's module", "run " + dir_ + "/s.toml --no-frames --no-wav", 2,
         dir_ + "/s.toml:3: module fifo.so is a FIFO (named pipe), not a module file"},
        {"check of the scenario's module", "check " + dir_ + "/s.toml", 2,
         dir_ + "/s.toml:3: module fifo.so is a FIFO (named pipe), not a module file"},
        {"the root's module file", "demo --no-frames --no-wav --root " + fifoModule, 3,
         fifoModule + "/Modules/Plugin/RiderMFD.so is a FIFO (named pipe), not a module file"},
        {"the root's sound add-on", "demo --no-frames --no-wav --root " + fifoAddon, 3,
         fifoAddon + "/Modules/OrbiterSound.so is a FIFO (named pipe), not a sound add-on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandResult r = Run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "nothing may be simulated";
    }
}

}  // namespace
