#include "interrupts.h"

#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t noted = 0;

const int CAUGHT[] = {SIGINT, SIGTERM, SIGHUP};

void Note(int signal) { noted = signal; }

}  // namespace

void CatchInterrupts() {
    struct sigaction action = {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    // One signal is noted; the handler then goes back to the default, so that a second one ends the
    // process at once (a run stuck in writing a large file can still be stopped).
    action.sa_flags = SA_RESETHAND;
    for (int s : CAUGHT) {
        // A signal ignored from the start stays ignored: under nohup a hang-up must not stop the run.
        struct sigaction before;
        if (sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(s, &action, nullptr);
    }
}

int Interrupted() { return noted; }

const char* SignalName(int signal) {
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

void EndAsInterrupted() {
    const int signal = noted;
    if (signal == 0) return;
    std::fflush(stdout);
    std::fflush(stderr);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
