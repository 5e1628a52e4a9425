// Connections: one id per module identifier, 40 at most.
#include "addon_state.h"

namespace {

constexpr int VERSION = 3;   // the add-on's generation whose five functions this one offers

int Connect(const char* identifier) {
    if (!identifier) return -1;
    soundaddon::Connection* connections = soundaddon::TheState().connections;
    int free = -1;
    for (int id = 0; id < SOUND_ADDON_CONNECTIONS; ++id) {
        if (connections[id].used && connections[id].identifier == identifier) return id;
        if (!connections[id].used && free < 0) free = id;
    }
    if (free < 0) return -1;
    connections[free].used = true;
    connections[free].identifier = identifier;
    return free;
}

}  // namespace

int GetMFDId(const char* identifier) {
    const int id = Connect(identifier);
    return soundaddon::Log(soundaddon::OP_CONNECT, id, 0, 0, 0, 0, id, identifier);
}

int GetVersionOBSound3() { return VERSION; }
