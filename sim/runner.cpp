#include "runner.h"

#include "burn_report.h"
#include "frames.h"
#include "key_names.h"
#include "number_text.h"
#include "output_files.h"
#include "text_case.h"
#include "world.h"

#include "ui/controls.h"
#include "ui/value_entry.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr double TIME_EPS = 1e-9;   // s; times that differ by less are the same time

// Whether a wave path contains part as the host looks files up: letter case ignored, '/' and '\\' alike.
bool PathContains(const std::string& path, const std::string& part) {
    auto asLookedUp = [](std::string s) {
        for (char& c : s)
            if (c == '\\') c = '/';
        return Lowered(s);
    };
    return asLookedUp(path).find(asLookedUp(part)) != std::string::npos;
}

std::string Fixed(double v, int digits) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

struct PlayRecord {
    double t;
    int slot;
    std::string wave;
};

class Runner {
public:
    Runner(const Scenario& s, const SimPaths& p, const RunOptions& o)
        : s_(s), paths_(p), o_(o), timeline_(o.style), frames_(o.outDir, o.frames && !o.outDir.empty()) {
        everyStep_ = o.observe < 0 ? s.observeEveryStep : o.observe == 1;
        pending_.reserve(256);
    }
    int Run();

private:
    bool Start();
    bool CheckBeforeTheRun(std::string* error);
    bool RemoveEarlierFiles(std::string* error);
    void Loop();
    void Finish();
    void RunActionsUpTo(double now);
    void DoAction(const Action& a, double now);
    void DoVesselAction(const Action& a, double now);
    void PressRunStop(double now);
    std::string UnusedNote(bool used, size_t eventsBefore) const;
    void Observe(double now);
    void ReportChanges(double now);
    void ProcessHostEvents();
    void ProcessSound();
    void CheckExpectationsUpTo(double now, bool all = false);
    bool Check(const Expectation& e, double now, std::string* why);
    bool CheckPage(const Expectation& e, std::string* why);
    void Progress(double now);
    void Report();
    void Frame(double now, const std::string& label);
    host::Vessel* Named(const std::string& name) { return name.empty() ? host::Focus() : FindVesselByName(name); }

    const Scenario& s_;
    const SimPaths& paths_;
    RunOptions o_;
    Timeline timeline_;
    FrameWriter frames_;
    World world_;
    BurnTracker burns_;
    PageModel page_{}, shown_{};
    host::Vessel* shownFocus_ = nullptr;   // the vessel the page showed at the last observation
    bool everyStep_ = true;
    bool pageFresh_ = false;
    std::vector<host::HostEvent> pending_;
    std::vector<PlayRecord> plays_;
    std::string loaded_[SOUND_ADDON_CONNECTIONS][SOUND_ADDON_SLOTS];
    std::map<host::Vessel*, double> burnEntry_;   // the burn time the pilot entered for a vessel
    int soundSeen_ = 0;
    size_t nextAction_ = 0, nextExpect_ = 0;
    int failures_ = 0;
    double dt_ = 0.0, base_ = 0.0;
    long steps_ = 0, stepsSinceBase_ = 0;
    double nextRefresh_ = 0.0;
    double abortedLitAt_ = -1e300;
    double wavSeconds_ = -1.0;   // the length of the WAV written; < 0: none
    bool failed_ = false;
    std::chrono::steady_clock::time_point started_, lastProgress_;
};

// Everything that would make the run fail at its end is found before it starts: an output folder that
// takes no files, a WAV that cannot hold the run.
bool Runner::CheckBeforeTheRun(std::string* error) {
    const bool writes = !o_.outDir.empty() && (o_.frames || o_.wav);
    if (writes && !PrepareOutputFolder(o_.outDir, error)) return false;
    if (o_.wav && writes && world_.sound.Attached()) {
        double limit = world_.sound.MixLimit();
        // By default the mix ends a second after the last cue, which can sound up to the run's end.
        double longest = o_.wavWholeRun ? s_.duration : s_.duration + 1.0;
        if (limit > 0 && longest > limit) {
            *error = "a run of " + ShortestText(s_.duration) + " s is longer than a WAV can hold (" + Fixed(limit, 0) +
                     " s of sound); shorten it or pass --no-wav";
            return false;
        }
    }
    return true;
}

// A run's files replace an earlier run's: frames, sheet and WAV with rider-sim's names, nothing else.
bool Runner::RemoveEarlierFiles(std::string* error) {
    if (o_.outDir.empty() || !(o_.frames || o_.wav)) return true;
    RemovedOutput removed;
    if (!RemoveEarlierOutput(o_.outDir, &removed, error)) return false;
    if (removed.Any())
        timeline_.Event(0.0, "output", "removed " + removed.Describe() + " left by an earlier run in " + o_.outDir,
                        JsonLine().Add("removedFrames", removed.frames).Add("removedSheet", removed.sheet)
                            .Add("removedWav", removed.wav).Add("out", o_.outDir));
    return true;
}

bool Runner::Start() {
    std::string error;
    if (!OpenWorld(s_, paths_, &world_, &error) || !CheckBeforeTheRun(&error) || !RemoveEarlierFiles(&error)) {
        std::fprintf(stderr, "rider-sim: %s\n", error.c_str());
        return false;
    }
    // The tanks are read in the hook: the module sets the levels before the step's thrust is applied.
    host::SetEventHook([this](const host::HostEvent& e) {
        if (e.kind == host::HostEvent::ThrusterSetByModule) burns_.ThrusterSet(e.vessel, e.level, e.time);
        pending_.push_back(e);
    });
    JsonLine f;
    f.Add("module", s_.module.empty() ? paths_.module : s_.module).Add("version", host::ModuleVersion(world_.module))
        .Add("vessels", host::VesselCount()).Add("cellW", world_.cellW).Add("cellH", world_.cellH)
        .Add("sound", s_.sound);
    timeline_.Event(0.0, "world",
                    std::to_string(host::VesselCount()) + " vessel(s), focus " + host::NameOf(host::Focus()) +
                        ", display " + std::to_string(s_.width) + "x" + std::to_string(s_.height) + " (cell " +
                        std::to_string(world_.cellW) + "x" + std::to_string(world_.cellH) + "), sound add-on " +
                        (s_.sound ? "loaded" : "not loaded"),
                    f);
    ProcessHostEvents();
    ProcessSound();
    Observe(0.0);   // the host draws a display when it opens: the module's first draw
    Frame(0.0, "opened");
    dt_ = s_.step;
    burns_.SetStep(dt_);
    base_ = host::SimTime();
    started_ = lastProgress_ = std::chrono::steady_clock::now();
    return true;
}

void Runner::Observe(double now) {
    ObservePage(&world_, &page_);
    pageFresh_ = true;
    ReportChanges(now);
}

void Runner::Frame(double now, const std::string& label) {
    if (!frames_.Enabled()) return;
    std::string error;
    const char* vessel = host::Focus() ? host::NameOf(host::Focus()) : "no vessel";
    if (!frames_.Capture(&world_, now, vessel, PageStateName(page_.state), label, &error)) {
        std::fprintf(stderr, "rider-sim: frame at t=%.3f: %s\n", now, error.c_str());
        failed_ = true;
    }
}

void Runner::ReportChanges(double now) {
    const char* focus = host::Focus() ? host::NameOf(host::Focus()) : "-";
    bool frame = false;
    std::string why;
    host::Vessel* focusVessel = host::Focus();
    bool focusMoved = focusVessel != shownFocus_;
    if (focusMoved && shown_.state != PageState::Unknown) frame = true, why = std::string("focus ") + focus;
    shownFocus_ = focusVessel;
    if (page_.state != shown_.state) {
        // Just opened, or the page now shows another vessel: no transition of one sequence.
        bool first = shown_.state == PageState::Unknown || focusMoved;
        std::string text = std::string(focus) + ": " + (first ? "" : std::string(PageStateName(shown_.state)) + " -> ") +
                           PageStateName(page_.state) + (page_.clock[0] ? std::string(", clock ") + page_.clock : "");
        timeline_.Event(now, "state", text,
                        JsonLine().Add("vessel", focus).Add("from", PageStateName(shown_.state))
                            .Add("to", PageStateName(page_.state)).Add("clock", page_.clock));
        if (!first) frame = true, why = PageStateName(page_.state);
    }
    struct Lamp {
        const char* name;
        bool was, is;
    } lamps[] = {{"SETUP", shown_.setupLamp, page_.setupLamp}, {"RUN", shown_.runLamp, page_.runLamp},
                 {"ABORTED", shown_.abortedLamp, page_.abortedLamp},
                 {"IGNITION", shown_.ignitionLamp, page_.ignitionLamp}};
    for (const Lamp& l : lamps) {
        if (l.was == l.is) continue;
        timeline_.Event(now, "lamp", std::string(focus) + ": " + l.name + (l.is ? " lit" : " dark"),
                        JsonLine().Add("vessel", focus).Add("lamp", l.name).Add("lit", l.is));
        if (std::string(l.name) == "IGNITION") frame = true, why = l.is ? "ignition lamp" : why;
        if (std::string(l.name) == "ABORTED" && l.is) {
            if (now - abortedLitAt_ > 1.5) frame = true, why = "aborted";
            abortedLitAt_ = now;
        }
    }
    shown_ = page_;
    if (frame) Frame(now, why);
}

void Runner::ProcessHostEvents() {
    for (size_t i = 0; i < pending_.size(); ++i) {
        const host::HostEvent& e = pending_[i];
        if (e.kind == host::HostEvent::InputBoxOpened) {
            timeline_.Event(e.time, "box", "opened \"" + e.text + "\"", JsonLine().Add("title", e.text));
            continue;
        }
        if (e.kind != host::HostEvent::ThrusterSetByModule) continue;
        // One line for the thrusters of one group set to one level in one go.
        std::string which = std::to_string(e.index);
        size_t j = i + 1;
        for (; j < pending_.size(); ++j) {
            const host::HostEvent& n = pending_[j];
            if (n.kind != e.kind || n.vessel != e.vessel || n.group != e.group || n.level != e.level) break;
            which += "," + std::to_string(n.index);
        }
        const char* name = host::IndexOf(e.vessel) >= 0 ? host::NameOf(e.vessel) : "?";
        timeline_.Event(e.time, "thruster",
                        std::string(name) + " " + GroupName(e.group) + " [" + which + "] = " + Fixed(e.level, 3),
                        JsonLine().Add("vessel", name).Add("group", GroupName(e.group)).Add("thrusters", which)
                            .Add("level", e.level));
        i = j - 1;
    }
    pending_.clear();
}

void Runner::ProcessSound() {
    int n = world_.sound.Count();
    for (; soundSeen_ < n; ++soundSeen_) {
        const SoundAddonCall* c = world_.sound.At(soundSeen_);
        if (!c) continue;
        bool inRange = c->id >= 0 && c->id < SOUND_ADDON_CONNECTIONS && c->slot >= 0 && c->slot < SOUND_ADDON_SLOTS;
        JsonLine f;
        f.Add("op", c->op).Add("id", c->id).Add("slot", c->slot).Add("result", c->result);
        if (c->op == 0) {
            timeline_.Event(c->time, "sound",
                            std::string("the module connects to the sound add-on as \"") + c->text + "\" (its client name): " +
                                (c->result >= 0 ? "id " + std::to_string(c->result) : std::string("refused")),
                            f);
        } else if (c->op == 1) {
            if (inRange) loaded_[c->id][c->slot] = c->text;
            if (!c->result) timeline_.Event(c->time, "sound", std::string("load failed: ") + c->text, f.Add("wave", c->text));
        } else if (c->op == 2) {
            std::string wave = inRange ? loaded_[c->id][c->slot] : "";
            plays_.push_back(PlayRecord{c->time, c->slot, wave});
            timeline_.Event(c->time, "sound", "play " + wave + " on channel " + std::to_string(c->slot),
                            f.Add("wave", wave));
        } else if (c->op == 3) {
            timeline_.Event(c->time, "sound",
                            "stop channel " + std::to_string(c->slot) + (c->result ? " (was playing)" : ""), f);
        }
    }
}

void Runner::PressRunStop(double now) {
    // The plan is read from the page as the pilot sees it before starting: FUEL USE of both rows.
    if (!pageFresh_) Observe(now);
    host::Vessel* focus = host::Focus();
    if (page_.state != PageState::Setup || !focus) return;
    auto entry = burnEntry_.find(focus);
    double planned = entry == burnEntry_.end() ? -1.0 : entry->second;
    double predicted = std::strtod(page_.mainFuel, nullptr) + std::strtod(page_.hoverFuel, nullptr);
    burns_.Plan(focus, planned, predicted);
}

void Runner::DoAction(const Action& a, double now) {
    JsonLine f;
    f.Add("line", a.line);
    switch (a.kind) {
    case ActionKind::Key: {
        if (a.key == KEY_RUN_STOP) PressRunStop(now);
        size_t before = pending_.size();
        bool used = host::PressKey(world_.display, static_cast<DWORD>(a.key));
        timeline_.Event(now, "key", KeyLabel(a.key) + UnusedNote(used, before), f.Add("key", a.key).Add("consumed", used));
        break;
    }
    case ActionKind::Button: {
        if (a.button == 0 && (a.event & PANEL_MOUSE_LBDOWN)) PressRunStop(now);
        size_t before = pending_.size();
        bool used = host::PressButton(world_.display, a.button, a.event);
        timeline_.Event(now, "button", DescribeAction(a).substr(a.event == PANEL_MOUSE_LBDOWN ? 7 : 0) +
                                           UnusedNote(used, before),
                        f.Add("button", a.button).Add("consumed", used));
        break;
    }
    case ActionKind::Type: {
        if (!host::InputBoxOpen()) {
            timeline_.Event(now, "entry", "\"" + a.text + "\": no box is open", f.Add("typed", a.text));
            break;
        }
        std::string title = host::InputBoxTitle();
        host::Vessel* focus = host::Focus();
        bool taken = host::ConfirmInputBox(a.text);
        if (taken && title == BURN_BOX_TITLE && focus) burnEntry_[focus] = std::strtod(a.text.c_str(), nullptr);
        timeline_.Event(now, "entry", "\"" + a.text + "\" into \"" + title + "\": " + (taken ? "taken" : "refused"),
                        f.Add("typed", a.text).Add("title", title).Add("taken", taken));
        break;
    }
    case ActionKind::Cancel:
        timeline_.Event(now, "entry", host::InputBoxOpen() ? "cancel \"" + host::InputBoxTitle() + "\"" : "cancel: no box is open", f);
        host::CancelInputBox();
        break;
    case ActionKind::StepLength:
        dt_ = a.stepLength;
        burns_.SetStep(dt_);
        base_ = now;
        stepsSinceBase_ = 0;
        timeline_.Event(now, "step", DescribeAction(a), f.Add("step", a.stepLength));
        break;
    case ActionKind::Frame:
        Observe(now);
        Frame(now, a.text);
        break;
    default: DoVesselAction(a, now); break;
    }
    ProcessHostEvents();
    // What the pilot did may change the page: it is read afresh before anything reads it again.
    if (a.kind != ActionKind::StepLength) pageFresh_ = false;
    if (host::TakeRedrawRequest(world_.display)) Observe(now);   // the host redraws at once
}

// A key the module reports as not consumed: the host would hand it on. The module's Snd reports so
// although it opens its box.
std::string Runner::UnusedNote(bool used, size_t eventsBefore) const {
    if (used) return "";
    for (size_t i = eventsBefore; i < pending_.size(); ++i)
        if (pending_[i].kind == host::HostEvent::InputBoxOpened)
            return " (reported as not consumed, although the module acts on it)";
    return " (not consumed: the module ignores it)";
}

void Runner::DoVesselAction(const Action& a, double now) {
    if (a.kind == ActionKind::Remove || a.kind == ActionKind::Replace) {
        host::Vessel* v = FindVesselByName(a.vessel);
        burns_.VesselLeaving(v, now);
        burnEntry_.erase(v);
    }
    ApplyVesselAction(a);
    // The kind says who acted: "pilot    cuts A main 0", "vessel   add C".
    const bool pilot = a.kind == ActionKind::Cut || a.kind == ActionKind::Throttle;
    std::string text = DescribeAction(a);
    if (pilot && text.compare(0, 6, "pilot ") == 0) text.erase(0, 6);
    timeline_.Event(now, pilot ? "pilot" : "vessel", text, JsonLine().Add("line", a.line).Add("vessels", host::VesselCount()));
}

void Runner::RunActionsUpTo(double now) {
    while (nextAction_ < s_.actions.size() && s_.actions[nextAction_].t <= now + TIME_EPS)
        DoAction(s_.actions[nextAction_++], now);
}

bool Runner::CheckPage(const Expectation& e, std::string* why) {
    if (!e.lamp.empty()) {
        bool lit = e.lamp == "SETUP" ? page_.setupLamp : e.lamp == "RUN" ? page_.runLamp
                   : e.lamp == "ABORTED" ? page_.abortedLamp : page_.ignitionLamp;
        if (lit != e.lit) *why += e.lamp + ": expected " + (e.lit ? "lit" : "dark") + ", found " + (lit ? "lit" : "dark") + "; ";
    }
    if (!e.state.empty() && e.state != PageStateName(page_.state))
        *why += "state: expected " + e.state + ", found " + PageStateName(page_.state) + "; ";
    if (!e.clock.empty() && std::string(page_.clock).compare(0, e.clock.size(), e.clock) != 0)
        *why += "clock: expected \"" + e.clock + "\" (the start of it), found \"" + page_.clock + "\"; ";
    if (!e.figure.empty()) {
        const char* shown = e.figure == "main thrust" ? page_.mainThrust : e.figure == "main fuel" ? page_.mainFuel
                            : e.figure == "hover thrust" ? page_.hoverThrust : page_.hoverFuel;
        if (e.figureText != shown) *why += e.figure + ": expected \"" + e.figureText + "\", found \"" + shown + "\"; ";
    }
    return why->empty();
}

bool Runner::Check(const Expectation& e, double now, std::string* why) {
    host::Vessel* v = Named(e.vessel);
    if ((e.hasLevel || e.hasPropellant) && !v)
        *why += "vessel: expected " + (e.vessel.empty() ? std::string("a focus vessel") : "'" + e.vessel + "'") + ", found none; ";
    const std::string whose = e.vessel.empty() ? "" : e.vessel + " ";
    if (e.hasLevel && v) {
        if (e.thruster >= host::ThrusterCount(v, e.group)) {
            *why += whose + GroupName(e.group) + " thruster " + std::to_string(e.thruster) + ": expected one, found " +
                    std::to_string(host::ThrusterCount(v, e.group)) + " thruster(s) in the group; ";
        } else {
            double level = host::ThrusterLevel(v, e.group, e.thruster);
            if (std::fabs(level - e.level) > e.tolerance)
                *why += whose + GroupName(e.group) + " level of thruster " + std::to_string(e.thruster) + ": expected " +
                        ShortestText(e.level) + " within " + ShortestText(e.tolerance) + ", found " + ShortestText(level) + "; ";
        }
    }
    if (e.hasPropellant && v && std::fabs(host::PropellantMass(v) - e.propellant) > e.propellantTolerance)
        *why += whose + "propellant: expected " + ShortestText(e.propellant) + " kg within " + ShortestText(e.propellantTolerance) +
                ", found " + ShortestText(host::PropellantMass(v)) + " kg; ";
    if (!e.lamp.empty() || !e.state.empty() || !e.clock.empty() || !e.figure.empty()) {
        if (!pageFresh_) Observe(now);
        CheckPage(e, why);
    }
    if (!e.played.empty() || e.plays >= 0) {
        int count = 0, matching = 0;
        std::string heard;
        for (const PlayRecord& p : plays_) {
            if (p.t < e.since - TIME_EPS || p.t > now + TIME_EPS) continue;
            ++count;
            if (count <= 4) heard += (heard.empty() ? "" : ", ") + (p.wave.empty() ? std::string("(no wave)") : p.wave);
            if (!e.played.empty() && PathContains(p.wave, e.played)) ++matching;
        }
        if (count > 4) heard += ", ...";
        const std::string span = " in " + ShortestText(e.since) + " to " + Fixed(now, 3) + " s";
        if (!e.played.empty() && matching == 0)
            *why += "played: expected a play of \"" + e.played + "\"" + span + ", found " +
                    (count == 0 ? std::string("no play") : std::to_string(count) + " other(s): " + heard) + "; ";
        if (e.plays >= 0 && count != e.plays)
            *why += "plays: expected " + std::to_string(e.plays) + span + ", found " + std::to_string(count) +
                    (count ? " (" + heard + ")" : "") + "; ";
    }
    if (!e.inputBox.empty()) {
        std::string open = host::InputBoxOpen() ? host::InputBoxTitle() : "none";
        if (!SameIgnoringCase(open, e.inputBox)) *why += "input box: expected \"" + e.inputBox + "\", found \"" + open + "\"; ";
    }
    return why->empty();
}

void Runner::CheckExpectationsUpTo(double now, bool all) {
    while (nextExpect_ < s_.expectations.size() && (all || s_.expectations[nextExpect_].t <= now + TIME_EPS)) {
        const Expectation& e = s_.expectations[nextExpect_++];
        std::string why;
        bool ok = Check(e, now, &why);
        if (!ok) {
            ++failures_;
            why.resize(why.size() - 2);
            std::fprintf(stderr, "%s:%d: expectation at t=%g not met: %s\n", s_.file.c_str(), e.line, e.t, why.c_str());
        }
        timeline_.Event(now, ok ? "expect" : "fail", std::string(ok ? "met" : "not met: " + why) + " (line " +
                                                          std::to_string(e.line) + ")",
                        JsonLine().Add("line", e.line).Add("met", ok).Add("why", why));
    }
}

void Runner::Progress(double now) {
    if (!o_.progress || (steps_ & 4095) != 0) return;
    auto wall = std::chrono::steady_clock::now();
    if (wall - started_ < std::chrono::milliseconds(500) || wall - lastProgress_ < std::chrono::milliseconds(200)) return;
    lastProgress_ = wall;
    std::fprintf(stderr, "\r  t = %.1f of %.1f s (%d%%) ", now, s_.duration, static_cast<int>(100.0 * now / s_.duration));
}

void Runner::Loop() {
    while (!failed_) {
        double now = host::SimTime();
        RunActionsUpTo(now);
        if (now >= s_.duration - TIME_EPS) break;
        host::Step(dt_);
        ++steps_;
        host::SetSimTime(base_ + static_cast<double>(++stepsSinceBase_) * dt_);   // no drift from adding dt
        pageFresh_ = false;
        ProcessHostEvents();
        ProcessSound();
        burns_.AfterStep(now);
        if (everyStep_ || now >= nextRefresh_ - TIME_EPS) Observe(now);
        while (nextRefresh_ <= now + TIME_EPS) nextRefresh_ += s_.refresh;
        CheckExpectationsUpTo(now);
        Progress(now);
    }
}

void Runner::Finish() {
    double end = host::SimTime();
    if (o_.progress) std::fprintf(stderr, "\r%40s\r", "");
    if (!failed_) {
        Observe(end);
        CheckExpectationsUpTo(end, true);   // expectations at the end: the world as the run leaves it
        Frame(end, "end");
    }
    host::SetEventHook({});
    burns_.EndOfRun(end);
    std::string error;
    if (!failed_ && !frames_.WriteContactSheet(&error)) {
        std::fprintf(stderr, "rider-sim: contact sheet: %s\n", error.c_str());
        failed_ = true;
    }
    if (!failed_ && o_.wav && !o_.outDir.empty() && world_.sound.Attached()) {
        // From 0 to a second after the last cue ends (a loop still sounding: to the run's end), or the
        // whole run when asked.
        double cues = world_.sound.MixEnd();
        double mixEnd = o_.wavWholeRun ? end : std::isfinite(cues) ? std::max(0.0, cues) + 1.0 : end;
        double limit = world_.sound.MixLimit();
        if (limit > 0 && mixEnd > limit) mixEnd = limit;   // a cue's wave running past what a WAV holds
        if (!world_.sound.WriteMix(o_.outDir + "/cues.wav", mixEnd, &error)) {
            std::fprintf(stderr, "rider-sim: cue mix: %s\n", error.c_str());
            failed_ = true;
        } else {
            wavSeconds_ = mixEnd;
        }
    }
    Report();
}

void Runner::Report() {
    ReportBurns(&timeline_, burns_.Records());
    std::string files;
    for (const FrameInfo& f : frames_.Frames()) files += (files.empty() ? "" : ",") + JsonQuote(f.file);
    timeline_.ReportLine("  " + std::to_string(steps_) + " steps to t=" + Fixed(host::SimTime(), 3) + " s; " +
                         std::to_string(frames_.Frames().size()) + " frame(s)" +
                         (o_.outDir.empty() ? std::string() : " in " + o_.outDir) +
                         (wavSeconds_ >= 0 ? "; cues.wav of " + Fixed(wavSeconds_, 3) + " s" : std::string()) +
                         "; expectations not met: " + std::to_string(failures_));
    timeline_.ReportJson(JsonLine().Add("summary", true).Add("steps", static_cast<int>(steps_))
                             .Add("end", host::SimTime()).AddRaw("frames", "[" + files + "]")
                             .Add("wavSeconds", wavSeconds_ >= 0 ? wavSeconds_ : NAN)
                             .Add("failures", failures_).Add("out", o_.outDir));
}

int Runner::Run() {
    if (!Start()) {
        CloseWorld(&world_);
        return EXIT_RUN_FAILED;
    }
    Loop();
    Finish();
    CloseWorld(&world_);
    if (failed_) return EXIT_RUN_FAILED;
    return failures_ ? EXIT_EXPECTATION_FAILED : EXIT_OK;
}

}  // namespace

int RunScenario(const Scenario& scenario, const SimPaths& paths, const RunOptions& options) {
    Runner runner(scenario, paths, options);
    return runner.Run();
}
