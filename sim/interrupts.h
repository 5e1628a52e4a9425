// SIGINT, SIGTERM and SIGHUP to a command that has something to write when it ends (run, demo, play): the
// signal is noted, the command stops at its next step or key, writes what it has (the report so far,
// play's record), gives the terminal back and then ends as the signal ends a process, so that a shell
// sees it interrupted. A second signal ends the process at once.
#pragma once

// From here on the three signals are noted instead of ending the process (those ignored when the
// process started stay ignored, as under nohup). A blocking read is not restarted after one.
void CatchInterrupts();
// The signal noted, 0 while none was.
int Interrupted();
// "SIGINT", "SIGTERM", "SIGHUP".
const char* SignalName(int signal);
// Once what the command had to write is written: stdout and stderr flushed, and the process ended by
// the signal noted, as if it had not been caught. Returns only when none was noted.
void EndAsInterrupted();
