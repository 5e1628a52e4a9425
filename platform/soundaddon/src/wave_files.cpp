// Wave files: decoded once at load (mix/wave_mix.h) and kept in the slot.
#include "addon_state.h"

// A failed load empties the slot: a later play has nothing to play.
int LoadMFDWaveOBSound3(int id, int slot, const char* path) {
    soundaddon::Slot* s = soundaddon::SlotOf(id, slot);
    int result = 0;
    if (s && path) {
        s->wave = wave_mix::DecodeWave(path);
        result = s->wave ? 1 : 0;
    }
    return soundaddon::Log(soundaddon::OP_LOAD, id, slot, 0, 0, 0, result, path);
}
