#include "run_events.h"

#include "number_text.h"
#include "scenario.h"

void TellHostEvents(Timeline* timeline, std::vector<host::HostEvent>* list) {
    const std::vector<host::HostEvent>& events = *list;
    for (size_t i = 0; i < events.size(); ++i) {
        const host::HostEvent& e = events[i];
        if (e.kind == host::HostEvent::InputBoxOpened) {
            timeline->Event(e.time, "box", "opened \"" + e.text + "\"", JsonLine().Add("title", e.text));
            continue;
        }
        if (e.kind != host::HostEvent::ThrusterSetByModule) continue;
        std::string which = std::to_string(e.index);
        size_t j = i + 1;
        for (; j < events.size(); ++j) {
            const host::HostEvent& n = events[j];
            if (n.kind != e.kind || n.vessel != e.vessel || n.group != e.group || n.level != e.level) break;
            which += "," + std::to_string(n.index);
        }
        const char* name = host::IndexOf(e.vessel) >= 0 ? host::NameOf(e.vessel) : "?";
        timeline->Event(e.time, "thruster",
                        std::string(name) + " " + GroupName(e.group) + " [" + which + "] = " + FixedText(e.level, 3),
                        JsonLine().Add("vessel", name).Add("group", GroupName(e.group)).Add("thrusters", which)
                            .Add("level", e.level));
        i = j - 1;
    }
    list->clear();
}

namespace {

// What an XRSound call did; the module makes only the first four (connect, load, play, stop).
void TellXRSoundCall(Timeline* timeline, const HeardCall& c) {
    JsonLine f;
    f.Add("addon", "XRSound").Add("op", c.op).Add("engine", c.id).Add("soundId", c.soundId).Add("channel", c.channel)
        .Add("result", c.result);
    if (c.destroyed) f.Add("destroyed", true);
    const std::string gone = c.destroyed ? " (its engine is gone: a simulation end destroyed it; nothing done)" : "";
    switch (c.op) {
    case XRSOUND_OP_ENGINE:
        timeline->Event(c.time, "sound",
                        "the module connects to the sound add-on XRSound as \"" + c.text + "\" (its client name): " +
                            (c.result >= 0 ? "engine " + std::to_string(c.result) : std::string("refused")),
                        f.Add("client", c.text));
        break;
    case XRSOUND_OP_LOAD:
        if (!c.result) timeline->Event(c.time, "sound", "load failed: " + c.text + gone, f.Add("wave", c.text));
        break;
    case XRSOUND_OP_PLAY:
        timeline->Event(c.time, "sound", "play " + c.wave + " on " + WhereHeard(c) + gone,
                        f.Add("stoppedFirst", c.stoppedFirst).Add("wave", c.wave));
        break;
    case XRSOUND_OP_STOP: timeline->Event(c.time, "sound", "stop " + WhereHeard(c) + gone, f); break;
    case XRSOUND_OP_IS_PLAYING:
        timeline->Event(c.time, "sound", "asks whether " + WhereHeard(c) + " plays: " + (c.result ? "yes" : "no") + gone, f);
        break;
    case XRSOUND_OP_VERSION:
        timeline->Event(c.time, "sound", "asks XRSound's version: " + ShortestText(c.result / 10.0) + gone, f);
        break;
    case XRSOUND_OP_SESSION_END:
        timeline->Event(c.time, "sound",
                        "the simulation ends: XRSound destroys " + std::to_string(c.result) + " module engine(s)", f);
        break;
    default: break;
    }
}

}  // namespace

void TellSoundCall(Timeline* timeline, const HeardCall& c) {
    if (c.addon == SoundAddon::XRSound) {
        TellXRSoundCall(timeline, c);
        return;
    }
    JsonLine f;
    if (c.named) f.Add("addon", "OrbiterSound");
    f.Add("op", c.op).Add("id", c.id).Add("slot", c.channel).Add("result", c.result);
    if (c.op == 0) {
        // With OrbiterSound the only add-on loaded, "the sound add-on" as ever.
        timeline->Event(c.time, "sound",
                        std::string("the module connects to the sound add-on ") + (c.named ? "OrbiterSound " : "") +
                            "as \"" + c.text + "\" (its client name): " +
                            (c.result >= 0 ? "id " + std::to_string(c.result) : std::string("refused")),
                        f);
    } else if (c.op == 1) {
        if (!c.result) timeline->Event(c.time, "sound", "load failed: " + c.text, f.Add("wave", c.text));
    } else if (c.op == 2) {
        timeline->Event(c.time, "sound", "play " + c.wave + " on " + WhereHeard(c), f.Add("wave", c.wave));
    } else if (c.op == 3) {
        timeline->Event(c.time, "sound", "stop " + WhereHeard(c) + (c.result ? " (was playing)" : ""), f);
    }
}
