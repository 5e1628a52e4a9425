// The add-on's one state, its log and the calls that read and forget it.
#include "addon_state.h"

#include "orbiter_api.h"

#include <cstdio>

namespace soundaddon {

State& TheState() {
    static State state;   // destroyed with the add-on: nothing outside it holds its memory
    return state;
}

Slot* SlotOf(int id, int slot) {
    if (static_cast<unsigned>(id) >= SOUND_ADDON_CONNECTIONS || static_cast<unsigned>(slot) >= SOUND_ADDON_SLOTS)
        return nullptr;
    Connection& c = TheState().connections[id];
    return c.used ? &c.slots[slot] : nullptr;
}

int Log(int op, int id, int slot, int a, int b, int c, int result, const char* text) {
    SoundAddonCall call{};
    call.time = oapiGetSimTime();
    call.op = op;
    call.id = id;
    call.slot = slot;
    call.a = a;
    call.b = b;
    call.c = c;
    call.result = result;
    std::snprintf(call.text, sizeof call.text, "%s", text ? text : "");
    TheState().log.push_back(call);
    return result;
}

}  // namespace soundaddon

using soundaddon::TheState;

int SoundAddonCallCount() { return static_cast<int>(TheState().log.size()); }

const SoundAddonCall* SoundAddonCallAt(int index) {
    const auto& log = TheState().log;
    return index >= 0 && index < static_cast<int>(log.size()) ? &log[index] : nullptr;
}

void SoundAddonReset() { TheState() = soundaddon::State(); }
