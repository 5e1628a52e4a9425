// The mix: every play laid on one timeline at 22050 Hz, written as a mono 16-bit WAV block by block.
#include "wave_mix.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wave_mix {

namespace {

constexpr int MIX_RATE = 22050;                 // frames per second
constexpr int64_t BLOCK = 4096;                 // frames mixed at a time
constexpr int64_t MAX_FRAMES = 0x7FFFFFFF / 2;  // 16-bit frames that fit a WAV's 32-bit sizes

int64_t FrameAt(double t) {
    if (t == NEVER) return INT64_MAX;
    return static_cast<int64_t>(std::llround(t * MIX_RATE));
}

// The mix frames a wave lasts when it plays once: a wave of n frames at rate r lasts the frames k with
// k r < n MIX_RATE.
int64_t RoundFrames(const Wave& w) {
    const int64_t n = static_cast<int64_t>(w.samples.size());
    return (n * MIX_RATE + w.rate - 1) / w.rate;
}

// Sample k frames into the play's wave, resampled linearly; a loop wraps to its start.
float SampleAt(const Play& p, int64_t k) {
    const std::vector<float>& s = p.wave->samples;
    const int64_t n = static_cast<int64_t>(s.size());
    const int64_t scaled = k * p.wave->rate;   // source position in 1/MIX_RATE steps
    int64_t i = scaled / MIX_RATE;
    const double frac = static_cast<double>(scaled % MIX_RATE) / MIX_RATE;
    int64_t j = i + 1;
    if (p.loop) {
        i %= n;
        j %= n;
    } else if (j >= n) {
        j = n - 1;
    }
    return static_cast<float>((s[i] + (s[j] - s[i]) * frac) * p.gain);
}

// Adds the play's part of the block [first, first + count) into out.
void AddPlay(const Play& p, int64_t first, int64_t count, float* out) {
    const int64_t n = static_cast<int64_t>(p.wave->samples.size());
    if (n == 0) return;
    const int64_t start = FrameAt(p.start);
    int64_t end = FrameAt(p.cut);
    if (!p.loop) end = std::min(end, start + RoundFrames(*p.wave) - p.skip);
    const int64_t from = std::max(start, first);
    const int64_t to = std::min(end, first + count);
    for (int64_t f = from; f < to; ++f) out[f - first] += SampleAt(p, f - start + p.skip);
}

bool Fail(char* error, int errorSize, const char* message, const char* path) {
    if (error && errorSize > 0) std::snprintf(error, static_cast<size_t>(errorSize), "%s: %s", path, message);
    return false;
}

bool WriteBlocks(const std::vector<Play>& plays, SNDFILE* file, int64_t frames) {
    std::vector<float> block(BLOCK);
    for (int64_t first = 0; first < frames; first += BLOCK) {
        const int64_t count = std::min(BLOCK, frames - first);
        std::fill(block.begin(), block.end(), 0.0f);
        for (const Play& p : plays) AddPlay(p, first, count, block.data());
        if (sf_writef_float(file, block.data(), count) != count) return false;
    }
    return true;
}

// What is left of the play's wave at its start, in seconds.
double Remaining(const Play& p) {
    const double length = static_cast<double>(p.wave->samples.size()) / p.wave->rate;
    return length - static_cast<double>(p.skip) / MIX_RATE;
}

}  // namespace

bool Sounding(const Play& p, double t) {
    if (p.cut != NEVER) return false;
    if (p.loop) return true;
    return t < p.start + Remaining(p);
}

Play CarriedOn(const Play& p, double t) {
    Play next = p;
    next.start = t;
    next.cut = NEVER;
    next.skip = p.skip + FrameAt(t) - FrameAt(p.start);
    const int64_t round = RoundFrames(*p.wave);
    if (p.loop && round > 0) next.skip %= round;
    return next;
}

bool WriteMix(const std::vector<Play>& plays, const char* path, double endTime, char* error, int errorSize) {
    if (!path) return Fail(error, errorSize, "no file name", "mix");
    if (!std::isfinite(endTime) || endTime < 0.0) return Fail(error, errorSize, "the end time is not a time", path);
    if (endTime * MIX_RATE > static_cast<double>(MAX_FRAMES))
        return Fail(error, errorSize, "the mix is too long for a WAV file", path);
    SF_INFO info{};
    info.samplerate = MIX_RATE;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path, SFM_WRITE, &info);
    if (!file) return Fail(error, errorSize, sf_strerror(nullptr), path);
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);   // overlapping waves saturate, never wrap
    const bool written = WriteBlocks(plays, file, FrameAt(endTime));
    const bool closed = sf_close(file) == 0;
    if (!written || !closed) return Fail(error, errorSize, "could not be written", path);
    return true;
}

double MixEnd(const std::vector<Play>& plays) {
    double end = 0.0;
    for (const Play& p : plays) {
        if (!p.wave || p.wave->rate <= 0) continue;
        double stop = p.cut;
        if (!p.loop) stop = std::min(stop, p.start + Remaining(p));
        end = std::max(end, stop);
    }
    return end;
}

double MixLimit() { return static_cast<double>(MAX_FRAMES) / MIX_RATE; }

}  // namespace wave_mix
