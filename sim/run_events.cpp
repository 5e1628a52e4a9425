/*
 * Turns reports of the host and the sound add-on into timeline events, each with a readable text
 * and JSON fields. Host events come as a list that is told and emptied in one go; sound calls come
 * one at a time.
 */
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
        // Gathers the following events while kind, vessel, group and level all match. Thrusters 0,
        // 1 and 2 of one group set to 0.5 give one line, "[0,1,2] = 0.500", at the time of the
        // first.
        size_t j = i + 1;
        for (; j < events.size(); ++j) {
            const host::HostEvent& n = events[j];
            if (n.kind != e.kind || n.vessel != e.vessel || n.group != e.group || n.level != e.level) break;
            which += "," + std::to_string(n.index);
        }
        // The vessel may be gone by the time its event is told, so its name is asked for only
        // while the host still lists it.
        const char* name = host::IndexOf(e.vessel) >= 0 ? host::NameOf(e.vessel) : "?";
        timeline->Event(e.time, "thruster",
                        std::string(name) + " " + GroupName(e.group) + " [" + which + "] = " + FixedText(e.level, 3),
                        JsonLine().Add("vessel", name).Add("group", GroupName(e.group)).Add("thrusters", which)
                            .Add("level", e.level));
        // The loop's own increment then lands on j, the first event not yet told.
        i = j - 1;
    }
    list->clear();
}

// Op 0 connects, 1 loads, 2 plays and 3 stops. A load is told only when it fails, and other ops
// give no line.
void TellSoundCall(Timeline* timeline, const HeardCall& heard) {
    const SoundAddonCall* c = heard.call;
    JsonLine f;
    f.Add("op", c->op).Add("id", c->id).Add("slot", c->slot).Add("result", c->result);
    if (c->op == 0) {
        timeline->Event(heard.time, "sound",
                        std::string("the module connects to the sound add-on as \"") + c->text + "\" (its client name): " +
                            (c->result >= 0 ? "id " + std::to_string(c->result) : std::string("refused")),
                        f);
    } else if (c->op == 1) {
        if (!c->result) timeline->Event(heard.time, "sound", std::string("load failed: ") + c->text, f.Add("wave", c->text));
    } else if (c->op == 2) {
        timeline->Event(heard.time, "sound", "play " + heard.wave + " on channel " + std::to_string(c->slot),
                        f.Add("wave", heard.wave));
    } else if (c->op == 3) {
        timeline->Event(heard.time, "sound", "stop channel " + std::to_string(c->slot) + (c->result ? " (was playing)" : ""), f);
    }
}
