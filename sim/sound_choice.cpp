/*
 * Turns the text of a sound setting into a SoundChoice through one table, which both the lookup
 * and the command line's check go through.
 */
#include "sound_choice.h"

#include "text_case.h"

namespace {

struct NamedChoice {
    const char* name;
    SoundChoice choice;
};

const NamedChoice CHOICES[] = {
    {"orbitersound", SoundChoice::OrbiterSound},
    {"xrsound", SoundChoice::XRSound},
    {"both", SoundChoice::Both},
    {"true", SoundChoice::OrbiterSound},
    {"false", SoundChoice::None},
};

}  // namespace

const char SOUND_CHOICES[] = "true or false, or \"orbitersound\", \"xrsound\" or \"both\"";

bool SoundChoiceNamed(const std::string& text, SoundChoice* choice) {
    // A new name needs a row in CHOICES, and the texts in SOUND_CHOICES and SoundOptionProblem
    // spell the list out separately.
    for (const NamedChoice& c : CHOICES) {
        if (!SameIgnoringCase(text, c.name)) continue;
        *choice = c.choice;
        return true;
    }
    return false;
}

std::string SoundOptionProblem(const std::string& text) {
    SoundChoice choice;
    // Only whether the name is known matters here, so the choice found is dropped.
    if (SoundChoiceNamed(text, &choice)) return "";
    return "the sound add-ons must be orbitersound, xrsound, both, true or false, not '" + text + "'";
}

bool LoadsOrbiterSound(SoundChoice choice) { return choice == SoundChoice::OrbiterSound || choice == SoundChoice::Both; }
bool LoadsXRSound(SoundChoice choice) { return choice == SoundChoice::XRSound || choice == SoundChoice::Both; }
