/*
 * Reaches the two sound add-ons through functions looked up by name, and turns their logs into one
 * stream of calls. SoundLog holds the function pointers and picks, from what has been logged so
 * far, the add-on whose mix and figures count. SoundCalls keeps a read position in each log and
 * remembers loaded waves, so that a play can be reported with its wave. After a SoundLog::Reset a
 * fresh SoundCalls is needed, as the old positions no longer fit the logs.
 */
#include "sound_log.h"

#include "text_case.h"

#include <host/sound_client.h>   // the sound IDs the module's client plays its channels under

#include <dlfcn.h>

namespace {

template <typename Fn>
Fn Find(void* handle, const char* name) {
    // dlsym gives null for a missing name and knows nothing of types, so Fn must match the
    // function's real signature.
    return reinterpret_cast<Fn>(dlsym(handle, name));
}

// The module's channel that XRSound plays under the sound ID, or -1.
int ChannelOf(int soundId) {
    // With a first ID of 2000, ID 2000 is channel 0 and 1999 gives -1.
    const int channel = soundId - XRSOUND_FIRST_SLOT_ID;
    return channel >= 0 && channel < SOUND_ADDON_SLOTS ? channel : -1;
}

}  // namespace

const char* SoundAddonName(SoundAddon addon) { return addon == SoundAddon::XRSound ? "XRSound" : "OrbiterSound"; }

bool SoundLog::Attach(void* handle) {
    if (!handle) return false;
    count_ = Find<int (*)()>(handle, "SoundAddonCallCount");
    at_ = Find<const SoundAddonCall* (*)(int)>(handle, "SoundAddonCallAt");
    mix_ = Find<int (*)(const char*, double, char*, int)>(handle, "SoundAddonWriteMix");
    mixEnd_ = Find<double (*)()>(handle, "SoundAddonMixEnd");
    mixLimit_ = Find<double (*)()>(handle, "SoundAddonMixLimit");
    reset_ = Find<void (*)()>(handle, "SoundAddonReset");
    // The log's two functions are required and stand or fall together, as Attached and Count test
    // count_ alone. The others may be null and are checked where they are used.
    if (!count_ || !at_) {
        count_ = nullptr;
        at_ = nullptr;
        return false;
    }
    return true;
}

bool SoundLog::AttachXRSound(void* handle) {
    if (!handle) return false;
    xr_.count = Find<XRSoundCallCountFn>(handle, "XRSoundCallCount");
    xr_.at = Find<XRSoundCallAtFn>(handle, "XRSoundCallAt");
    xr_.mix = Find<XRSoundWriteMixFn>(handle, "XRSoundWriteMix");
    xr_.mixEnd = Find<XRSoundMixEndFn>(handle, "XRSoundMixEnd");
    xr_.mixLimit = Find<XRSoundMixLimitFn>(handle, "XRSoundMixLimit");
    xr_.reset = Find<XRSoundResetFn>(handle, "XRSoundReset");
    xr_.simulationEnd = Find<XRSoundSimulationEndFn>(handle, "XRSoundSimulationEnd");
    if (!xr_.count || !xr_.at) {
        xr_.count = nullptr;
        xr_.at = nullptr;
        return false;
    }
    return true;
}

SoundAddon SoundLog::Used() const {
    if (!count_) return SoundAddon::XRSound;
    // One OrbiterSound call settles it. XRSound is chosen over a loaded OrbiterSound only when
    // OrbiterSound's log is empty and XRSound's holds something besides session ends.
    if (!xr_.count || Count() > 0) return SoundAddon::OrbiterSound;
    for (int i = 0; i < XRSoundCount(); ++i) {
        const XRSoundCall* c = XRSoundAt(i);
        if (c && c->op != XRSOUND_OP_SESSION_END) return SoundAddon::XRSound;   // the host's call, not the module's
    }
    return SoundAddon::OrbiterSound;
}

bool SoundLog::WriteMix(const std::string& path, double endTime, std::string* error) const {
    int (*mix)(const char*, double, char*, int) = Used() == SoundAddon::XRSound ? xr_.mix : mix_;
    if (!mix) {
        *error = "the sound add-on cannot write a mix";
        return false;
    }
    char message[512] = "";
    if (mix(path.c_str(), endTime, message, sizeof message)) return true;
    *error = message;
    return false;
}

double SoundLog::MixEnd() const {
    double (*end)() = Used() == SoundAddon::XRSound ? xr_.mixEnd : mixEnd_;
    // No real end time is negative, so -1 can't be mistaken for one; SessionMixes treats it like
    // 0, as nothing sounded.
    return end ? end() : -1.0;
}

double SoundLog::MixLimit() const {
    double (*limit)() = Used() == SoundAddon::XRSound ? xr_.mixLimit : mixLimit_;
    return limit ? limit() : -1.0;
}

void SoundLog::Reset() const {
    // Both are reset, not just the one Used picks.
    if (reset_) reset_();
    if (xr_.reset) xr_.reset();
}

std::string WhereHeard(const HeardCall& heard) {
    if (heard.addon == SoundAddon::OrbiterSound) return "channel " + std::to_string(heard.channel);
    const std::string id = "sound ID " + std::to_string(heard.soundId);
    return heard.channel >= 0 ? "channel " + std::to_string(heard.channel) + " (" + id + ")" : id;
}

bool SoundCalls::Next(const SoundLog& log, HeardCall* heard) {
    // The module's client calls one add-on only, so the two logs never interleave.
    if (!NextOrbiterSound(log, heard) && !NextXRSound(log, heard)) return false;
    heard->named = heard->addon == SoundAddon::XRSound || log.BothAttached();
    return true;
}

bool SoundCalls::NextOrbiterSound(const SoundLog& log, HeardCall* heard) {
    while (seen_ < log.Count()) {
        // The position moves on before the null check, so an empty entry is passed over once and
        // not retried.
        const SoundAddonCall* c = log.At(seen_++);
        if (!c) continue;
        // Guards the indexing of loaded_. A call with an id or slot outside the table is still
        // handed out, without a wave.
        const bool inRange = c->id >= 0 && c->id < SOUND_ADDON_CONNECTIONS && c->slot >= 0 && c->slot < SOUND_ADDON_SLOTS;
        if (c->op == 1 && inRange) loaded_[c->id][c->slot] = c->text;
        *heard = HeardCall();
        heard->time = c->time;
        heard->op = c->op;
        heard->id = c->id;
        heard->channel = c->slot;
        heard->result = c->result;
        heard->text = c->text;
        heard->wave = c->op == 2 && inRange ? loaded_[c->id][c->slot] : "";
        return true;
    }
    return false;
}

bool SoundCalls::NextXRSound(const SoundLog& log, HeardCall* heard) {
    while (seenXR_ < log.XRSoundCount()) {
        // From here seenXR_ is the index of the following call, and seenXR_ - 2 that of the one
        // before.
        const XRSoundCall* c = log.XRSoundAt(seenXR_++);
        if (!c) continue;
        // The client stops a sound ID just before it plays it, so that the play starts afresh as
        // OrbiterSound's does: the two calls are one play. Both are logged by then (one client call).
        const XRSoundCall* next = log.XRSoundAt(seenXR_);
        const bool restart = c->op == XRSOUND_OP_STOP && next && next->op == XRSOUND_OP_PLAY &&
                             next->engine == c->engine && next->id == c->id && next->time == c->time;
        // Only the stop is dropped. With a stop at index 4 and its play at 5, the first pass skips
        // 4; the next hands out 5 and finds the stop again through before, which sets
        // stoppedFirst.
        if (restart) continue;
        const XRSoundCall* before = seenXR_ >= 2 ? log.XRSoundAt(seenXR_ - 2) : nullptr;
        // What an ID holds changes only with a load that took a file of another name.
        if (c->op == XRSOUND_OP_LOAD && c->result && !c->destroyed) {
            // A reload that differs only in letter case keeps the first spelling: after
            // "Beep.wav", loading "beep.wav" leaves "Beep.wav" as the wave reported.
            std::string& held = loadedXR_[{c->engine, c->id}];
            if (!SameIgnoringCase(held, c->text)) held = c->text;
        }
        *heard = HeardCall();
        heard->addon = SoundAddon::XRSound;
        heard->time = c->time;
        heard->op = c->op;
        heard->id = c->engine;
        heard->soundId = c->id;
        // Only the ops from load to is playing get a channel from their ID; for connect, version
        // and session end it stays -1.
        heard->channel = c->op >= XRSOUND_OP_LOAD && c->op <= XRSOUND_OP_IS_PLAYING ? ChannelOf(c->id) : -1;
        heard->result = c->result;
        heard->destroyed = c->destroyed != 0;
        heard->stoppedFirst = c->op == XRSOUND_OP_PLAY && before && before->op == XRSOUND_OP_STOP &&
                              before->engine == c->engine && before->id == c->id && before->time == c->time;
        heard->text = c->text;
        if (c->op == XRSOUND_OP_PLAY) {
            // Looked up with find, since operator[] would add an entry for an ID that was never
            // loaded.
            auto held = loadedXR_.find({c->engine, c->id});
            if (held != loadedXR_.end()) heard->wave = held->second;
        }
        return true;
    }
    return false;
}
