// One vessel's records as a saved scenario holds them, and their text: the line "VESSEL <text>" of the
// module's block. Every time is the time left at the save, never a clock reading, so that a resume in
// a session whose clock starts again at 0 goes on where the save left off.
//
// The text: fields "key=value" separated by blanks, the vessel's name first, e.g.
//   name=Rider-1 state=countdown coast=12.5 burn=10 main=100 hover=0 groups=main clock=coast cursor=4
//   highlight=00001 abort=3.25
// A name's blanks, control characters and '%', ';' and '=' are written as %XX (two hex digits), and an
// empty name as "name="; "index=N" (written only from 2 on) says which of the listed vessels of that
// name it is, the first being 1. A number is written in the fewest digits that read back exactly. No
// text holds a ';' (the host's reader cuts a line there). A reader skips fields it does not know, so a
// later version can add some.
#pragma once

#include <stddef.h>
#include <stdint.h>

constexpr char SAVE_VERSION_ITEM[] = "VERSION";   // the block's first line: "VERSION 1"
constexpr char SAVE_VESSEL_ITEM[] = "VESSEL";     // one line for each vessel saved
constexpr int SAVE_VERSION = 1;
constexpr size_t SAVE_TEXT_SIZE = 2048;           // bytes of a line's text, the terminator included
constexpr size_t SAVE_NAME_SIZE = 512;            // bytes of a name as read back, the terminator included

struct SavedRun {
    int32_t index;            // 1 for the first listed vessel of its name, 2 for the second, ...
    int32_t state;            // STATE_SETUP, STATE_COUNTDOWN or STATE_BURN
    double coast;             // s; a countdown's time left to T-0, otherwise the coast time as entered
    double burn;              // s; a burn's time left, otherwise the burn time as entered
    double mainThrust;        // percent
    double hoverThrust;       // percent
    uint8_t mainEnabled;      // flag
    uint8_t hoverEnabled;     // flag
    uint8_t showBurn;         // flag: the clock shows the burn line's time (else the coast line's)
    int32_t cursor;           // 0 to 4
    uint8_t highlight[5];     // flags, one per cursor line
    uint8_t abortLit;         // flag: ABORTED lit
    double abortLeft;         // s; how long ABORTED stays lit, 0 to 6
};

// The line's text for a vessel of that name; false when it does not fit out (size bytes).
bool WriteSavedRun(const SavedRun& run, const char* name, char* out, size_t size);

// Reads a line's text (after the item): the name into name (nameSize bytes) and the fields into run.
// False, with run unspecified, when the text does not parse: a name that does not fit or has a bad %XX,
// a field missing (index may be), a value that is no number or lies outside its range (times 0 to 359999 s,
// levels 0 to 100 %, the abort 0 to 6 s, the cursor 0 to 4).
bool ReadSavedRun(const char* text, char* name, size_t nameSize, SavedRun& run);
