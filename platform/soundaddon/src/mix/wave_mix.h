// The waves and the mix that the sound add-on stand-ins share (OrbiterSound.so, XRSound.so), so that a
// run's WAV is the same whichever add-on played it: waves decoded from host paths, every play kept with
// where it starts and where it was cut, and one timeline written from them.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace wave_mix {

// A decoded wave, mixed down to one channel.
struct Wave {
    std::vector<float> samples;   // -1 to 1
    int rate = 0;                 // frames per second
};

constexpr double NEVER = std::numeric_limits<double>::infinity();

struct Play {
    std::shared_ptr<const Wave> wave;
    double start = 0.0;   // simulation seconds
    double cut = NEVER;   // simulation seconds: stopped, or replaced by the sound's next play
    bool loop = false;
    double gain = 1.0;    // a factor
    int64_t skip = 0;     // frames of the mix (MIX_RATE) already heard before start: a play carried on
};

// Decodes a wave file named by a host path; null when it does not open or decode.
std::shared_ptr<const Wave> DecodeWave(const char* hostPath);

// Whether the play still sounds at time t: not cut, and looping or not yet at its wave's end.
bool Sounding(const Play& p, double t);

// The rest of a play that sounds at time t, as a play of its own from t on (the caller cuts p at t): it
// goes on where p was, with p's loop flag and gain until the caller changes them. A loop carried on
// goes on from where it is in its current round.
Play CarriedOn(const Play& p, double t);

// Writes the plays as one WAV timeline (each play starts its wave at its start, each cut ends it) from
// time 0 to endTime seconds, mono 16-bit at 22050 Hz. False with a message in error when it cannot.
bool WriteMix(const std::vector<Play>& plays, const char* path, double endTime, char* error, int errorSize);

// Where the last sound of the plays ends, in simulation seconds: each play's start plus what is left of
// its wave, or where it was cut; 0 when nothing sounded; NEVER while a loop that was never cut plays.
double MixEnd(const std::vector<Play>& plays);

// The longest mix a WAV file holds, in seconds (its sizes are 32-bit).
double MixLimit();

}  // namespace wave_mix
