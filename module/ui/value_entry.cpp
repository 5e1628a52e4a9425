/*
 * Turns typed text into calls on the pilot actions and returns their verdict as the callback's own
 * result.
 */
#include "ui/value_entry.h"

#include "core/decimal_number.h"

// The order must follow the cursor lines: the assertion below checks the count and would not
// notice two swapped titles.
const char* const VALUE_BOX_TITLES[] = {
    COAST_BOX_TITLE,
    BURN_BOX_TITLE,
    MAIN_THRUST_BOX_TITLE,
    HOVER_THRUST_BOX_TITLE,
};
static_assert(CountOf(VALUE_BOX_TITLES) == VALUE_LINE_COUNT, "a box title for every value line");

bool ValueInputCallback(void* /*id*/, char* text, void* /*userData*/)
{
    if (text == nullptr) return false;
    return PilotStoreValue(ParseDecimal(text));
}

bool SoundEventsInputCallback(void* /*id*/, char* text, void* /*userData*/)
{
    return PilotLoadSoundEvents(text);
}
