// Play and stop: each play is kept with its start and cut times for the mix.
#include "addon_state.h"

#include "orbiter_api.h"

namespace soundaddon {

namespace {

constexpr int MAX_VOLUME = 255;

// Cuts the slot's play at time t; true when it was still sounding.
bool Cut(Slot& s, double t) {
    if (s.play < 0) return false;
    Play& p = TheState().plays[s.play];
    const bool sounding = wave_mix::Sounding(p, t);
    if (sounding) p.cut = t;
    return sounding;
}

}  // namespace

}  // namespace soundaddon

using soundaddon::Play;
using soundaddon::Slot;

int PlayMFDWaveOBSound3(int id, int slot, int loop, int volume, int extra) {
    Slot* s = soundaddon::SlotOf(id, slot);
    int result = 0;
    if (s && s->wave) {
        const double now = oapiGetSimTime();
        soundaddon::Cut(*s, now);   // a slot plays one wave at a time: the new play restarts it
        Play p;
        p.wave = s->wave;
        p.start = now;
        p.loop = loop != 0;
        const int v = volume < 0 ? 0 : volume > soundaddon::MAX_VOLUME ? soundaddon::MAX_VOLUME : volume;
        p.gain = static_cast<double>(v) / soundaddon::MAX_VOLUME;
        auto& plays = soundaddon::TheState().plays;
        plays.push_back(p);
        s->play = static_cast<int>(plays.size()) - 1;
        result = 1;
    }
    return soundaddon::Log(soundaddon::OP_PLAY, id, slot, loop, volume, extra, result, nullptr);
}

int StopMFDWave3(int id, int slot) {
    Slot* s = soundaddon::SlotOf(id, slot);
    const int result = s && soundaddon::Cut(*s, oapiGetSimTime()) ? 1 : 0;
    return soundaddon::Log(soundaddon::OP_STOP, id, slot, 0, 0, 0, result, nullptr);
}
