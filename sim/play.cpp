#include "play.h"

#include "action_driver.h"
#include "interrupts.h"
#include "key_names.h"
#include "loadable_file.h"
#include "play_screen.h"
#include "recorder.h"
#include "safe_write.h"
#include "world.h"

#include <curses.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <unistd.h>

namespace {

constexpr int MAX_STEPS_PER_FRAME = 200000;   // more than the machine can make in one screen frame

class Play {
public:
    Play(const Scenario& s, const SimPaths& p, const PlayOptions& o) : s_(s), paths_(p), o_(o) {}
    int Run();

private:
    bool Open();
    bool RefuseSmallTerminal();
    void Loop();
    int Close();
    void HandleKey(int ch);
    void HandleBoxKey(int ch);
    void Advance(double wallSeconds);
    void Log(const std::string& line);
    void CollectLog();
    // Everything the pilot and the scenario do goes through Do: the driver does it, and it is logged
    // and recorded.
    void Do(Action a, bool fromScenario);
    bool Tell(const Action& a, const ActionOutcome& r, bool fromScenario);
    void TellSession(const std::string& who, const Action& a, const ActionOutcome& r);
    void RunScenarioActions();
    void Report() const;
    bool WriteRecord(std::string* error) const;
    int Cols() const { return PageColumns(driver_.Page(), world_.width); }
    int Rows() const { return PageRows(driver_.Page(), world_.height); }

    const Scenario& s_;
    const SimPaths& paths_;
    PlayOptions o_;
    World world_;
    ActionDriver driver_{&world_};
    PlayScreen screen_;
    std::string box_;         // the text typed into the open box
    bool paused_ = false, quit_ = false;
    double speed_ = 1.0, owed_ = 0.0;
    std::deque<std::string> log_;
    size_t nextAction_ = 0;
    std::vector<Action> done_;   // what was done, for the record
};

void Play::Log(const std::string& line) {
    char t[24];
    std::snprintf(t, sizeof t, "%9.2f ", driver_.Now());
    log_.push_back(t + line);
    while (log_.size() > 6) log_.pop_front();
}

void Play::CollectLog() {
    std::vector<host::HostEvent>& events = driver_.Events();
    for (const host::HostEvent& e : events) {
        if (e.kind == host::HostEvent::ThrusterSetByModule && e.index == 0 && host::IndexOf(e.vessel) >= 0) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "%s %s = %.2f", host::NameOf(e.vessel), GroupName(e.group).c_str(), e.level);
            Log(buf);
        }
    }
    events.clear();
    HeardCall heard;
    while (driver_.NextSoundCall(&heard)) {
        if (heard.op == 2 && !heard.destroyed)
            Log("sound: play " + (heard.wave.empty() ? std::string("(no wave)") : heard.wave) + " on " + WhereHeard(heard));
        if (heard.op == 3 && heard.result) Log("sound: stop " + WhereHeard(heard));
    }
}

void Play::Do(Action a, bool fromScenario) {
    a.t = driver_.Now();
    if (a.kind == ActionKind::Session) CollectLog();   // the sound so far belongs to the session it may end
    const ActionOutcome r = driver_.Do(a, a.t);
    if (a.kind == ActionKind::Cancel || (a.kind == ActionKind::Type && r.boxOpen)) box_.clear();
    if (Tell(a, r, fromScenario)) done_.push_back(a);
    CollectLog();
}

// The log line of an action; false for one that was not done, which is not recorded either.
bool Play::Tell(const Action& a, const ActionOutcome& r, bool fromScenario) {
    const std::string who = fromScenario ? "scenario: " : "";
    switch (a.kind) {
    case ActionKind::Key:
        if (fromScenario) Log(who + DescribeAction(a) + (r.consumed ? "" : " (not consumed)"));
        break;
    case ActionKind::Button:
    case ActionKind::Cancel:
        if (fromScenario) Log(who + (a.kind == ActionKind::Cancel ? std::string("cancel") : DescribeAction(a)));
        break;
    case ActionKind::Type:
        if (!r.boxOpen) Log(who + "\"" + a.text + "\": no box is open");
        else Log(who + "\"" + a.text + "\" into " + r.title + (r.taken ? ": taken" : ": refused"));
        break;
    case ActionKind::StepLength: Log(who + DescribeAction(a)); break;
    case ActionKind::Frame: Log(who + "frame \"" + a.text + "\" (frames are written by run)"); break;
    case ActionKind::Session: TellSession(who, a, r); break;
    default:
        Log(who + DescribeAction(a) + (r.done ? "" : ": no such vessel now"));
        return r.done;
    }
    return true;
}

// play keeps no file of a save: --record keeps the action, and run writes its saved-N.scn.
void Play::TellSession(const std::string& who, const Action& a, const ActionOutcome& r) {
    char clock[32];
    std::snprintf(clock, sizeof clock, "%.2f", r.hostClock);
    if (a.session == SessionChange::Save) return Log(who + "session saved at host clock " + clock);
    Log(who + "session ended at host clock " + clock);
    if (!r.sessionError.empty()) return Log("session: " + r.sessionError);
    Log(who + (a.session == SessionChange::Resume ? "session resumed" : "session restarted") + ": host clock 0.00" +
        (world_.display ? "" : ", no display"));
}

void Play::RunScenarioActions() {
    while (nextAction_ < s_.actions.size() && s_.actions[nextAction_].t <= driver_.Now() + TIME_EPS)
        Do(s_.actions[nextAction_++], true);
}

// Edits box_ here only; the module sees nothing until Enter sends the whole text through Do.
// Printable ASCII is taken, up to 60 characters.
void Play::HandleBoxKey(int ch) {
    Action a;
    if (ch == '\n' || ch == KEY_ENTER || ch == '\r') {
        a.kind = ActionKind::Type;
        a.text = box_;
        Do(a, false);
    } else if (ch == 27) {
        a.kind = ActionKind::Cancel;
        Do(a, false);
    } else if (ch == KEY_BACKSPACE || ch == 127 || ch == 8) {
        if (!box_.empty()) box_.pop_back();
    } else if (ch >= 32 && ch < 127 && box_.size() < 60) {
        box_ += static_cast<char>(ch);
    }
}

void Play::HandleKey(int ch) {
    if (ch == KEY_RESIZE) return;
    if (host::InputBoxOpen()) return HandleBoxKey(ch);
    Action a;
    if ((ch >= KEY_F(1) && ch <= KEY_F(6)) || (ch >= '1' && ch <= '6')) {
        a.kind = ActionKind::Button;
        a.button = ch >= KEY_F(1) && ch <= KEY_F(6) ? ch - KEY_F(1) : ch - '1';
        Do(a, false);
    } else if (ch == ' ') {
        paused_ = !paused_;
    } else if (ch == ']') {
        speed_ = std::min(speed_ * 10.0, 100000.0);
    } else if (ch == '[') {
        speed_ = std::max(speed_ / 10.0, 0.1);
    } else if (ch == '\t') {
        int n = host::VesselCount();
        if (n > 0) {
            a.kind = ActionKind::Focus;
            a.vessel = host::NameOf(host::VesselAt((host::IndexOf(host::Focus()) + 1) % n));
            Do(a, false);
        }
    } else if (ch == KEY_F(7) || ch == KEY_F(8)) {
        a.kind = ActionKind::Session;
        a.session = ch == KEY_F(7) ? SessionChange::Save : SessionChange::Resume;
        Do(a, false);
    } else if (ch == 'q' || ch == 'Q') {
        quit_ = true;
    } else if (ch >= 0 && ch < 128) {
        int code = ScanCodeOfChar(ch);
        if (code >= 0) {
            a.kind = ActionKind::Key;
            a.key = code;
            Do(a, false);
        }
    }
    CollectLog();
}

// Steps as the run makes them, so a recorded session replays at the same times.
void Play::Advance(double wall) {
    RunScenarioActions();
    if (paused_) return;
    owed_ += wall * speed_;
    int steps = 0;
    while (owed_ >= driver_.StepLength() && steps < MAX_STEPS_PER_FRAME && !quit_) {
        driver_.Step();
        owed_ -= driver_.StepLength();
        ++steps;
        RunScenarioActions();
    }
    if (steps == MAX_STEPS_PER_FRAME) owed_ = 0.0;   // the machine cannot keep up: drop the rest rather than lag
    CollectLog();
}

void Play::Report() const {
    OutputStyle style;
    Timeline timeline(style);
    ReportBurns(&timeline, driver_.Burns().Records());
    char line[120];
    std::snprintf(line, sizeof line, "  %ld steps to t=%.3f s", driver_.Steps(), driver_.Now());
    timeline.ReportLine(line);
}

bool Play::WriteRecord(std::string* error) const {
    std::vector<RecordedEnd> finish;
    for (int i = 0; i < host::VesselCount(); ++i) {
        host::Vessel* v = host::VesselAt(i);
        RecordedEnd e;
        e.vessel = host::NameOf(v);
        e.propellant = host::PropellantMass(v);
        e.focus = v == host::Focus();
        if (e.focus && driver_.Page().state != PageState::Unknown) e.state = PageStateName(driver_.Page().state);
        finish.push_back(e);
    }
    double end = std::max(driver_.Now(), 1e-6);
    const std::string text = RecordedScenario(s_, done_, end, finish);
    return WriteFileSafely(o_.record, [&](SafeFile* file) { return file->Write(text.data(), text.size()); }, error);
}

// The record's folder takes a file (a temporary beside it, made and removed: the record's name is
// not touched until the record is written whole), the world is open and the first draw made.
bool Play::Open() {
    if (!o_.record.empty()) {
        SafeFile probe;
        std::string why;
        const std::string kind = IrregularFileKind(o_.record);
        if (!kind.empty()) why = o_.record + " is " + kind + ", where the record's file would go";
        if (!why.empty() || !probe.Open(o_.record, &why)) {
            std::fprintf(stderr, "rider-sim: cannot write the record: %s\n", why.c_str());
            return false;
        }
    }
    std::string error;
    if (!OpenWorld(s_, paths_, &world_, &error)) {
        std::fprintf(stderr, "rider-sim: %s\n", error.c_str());
        CloseWorld(&world_);
        return false;
    }
    driver_.Start(s_.step);
    speed_ = o_.acceleration;
    driver_.ReadPage();   // the host draws a display when it opens: the module's first draw
    return true;
}

// A terminal too small for the page at the start: said on stderr once the screen is given back.
bool Play::RefuseSmallTerminal() {
    if (screen_.Fits(Cols(), Rows())) return false;
    const int cols = COLS, lines = LINES;
    screen_.Close();
    driver_.Finish(driver_.Now());
    CloseWorld(&world_);
    std::fprintf(stderr, "rider-sim: play needs a terminal of at least %d x %d characters; this one is %d x %d\n",
                 PlayScreen::NeededWidth(Cols()), PlayScreen::NeededHeight(Rows()), cols, lines);
    return true;
}

void Play::Loop() {
    auto last = std::chrono::steady_clock::now();
    while (!quit_ && !Interrupted()) {
        int ch = getch();
        if (ch != ERR) HandleKey(ch);
        auto now = std::chrono::steady_clock::now();
        Advance(std::chrono::duration<double>(now - last).count());
        last = now;
        if (!screen_.Fits(Cols(), Rows())) continue;   // resized below the page: say so instead of drawing over itself
        screen_.Draw(driver_.ReadPage(), world_.display, PlayStatus{speed_, paused_, &box_, &log_, driver_.Now()});
    }
}

// The terminal given back, the record written (first: after a hang-up nothing may read the report),
// then the report, as run prints it. Quit by a signal: the same, and then ended by it.
int Play::Close() {
    screen_.Close();
    driver_.Finish(driver_.Now());
    driver_.ReadPage();
    std::string error;
    const bool recorded = o_.record.empty() || WriteRecord(&error);
    if (Interrupted()) std::printf("rider-sim: %s: the session ends here\n", SignalName(Interrupted()));
    Report();
    int code = 0;
    if (!o_.record.empty()) {
        if (recorded) {
            std::printf("  recorded to %s; replay it with: rider-sim run %s\n", o_.record.c_str(), o_.record.c_str());
        } else {
            std::fprintf(stderr, "rider-sim: %s\n", error.c_str());
            code = 3;
        }
    }
    CloseWorld(&world_);
    if (code == 0) EndAsInterrupted();
    return code;
}

int Play::Run() {
    // Before the screen is set up: curses then leaves the three signals to us.
    CatchInterrupts();
    if (!Open()) return 3;
    screen_.Open(o_.colour);
    if (RefuseSmallTerminal()) return 2;
    Loop();
    return Close();
}

}  // namespace

int PlayScenario(const Scenario& scenario, const SimPaths& paths, const PlayOptions& options) {
    // A terminal on both sides, or nothing: escape codes into a file or a pipe help nobody.
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "rider-sim: play needs a terminal on stdin and stdout (%s is not one); "
                             "use rider-sim run for a scenario without one\n",
                     !isatty(STDIN_FILENO) ? "stdin" : "stdout");
        return 2;
    }
    Play play(scenario, paths, options);
    return play.Run();
}
