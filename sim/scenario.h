// A scenario: the vessels, the display, the run's settings, a timeline of the pilot's and the world's
// actions at simulation times, and expectations to check. Read from TOML (scenario_reader.h) or built in
// (demo_scenario.h).
#pragma once

#include "sound_choice.h"

#include <host/host_driver.h>

#include <string>
#include <vector>

constexpr double TIME_EPS = 1e-9;   // s; times that differ by less are the same time

struct VesselDef {
    host::VesselDesc desc;
    bool focus = false;
    int line = 0;   // where it stands in the scenario file
};

enum class ActionKind {
    Key, Button, Type, Cancel, Focus, Add, Remove, Move, Replace, Cut, Throttle, StepLength, Frame, Session,
};

// What a session action has the host do: a quicksave; save, end and resume that save in a new session;
// end the session and start the scenario again from its beginning.
enum class SessionChange { Save, Resume, Restart };
// A frame's label names its file (cut to 40 characters) and is shown on the contact sheet (cut to
// what the thumbnail's width holds): a longer one is refused, at its line.
constexpr size_t MAX_FRAME_LABEL = 200;   // bytes

struct Action {
    double t = 0.0;          // simulation s
    ActionKind kind = ActionKind::Key;
    int line = 0;            // where it stands in the scenario file
    int key = 0;             // Key: scan code
    int button = 0;          // Button: 0 to 5
    int event = PANEL_MOUSE_LBDOWN;   // Button: the mouse event bits
    std::string text;        // Type: the entry; Frame: the frame's label
    std::string vessel;      // the vessel acted on, by name (Focus, Remove, Move, Replace, Cut, Throttle)
    int index = -1;          // Add: position in the list (-1: at the end); Move: the new position
    VesselDef added;         // Add, Replace
    int group = THGROUP_MAIN;   // Cut, Throttle
    int thruster = -1;       // Cut, Throttle: index in the group, -1 for all
    double level = 0.0;      // Throttle: 0 to 1
    double stepLength = 0.0; // StepLength: s
    SessionChange session = SessionChange::Save;   // Session
    bool display = true;     // Session (resume, restart): the new session opens the display of the mode
};

struct Expectation {
    double t = 0.0;
    int line = 0;
    std::string vessel;          // for level and propellant; empty: the focus vessel
    // Each check that is set is made; at least one is.
    bool hasLevel = false;
    int group = THGROUP_MAIN;
    int thruster = 0;
    double level = 0.0;
    double tolerance = 1e-9;
    std::string lamp;            // "SETUP", "RUN", "ABORTED" or "IGNITION" with lit
    bool lit = false;
    std::string state;           // "setup", "countdown" or "burn"
    std::string clock;           // a prefix of the page's clock text, e.g. "00:00:05"
    std::string figure;          // "main thrust", "main fuel", "hover thrust", "hover fuel" with text
    std::string figureText;
    std::string played;          // a wave played in [since, t]: its path contains this, letter case
                                 // ignored and / and \ alike, as the host looks files up
    int plays = -1;              // the number of plays in [since, t]
    double since = 0.0;
    std::string inputBox;        // the open box's title, or "none"
    bool hasPropellant = false;
    double propellant = 0.0;     // kg left
    double propellantTolerance = 1e-6;
};

struct Scenario {
    std::string file;            // as named on the command line ("built-in demo" for the demo)
    std::string directory;       // absolute folder of the file: relative paths in it are taken from here
    std::vector<VesselDef> vessels;
    int width = 420, height = 420;   // display, pixels
    double step = 1.0 / 60.0;    // s per step
    double duration = 10.0;      // s
    double refresh = 1.0;        // s between the host's regular redraws of the display
    std::string module;          // module file; empty: the one in the host root
    std::string events;          // default events file; empty: the root's; "none": no file
    SoundChoice sound = SoundChoice::OrbiterSound;   // the sound add-ons loaded before the module
    bool observeEveryStep = true;   // decode the page after every step, or only at the host's redraws
    std::vector<Action> actions;     // sorted by time; the file's order within one time
    std::vector<Expectation> expectations;   // sorted the same way
    // The saved scenario a run resumes at its start (run --resume): its path, its text as read, and its
    // vessels, which the timeline is checked against up to a restart. Empty: the vessels above.
    std::string resumeFile, resumeText;
    std::vector<VesselDef> resumed;
};

// "key R/S", "type \"10\"", ...: an action as the timeline prints it.
std::string DescribeAction(const Action& action);
// "save", "resume" or "restart".
const char* SessionChangeName(SessionChange change);
// "main", "hover", "retro" or the group's number.
std::string GroupName(int group);
// The group for a name or number text; -1 when none fits.
int GroupFromName(const std::string& name);
