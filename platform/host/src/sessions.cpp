// Sessions as the host runs them (host-abi/sessions.md): a start creates the scenario's vessels, hands
// each module its block and opens the render viewport; an end saves "Current state", frees every display
// object and every vessel, then closes the viewport. A save in between writes the same text.
#include "module_code.h"
#include "scenario_file.h"
#include "world.h"

#include <cmath>
#include <fstream>

namespace host {

namespace {

// The render window the host passes to opcOpenRenderViewport: an address of the host's own, never
// followed by a module.
unsigned char renderWindow;

Vessel* AddSaved(const ScenarioVessel& saved) {
    Vessel* v = AddVessel(saved.desc);
    v->deltaV = saved.deltaV;
    v->impulse = saved.impulse;
    // The levels as saved: a vessel saved during a burn comes back with its engines firing.
    for (const ThrusterSetting& s : saved.levels) {
        Thruster* t = v->ThrusterAt(s.group, s.index);
        if (t) StoreLevel(*t, s.level);
    }
    return v;
}

// Each block, in the order of the file, goes to the opcLoadState of the module of its name, with the
// stream just after the BEGIN_ line: the module reads on to END, and past it if it keeps reading.
void LoadBlocks(const Scenario& scenario) {
    for (const ModuleBlock& block : scenario.blocks) {
        void (*load)(FILEHANDLE) = StateLoaderOf(block.module);
        if (!load) continue;
        ScenarioReader reader(scenario.text, block.offset);
        load(reader.Handle());
    }
}

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

void* RenderWindow() { return &renderWindow; }

bool InSession() { return TheWorld().inSession; }

double Mjd() {
    const World& w = TheWorld();
    return w.mjdAtZero + w.simTime / 86400.0;
}

bool StartSession(const Scenario& scenario, const Viewport& viewport) {
    World& w = TheWorld();
    if (w.inSession) return false;
    w.inSession = true;
    w.simTime = 0.0;
    w.mjdAtZero = std::isfinite(scenario.mjd) ? scenario.mjd : MJD_J2000;
    std::vector<Vessel*> made;
    for (const ScenarioVessel& saved : scenario.vessels) made.push_back(AddSaved(saved));
    if (scenario.focus >= 0 && static_cast<size_t>(scenario.focus) < made.size()) w.focus = made[scenario.focus];
    LoadBlocks(scenario);
    OpenRenderViewports(RenderWindow(), viewport.width, viewport.height, viewport.fullscreen ? 1 : 0);
    return true;
}

std::string EndSession() {
    World& w = TheWorld();
    if (!w.inSession) return std::string();
    std::string currentState = ScenarioText(w, StateSavers());
    CancelInputBox();
    while (!w.displays.empty()) CloseDisplay(w.displays.back().get());
    FreeAllVessels();   // no opcDeleteVessel for the vessels of an ending session
    CloseRenderViewports();
    w.inSession = false;
    return currentState;
}

std::string QuickSave() { return ScenarioText(TheWorld(), StateSavers()); }

bool QuickSaveToFile(const std::string& path, std::string* error) {
    const std::string text = QuickSave();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    if (!out || !out.flush()) return Fail(error, path + ": cannot be written");
    return true;
}

bool ResumeSession(const std::string& savedText, std::string* error, const Viewport& viewport) {
    if (InSession()) return Fail(error, "a session is running");
    Scenario scenario;
    const ScenarioReadResult read = ReadScenario(savedText, &scenario);
    if (!read.ok) return Fail(error, "line " + std::to_string(read.line) + ": " + read.why);
    return StartSession(scenario, viewport);
}

bool ResumeSessionFromFile(const std::string& path, std::string* error, const Viewport& viewport) {
    if (InSession()) return Fail(error, "a session is running");
    Scenario scenario;
    const ScenarioReadResult read = ReadScenarioFile(path, &scenario);
    if (!read.ok) return Fail(error, read.why);
    return StartSession(scenario, viewport);
}

}  // namespace host
