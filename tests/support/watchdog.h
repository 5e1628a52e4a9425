// Runs a call that might hang (an open that blocks) in a child process and waits a bounded time for
// it, so that a hang fails the test instead of stopping the suite.
#pragma once

#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <functional>

namespace rider_test {

// The child's exit status (call's result, 0 to 255), or -1 when the call did not end within seconds
// (the child is then killed) or the child did not exit normally. The child leaves with _exit: no
// destructors, no exit handlers of the test's process run in it.
inline int RunWithWatchdog(const std::function<int()>& call, double seconds = 10.0)
{
    fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) _exit(call() & 0xFF);
    const timespec pause = {0, 10 * 1000 * 1000};
    for (double waited = 0.0; waited < seconds; waited += 0.01) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        nanosleep(&pause, nullptr);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

}  // namespace rider_test
