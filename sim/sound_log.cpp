#include "sound_log.h"

#include <dlfcn.h>

bool SoundLog::Attach(void* handle) {
    if (!handle) return false;
    count_ = reinterpret_cast<int (*)()>(dlsym(handle, "SoundAddonCallCount"));
    at_ = reinterpret_cast<const SoundAddonCall* (*)(int)>(dlsym(handle, "SoundAddonCallAt"));
    mix_ = reinterpret_cast<int (*)(const char*, double, char*, int)>(dlsym(handle, "SoundAddonWriteMix"));
    mixEnd_ = reinterpret_cast<double (*)()>(dlsym(handle, "SoundAddonMixEnd"));
    mixLimit_ = reinterpret_cast<double (*)()>(dlsym(handle, "SoundAddonMixLimit"));
    reset_ = reinterpret_cast<void (*)()>(dlsym(handle, "SoundAddonReset"));
    if (!count_ || !at_) {
        count_ = nullptr;
        at_ = nullptr;
        return false;
    }
    return true;
}

bool SoundCalls::Next(const SoundLog& log, HeardCall* heard) {
    while (seen_ < log.Count()) {
        const SoundAddonCall* c = log.At(seen_++);
        if (!c) continue;
        const bool inRange = c->id >= 0 && c->id < SOUND_ADDON_CONNECTIONS && c->slot >= 0 && c->slot < SOUND_ADDON_SLOTS;
        if (c->op == 1 && inRange) loaded_[c->id][c->slot] = c->text;
        heard->call = c;
        heard->wave = c->op == 2 && inRange ? loaded_[c->id][c->slot] : "";
        heard->time = c->time;
        return true;
    }
    return false;
}

bool SoundLog::WriteMix(const std::string& path, double endTime, std::string* error) const {
    if (!mix_) {
        *error = "the sound add-on cannot write a mix";
        return false;
    }
    char message[512] = "";
    if (mix_(path.c_str(), endTime, message, sizeof message)) return true;
    *error = message;
    return false;
}
