// Which sound add-ons the host loads before the module: one table of names for the scenario's
// [run] sound and the command line's --sound, so that both take the same values.
#pragma once

#include <string>

enum class SoundChoice {
    None,           // no add-on: the module runs silently
    OrbiterSound,   // what a scenario's sound = true has always meant
    XRSound,
    Both,           // the module's client then plays through OrbiterSound
};

// The choice text names, in any letter case: "orbitersound", "xrsound", "both", "true" (OrbiterSound)
// or "false" (none). False, and choice left alone, when text names none.
bool SoundChoiceNamed(const std::string& text, SoundChoice* choice);
// The values, as an error message lists them.
extern const char SOUND_CHOICES[];
// --sound's check of its value: empty, or why it is refused.
std::string SoundOptionProblem(const std::string& text);

bool LoadsOrbiterSound(SoundChoice choice);
bool LoadsXRSound(SoundChoice choice);
