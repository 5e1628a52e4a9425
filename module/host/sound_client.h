// The client of the host's sound add-on. It only finds the add-on when the process has already loaded
// it, never loads it. Without the add-on, or outside connection ids 0 to 39 and slots 0 to 9 (compared
// as unsigned numbers), every call does nothing and returns 0.
#pragma once

// Connection id for the identifier, or -1 when the add-on is not available.
int ConnectMFD(const char* identifier);
// Loads a wave file into a slot of the connection.
int LoadMFDWave(int id, int slot, const char* path);
// Starts a slot's wave: loop non-zero repeats it, volume 0 to 255, extra unused (cue_playback.cpp
// says what the module passes).
int PlayMFDWave(int id, int slot, int loop, int volume, int extra);
// Stops a slot's wave.
int StopMFDWave(int id, int slot);

// Forgets the add-on's functions, as at load: no add-on until the next ConnectMFD finds one.
void ResetSoundClient();

