// Buttons and keys of the display. Every key acts on the focus slot at the moment it is handled; the
// keys only map onto core's actions (core/pilot_actions.h) and read the tables.
#include "ui/controls.h"

#include "core/focus_slot.h"
#include "core/pilot_actions.h"
#include "core/slot_tables.h"
#include "host/host_calls.h"
#include "ui/rozez_uza.h"
#include "ui/value_entry.h"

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
static_assert(CountOf(BUTTON_KEYS) == BUTTON_COUNT, "a key for every button");
static_assert(CountOf(BUTTON_LABELS) == BUTTON_COUNT, "a label for every button");
static_assert(CountOf(BUTTON_MENU) == BUTTON_COUNT, "a menu line for every button");

namespace {

// Opened for the cursor line's value in setup only; line 4 carries none.
void OpenValueBox(int slot, RozezUZA* display)
{
    if (sequenceSlots[slot].state != STATE_SETUP) return;
    const int line = panelSlots[slot].cursor;
    if (line < 0 || line >= VALUE_LINE_COUNT) return;
    HostOpenInputBox(VALUE_BOX_TITLES[line], ValueInputCallback, INPUT_BOX_WIDTH, display);
}

}  // namespace

bool HandleDisplayKey(RozezUZA& display, DWORD key)
{
    const int slot = ControlledSlot();
    if (key == KEY_SOUND_EVENTS) {
        // Reported as not consumed, although its box is open.
        HostOpenInputBox(SOUND_EVENTS_BOX_TITLE, SoundEventsInputCallback, INPUT_BOX_WIDTH, &display);
        return false;
    }
    const bool known = key == KEY_PREVIOUS_LINE || key == KEY_NEXT_LINE || key == KEY_SELECT ||
                       key == KEY_INPUT_VALUE || key == KEY_RUN_STOP;
    if (!known) return false;
    // Without a slot for the focus vessel the keys are consumed but act on nothing.
    if (slot < 0) return true;
    switch (key) {
    case KEY_PREVIOUS_LINE: PilotMoveCursor(-1); break;
    case KEY_NEXT_LINE: PilotMoveCursor(+1); break;
    case KEY_SELECT: PilotSelectLine(); break;
    case KEY_INPUT_VALUE: OpenValueBox(slot, &display); break;
    case KEY_RUN_STOP:
        PilotRunOrStop();
        HostInvalidateDisplay(display);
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
