// The module's block of a saved scenario: the served vessels' runs and settings written at a save, and
// read back when the scenario is resumed. The host saves at every quicksave and at every end of a
// session, and restores each vessel's thruster levels itself: a burn saved is resumed firing, and the
// run read back is what cuts it at its planned end.
#pragma once

#include "host/orbiter_api.h"

// Writes "VERSION 1", then one VESSEL line (saved_run.h) for each served vessel whose records are not
// all defaults, its times as the time left at the call.
void SaveRuns(FILEHANDLE scn);

// Reads the block until the host's reader stops. Each VESSEL line that parses and names a served vessel
// of the host's list gives that vessel its records; any other line (an unknown item, a line that does
// not parse, a value out of range, a vessel not in the list or beyond the served ones, a VESSEL before
// the VERSION) is skipped, with nothing else changed. The first line taken sets the tables up at once,
// so that the step routine times the runs whether or not a display is ever opened; their times start
// at the session's first step (StartResumedRuns). The sound add-on is still looked for at the first draw.
void ResumeRuns(FILEHANDLE scn);

// The first step after a resume: the resumed runs' times, kept relative to it, become times of the
// session's clock. The step routine calls it while resumedTimesPending is set.
void StartResumedRuns(double now);
