// Finding the XRSound add-on among the libraries the process has already loaded, one way per platform
// (xrsound_lookup_posix.cpp, xrsound_lookup_win32.cpp). The client never loads the add-on: the host
// owns its life.
#pragma once

#include "host/xrsound_engine.h"

// The add-on's engine function when the add-on is loaded and exports it; otherwise null.
GetModuleXRSoundEngineInstanceFunction FindLoadedXRSound();
