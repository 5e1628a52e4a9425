// An engine's five calls. Each is logged with what it was asked and what it answered; a call on an
// engine that a simulation end destroyed is logged and does nothing.
#include "engine_state.h"

#include "orbiter_api.h"

#include <cmath>

namespace xrsound {

namespace {

constexpr float VERSION = 3.0f;                          // the add-on's generation of these five calls
constexpr int FIRST_ADDON_ID = 10000, LAST_ADDON_ID = 11999;   // the add-on's own sounds

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameFileName(const std::string& a, const char* b) {
    size_t k = 0;
    for (; k < a.size() && b[k] != '\0'; ++k)
        if (Lower(a[k]) != Lower(b[k])) return false;
    return k == a.size() && b[k] == '\0';
}

// 0.0 to 1.0; anything else (NaN too) is brought to the nearest end.
double Gain(float volume) { return volume > 1.0f ? 1.0 : volume >= 0.0f ? static_cast<double>(volume) : 0.0; }

}  // namespace

Sound* Engine::SoundOf(int soundID) {
    if (soundID >= FIRST_ADDON_ID && soundID <= LAST_ADDON_ID) return nullptr;
    auto found = sounds.find(soundID);
    return found != sounds.end() ? &found->second : nullptr;
}

bool Engine::Cut(Sound& sound, double t) {
    if (sound.play < 0) return false;
    Play& p = TheState().plays[sound.play];
    const bool sounding = wave_mix::Sounding(p, t);
    if (sounding) p.cut = t;
    return sounding;
}

void Engine::Destroy(double t) {
    for (auto& entry : sounds) Cut(entry.second, t);
    destroyed = true;
}

float Engine::GetVersion() const {
    Log(XRSOUND_OP_VERSION, this, 0, nullptr, destroyed ? 0 : static_cast<int>(VERSION * 10.0f));
    return destroyed ? 0.0f : VERSION;
}

bool Engine::LoadWav(int soundID, const char* fileName, int playbackType) {
    bool loaded = false;
    const bool mayLoad = !destroyed && fileName != nullptr && (soundID < FIRST_ADDON_ID || soundID > LAST_ADDON_ID);
    if (mayLoad) {
        Sound* held = SoundOf(soundID);
        if (held != nullptr && SameFileName(held->fileName, fileName)) {
            loaded = true;   // the same file again: the sound stays as it is, playing or not
        } else if (std::shared_ptr<const Wave> wave = wave_mix::DecodeWave(fileName)) {
            Sound& sound = sounds[soundID];
            Cut(sound, oapiGetSimTime());
            sound = Sound{fileName, wave, -1};
            loaded = true;
        }
    }
    Log(XRSOUND_OP_LOAD, this, soundID, fileName, loaded ? 1 : 0);
    LastCall().playbackType = playbackType;
    return loaded;
}

bool Engine::PlayWav(int soundID, bool loop, float volume) {
    Sound* sound = destroyed ? nullptr : SoundOf(soundID);
    if (sound != nullptr) {
        const double now = oapiGetSimTime();
        std::vector<Play>& plays = TheState().plays;
        const double gain = Gain(volume);
        if (sound->play >= 0 && wave_mix::Sounding(plays[sound->play], now)) {
            // Playing: only the loop flag and the volume change, from now on.
            const Play& playing = plays[sound->play];
            if (playing.loop != loop || playing.gain != gain) {
                Play rest = wave_mix::CarriedOn(playing, now);
                plays[sound->play].cut = now;
                rest.loop = loop;
                rest.gain = gain;
                plays.push_back(rest);
                sound->play = static_cast<int>(plays.size()) - 1;
            }
        } else {
            Play p;
            p.wave = sound->wave;
            p.start = now;
            p.loop = loop;
            p.gain = gain;
            plays.push_back(p);
            sound->play = static_cast<int>(plays.size()) - 1;
        }
    }
    Log(XRSOUND_OP_PLAY, this, soundID, nullptr, sound != nullptr ? 1 : 0);
    LastCall().loop = loop ? 1 : 0;
    LastCall().volume = volume;
    return sound != nullptr;
}

bool Engine::StopWav(int soundID) {
    Sound* sound = destroyed ? nullptr : SoundOf(soundID);
    if (sound != nullptr) Cut(*sound, oapiGetSimTime());
    Log(XRSOUND_OP_STOP, this, soundID, nullptr, sound != nullptr ? 1 : 0);
    return sound != nullptr;
}

bool Engine::IsWavPlaying(int soundID) {
    Sound* sound = destroyed ? nullptr : SoundOf(soundID);
    const bool playing =
        sound != nullptr && sound->play >= 0 && wave_mix::Sounding(TheState().plays[sound->play], oapiGetSimTime());
    Log(XRSOUND_OP_IS_PLAYING, this, soundID, nullptr, playing ? 1 : 0);
    return playing;
}

}  // namespace xrsound
