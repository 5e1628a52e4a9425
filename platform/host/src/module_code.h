// What the module loader needs of the rest of the host to let go of a module's code safely.
#pragma once

#include "orbiter_api.h"

#include <vector>

namespace host {

// True when address lies in the code or data of the loaded file behind the dlopen handle.
bool CodeIn(const void* address, void* handle);

// Destroys the displays whose objects the module's mode procedures made.
void CloseDisplaysOf(void* handle);
// Closes the pending input box when its callback is the module's.
void CancelInputBoxOf(void* handle);
// The ids of the modes whose procedures are the module's.
std::vector<int> ModesOf(void* handle);
// Unregisters those of ids that are still registered.
void DropModes(const std::vector<int>& ids);

// The host's InitLib for the module file being loaded, called by its entry while it is attached:
// GetModuleVersion (which the host writes to its log), then opcDLLInit with the module's handle.
// Nothing for a call outside a load.
void AttachModule(HINSTANCE instance);

}  // namespace host
