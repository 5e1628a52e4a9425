// Wave files for the sound add-on stand-ins' tests: waves written for a test to load, and a mix read
// back sample by sample.
#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>

#include <string>
#include <vector>

namespace rider_test {

// Writes samples (interleaved when channels > 1) as a 16-bit WAV at rate.
inline void WriteWave(const std::string& path, int rate, const std::vector<float>& samples, int channels = 1) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << path;
    sf_writef_float(f, samples.data(), static_cast<sf_count_t>(samples.size() / channels));
    sf_close(f);
}

struct Mix {
    SF_INFO info{};
    std::vector<short> samples;
};

// The file's format and samples; no samples when it does not open.
inline Mix ReadMix(const std::string& path) {
    Mix m;
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &m.info);
    if (!f) return m;
    m.samples.resize(static_cast<size_t>(m.info.frames * m.info.channels));
    sf_read_short(f, m.samples.data(), static_cast<sf_count_t>(m.samples.size()));
    sf_close(f);
    return m;
}

constexpr int HALF = 16384;   // 0.5 as a 16-bit sample

}  // namespace rider_test
