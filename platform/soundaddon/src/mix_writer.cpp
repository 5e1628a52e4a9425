// The mix of what was played, written by the mixer both add-on stand-ins share (mix/wave_mix.h).
#include "addon_state.h"

int SoundAddonWriteMix(const char* path, double endTime, char* error, int errorSize) {
    return wave_mix::WriteMix(soundaddon::TheState().plays, path, endTime, error, errorSize) ? 1 : 0;
}

double SoundAddonMixEnd() { return wave_mix::MixEnd(soundaddon::TheState().plays); }

double SoundAddonMixLimit() { return wave_mix::MixLimit(); }
