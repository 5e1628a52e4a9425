// What the module loader needs of the rest of the host to let go of a module's code safely, and what the
// rest of the host calls of the loaded modules.
#pragma once

#include "orbiter_api.h"

#include <string>
#include <vector>

namespace host {

// Every loaded module's opcDeleteVessel, in load order, with the handle of a vessel still in the list.
void AnnounceDeletion(OBJHANDLE vessel);
// Every loaded module's opcOpenRenderViewport, in load order (simulation start).
void OpenRenderViewports(void* window, DWORD width, DWORD height, BOOL fullscreen);
// Every loaded module's opcCloseRenderViewport, in load order (simulation end).
void CloseRenderViewports();
// For each loaded module with opcSaveState, in load order: the module's name and the callback.
struct StateSaver {
    std::string module;
    void (*save)(FILEHANDLE);
};
std::vector<StateSaver> StateSavers();
// The opcLoadState of the loaded module of that name, or null.
void (*StateLoaderOf(const std::string& module))(FILEHANDLE);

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
