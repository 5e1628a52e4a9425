// rider-sim run stopped by a signal, as Ctrl-C in a terminal, a kill or a hang-up stops it: a real
// signal to a child process. The run once died at once, its timeline's last lines unwritten and its
// private host root left in the temporary folder.
#include "run_command.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string SIM = RIDER_SIM;

std::vector<std::string> Names(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// rider-sim started as a terminal starts it: the three signals at their defaults, TMPDIR its own.
pid_t Start(const std::vector<std::string>& args, const std::string& tmp, const std::string& out, const std::string& err) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
    setenv("TMPDIR", tmp.c_str(), 1);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(o, STDOUT_FILENO);
    dup2(e, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

// Waits for path to be there, or for the process to end; false when it never came. The waits bound
// how long a broken build can hang; they measure nothing.
bool WaitFor(const std::string& path, pid_t pid) {
    for (int i = 0; i < 3000; ++i) {
        if (Exists(path)) return true;
        if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
        usleep(10000);
    }
    return false;
}

int WaitForEnd(pid_t pid) {
    int status = 0;
    for (int i = 0; i < 3000; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

TEST(Interrupts, ARunStoppedByASignalWritesWhatItHasAndEndsByIt) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const std::string name = signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "SIGHUP";
        SCOPED_TRACE(name);
        const std::string dir = MakeTempDir(), tmp = dir + "/tmp", out = dir + "/out";
        ASSERT_EQ(mkdir(tmp.c_str(), 0755), 0);
        // Its own events file: the run makes a private host root in TMPDIR.
        WriteFile(dir + "/events.txt", "ten\n10\n9\nSound\\Rozez_UZA\\ten.wav\n0\n\n");
        WriteFile(dir + "/s.toml", "[run]\nduration = 1000000.0\nobserve = \"refresh\"\nevents = \"events.txt\"\n"
                                   "[[vessel]]\nname = \"A\"\ndry_mass = 100.0\n"
                                   "[[expect]]\nt = 1000000.0\nstate = \"setup\"\n");
        const pid_t pid = Start({SIM, "run", dir + "/s.toml", "--no-wav", "--out", out}, tmp, dir + "/stdout", dir + "/stderr");
        ASSERT_TRUE(WaitFor(out + "/frame-001-t0000.000-A-opened.png", pid)) << Read(dir + "/stderr");
        ASSERT_EQ(kill(pid, signal), 0);
        const int status = WaitForEnd(pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        const std::string timeline = Read(dir + "/stdout");
        EXPECT_NE(timeline.find("signal   " + name + ": the run stops here; 1 expectation(s) not checked"), std::string::npos)
            << timeline;
        EXPECT_NE(timeline.find("\nReport\n"), std::string::npos) << timeline;
        EXPECT_NE(timeline.find("; interrupted by " + name + ": 1 expectation(s) not checked; expectations not met: 0"),
                  std::string::npos) << timeline;
        EXPECT_EQ(Names(tmp), std::vector<std::string>{}) << "the private host root was left";
        EXPECT_TRUE(Exists(out + "/contact-sheet.png"));
        bool last = false;
        for (const std::string& f : Names(out)) last = last || f.find("interrupted.png") != std::string::npos;   // "-opened-interrupted" at t=0
        EXPECT_TRUE(last) << "no frame of the page where the run stopped";
        std::system(("rm -rf " + dir).c_str());
    }
}

}  // namespace
