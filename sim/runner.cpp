#include "runner.h"

#include "action_driver.h"
#include "expectations.h"
#include "frames.h"
#include "interrupts.h"
#include "key_names.h"
#include "number_text.h"
#include "output_files.h"
#include "run_events.h"
#include "run_sessions.h"
#include "safe_write.h"
#include "session_mix.h"
#include "world.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace {

// OrbiterSound alone, the default, is "the sound add-on" as ever; XRSound is named.
const char* SoundWords(SoundChoice sound) {
    switch (sound) {
    case SoundChoice::None: return "sound add-on not loaded";
    case SoundChoice::OrbiterSound: return "sound add-on loaded";
    case SoundChoice::XRSound: return "sound add-on XRSound loaded";
    case SoundChoice::Both: return "sound add-ons OrbiterSound and XRSound loaded";
    }
    return "";
}

// Whether the scenario has the host save: its saves go to the output folder.
bool Saves(const Scenario& s) {
    for (const Action& a : s.actions)
        if (a.kind == ActionKind::Session && a.session != SessionChange::Restart) return true;
    return false;
}

class Runner {
public:
    Runner(const Scenario& s, const SimPaths& p, const RunOptions& o)
        : s_(s), paths_(p), o_(o), timeline_(o.style), frames_(o.outDir, o.frames && !o.outDir.empty()) {
        everyStep_ = o.observe < 0 ? s.observeEveryStep : o.observe == 1;
    }
    int Run();

private:
    bool Start();
    void TellWorld();
    bool CheckBeforeTheRun(std::string* error);
    bool RemoveEarlierFiles(std::string* error);
    void Loop();
    void Finish();
    void WriteMix(double end);
    void RunActionsUpTo(double now);
    void DoAction(const Action& a, double now);
    void ChangeSession(const Action& a, double now);
    void TellAction(const Action& a, const ActionOutcome& r, double now);
    void TellVesselAction(const Action& a, const ActionOutcome& r, double now);
    void Observe(double now);
    void ReportChanges(double now);
    void TellLamps(double now, const char* focus, bool* frame, std::string* why);
    void ProcessHostEvents();
    void ProcessSound();
    void Hear(const HeardCall& heard);
    void CheckExpectationsUpTo(double now, bool all = false);
    void Progress(double now);
    void Report();
    void Frame(double now, const std::string& label);
    // An output file could not be written: the run stops, and its report says so.
    void Fail(const std::string& why) {
        failed_ = true;
        if (failure_.empty()) failure_ = why;
    }
    std::string SummaryEnd() const;
    const PageModel& Page() const { return driver_.Page(); }

    const Scenario& s_;
    const SimPaths& paths_;
    RunOptions o_;
    Timeline timeline_;
    FrameWriter frames_;
    World world_;
    ActionDriver driver_{&world_};
    RunSessions sessions_{&timeline_, o_.outDir};
    SessionMixes mixes_;
    PageModel shown_{};                    // the page as the timeline last told it
    host::Vessel* shownFocus_ = nullptr;   // the vessel the page showed at the last observation
    bool everyStep_ = true;
    bool pageFresh_ = false;               // the page was read since the world last changed
    std::vector<PlayRecord> plays_;
    size_t nextAction_ = 0, nextExpect_ = 0;
    int failures_ = 0;
    double nextRefresh_ = 0.0;
    double abortedLitAt_ = -1e300;
    double wavSeconds_ = -1.0;   // the length of the WAV written; < 0: none
    bool failed_ = false;
    std::string failure_;   // what was not written, for the report
    std::chrono::steady_clock::time_point started_, lastProgress_;
};

// Everything that would make the run fail at its end is found before it starts: an output folder that
// takes no files, a WAV that cannot hold the run.
bool Runner::CheckBeforeTheRun(std::string* error) {
    const bool writes = !o_.outDir.empty() && (o_.frames || o_.wav || Saves(s_));
    if (writes && !PrepareOutputFolder(o_.outDir, error)) return false;
    if (o_.wav && writes && world_.sound.Attached()) {
        double limit = world_.sound.MixLimit();
        // By default the mix ends a second after the last cue, which can sound up to the run's end.
        double longest = o_.wavWholeRun ? s_.duration : s_.duration + 1.0;
        if (limit > 0 && longest > limit) {
            *error = "a run of " + ShortestText(s_.duration) + " s is longer than a WAV can hold (" + FixedText(limit, 0) +
                     " s of sound); shorten it or pass --no-wav";
            return false;
        }
    }
    return true;
}

// A run's files replace an earlier run's: frames, sheets, WAV and saves with rider-sim's names, nothing else.
bool Runner::RemoveEarlierFiles(std::string* error) {
    if (o_.outDir.empty() || !(o_.frames || o_.wav || Saves(s_))) return true;
    RemovedOutput removed;
    if (!RemoveEarlierOutput(o_.outDir, &removed, error, s_.resumeFile)) return false;
    JsonLine fields;
    fields.Add("removedFrames", removed.frames).Add("removedSheet", removed.sheet).Add("removedSheets", removed.sheets)
        .Add("removedWav", removed.wav);
    if (removed.saves > 0) fields.Add("removedSaves", removed.saves);
    if (removed.Any())
        timeline_.Event(0.0, "output", "removed " + removed.Describe() + " left by an earlier run in " + o_.outDir,
                        fields.Add("out", o_.outDir));
    return true;
}

bool Runner::Start() {
    std::string error;
    if (!OpenWorld(s_, paths_, &world_, &error) || !CheckBeforeTheRun(&error) || !RemoveEarlierFiles(&error)) {
        std::fprintf(stderr, "rider-sim: %s\n", error.c_str());
        return false;
    }
    driver_.Start(s_.step);
    sessions_.TellResumedStart(s_);
    TellWorld();
    ProcessHostEvents();
    ProcessSound();
    Observe(0.0);   // the host draws a display when it opens: the module's first draw
    Frame(0.0, "opened");
    started_ = lastProgress_ = std::chrono::steady_clock::now();
    return true;
}

void Runner::TellWorld() {
    JsonLine f;
    f.Add("module", s_.module.empty() ? paths_.module : s_.module).Add("version", host::ModuleVersion(world_.module))
        .Add("vessels", host::VesselCount()).Add("cellW", world_.cellW).Add("cellH", world_.cellH)
        .Add("sound", s_.sound != SoundChoice::None);
    if (LoadsXRSound(s_.sound)) f.Add("soundAddons", s_.sound == SoundChoice::Both ? "OrbiterSound,XRSound" : "XRSound");
    timeline_.Event(0.0, "world",
                    std::to_string(host::VesselCount()) + " vessel(s), focus " + host::NameOf(host::Focus()) +
                        ", display " + std::to_string(s_.width) + "x" + std::to_string(s_.height) + " (cell " +
                        std::to_string(world_.cellW) + "x" + std::to_string(world_.cellH) + "), " + SoundWords(s_.sound),
                    f);
}

void Runner::Observe(double now) {
    if (!world_.display) return;   // a session that opened none: nothing to read
    driver_.ReadPage();
    pageFresh_ = true;
    ReportChanges(now);
}

// The frame shows the page as last read: the record of that redraw is painted, not drawn again.
void Runner::Frame(double now, const std::string& label) {
    if (!frames_.Enabled() || !world_.display) return;
    std::string error;
    const char* vessel = host::Focus() ? host::NameOf(host::Focus()) : "no vessel";
    if (!frames_.Capture(&world_, now, vessel, PageStateName(Page().state), label, &error)) {
        std::fprintf(stderr, "rider-sim: frame at t=%.3f: %s\n", now, error.c_str());
        Fail(error);
    }
}

void Runner::ReportChanges(double now) {
    const PageModel& page = Page();
    const char* focus = host::Focus() ? host::NameOf(host::Focus()) : "-";
    bool frame = false;
    std::string why;
    host::Vessel* focusVessel = host::Focus();
    bool focusMoved = focusVessel != shownFocus_;
    if (focusMoved && shown_.state != PageState::Unknown) frame = true, why = std::string("focus ") + focus;
    shownFocus_ = focusVessel;
    if (page.state != shown_.state) {
        // Just opened, or the page now shows another vessel: no transition of one sequence.
        bool first = shown_.state == PageState::Unknown || focusMoved;
        std::string text = std::string(focus) + ": " + (first ? "" : std::string(PageStateName(shown_.state)) + " -> ") +
                           PageStateName(page.state) + (page.clock[0] ? std::string(", clock ") + page.clock : "");
        timeline_.Event(now, "state", text,
                        JsonLine().Add("vessel", focus).Add("from", PageStateName(shown_.state))
                            .Add("to", PageStateName(page.state)).Add("clock", page.clock));
        if (!first) frame = true, why = PageStateName(page.state);
    }
    TellLamps(now, focus, &frame, &why);
    shown_ = page;
    if (frame) Frame(now, why);
}

void Runner::TellLamps(double now, const char* focus, bool* frame, std::string* why) {
    const PageModel& page = Page();
    struct Lamp {
        const char* name;
        bool was, is;
    } lamps[] = {{"SETUP", shown_.setupLamp, page.setupLamp}, {"RUN", shown_.runLamp, page.runLamp},
                 {"ABORTED", shown_.abortedLamp, page.abortedLamp},
                 {"IGNITION", shown_.ignitionLamp, page.ignitionLamp}};
    for (const Lamp& l : lamps) {
        if (l.was == l.is) continue;
        timeline_.Event(now, "lamp", std::string(focus) + ": " + l.name + (l.is ? " lit" : " dark"),
                        JsonLine().Add("vessel", focus).Add("lamp", l.name).Add("lit", l.is));
        if (std::string(l.name) == "IGNITION") *frame = true, *why = l.is ? "ignition lamp" : *why;
        if (std::string(l.name) == "ABORTED" && l.is) {
            if (now - abortedLitAt_ > 1.5) *frame = true, *why = "aborted";
            abortedLitAt_ = now;
        }
    }
}

void Runner::ProcessHostEvents() { TellHostEvents(&timeline_, &driver_.Events()); }

void Runner::ProcessSound() {
    HeardCall heard;
    while (driver_.NextSoundCall(&heard)) Hear(heard);
}

void Runner::Hear(const HeardCall& heard) {
    if (heard.op == 2 && !heard.destroyed) plays_.push_back(PlayRecord{heard.time, heard.channel, heard.wave});
    TellSoundCall(&timeline_, heard);
}

void Runner::DoAction(const Action& a, double now) {
    if (a.kind == ActionKind::Session) return ChangeSession(a, now);
    const ActionOutcome r = driver_.Do(a, now);
    TellAction(a, r, now);
    if (a.kind == ActionKind::Frame) {
        Observe(now);
        Frame(now, a.text);
    }
    ProcessHostEvents();
    // What the pilot did may change the page: it is read afresh before anything reads it again.
    if (a.kind != ActionKind::StepLength) pageFresh_ = false;
    if (r.redrawn) {   // the host redraws at once
        pageFresh_ = true;
        ReportChanges(now);
    }
}

// The sound and the events so far are of the session a resume or restart ends: told, and its mix kept,
// before it ends; what the end itself makes an add-on say (XRSound's simulation end) is told before the
// session lines. The new session's display is read and framed as it opens.
void Runner::ChangeSession(const Action& a, double now) {
    ProcessHostEvents();
    ProcessSound();
    std::string error;
    const bool ends = a.session != SessionChange::Save;
    if (ends && o_.wav && !o_.outDir.empty() && world_.sound.Attached() &&
        !mixes_.Keep(world_.sound, o_.outDir + "/cues.wav", driver_.SessionStart(), now, &error)) {
        std::fprintf(stderr, "rider-sim: cue mix: %s\n", error.c_str());
        failed_ = true;
        return;
    }
    const ActionOutcome r = driver_.Do(a, now);
    for (const HeardCall& heard : r.endedSound) Hear(heard);   // on the ended session's clock
    if (!sessions_.Tell(a, r, now, &error)) {
        std::fprintf(stderr, "rider-sim: %s\n", error.c_str());
        failed_ = true;
        return;
    }
    ProcessHostEvents();
    if (!ends) return;
    shown_ = PageModel{};   // a new display, or none: its page is told afresh
    shownFocus_ = nullptr;
    pageFresh_ = false;
    Observe(now);
    Frame(now, a.session == SessionChange::Resume ? "resumed" : "restarted");
}

// A key the module reports as not consumed: the host would hand it on. The module's Snd reports so
// although it opens its box.
std::string UnusedNote(const ActionOutcome& r) {
    if (r.consumed) return "";
    if (r.openedBox) return " (reported as not consumed, although the module acts on it)";
    return " (not consumed: the module ignores it)";
}

void Runner::TellAction(const Action& a, const ActionOutcome& r, double now) {
    JsonLine f;
    f.Add("line", a.line);
    switch (a.kind) {
    case ActionKind::Key:
        timeline_.Event(now, "key", KeyLabel(a.key) + UnusedNote(r), f.Add("key", a.key).Add("consumed", r.consumed));
        break;
    case ActionKind::Button:
        timeline_.Event(now, "button", DescribeAction(a).substr(a.event == PANEL_MOUSE_LBDOWN ? 7 : 0) + UnusedNote(r),
                        f.Add("button", a.button).Add("consumed", r.consumed));
        break;
    case ActionKind::Type:
        if (!r.boxOpen) timeline_.Event(now, "entry", "\"" + a.text + "\": no box is open", f.Add("typed", a.text));
        else
            timeline_.Event(now, "entry", "\"" + a.text + "\" into \"" + r.title + "\": " + (r.taken ? "taken" : "refused"),
                            f.Add("typed", a.text).Add("title", r.title).Add("taken", r.taken));
        break;
    case ActionKind::Cancel:
        timeline_.Event(now, "entry", r.boxOpen ? "cancel \"" + r.title + "\"" : "cancel: no box is open", f);
        break;
    case ActionKind::StepLength: timeline_.Event(now, "step", DescribeAction(a), f.Add("step", a.stepLength)); break;
    case ActionKind::Frame: break;
    default: TellVesselAction(a, r, now); break;
    }
}

void Runner::TellVesselAction(const Action& a, const ActionOutcome& r, double now) {
    // The kind says who acted: "pilot    cuts A main 0", "vessel   add C".
    const bool pilot = a.kind == ActionKind::Cut || a.kind == ActionKind::Throttle;
    std::string text = DescribeAction(a);
    if (pilot && text.compare(0, 6, "pilot ") == 0) text.erase(0, 6);
    if (!r.done) text += ": no such vessel now";
    timeline_.Event(now, pilot ? "pilot" : "vessel", text, JsonLine().Add("line", a.line).Add("vessels", host::VesselCount()));
}

void Runner::RunActionsUpTo(double now) {
    while (!failed_ && nextAction_ < s_.actions.size() && s_.actions[nextAction_].t <= now + TIME_EPS)
        DoAction(s_.actions[nextAction_++], now);
}

void Runner::CheckExpectationsUpTo(double now, bool all) {
    while (nextExpect_ < s_.expectations.size() && (all || s_.expectations[nextExpect_].t <= now + TIME_EPS)) {
        const Expectation& e = s_.expectations[nextExpect_++];
        if (ReadsPage(e) && !pageFresh_) Observe(now);
        std::string why;
        bool ok = CheckExpectation(e, now, Page(), plays_, &why);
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
    if (!o_.progress || (driver_.Steps() & 4095) != 0) return;
    auto wall = std::chrono::steady_clock::now();
    if (wall - started_ < std::chrono::milliseconds(500) || wall - lastProgress_ < std::chrono::milliseconds(200)) return;
    lastProgress_ = wall;
    std::fprintf(stderr, "\r  t = %.1f of %.1f s (%d%%) ", now, s_.duration, static_cast<int>(100.0 * now / s_.duration));
}

void Runner::Loop() {
    while (!failed_ && !Interrupted()) {
        double now = driver_.Now();
        RunActionsUpTo(now);
        if (now >= s_.duration - TIME_EPS) break;
        driver_.Step();
        pageFresh_ = false;
        ProcessHostEvents();
        ProcessSound();
        if (everyStep_ || now >= nextRefresh_ - TIME_EPS) Observe(now);
        while (nextRefresh_ <= now + TIME_EPS) nextRefresh_ += s_.refresh;
        CheckExpectationsUpTo(now);
        Progress(now);
    }
}

void Runner::Finish() {
    double end = driver_.Now();
    if (o_.progress) std::fprintf(stderr, "\r%40s\r", "");
    if (Interrupted() && !failed_) {
        // Stopped by a signal: the run so far, its frames, sheet and mix; what lies ahead is not checked.
        const int unchecked = static_cast<int>(s_.expectations.size() - nextExpect_);
        timeline_.Event(end, "signal", std::string(SignalName(Interrupted())) + ": the run stops here; " +
                                           std::to_string(unchecked) + " expectation(s) not checked",
                        JsonLine().Add("signal", SignalName(Interrupted())).Add("unchecked", unchecked));
        Observe(end);
        Frame(end, "interrupted");
    } else if (!failed_) {
        Observe(end);
        CheckExpectationsUpTo(end, true);   // expectations at the end: the world as the run leaves it
        Frame(end, "end");
    }
    driver_.Finish(end);
    std::string error;
    if (!failed_ && !frames_.WriteContactSheet(&error)) {
        std::fprintf(stderr, "rider-sim: contact sheet: %s\n", error.c_str());
        Fail(error);
    }
    if (!failed_ && o_.wav && !o_.outDir.empty() && world_.sound.Attached()) WriteMix(end);
    Report();
}

// From 0 to a second after the last cue ends (a loop still sounding: to the run's end), or the whole
// run when asked.
void Runner::WriteMix(double end) {
    double cues = mixes_.Empty() ? world_.sound.MixEnd() : mixes_.CueEnd(world_.sound, driver_.SessionStart());
    double mixEnd = o_.wavWholeRun ? end : std::isfinite(cues) ? std::max(0.0, cues) + 1.0 : end;
    double limit = world_.sound.MixLimit();
    if (limit > 0 && mixEnd > limit) mixEnd = limit;   // a cue's wave running past what a WAV holds
    std::string error;
    auto mix = [&](const std::string& path, std::string* why) {
        return mixes_.Write(world_.sound, o_.outDir + "/cues.wav", driver_.SessionStart(), mixEnd, path, why);
    };
    if (!WriteByNameSafely(o_.outDir + "/cues.wav", mix, &error)) {
        std::fprintf(stderr, "rider-sim: cue mix: %s\n", error.c_str());
        Fail(error);
    } else {
        wavSeconds_ = mixEnd;
    }
}

// How the run ended: a run stopped by a failed output or a signal says so, and how many expectations
// it never came to, before the count of those not met.
std::string Runner::SummaryEnd() const {
    const size_t left = s_.expectations.size() - nextExpect_;
    const std::string notMet = "; expectations not met: " + std::to_string(failures_);
    const std::string unchecked = left ? ", not checked: " + std::to_string(left) : "";
    if (failed_) return notMet + unchecked + "; the run failed (exit 3): " + failure_;
    if (Interrupted()) return "; interrupted by " + std::string(SignalName(Interrupted())) + ": " + std::to_string(left) +
                              " expectation(s) not checked" + notMet;
    return notMet;
}

void Runner::Report() {
    ReportBurns(&timeline_, driver_.Burns().Records());
    std::string files;
    for (const FrameInfo& f : frames_.Frames()) files += (files.empty() ? "" : ",") + JsonQuote(f.file);
    std::string sheets;
    for (const std::string& f : frames_.Sheets()) sheets += (sheets.empty() ? "" : ",") + JsonQuote(f);
    timeline_.ReportLine("  " + std::to_string(driver_.Steps()) + " steps to t=" + FixedText(driver_.Now(), 3) + " s; " +
                         std::to_string(frames_.Frames().size()) + " frame(s)" +
                         (frames_.Sheets().size() > 1 ? " on " + std::to_string(frames_.Sheets().size()) + " sheets" : "") +
                         (o_.outDir.empty() ? std::string() : " in " + o_.outDir) +
                         (wavSeconds_ >= 0 ? "; cues.wav of " + FixedText(wavSeconds_, 3) + " s" : std::string()) +
                         SummaryEnd());
    JsonLine summary;
    summary.Add("summary", true).Add("steps", static_cast<int>(driver_.Steps())).Add("end", driver_.Now())
        .AddRaw("frames", "[" + files + "]").AddRaw("sheets", "[" + sheets + "]")
        .Add("wavSeconds", wavSeconds_ >= 0 ? wavSeconds_ : NAN).Add("failures", failures_).Add("out", o_.outDir);
    if (failed_) summary.Add("failed", failure_);
    if (Interrupted()) summary.Add("interrupted", SignalName(Interrupted()));
    if (failed_ || Interrupted()) summary.Add("unchecked", static_cast<int>(s_.expectations.size() - nextExpect_));
    timeline_.ReportJson(summary);
}

int Runner::Run() {
    CatchInterrupts();
    if (!Start()) {
        CloseWorld(&world_);
        return EXIT_RUN_FAILED;
    }
    Loop();
    Finish();
    CloseWorld(&world_);
    if (failed_) return EXIT_RUN_FAILED;
    EndAsInterrupted();
    return failures_ ? EXIT_EXPECTATION_FAILED : EXIT_OK;
}

}  // namespace

int RunScenario(const Scenario& scenario, const SimPaths& paths, const RunOptions& options) {
    Runner runner(scenario, paths, options);
    return runner.Run();
}
