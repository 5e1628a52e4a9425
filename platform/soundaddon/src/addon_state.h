// The sound add-on's state: connections with their slots, the waves loaded into them, every play with
// where it starts and where it was cut, and the log of calls.
#pragma once

#include "soundaddon/sound_addon.h"

#include "mix/wave_mix.h"

#include <memory>
#include <string>
#include <vector>

namespace soundaddon {

// The waves and plays of the mix that both add-on stand-ins share (mix/wave_mix.h).
using wave_mix::NEVER;
using wave_mix::Play;
using wave_mix::Wave;

struct Slot {
    std::shared_ptr<const Wave> wave;   // the last wave loaded; null when none or the load failed
    int play = -1;                      // the slot's latest play, an index into State::plays
};

struct Connection {
    bool used = false;
    std::string identifier;
    Slot slots[SOUND_ADDON_SLOTS];
};

struct State {
    Connection connections[SOUND_ADDON_CONNECTIONS];
    std::vector<Play> plays;
    std::vector<SoundAddonCall> log;
};

State& TheState();

// The slot of a connected id, or null outside the ranges (compared as unsigned) or unconnected.
Slot* SlotOf(int id, int slot);

// Appends a call to the log, at the host's simulation time; returns result.
int Log(int op, int id, int slot, int a, int b, int c, int result, const char* text);

enum Op { OP_CONNECT = 0, OP_LOAD = 1, OP_PLAY = 2, OP_STOP = 3 };

}  // namespace soundaddon
