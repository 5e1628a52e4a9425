// The module-wide state: three per-vessel tables of MAX_VESSELS slots, the roster of which vessel
// owned each slot at the last reconciliation, the sound events, and the values several parts share.
// Created zero at load (but the two set-up flags), never freed; put back to that state at the end of
// every session of the host (session.h). Slot i belongs to the vessel at index i of the
// host's vessel list.
#pragma once

#include <stdint.h>

constexpr int MAX_VESSELS = 30;          // slots per table; vessels served
constexpr int CURSOR_LINES = 5;          // cursor lines 0 to 4 (4: no value, the line a run rests on)
constexpr int MAX_SOUND_EVENTS = 20;     // records of the sound events table
constexpr int SOUND_FILE_NAME_SIZE = 50; // a line of the events file: 49 characters and the terminator

// Sequence states
constexpr int32_t STATE_SETUP = 0;       // idle; the pilot edits the settings
constexpr int32_t STATE_COUNTDOWN = 1;   // counting down to T-0
constexpr int32_t STATE_BURN = 2;        // engines set; burning until burnEndTime

// Cue codes; 0 to 19 is the index of the sound event that is due
constexpr int32_t CUE_ABORT = 253;       // play the abort sound
constexpr int32_t CUE_STOP_ALL = 254;    // stop every sound channel the module uses
constexpr int32_t CUE_NONE = 255;        // nothing to play

// Sequencer thresholds
constexpr double BLINK_INTERVAL = 1.0;            // s; blink toggles when now - lastBlinkToggle >= this
constexpr double IGNITION_WARNING_TIME = 2.0;     // s; IGNITION lights when remaining < this
constexpr double ABORT_ANNUNCIATION_TIME = 6.0;   // s; ABORTED goes out when now - abortStamp > this

struct SequenceSlot {
    int32_t state;        // STATE_SETUP, STATE_COUNTDOWN or STATE_BURN
    double coastTime;     // s; countdown length as entered, during a countdown the time left to T-0
    double burnTime;      // s; burn length as entered, during a burn the burn time left
    double mainThrust;    // percent, 0 to 100
    double hoverThrust;   // percent, 0 to 100
    double ignitionTime;  // simulation s; absolute time of T-0
    double burnEndTime;   // simulation s; absolute time at which the burn ends
};

struct AnnunciatorSlot {
    uint8_t ignitionLamp;  // flag: IGNITION lit
    uint8_t abortLamp;     // flag: ABORTED lit
    int32_t cue;           // cue code
    uint8_t cuePlaying;    // flag: the current cue has been handed to the sound service
    double abortStamp;     // simulation s; time of the last abort
};

struct PanelSlot {
    uint8_t highlight[CURSOR_LINES];  // flags, one per cursor line: the cursor is on that line
    uint8_t showCoast;     // flag: the clock shows the COAST line's time
    uint8_t showBurn;      // flag: the clock shows the BURN line's time
    uint8_t mainEnabled;   // flag: the main group takes part in the burn
    uint8_t hoverEnabled;  // flag: the hover group takes part in the burn
    int32_t cursor;        // cursor line, 0 to 4
};

struct VesselRoster {
    const char* names[MAX_VESSELS];  // identity of the vessel at each position: the address of its name
    int32_t count;                   // valid entries of names; entries at count and above are stale
};

struct SoundEvent {
    double windowStart;                    // s of remaining coast time; due once at or below it
    double windowEnd;                      // s of remaining coast time; no longer due below it
    int32_t channel;                       // sound channel, at most 1 in a table that loaded
    char fileName[SOUND_FILE_NAME_SIZE];   // wave path exactly as it stood on its line
};

struct SoundEventTable {
    SoundEvent events[MAX_SOUND_EVENTS];  // index = cue code
    int32_t count;                        // records in use, 0 to 20
};

// MAX_VESSELS slots each (slot_tables.cpp).
extern SequenceSlot sequenceSlots[];
extern AnnunciatorSlot annunciatorSlots[];
extern PanelSlot panelSlots[];
extern VesselRoster vesselRoster;
extern SoundEventTable soundEventTable;

extern uint8_t notYetDrawn;       // flag: tables not set up this session (no display drawn, no run resumed); 1 at load
extern uint8_t notYetConnected;   // flag: the sound add-on not looked for this session (no display drawn); 1 at load
extern uint8_t resumedTimesPending; // flag: a resume left the runs' times relative to the session's first step
extern uint8_t blink;             // flag: phase of the display's blinking items
extern double lastBlinkToggle;    // simulation s; when blink was last inverted
extern double simTime;            // simulation s; read at the latest step or by the run/stop key
extern int32_t soundId;           // sound add-on connection id, -1 when the add-on is not available
extern uint32_t mfdWidth;         // pixels; width of the most recently constructed display

// The records of a vessel the module has not seen before.
extern const SequenceSlot DEFAULT_SEQUENCE_SLOT;
extern const AnnunciatorSlot DEFAULT_ANNUNCIATOR_SLOT;
extern const PanelSlot DEFAULT_PANEL_SLOT;

// The number of entries of an array, for the static_asserts that tie a table to its count.
template <typename T, int N>
constexpr int CountOf(const T (&)[N])
{
    return N;
}

// True when slot is a slot of the tables (0 to MAX_VESSELS - 1).
inline bool IsValidSlot(int slot) { return slot >= 0 && slot < MAX_VESSELS; }
