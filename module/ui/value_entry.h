// The input boxes: their titles, and the callbacks that hand what the pilot typed to core's actions
// (core/pilot_actions.h): typed values for the cursor line, and the name of a sound events file.
#pragma once

#include "core/pilot_actions.h"

// The boxes' titles, as the host shows them above the typed line.
constexpr char COAST_BOX_TITLE[] = "Coast Time Value (s)";
constexpr char BURN_BOX_TITLE[] = "Burn Time Value (s)";
constexpr char MAIN_THRUST_BOX_TITLE[] = "Main Thrust Value (%)";
constexpr char HOVER_THRUST_BOX_TITLE[] = "Hover Thrust Value (%)";
constexpr char SOUND_EVENTS_BOX_TITLE[] = "Sound Events File";

constexpr int INPUT_BOX_WIDTH = 20;            // characters visible in an input box
extern const char* const VALUE_BOX_TITLES[];   // VALUE_LINE_COUNT titles, by cursor line

// Reads the typed text as a number and stores it on the focus slot's cursor line (PilotStoreValue);
// false when refused, nothing stored.
bool ValueInputCallback(void* id, char* text, void* userData);

// Loads the sound events file of the typed name (PilotLoadSoundEvents); false when it did not load or
// the name was refused.
bool SoundEventsInputCallback(void* id, char* text, void* userData);
