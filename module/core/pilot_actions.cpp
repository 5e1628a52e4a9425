// The pilot's actions on the focus slot. The run's transitions are the sequencer's (RunOrStop); the
// rest changes only the slot's panel and values, or the events table.
#include "core/pilot_actions.h"

#include "core/focus_slot.h"
#include "core/sequencer.h"
#include "core/sound_events.h"

#include <stdio.h>
#include <string.h>

// The order is that of the cursor lines, because PilotStoreValue uses the cursor as the index.
const ValueField VALUE_FIELDS[] = {
    {&SequenceSlot::coastTime, MAX_TIME_ENTRY},
    {&SequenceSlot::burnTime, MAX_TIME_ENTRY},
    {&SequenceSlot::mainThrust, MAX_THRUST_ENTRY},
    {&SequenceSlot::hoverThrust, MAX_THRUST_ENTRY},
};
static_assert(CountOf(VALUE_FIELDS) == VALUE_LINE_COUNT, "one value line for every cursor line but the last");

const char SOUND_EVENTS_FOLDER[] = "sound\\rozez_uza\\";
// The folder's 16 characters, 34 of the name and the terminator make 51.
static_assert(sizeof(SOUND_EVENTS_FOLDER) - 1 + MAX_SOUND_EVENTS_NAME + 1 == SOUND_EVENTS_PATH_SIZE,
              "a name of the longest length fills the path exactly");

namespace {

bool IsCursorLine(int line) { return line >= 0 && line < CURSOR_LINES; }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A component of dots and blanks with two dots or more: "..", and the forms Windows trims to it.
bool ClimbsOut(const char* begin, const char* end)
{
    int dots = 0;
    for (const char* c = begin; c < end; ++c) {
        if (*c == '.') ++dots;
        else if (*c != ' ') return false;
    }
    // A single dot names the folder itself and passes, as does an empty component; "..", "..." and
    // ".. " are caught.
    return dots >= 2;
}

// Not a number fails both comparisons, so it is refused too.
bool IsInRange(double value, double maximum) { return value >= 0.0 && value <= maximum; }

}  // namespace

void PilotMoveCursor(int direction)
{
    const int slot = ControlledSlot();
    if (slot < 0 || sequenceSlots[slot].state != STATE_SETUP) return;
    PanelSlot& panel = panelSlots[slot];
    // The old line's highlight is cleared before the cursor moves, so that one line stays lit; the
    // check keeps a cursor outside the lines from indexing the array.
    if (IsCursorLine(panel.cursor)) panel.highlight[panel.cursor] = 0;
    if (direction < 0) panel.cursor = panel.cursor <= 0 ? CURSOR_LINES - 1 : panel.cursor - 1;
    else panel.cursor = panel.cursor >= CURSOR_LINES - 1 ? 0 : panel.cursor + 1;
    if (IsCursorLine(panel.cursor)) panel.highlight[panel.cursor] = 1;
}

void PilotSelectLine()
{
    const int slot = ControlledSlot();
    if (slot < 0) return;
    PanelSlot& panel = panelSlots[slot];
    switch (panel.cursor) {
    case 0: panel.showCoast = 1; panel.showBurn = 0; break;
    case 1: panel.showBurn = 1; panel.showCoast = 0; break;
    case 2: panel.mainEnabled = !panel.mainEnabled; break;
    case 3: panel.hoverEnabled = !panel.hoverEnabled; break;
    default: break;
    }
}

bool PilotRunOrStop()
{
    const int slot = ControlledSlot();
    if (slot < 0) return false;
    RunOrStop(slot);
    return true;
}

bool PilotStoreValue(double value)
{
    const int slot = ControlledSlot();
    if (slot < 0) return false;
    if (value == 0.0) value = 0.0;   // "-0" is kept as 0, so the page never shows "-0.0"
    const int line = panelSlots[slot].cursor;
    // Line 4 carries no value (R/S by mouse while the box was open): nothing to store it in.
    if (line < 0 || line >= VALUE_LINE_COUNT) return false;
    const ValueField& entry = VALUE_FIELDS[line];
    // The limit depends on the line: 150 is accepted as a coast time but refused as a thrust.
    if (!IsInRange(value, entry.maximum)) return false;
    sequenceSlots[slot].*entry.field = value;
    return true;
}

bool PilotLoadSoundEvents(const char* name)
{
    if (ControlledSlot() < 0) return false;
    // The check must come before the path is built: it bounds the length, so snprintf never cuts
    // the name short.
    if (!IsSoundEventsName(name)) return false;
    char path[SOUND_EVENTS_PATH_SIZE];
    snprintf(path, sizeof path, "%s%s", SOUND_EVENTS_FOLDER, name);
    return !LoadSoundEvents(path).refused;
}

bool IsSoundEventsName(const char* text)
{
    if (text == nullptr) return false;
    // Looks at 35 characters at most, enough to tell a name that is too long without reading to
    // its end.
    const size_t length = strnlen(text, MAX_SOUND_EVENTS_NAME + 1);
    if (length > MAX_SOUND_EVENTS_NAME) return false;
    if (length > 0 && IsSeparator(text[0])) return false;
    const bool letter = (text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z');
    // An empty name never gets to text[1], since its terminator is no letter.
    if (letter && text[1] == ':') return false;
    const char* component = text;
    for (const char* c = text;; ++c) {
        if (*c != '\0' && !IsSeparator(*c)) continue;
        // Each component is tested where it ends, at a separator or at the terminator, so the last
        // one is covered too: "a/../b" is refused at its second separator, "a/.." at its end.
        if (ClimbsOut(component, c)) return false;
        if (*c == '\0') return true;
        component = c + 1;
    }
}
