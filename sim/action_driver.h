// The one driver of a flight, for run and play alike: it follows the host's events and the burns from
// the start, does each action of the pilot and of the scenario, steps time and reads the page. What an
// action did comes back for the caller to tell in its own way (run: the timeline; play: its log).
#pragma once

#include "burn_report.h"
#include "page_model.h"
#include "scenario.h"
#include "sound_log.h"
#include "world.h"

#include <string>
#include <vector>

struct ActionOutcome {
    bool done = true;        // false: nothing was done (a vessel action on a vessel that is gone)
    bool consumed = false;   // Key, Button: the module reported the key consumed
    bool openedBox = false;  // Key, Button: the module opened an input box meanwhile
    bool boxOpen = false;    // Type, Cancel: a box was open
    std::string title;       // Type, Cancel: the open box's title
    bool taken = false;      // Type: the box took the entry
    bool redrawn = false;    // the module asked for a redraw, and the page was read at once, as the host
                             // redraws a display then
    // Session: the host's clock at the save or the end, the scenario text it saved (save, resume), and
    // why the next session or its display did not open (empty: it did).
    double hostClock = 0.0;
    std::string saved;
    std::string sessionError;
    // Resume, restart: the sound calls the session's end itself brought (XRSound's simulation end), on
    // the run's time; the add-ons' logs are forgotten right after it.
    std::vector<HeardCall> endedSound;
};

class ActionDriver {
public:
    explicit ActionDriver(World* world) : world_(world) {}
    // From here the host's events and the burns are followed; steps are step seconds long.
    void Start(double step);
    // The burns still lit are measured up to t, and the host's events are no longer followed.
    void Finish(double t);

    // Does the action at now, the run's time. A session action: the caller has taken the sound calls
    // so far, which belong to the session that a resume or restart ends (those of the end itself come
    // back in the outcome). R/S notes the pilot's plan for the report: the burn time the module holds
    // before the press (module_save.h) and the FUEL USE figures of the page that R/S has the host redraw.
    ActionOutcome Do(const Action& action, double now);
    // One step of the step length in force. The time is the steps since the step length last changed
    // times the step length, so that a run made again, or a recorded session replayed, steps at the
    // same times.
    void Step();
    // The host's redraw of the display, read: the page as the pilot sees it now.
    const PageModel& ReadPage();
    const PageModel& Page() const { return page_; }

    // The run's time, which goes on across sessions while the host's clock starts again at 0 in each;
    // the run's time at the session's 0. The host's events and sound calls come with the run's time.
    double Now() const { return sessionStart_ + host::SimTime(); }
    double SessionStart() const { return sessionStart_; }
    double StepLength() const { return step_; }
    long Steps() const { return steps_; }
    const BurnTracker& Burns() const { return burns_; }
    // The host's events since the caller last cleared them, in order.
    std::vector<host::HostEvent>& Events() { return events_; }
    // The sound add-ons' next call not handed out yet, on the run's time; false when there is none.
    bool NextSoundCall(HeardCall* heard);

private:
    ActionOutcome Press(const Action& action);
    ActionOutcome Type(const Action& action);
    ActionOutcome OnVessel(const Action& action, double now);
    void PlanRun(host::Vessel* focus, double burnTime);
    ActionOutcome ChangeSession(const Action& action, double now);   // sessions.cpp

    World* world_;
    PageModel page_{};
    BurnTracker burns_;
    SoundCalls sounds_;
    std::vector<host::HostEvent> events_;
    double step_ = 0.0;       // s
    double sessionStart_ = 0.0;   // s of the run at the host's 0 of this session
    double base_ = 0.0;       // s, the host's time the step length (or the session) took effect
    long stepsSinceBase_ = 0;
    long steps_ = 0;
    bool inStep_ = false;     // the host is inside a step: the module's settings come from its step routine
};
