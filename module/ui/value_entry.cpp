/*
 * Checks what was typed into an input box and applies it to the controlled slot. A number goes
 * through the cursor line's row of the value table into that slot's sequence record; a name is
 * checked, joined to the sound folder, loaded and adopted. Both callbacks return false before
 * changing anything when there is no controlled slot or the text is refused.
 */
#include "value_entry.h"

#include "core/decimal_number.h"
#include "core/slot_tables.h"
#include "focus_slot.h"
#include "sound/sound_events.h"

#include <stdio.h>
#include <string.h>

// Indexed directly by the cursor, so the rows must stay in the order of the cursor lines; swapping
// two would store a typed value in the other's field.
const ValueLine VALUE_LINES[] = {
    {"Coast Time Value (s)", &SequenceSlot::coastTime, MAX_TIME_ENTRY},
    {"Burn Time Value (s)", &SequenceSlot::burnTime, MAX_TIME_ENTRY},
    {"Main Thrust Value (%)", &SequenceSlot::mainThrust, MAX_THRUST_ENTRY},
    {"Hover Thrust Value (%)", &SequenceSlot::hoverThrust, MAX_THRUST_ENTRY},
};
static_assert(CountOf(VALUE_LINES) == VALUE_LINE_COUNT, "one value line for every cursor line but the last");

const char SOUND_EVENTS_FOLDER[] = "sound\\rozez_uza\\";
// The folder takes 16 characters, so 16 + 34 + 1 gives the 51 bytes of the path.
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
    // ".. " and ". ." count two dots and are refused; a lone "." counts one and passes.
    return dots >= 2;
}

// A NaN fails both comparisons and is refused.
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
        // Also runs at the terminator, so the last component is checked too: "a\.." is refused
        // there.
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
    const int line = panelSlots[slot].cursor;
    // Line 4 carries no value (R/S by mouse while the box was open): nothing to store it in.
    if (line < 0 || line >= VALUE_LINE_COUNT) return false;
    const ValueLine& entry = VALUE_LINES[line];
    if (!IsInRange(value, entry.maximum)) return false;
    sequenceSlots[slot].*entry.field = value;
    return true;
}

bool SoundEventsInputCallback(void* /*id*/, char* text, void* /*userData*/)
{
    if (ControlledSlot() < 0) return false;
    if (!IsSoundEventsName(text)) return false;
    char path[SOUND_EVENTS_PATH_SIZE];
    snprintf(path, sizeof path, "%s%s", SOUND_EVENTS_FOLDER, text);
    return AdoptSoundEvents(LoadSoundEvents(path)) != -1;
}
