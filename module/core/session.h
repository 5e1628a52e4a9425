// The host's sessions as the module lives through them: one load of the module spans many simulation
// sessions, and vessels are deleted within one. Nothing the module keeps by a vessel's address may
// outlive the vessel, and nothing of a session may reach the next one.
#pragma once

#include "host/orbiter_api.h"

// The session ended: every table and module-wide value back to its state at load (notYetDrawn and
// notYetConnected set again, an empty roster, defaults in every slot, no cue, the sound events read at load,
// the sound add-on forgotten). Touches no vessel and no display object: the host has freed them.
void ForgetSession();

// The host is about to free a vessel: its records are dropped at once, so that no vessel created later
// (even at the same address) inherits them. Nothing is cut: the vessel is going.
void ForgetVessel(OBJHANDLE vessel);
