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

// A vessel as the harness itself keeps track of it: the host's object, the thruster levels that the
// module and the pilot must have left on it, and for each thruster whether the module set it last (the
// host's report, not the model's word).
struct Tracked {
    host::Vessel* vessel = nullptr;
    std::vector<double> main;
    std::vector<double> hover;
    std::vector<bool> mainByModule;
    std::vector<bool> hoverByModule;
};

struct Harness::State : World {
    explicit State(const std::string& soundAddonPath);
    ~State() override;

    // World
    int VesselCount() override;
    Identity IdentityAt(int index) override;
    std::string NameAt(int index) override;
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
    void PlaySessions(const Action& x);
    void StartScenario();
    void Delete(int index, host::ListGap gap);
    host::Display* Open(uint32_t width, uint32_t height, host::Vessel* owner);
    double BoundaryTarget(const Action& x) const;
    Tracked Track(host::Vessel* vessel, int which);
    void OnHostEvent(const host::HostEvent& e);
    void CheckKeyAnswer(bool consumed, const KeyAnswer& expected, host::Display* display);
    void Fail(const std::string& what);

    // Checks, after every action
    void CheckAll();
    void CheckList();
    void CheckSlots();
    void CheckSlot(int i, const Records& r);
    void CheckInvariants();
    void CheckModuleValues();
    void CheckEvents();
    void CheckLevels();
    void CheckSound();
    void CheckBox();
    void CheckForgotten();
    void CheckBlock(const std::string& savedText, const std::vector<SavedVessel>& block);
    void CheckResumed(const std::vector<SavedVessel>& block);
    void CheckRestarted();
    void CheckNoStrayBurn();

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
    host::Module* module = nullptr;   // the module's callbacks, registered with the host for its sessions
    int modeId = -1;
    bool deleting = false;            // inside the host's deletion of a vessel
    int sessionEnds = 0;              // in this run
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
