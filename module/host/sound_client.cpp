// The sound add-on's client. The host loads the add-on before its modules and owns its life, so the
// client only finds it already loaded (sound_addon_lookup), once at connect. Every call checks its
// ranges before it reaches the add-on: the module passes soundId -1 unchecked when there is no add-on.
#include "host/sound_client.h"

#include "host/sound_addon_lookup.h"

namespace {

constexpr unsigned SOUND_CONNECTIONS = 40;   // connection ids 0 to 39
constexpr unsigned SOUND_SLOTS = 10;         // slots 0 to 9 of a connection

// All null while no add-on has been found; set together or not at all.
SoundAddonFunctions addon;

bool Available() { return addon.getMFDId != nullptr; }

bool InRange(int id, int slot)
{
    return static_cast<unsigned>(id) < SOUND_CONNECTIONS && static_cast<unsigned>(slot) < SOUND_SLOTS;
}

}  // namespace

void ResetSoundClient() { addon = SoundAddonFunctions{}; }

int ConnectMFD(const char* identifier)
{
    ResetSoundClient();
    addon = FindLoadedSoundAddon();
    if (!Available()) return -1;
    return addon.getMFDId(identifier);
}

int LoadMFDWave(int id, int slot, const char* path)
{
    if (!Available() || !InRange(id, slot) || path == nullptr) return 0;
    return addon.loadWave(id, slot, path);
}

int PlayMFDWave(int id, int slot, int loop, int volume, int extra)
{
    if (!Available() || !InRange(id, slot)) return 0;
    return addon.playWave(id, slot, loop, volume, extra);
}

int StopMFDWave(int id, int slot)
{
    if (!Available() || !InRange(id, slot)) return 0;
    return addon.stopWave(id, slot);
}
