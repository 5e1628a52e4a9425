// The host world a scenario runs in: the host root as working folder (a private copy when the
// scenario brings its own events file), the sound add-on and the module file loaded as the host loads
// them, the vessels, one display of the mode, and a recording device context to read the page from.
#pragma once

#include "locate.h"
#include "page_model.h"
#include "scenario.h"
#include "sound_log.h"

#include <host/host_driver.h>

#include <string>

struct World {
    host::Module* module = nullptr;
    host::Display* display = nullptr;
    HDC recorder = nullptr;     // the page is drawn here to be read
    HDC image = nullptr;        // and here for frames, made on first use
    int width = 0, height = 0;
    int cellW = 0, cellH = 0;
    const PageModel* decoded = nullptr;   // the page the recorder's last record was decoded into
    SoundLog sound;
    std::string root;           // the working folder
    std::string privateRoot;    // the private copy, removed when the world closes
    const Scenario* scenario = nullptr;   // the scenario the world was opened for (a restart's vessels)
};

// Everything up to the open display, in the order the host does it: the first session started (the
// scenario's vessels, or the saved scenario it resumes). The working folder is changed
// to the root: make every other path absolute first.
bool OpenWorld(const Scenario& scenario, const SimPaths& paths, World* world, std::string* error);
void CloseWorld(World* world);
// The display of the mode on the focus vessel, as the host opens one at each session's start; its cell
// size read. False and why when the mode is not registered or gives no object.
bool OpenModeDisplay(World* world, std::string* error);

// The host's redraw of the display into the recorder, decoded. A redraw that drew exactly what the
// one before drew leaves the page that was decoded from it as it is.
void ObservePage(World* world, PageModel* page);
// The page of the last ObservePage as an image, written as PNG: painted from the recorder's record of
// that redraw, so a frame costs the module no redraw of its own.
bool WriteFrame(World* world, const std::string& path, std::string* error);

host::Vessel* FindVesselByName(const std::string& name);

// What a vessel action (focus, add, remove, move, replace, cut, throttle) does to the host's world.
void ApplyVesselAction(const Action& action);
