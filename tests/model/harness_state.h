// The harness's inner state, shared by its files: the tracked world, the model, and the checks.
#pragma once

#include "host_actions.h"
#include "reference_model.h"

#include "host/host_driver.h"
#include "soundaddon/sound_addon.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace model {

// A vessel as the harness itself keeps track of it: the host's object, and the thruster levels that
// the module and the pilot must have left on it.
struct Tracked {
    host::Vessel* vessel = nullptr;
    std::vector<double> main;
    std::vector<double> hover;
};

struct Harness::State : World {
    explicit State(const std::string& soundAddonPath);
    ~State() override;

    // World
    int VesselCount() override;
    Identity IdentityAt(int index) override;
    int FocusIndex() override;
    double Time() override;
    int ThrusterCount(int index, int group) override;
    double Level(int index, int group, int k) override;
    void SetLevel(int index, int group, int k, double level) override;

    void WriteEventsFiles();
    void Begin();
    void End();
    void Play(const Action& x);
    void PlayVessels(const Action& x);
    void PlayDisplays(const Action& x);
    void PlayPilot(const Action& x);
    void Redraw(host::Display* display);
    void PlayConfirm(const Action& x);
    void PlaySteps(const Action& x);
    double BoundaryTarget(const Action& x) const;
    Tracked Track(host::Vessel* vessel, int which);
    void OnHostEvent(const host::HostEvent& e);
    void CheckKeyAnswer(bool consumed, const KeyAnswer& expected, host::Display* display);
    void Fail(const std::string& what);

    // Checks, after every action
    void CheckAll();
    void CheckList();
    void CheckSlots();
    void CheckInvariants();
    void CheckModuleValues();
    void CheckEvents();
    void CheckLevels();
    void CheckSound();
    void CheckBox();

    std::filesystem::path folder;
    std::filesystem::path previousFolder;
    std::map<std::string, std::string> files;     // typed name -> bytes of the file it names
    std::optional<std::string> defaultEvents;     // bytes of the events file read at load

    void* addon = nullptr;
    int (*callCount)() = nullptr;
    const SoundAddonCall* (*callAt)(int) = nullptr;
    void (*addonReset)() = nullptr;
    int loggedCalls = 0;

    HDC hdc = nullptr;
    int modeId = -1;
    std::vector<Tracked> tracked;
    std::vector<host::Display*> displays;
    std::unique_ptr<ReferenceModel> world;
    std::string failure;
    Coverage covered;
};

using State = Harness::State;

// What the pilot types: numbers at and beside every range bound, and text that is no number.
const std::vector<std::string>& ValueTexts();
// Events file names: good, bad, missing, a folder, too long, climbing out, absolute.
const std::vector<std::string>& EventsNames();

}  // namespace model
