#include "value_entry.h"

#include "core/decimal_number.h"
#include "core/slot_tables.h"
#include "focus_slot.h"
#include "sound/sound_events.h"

#include <stdio.h>
#include <string.h>

const char SOUND_EVENTS_FOLDER[] = "sound\\rozez_uza\\";
static_assert(sizeof(SOUND_EVENTS_FOLDER) - 1 + MAX_SOUND_EVENTS_NAME + 1 == SOUND_EVENTS_PATH_SIZE,
              "a name of the longest length fills the path exactly");

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A component of dots and blanks with two dots or more: "..", and the forms Windows trims to it.
bool ClimbsOut(const char* begin, const char* end)
{
    int dots = 0;
    for (const char* c = begin; c < end; ++c) {
        if (*c == '.') ++dots;
        else if (*c != ' ') return false;
    }
    return dots >= 2;
}

bool IsInRange(double value, double maximum) { return value >= 0.0 && value <= maximum; }

}  // namespace

bool IsSoundEventsName(const char* text)
{
    if (text == nullptr) return false;
    const size_t length = strnlen(text, MAX_SOUND_EVENTS_NAME + 1);
    if (length > MAX_SOUND_EVENTS_NAME) return false;
    if (length > 0 && IsSeparator(text[0])) return false;
    const bool letter = (text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z');
    if (letter && text[1] == ':') return false;
    const char* component = text;
    for (const char* c = text;; ++c) {
        if (*c != '\0' && !IsSeparator(*c)) continue;
        if (ClimbsOut(component, c)) return false;
        if (*c == '\0') return true;
        component = c + 1;
    }
}

bool ValueInputCallback(void* /*id*/, char* text, void* /*userData*/)
{
    const int slot = ControlledSlot();
    if (slot < 0 || text == nullptr) return false;
    double value = ParseDecimal(text);
    if (value == 0.0) value = 0.0;   // "-0" is kept as 0, so the page never shows "-0.0"
    SequenceSlot& sequence = sequenceSlots[slot];
    switch (panelSlots[slot].cursor) {
    case 0:
        if (!IsInRange(value, MAX_TIME_ENTRY)) return false;
        sequence.coastTime = value;
        return true;
    case 1:
        if (!IsInRange(value, MAX_TIME_ENTRY)) return false;
        sequence.burnTime = value;
        return true;
    case 2:
        if (!IsInRange(value, MAX_THRUST_ENTRY)) return false;
        sequence.mainThrust = value;
        return true;
    case 3:
        if (!IsInRange(value, MAX_THRUST_ENTRY)) return false;
        sequence.hoverThrust = value;
        return true;
    default:
        // Line 4 carries no value (R/S by mouse while the box was open): nothing to store it in.
        return false;
    }
}

bool SoundEventsInputCallback(void* /*id*/, char* text, void* /*userData*/)
{
    if (ControlledSlot() < 0) return false;
    if (!IsSoundEventsName(text)) return false;
    char path[SOUND_EVENTS_PATH_SIZE];
    snprintf(path, sizeof path, "%s%s", SOUND_EVENTS_FOLDER, text);
    return AdoptSoundEvents(LoadSoundEvents(path)) != -1;
}
