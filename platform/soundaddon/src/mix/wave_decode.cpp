// Wave files: decoded once at load with libsndfile and kept as one channel of samples.
#include "wave_mix.h"

#include "host/host_file.h"

#include <sndfile.h>

#include <cstdio>

namespace wave_mix {

namespace {

std::shared_ptr<const Wave> Decode(SNDFILE* file, const SF_INFO& info) {
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) return nullptr;
    std::vector<float> interleaved(static_cast<size_t>(info.frames) * info.channels);
    const sf_count_t read = sf_readf_float(file, interleaved.data(), info.frames);
    if (read != info.frames) return nullptr;
    // Not make_shared: its tag is a unique symbol, which would keep the add-on from ever unloading.
    std::shared_ptr<Wave> wave(new Wave);
    wave->rate = info.samplerate;
    wave->samples.resize(static_cast<size_t>(info.frames));
    for (size_t f = 0; f < wave->samples.size(); ++f) {
        float sum = 0.0f;
        for (int ch = 0; ch < info.channels; ++ch) sum += interleaved[f * info.channels + ch];
        wave->samples[f] = sum / static_cast<float>(info.channels);
    }
    return wave;
}

}  // namespace

// The file behind a host path ("Sound\Rozez_UZA\ten.wav" as well as "Sound/Rozez_UZA/Abort.WAV"),
// opened as the module opens its files.
std::shared_ptr<const Wave> DecodeWave(const char* hostPath) {
    FILE* f = OpenHostFile(hostPath);
    if (!f) return nullptr;
    SF_INFO info{};
    SNDFILE* file = sf_open_fd(fileno(f), SFM_READ, &info, SF_FALSE);
    std::shared_ptr<const Wave> wave = file ? Decode(file, info) : nullptr;
    if (file) sf_close(file);
    std::fclose(f);
    return wave;
}

}  // namespace wave_mix
