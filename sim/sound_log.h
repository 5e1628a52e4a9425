// The sound add-ons' own logs and mixes, reached as the host reaches an add-on: dlsym on its handle.
// OrbiterSound, XRSound or both may be loaded; the module's client plays through one of them.
#pragma once

#include <soundaddon/sound_addon.h>
#include <xrsound/xrsound.h>

#include <map>
#include <string>
#include <utility>

enum class SoundAddon { OrbiterSound, XRSound };
const char* SoundAddonName(SoundAddon addon);   // "OrbiterSound", "XRSound"

class SoundLog {
public:
    // Looks the stand-in's functions up in the loaded add-on; false when it is not loaded or lacks them.
    bool Attach(void* addonHandle);          // OrbiterSound
    bool AttachXRSound(void* addonHandle);
    bool Attached() const { return count_ != nullptr || xr_.count != nullptr; }
    bool BothAttached() const { return count_ != nullptr && xr_.count != nullptr; }
    // OrbiterSound's log.
    int Count() const { return count_ ? count_() : 0; }
    const SoundAddonCall* At(int index) const { return at_ ? at_(index) : nullptr; }
    // XRSound's log.
    int XRSoundCount() const { return xr_.count ? xr_.count() : 0; }
    const XRSoundCall* XRSoundAt(int index) const { return xr_.at ? xr_.at(index) : nullptr; }
    // XRSound's simulation end, for the host to call at each session's end; null without XRSound.
    void (*XRSoundSessionEnd() const)() { return xr_.simulationEnd; }

    // The add-on the module played through: the one whose log it called (OrbiterSound when it called
    // both or neither and OrbiterSound is loaded). The mix and its figures are that add-on's.
    SoundAddon Used() const;
    bool WriteMix(const std::string& path, double endTime, std::string* error) const;
    // Where the last sound ends (s; infinity for a loop never cut), and the longest mix a WAV holds;
    // -1 when the add-on does not say.
    double MixEnd() const;
    double MixLimit() const;
    // Every loaded add-on's log, connections or engines, waves and mix forgotten, as their sounds end
    // with a session (XRSound's simulation end has destroyed its engines by then).
    void Reset() const;

private:
    int (*count_)() = nullptr;
    const SoundAddonCall* (*at_)(int) = nullptr;
    int (*mix_)(const char*, double, char*, int) = nullptr;
    double (*mixEnd_)() = nullptr;
    double (*mixLimit_)() = nullptr;
    void (*reset_)() = nullptr;
    struct {
        XRSoundCallCountFn count = nullptr;
        XRSoundCallAtFn at = nullptr;
        XRSoundWriteMixFn mix = nullptr;
        XRSoundMixEndFn mixEnd = nullptr;
        XRSoundMixLimitFn mixLimit = nullptr;
        XRSoundResetFn reset = nullptr;
        XRSoundSimulationEndFn simulationEnd = nullptr;
    } xr_;
};

// A call of an add-on's log in the terms the two share, with the wave its slot or sound ID held: a play
// names only that. The ops are numbered alike in both logs (XRSoundOp); 4 to 6 are XRSound's only.
struct HeardCall {
    SoundAddon addon = SoundAddon::OrbiterSound;
    bool named = false;      // the timeline names the add-on: it is XRSound, or both are loaded
    double time = 0.0;       // s: the add-on logs its session's time (the host's clock); the action
                             // driver hands the call out on the run's time
    int op = 0;              // 0 connect, 1 load, 2 play, 3 stop, 4 is playing, 5 version, 6 session end
    int id = 0;              // OrbiterSound: the connection id; XRSound: the engine's number (-1: none)
    int channel = -1;        // OrbiterSound: the slot; XRSound: the module's channel of the sound ID
                             // (-1 for an ID that is none of them)
    int soundId = -1;        // XRSound: the sound ID
    int result = 0;          // the add-on's answer (connect: the id or engine's number, -1 refused)
    bool destroyed = false;  // XRSound: the engine was gone (a simulation end destroyed it): nothing done
    bool stoppedFirst = false;   // XRSound play: the module stopped the ID just before, to start afresh
    std::string text;        // connect: the client name; load: the path
    std::string wave;        // a play's wave, as the last load into its slot named it; "" otherwise
};

// "channel 0", or "channel 0 (sound ID 2000)" for XRSound: where a play or stop acts.
std::string WhereHeard(const HeardCall& heard);

// The logs' calls one at a time, in the order the module made them.
class SoundCalls {
public:
    // The next call not handed out yet; false when there is none.
    bool Next(const SoundLog& log, HeardCall* heard);

private:
    bool NextOrbiterSound(const SoundLog& log, HeardCall* heard);
    bool NextXRSound(const SoundLog& log, HeardCall* heard);

    int seen_ = 0, seenXR_ = 0;
    std::string loaded_[SOUND_ADDON_CONNECTIONS][SOUND_ADDON_SLOTS];   // the wave in each slot
    std::map<std::pair<int, int>, std::string> loadedXR_;   // the wave an engine's sound ID holds
};
