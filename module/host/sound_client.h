// The client of the host's sound add-ons: OrbiterSound (32-bit hosts) and, only where OrbiterSound is
// not available, XRSound (32- and 64-bit hosts). It only finds an add-on when the process has already
// loaded it, never loads one. The module asks in OrbiterSound's terms, whichever add-on plays: without
// an add-on, or outside connection ids 0 to 39 and slots 0 to 9 (compared as unsigned numbers), every
// call does nothing and returns 0.
#pragma once

// With XRSound the connection id is this one, the id OrbiterSound gives the first module that connects:
// calls under any other id do nothing.
constexpr int XRSOUND_CONNECTION_ID = 0;
// With XRSound, slot k of the connection plays under the module's own sound ID XRSOUND_FIRST_SLOT_ID + k
// (2000 to 2009), far from the IDs the add-on keeps for its own sounds (10000 to 11999).
constexpr int XRSOUND_FIRST_SLOT_ID = 2000;

// Connection id for the identifier, or -1 when no add-on is available. With OrbiterSound, its id for
// the identifier; with XRSound, XRSOUND_CONNECTION_ID when the add-on gave an engine under the
// identifier. The add-on is looked up afresh at every call (the first draw of each session).
int ConnectMFD(const char* identifier);
// Loads a wave file (a host path) into a slot of the connection.
int LoadMFDWave(int id, int slot, const char* path);
// Starts a slot's wave from its start, also when it is playing: loop non-zero repeats it, volume 0 to
// 255, extra unused (cue_playback.cpp says what the module passes). XRSound takes the volume as 0.0 to
// 1.0 and does not restart a playing sound by itself, so the client stops the slot's sound first.
int PlayMFDWave(int id, int slot, int loop, int volume, int extra);
// Stops a slot's wave.
int StopMFDWave(int id, int slot);

// Forgets the add-on's functions and XRSound's engine, as at load: no add-on until the next ConnectMFD
// finds one. For the end of every simulation session, when XRSound destroys its engines: an engine
// kept past it would dangle.
void ResetSoundClient();
