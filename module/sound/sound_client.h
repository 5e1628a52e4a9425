// The client of the host's sound add-on. It only finds the add-on when the process has already loaded
// it, never loads it. Without the add-on, or outside connection ids 0 to 39 and slots 0 to 9 (compared
// as unsigned numbers), every call does nothing and returns 0.
#pragma once

// Connection id for the identifier, or -1 when the add-on is not available.
int ConnectMFD(const char* identifier);
// Loads a wave file into a slot of the connection.
int LoadMFDWave(int id, int slot, const char* path);
// Starts a slot's wave; the module passes a = 0, b = 255, c = 0.
int PlayMFDWave(int id, int slot, int a, int b, int c);
// Stops a slot's wave.
int StopMFDWave(int id, int slot);

// Forgets the add-on's functions, as at load: no add-on until the next ConnectMFD finds one.
void ResetSoundClient();

// The add-on's file name and the five functions it must provide.
#if defined(_WIN32)
#define SOUND_ADDON_FILE "OrbiterSound.dll"
#else
#define SOUND_ADDON_FILE "OrbiterSound.so"
#endif
