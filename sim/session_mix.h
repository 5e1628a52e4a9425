// The cue mix of a run of several sessions. A sound add-on's clock is the host's, which starts again
// at 0 in each session, and its sounds end with the session: when a session ends, its mix (from its 0
// to its end) is written by the add-on the module played through (OrbiterSound or XRSound, as
// SoundLog::WriteMix picks it) and appended to the run's mix so far, a temporary file of the
// output folder. The WAV is then that, and the last session's mix, one after the other on the run's
// time. A run of one session needs none of this: the add-on's mix is the WAV.
#pragma once

#include "safe_write.h"
#include "sound_log.h"

#include <sndfile.h>

#include <cstdint>
#include <string>

class SessionMixes {
public:
    SessionMixes() = default;
    ~SessionMixes();
    SessionMixes(const SessionMixes&) = delete;
    SessionMixes& operator=(const SessionMixes&) = delete;

    // No session has ended yet.
    bool Empty() const { return sessions_ == 0; }
    // The session of the run's time start to end ends: its mix kept, beside wavPath; false and why.
    bool Keep(const SoundLog& log, const std::string& wavPath, double start, double end, std::string* error);
    // Where the last cue ends on the run's time, the session in progress (begun at start) included: 0
    // when nothing sounded, infinity while a loop of the last session plays on.
    double CueEnd(const SoundLog& log, double start) const;
    // The whole run's mix from 0 to end at writerPath (safe_write.h's WriteByNameSafely): the kept
    // sessions', then the last session's (begun at start); wavPath names the temporaries beside it.
    bool Write(const SoundLog& log, const std::string& wavPath, double start, double end,
               const std::string& writerPath, std::string* why);

private:
    SafeFile keptFile_;           // the kept sessions' mix, one after the other
    SNDFILE* kept_ = nullptr;     // open for writing while sessions are added
    SF_INFO info_{};
    int64_t frames_ = 0;          // frames in kept_
    int sessions_ = 0;
    double cueEnd_ = 0.0;         // s of the run: where the kept sessions' last cue ends
};
