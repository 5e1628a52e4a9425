// The sound add-ons' client. The host loads an add-on before its modules and owns its life, so the
// client only finds it already loaded (sound_addon_lookup, xrsound_lookup), once at connect: OrbiterSound
// first, exactly as the module has always used it; XRSound only when OrbiterSound is not there. Every
// call checks its ranges before it reaches an add-on: the module passes soundId -1 unchecked when there
// is none. The add-ons' answers are passed back as they are; the module does not look at them.
#include "host/sound_client.h"

#include "host/sound_addon_lookup.h"
#include "host/xrsound_lookup.h"

namespace {

constexpr unsigned SOUND_CONNECTIONS = 40;   // connection ids 0 to 39
constexpr unsigned SOUND_SLOTS = 10;         // slots 0 to 9 of a connection
constexpr int MAX_VOLUME = 255;              // OrbiterSound's loudest

static_assert(static_cast<unsigned>(XRSOUND_CONNECTION_ID) < SOUND_CONNECTIONS, "a connection id in range");
static_assert(XRSOUND_FIRST_SLOT_ID + static_cast<int>(SOUND_SLOTS) <= XRSOUND_FIRST_ADDON_ID ||
                  XRSOUND_FIRST_SLOT_ID > XRSOUND_LAST_ADDON_ID,
              "the slots' sound IDs stay out of the add-on's own");

// OrbiterSound's functions: all null while it has not been found; set together or not at all.
SoundAddonFunctions addon;
// XRSound's engine of this session: null while OrbiterSound is in use, XRSound was not found or gave
// no engine. Never deleted: it is the add-on's.
XRSoundEngine* engine = nullptr;

bool InRange(int id, int slot)
{
    return static_cast<unsigned>(id) < SOUND_CONNECTIONS && static_cast<unsigned>(slot) < SOUND_SLOTS;
}

bool OrbiterSoundInUse() { return addon.getMFDId != nullptr; }

// The engine when XRSound is in use and the id is the one it was connected under; otherwise null.
XRSoundEngine* EngineFor(int id) { return id == XRSOUND_CONNECTION_ID ? engine : nullptr; }

int SoundIdOf(int slot) { return XRSOUND_FIRST_SLOT_ID + slot; }

// OrbiterSound's 0 to 255 as XRSound's 0.0 to 1.0.
float VolumeOf(int volume)
{
    const int v = volume < 0 ? 0 : volume > MAX_VOLUME ? MAX_VOLUME : volume;
    return static_cast<float>(v) / static_cast<float>(MAX_VOLUME);
}

// The engine under the identifier, or null; null and empty names get none from the add-on either.
XRSoundEngine* ConnectXRSound(const char* identifier)
{
    GetModuleXRSoundEngineInstanceFunction engineOf = FindLoadedXRSound();
    if (engineOf == nullptr || identifier == nullptr || identifier[0] == '\0') return nullptr;
    return engineOf(identifier);
}

}  // namespace

void ResetSoundClient()
{
    addon = SoundAddonFunctions{};
    engine = nullptr;
}

int ConnectMFD(const char* identifier)
{
    ResetSoundClient();
    addon = FindLoadedSoundAddon();
    if (OrbiterSoundInUse()) return addon.getMFDId(identifier);
    engine = ConnectXRSound(identifier);
    return engine != nullptr ? XRSOUND_CONNECTION_ID : -1;
}

int LoadMFDWave(int id, int slot, const char* path)
{
    if (!InRange(id, slot) || path == nullptr) return 0;
    if (OrbiterSoundInUse()) return addon.loadWave(id, slot, path);
    XRSoundEngine* e = EngineFor(id);
    if (e == nullptr) return 0;
    return e->slots->loadWav(e, SoundIdOf(slot), path, XRSOUND_PLAYBACK_GLOBAL) ? 1 : 0;
}

int PlayMFDWave(int id, int slot, int loop, int volume, int extra)
{
    if (!InRange(id, slot)) return 0;
    if (OrbiterSoundInUse()) return addon.playWave(id, slot, loop, volume, extra);
    XRSoundEngine* e = EngineFor(id);
    if (e == nullptr) return 0;
    // A playing sound would only take the new loop flag and volume: stopped first, it starts afresh.
    e->slots->stopWav(e, SoundIdOf(slot));
    return e->slots->playWav(e, SoundIdOf(slot), loop != 0, VolumeOf(volume)) ? 1 : 0;
}

int StopMFDWave(int id, int slot)
{
    if (!InRange(id, slot)) return 0;
    if (OrbiterSoundInUse()) return addon.stopWave(id, slot);
    XRSoundEngine* e = EngineFor(id);
    if (e == nullptr) return 0;
    return e->slots->stopWav(e, SoundIdOf(slot)) ? 1 : 0;
}
