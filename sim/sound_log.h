// The sound add-on's own log and mix, reached as the host reaches the add-on: dlsym on its handle.
#pragma once

#include <soundaddon/sound_addon.h>

#include <string>

class SoundLog {
public:
    // Looks the stand-in's functions up in the loaded add-on; false when it is not loaded or lacks them.
    bool Attach(void* addonHandle);
    bool Attached() const { return count_ != nullptr; }
    int Count() const { return count_ ? count_() : 0; }
    const SoundAddonCall* At(int index) const { return at_ ? at_(index) : nullptr; }
    bool WriteMix(const std::string& path, double endTime, std::string* error) const;
    // Where the last sound ends (s; infinity for a loop never cut), and the longest mix a WAV holds;
    // -1 when the add-on does not say.
    double MixEnd() const { return mixEnd_ ? mixEnd_() : -1.0; }
    double MixLimit() const { return mixLimit_ ? mixLimit_() : -1.0; }
    // The add-on's log, connections, waves and mix forgotten, as its sounds end with a session.
    void Reset() const {
        if (reset_) reset_();
    }

private:
    int (*count_)() = nullptr;
    const SoundAddonCall* (*at_)(int) = nullptr;
    int (*mix_)(const char*, double, char*, int) = nullptr;
    double (*mixEnd_)() = nullptr;
    double (*mixLimit_)() = nullptr;
    void (*reset_)() = nullptr;
};

// A call of the add-on's log, with the wave its slot held: a play names only the slot.
struct HeardCall {
    const SoundAddonCall* call;
    std::string wave;   // a play's wave, as the last load into its slot named it; "" otherwise
    double time = 0.0;  // s of the run (the call's own time is its session's)
};

// The log's calls one at a time, in the order the module made them.
class SoundCalls {
public:
    // The next call not handed out yet; false when there is none.
    bool Next(const SoundLog& log, HeardCall* heard);

private:
    int seen_ = 0;
    std::string loaded_[SOUND_ADDON_CONNECTIONS][SOUND_ADDON_SLOTS];   // the wave in each slot
};
