// What the host and the sound add-on report during a run, as timeline lines: the input boxes the
// module opens, the thrusters it sets (one line per group set to one level in one go), and its calls
// into the add-on.
#pragma once

#include "sound_log.h"
#include "timeline.h"

#include <host/host_driver.h>

#include <vector>

// Tells the events in order and empties the list.
void TellHostEvents(Timeline* timeline, std::vector<host::HostEvent>* events);
void TellSoundCall(Timeline* timeline, const HeardCall& heard);
