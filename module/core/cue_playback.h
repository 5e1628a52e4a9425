// Cue playback: turns the focus vessel's cue into calls of the sound add-on.
#pragma once

constexpr int ABORT_SOUND_CHANNEL = 2;       // events play on 0 or 1
extern const char ABORT_SOUND_FILE[];        // host path of the abort sound's wave, passed to the add-on
extern const char SOUND_CONNECTION_NAME[];   // the name the module connects to the add-on with

// Acts on the cue of slot (a valid slot).
void PlayCue(int slot);

// The last action of every step: PlayCue for the focus slot while its cuePlaying is clear.
void PlayFocusCue();
