// Buttons and keys of the display. Every key acts on the focus slot at the moment it is handled; the
// run's transitions are the sequencer's (core/sequencer.h), the keys only call them.
#include "controls.h"

#include "core/sequencer.h"
#include "core/slot_tables.h"
#include "focus_slot.h"
#include "rozez_uza.h"
#include "value_entry.h"

const DWORD BUTTON_KEYS[] = {
    KEY_RUN_STOP, KEY_NEXT_LINE, KEY_PREVIOUS_LINE, KEY_SELECT, KEY_INPUT_VALUE, KEY_SOUND_EVENTS,
};
const char* const BUTTON_LABELS[] = {"R/S", "Nxt", "Prv", "Set", "Inp", "Snd"};
const MFDBUTTONMENU BUTTON_MENU[] = {
    {"Run(CountDown)/Stop(Setup)", nullptr, 'S'},
    {"Cursor to Next", nullptr, '+'},
    {"Cursor to Previous", nullptr, '-'},
    {"Select/Unselect", nullptr, '/'},
    {"Input Value", nullptr, 'L'},
    {"Load Sound Events", nullptr, 'E'},
};
const char SOUND_EVENTS_BOX_TITLE[] = "Sound Events File";

static_assert(CountOf(BUTTON_KEYS) == BUTTON_COUNT, "a key for every button");
static_assert(CountOf(BUTTON_LABELS) == BUTTON_COUNT, "a label for every button");
static_assert(CountOf(BUTTON_MENU) == BUTTON_COUNT, "a menu line for every button");

namespace {

bool IsCursorLine(int line) { return line >= 0 && line < CURSOR_LINES; }

// Cursor keys; refused (but consumed) while a sequence runs.
void MoveCursor(int slot, int direction)
{
    if (sequenceSlots[slot].state != STATE_SETUP) return;
    PanelSlot& panel = panelSlots[slot];
    if (IsCursorLine(panel.cursor)) panel.highlight[panel.cursor] = 0;
    if (direction < 0) panel.cursor = panel.cursor <= 0 ? CURSOR_LINES - 1 : panel.cursor - 1;
    else panel.cursor = panel.cursor >= CURSOR_LINES - 1 ? 0 : panel.cursor + 1;
    if (IsCursorLine(panel.cursor)) panel.highlight[panel.cursor] = 1;
}

// Lines 0 and 1 are radio buttons for the clock, lines 2 and 3 check boxes for the engine groups.
void SelectLine(int slot)
{
    PanelSlot& panel = panelSlots[slot];
    switch (panel.cursor) {
    case 0: panel.showCoast = 1; panel.showBurn = 0; break;
    case 1: panel.showBurn = 1; panel.showCoast = 0; break;
    case 2: panel.mainEnabled = !panel.mainEnabled; break;
    case 3: panel.hoverEnabled = !panel.hoverEnabled; break;
    default: break;
    }
}

void OpenValueBox(int slot, RozezUZA* display)
{
    if (sequenceSlots[slot].state != STATE_SETUP) return;
    const int line = panelSlots[slot].cursor;
    if (line < 0 || line >= VALUE_LINE_COUNT) return;
    // The host only reads the title.
    oapiOpenInputBox(const_cast<char*>(VALUE_LINES[line].boxTitle), ValueInputCallback, nullptr,
                     INPUT_BOX_WIDTH, display);
}

}  // namespace

bool HandleDisplayKey(RozezUZA& display, DWORD key)
{
    const int slot = ControlledSlot();
    if (key == KEY_SOUND_EVENTS) {
        // Reported as not consumed, although its box is open.
        oapiOpenInputBox(const_cast<char*>(SOUND_EVENTS_BOX_TITLE), SoundEventsInputCallback, nullptr,
                         INPUT_BOX_WIDTH, &display);
        return false;
    }
    const bool known = key == KEY_PREVIOUS_LINE || key == KEY_NEXT_LINE || key == KEY_SELECT ||
                       key == KEY_INPUT_VALUE || key == KEY_RUN_STOP;
    if (!known) return false;
    // Without a slot for the focus vessel the keys are consumed but act on nothing.
    if (slot < 0) return true;
    switch (key) {
    case KEY_PREVIOUS_LINE: MoveCursor(slot, -1); break;
    case KEY_NEXT_LINE: MoveCursor(slot, +1); break;
    case KEY_SELECT: SelectLine(slot); break;
    case KEY_INPUT_VALUE: OpenValueBox(slot, &display); break;
    case KEY_RUN_STOP:
        RunOrStop(slot);
        display.InvalidateDisplay();
        break;
    default: break;
    }
    return true;
}

bool HandleDisplayButton(RozezUZA& display, int bt, int event)
{
    if ((event & PANEL_MOUSE_LBDOWN) == 0) return false;
    if (bt < 0 || bt >= BUTTON_COUNT) return false;
    return HandleDisplayKey(display, BUTTON_KEYS[bt]);
}

char* DisplayButtonLabel(int bt)
{
    if (bt < 0 || bt >= BUTTON_COUNT) return nullptr;
    return const_cast<char*>(BUTTON_LABELS[bt]);   // the host only reads it
}

int DisplayButtonMenu(const MFDBUTTONMENU** menu)
{
    if (menu != nullptr) *menu = BUTTON_MENU;
    return BUTTON_COUNT;
}
