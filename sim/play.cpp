#include "play.h"

#include "burn_report.h"
#include "key_names.h"
#include "page_model.h"
#include "recorder.h"
#include "terminal_colours.h"
#include "world.h"

#include "ui/controls.h"
#include "ui/value_entry.h"

#include <curses.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

constexpr int PAGE_LEFT = 1, PAGE_TOP = 1;   // where the page's cell (0, 0) stands on the screen
constexpr int SIDE_WIDTH = 62;               // the buttons, keys and log beside the page
constexpr int SIDE_HEIGHT = 23;              // their lines
constexpr double TIME_EPS = 1e-9;            // s; times that differ by less are the same time

bool Inside(const PagePanel& panel, double x, double y) {
    bool in = false;
    for (int i = 0, j = panel.count - 1; i < panel.count; j = i++) {
        const POINT& a = panel.points[i];
        const POINT& b = panel.points[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / static_cast<double>(b.y - a.y) + a.x) in = !in;
    }
    return in;
}

class Play {
public:
    Play(const Scenario& s, const SimPaths& p, const PlayOptions& o) : s_(s), paths_(p), o_(o) {}
    int Run();

private:
    void DrawPage();
    void DrawSide();
    void DrawStatus();
    bool TooSmall();
    void HandleKey(int ch);
    void HandleBoxKey(int ch);
    void Advance(double wallSeconds);
    void Log(const std::string& line);
    void CollectLog();
    COLORREF PanelAt(int col, int row) const;
    void Put(int row, int col, const char* text, COLORREF fg, COLORREF bg, bool dim = false);
    // Everything the pilot and the scenario do goes through Do: it is logged, planned for the report
    // and recorded.
    void Do(Action a, bool fromScenario);
    void RunScenarioActions();
    void PlanBeforeRunStop();
    void Report() const;
    bool WriteRecord(std::string* error) const;
    int Cols() const { return page_.cellW > 0 ? world_.width / page_.cellW : 35; }
    int Rows() const { return page_.cellH > 0 ? world_.height / page_.cellH : 25; }

    const Scenario& s_;
    const SimPaths& paths_;
    PlayOptions o_;
    World world_;
    PageModel page_{};
    TerminalColours colours_;
    std::string box_;         // the text typed into the open box
    bool paused_ = false, quit_ = false;
    double speed_ = 1.0, owed_ = 0.0;
    std::deque<std::string> log_;
    std::vector<host::HostEvent> pending_;
    int soundSeen_ = 0;
    std::string loaded_[SOUND_ADDON_CONNECTIONS][SOUND_ADDON_SLOTS];   // the wave in each slot
    size_t nextAction_ = 0;
    double step_ = 0.0, base_ = 0.0;
    long stepsSinceBase_ = 0, steps_ = 0;
    BurnTracker burns_;
    std::map<host::Vessel*, double> burnEntry_;
    std::vector<Action> done_;   // what was done, for the record
};

void Play::Log(const std::string& line) {
    char t[24];
    std::snprintf(t, sizeof t, "%9.2f ", host::SimTime());
    log_.push_back(t + line);
    while (log_.size() > 6) log_.pop_front();
}

void Play::CollectLog() {
    for (const host::HostEvent& e : pending_) {
        if (e.kind == host::HostEvent::ThrusterSetByModule && e.index == 0 && host::IndexOf(e.vessel) >= 0) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "%s %s = %.2f", host::NameOf(e.vessel), GroupName(e.group).c_str(), e.level);
            Log(buf);
        }
    }
    pending_.clear();
    for (int n = world_.sound.Count(); soundSeen_ < n; ++soundSeen_) {
        const SoundAddonCall* c = world_.sound.At(soundSeen_);
        if (!c) continue;
        bool inRange = c->id >= 0 && c->id < SOUND_ADDON_CONNECTIONS && c->slot >= 0 && c->slot < SOUND_ADDON_SLOTS;
        if (c->op == 1 && inRange) loaded_[c->id][c->slot] = c->text;
        if (c->op == 2) {
            std::string wave = inRange ? loaded_[c->id][c->slot] : "";
            Log("sound: play " + (wave.empty() ? std::string("(no wave)") : wave) + " on channel " + std::to_string(c->slot));
        }
        if (c->op == 3 && c->result) Log("sound: stop channel " + std::to_string(c->slot));
    }
}

COLORREF Play::PanelAt(int col, int row) const {
    double x = col * page_.cellW + page_.cellW / 2.0, y = row * page_.cellH + page_.cellH / 2.0;
    COLORREF colour = RGB(0, 0, 0);   // the host clears the display to black
    for (int i = 0; i < page_.panelCount; ++i)
        if (Inside(page_.panels[i], x, y)) colour = page_.panels[i].colour;
    return colour;
}

void Play::Put(int row, int col, const char* text, COLORREF fg, COLORREF bg, bool dim) {
    if (colours_.Enabled()) {
        attr_set(A_NORMAL, static_cast<short>(colours_.Pair(fg, bg)), nullptr);
    } else {
        // Without colour a lit lamp or a selected label stands out in reverse video.
        bool bright = GetRValue(bg) + GetGValue(bg) + GetBValue(bg) > 3 * 40;
        attr_set((bright ? A_REVERSE : A_NORMAL) | (dim ? A_DIM : A_NORMAL), 0, nullptr);
    }
    mvaddstr(PAGE_TOP + row, PAGE_LEFT + col, text);
    attr_set(A_NORMAL, 0, nullptr);
}

void Play::DrawPage() {
    ObservePage(&world_, &page_);
    int cols = Cols();
    int rows = Rows();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            COLORREF panel = PanelAt(c, r);
            Put(r, c, " ", panel, panel);
        }
    }
    for (int i = 0; i < page_.textCount; ++i) {
        const PageText& t = page_.texts[i];
        int col = t.onGrid ? t.col : (t.x - page_.cellW / 2) / std::max(1, page_.cellW);
        int row = t.onGrid ? t.row : t.y / std::max(1, page_.cellH);
        if (col < 0 || row < 0 || row >= rows) continue;
        std::string text(t.text);
        if (col + static_cast<int>(text.size()) > cols) text.resize(static_cast<size_t>(std::max(0, cols - col)));
        // The clock face draws its unlit segments as '@': an 8 in the segment colour, and without colour
        // a dim '-', so a dark clock reads as dark and not as text.
        bool unlit = t.font != FONT_HOST && text.find_first_not_of('@') == std::string::npos;
        if (unlit) {
            for (char& c : text) c = colours_.Enabled() ? '8' : '-';
        }
        // Transparent text: each character on the panel beneath it.
        if (t.opaque) {
            Put(row, col, text.c_str(), t.fg, t.bg, unlit);
        } else {
            for (size_t k = 0; k < text.size(); ++k) {
                char one[2] = {text[k], 0};
                Put(row, col + static_cast<int>(k), one, t.fg, PanelAt(col + static_cast<int>(k), row), unlit);
            }
        }
    }
}

void Play::DrawSide() {
    int left = PAGE_LEFT + Cols() + 2;
    const MFDBUTTONMENU* menu = nullptr;
    int items = host::ButtonMenu(world_.display, &menu);
    mvprintw(PAGE_TOP, left, "Buttons (F1-F6 or 1-6)   keys");
    for (int b = 0; b < 6; ++b) {
        const char* label = host::ButtonLabel(world_.display, b);
        const char* line = menu && b < items && menu[b].line1 ? menu[b].line1 : "";
        mvprintw(PAGE_TOP + 2 + 2 * b, left, "[F%d] %-4s %-27s %s", b + 1, label ? label : "", line,
                 MODULE_KEYS[b].keyName);
    }
    int y = PAGE_TOP + 15;
    mvprintw(y++, left, "space pause   [ ] slower/faster   Tab next vessel   q quit");
    y++;
    for (const std::string& line : log_) mvprintw(y++, left, "%s", line.c_str());
}

void Play::DrawStatus() {
    int y = PAGE_TOP + Rows() + 1;
    move(y, 0);
    clrtoeol();
    host::Vessel* focus = host::Focus();
    mvprintw(y, PAGE_LEFT, "t %10.2f s   x%g%s   focus %s (%d of %d)   %s", host::SimTime(), speed_,
             paused_ ? " PAUSED" : "", focus ? host::NameOf(focus) : "-", focus ? host::IndexOf(focus) + 1 : 0,
             host::VesselCount(), PageStateName(page_.state));
    move(y + 1, 0);
    clrtoeol();
    if (host::InputBoxOpen())
        mvprintw(y + 1, PAGE_LEFT, "%s: %s_   (Enter takes it, Esc cancels)", host::InputBoxTitle().c_str(), box_.c_str());
}

void Play::PlanBeforeRunStop() {
    // As the run does: the plan is read from the page as the pilot sees it before starting.
    ObservePage(&world_, &page_);
    host::Vessel* focus = host::Focus();
    if (page_.state != PageState::Setup || !focus) return;
    auto entry = burnEntry_.find(focus);
    double predicted = std::strtod(page_.mainFuel, nullptr) + std::strtod(page_.hoverFuel, nullptr);
    burns_.Plan(focus, entry == burnEntry_.end() ? -1.0 : entry->second, predicted);
}

void Play::Do(Action a, bool fromScenario) {
    a.t = host::SimTime();
    const std::string who = fromScenario ? "scenario: " : "";
    switch (a.kind) {
    case ActionKind::Key: {
        if (a.key == KEY_RUN_STOP) PlanBeforeRunStop();
        bool used = host::PressKey(world_.display, static_cast<DWORD>(a.key));
        if (fromScenario) Log(who + DescribeAction(a) + (used ? "" : " (not consumed)"));
        break;
    }
    case ActionKind::Button:
        if (a.button == 0 && (a.event & PANEL_MOUSE_LBDOWN)) PlanBeforeRunStop();
        host::PressButton(world_.display, a.button, a.event);
        if (fromScenario) Log(who + DescribeAction(a));
        break;
    case ActionKind::Type: {
        if (!host::InputBoxOpen()) {
            Log(who + "\"" + a.text + "\": no box is open");
            break;
        }
        std::string title = host::InputBoxTitle();
        host::Vessel* focus = host::Focus();
        bool taken = host::ConfirmInputBox(a.text);
        if (taken && title == BURN_BOX_TITLE && focus) burnEntry_[focus] = std::strtod(a.text.c_str(), nullptr);
        Log(who + "\"" + a.text + "\" into " + title + (taken ? ": taken" : ": refused"));
        box_.clear();
        break;
    }
    case ActionKind::Cancel:
        host::CancelInputBox();
        box_.clear();
        if (fromScenario) Log(who + "cancel");
        break;
    case ActionKind::StepLength:
        step_ = a.stepLength;
        base_ = a.t;
        stepsSinceBase_ = 0;
        burns_.SetStep(step_);
        Log(who + DescribeAction(a));
        break;
    case ActionKind::Frame: Log(who + "frame \"" + a.text + "\" (frames are written by run)"); break;
    default: {
        host::Vessel* v = a.vessel.empty() ? nullptr : FindVesselByName(a.vessel);
        if (a.kind != ActionKind::Add && a.kind != ActionKind::Focus && !v) {
            Log(who + DescribeAction(a) + ": no such vessel now");
            return;
        }
        if (a.kind == ActionKind::Remove || a.kind == ActionKind::Replace) {
            burns_.VesselLeaving(v, a.t);
            burnEntry_.erase(v);
        }
        ApplyVesselAction(a);
        Log(who + DescribeAction(a));
        break;
    }
    }
    done_.push_back(a);
    CollectLog();
}

void Play::RunScenarioActions() {
    while (nextAction_ < s_.actions.size() && s_.actions[nextAction_].t <= host::SimTime() + TIME_EPS)
        Do(s_.actions[nextAction_++], true);
}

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

// Steps as the run makes them: the time is the step count times the step length from the last change,
// so a recorded session replays at the same times.
void Play::Advance(double wall) {
    RunScenarioActions();
    if (paused_) return;
    owed_ += wall * speed_;
    int steps = 0;
    while (owed_ >= step_ && steps < 200000 && !quit_) {
        host::Step(step_);
        host::SetSimTime(base_ + static_cast<double>(++stepsSinceBase_) * step_);
        ++steps_;
        burns_.AfterStep(host::SimTime() - step_);
        owed_ -= step_;
        ++steps;
        RunScenarioActions();
    }
    if (steps == 200000) owed_ = 0.0;   // the machine cannot keep up: drop the rest rather than lag
    CollectLog();
}

bool Play::TooSmall() {
    int needW = PAGE_LEFT + Cols() + 2 + SIDE_WIDTH, needH = std::max(PAGE_TOP + Rows() + 3, PAGE_TOP + SIDE_HEIGHT);
    if (COLS >= needW && LINES >= needH) return false;
    erase();
    mvprintw(0, 0, "rider-sim play needs a terminal of at least %d x %d characters; this one is %d x %d.", needW,
             needH, COLS, LINES);
    mvprintw(1, 0, "Enlarge it, or press q to quit.");
    refresh();
    return true;
}

void Play::Report() const {
    OutputStyle style;
    Timeline timeline(style);
    ReportBurns(&timeline, burns_.Records());
    char line[120];
    std::snprintf(line, sizeof line, "  %ld steps to t=%.3f s", steps_, host::SimTime());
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
        if (e.focus && page_.state != PageState::Unknown) e.state = PageStateName(page_.state);
        finish.push_back(e);
    }
    double end = std::max(host::SimTime(), 1e-6);
    std::ofstream out(o_.record, std::ios::binary | std::ios::trunc);
    out << RecordedScenario(s_, done_, end, finish);
    out.close();
    if (!out) {
        *error = "cannot write " + o_.record;
        return false;
    }
    return true;
}

int Play::Run() {
    std::string error;
    if (!o_.record.empty()) {
        std::ofstream probe(o_.record, std::ios::binary | std::ios::app);
        if (!probe) {
            std::fprintf(stderr, "rider-sim: cannot write the record %s\n", o_.record.c_str());
            return 3;
        }
    }
    if (!OpenWorld(s_, paths_, &world_, &error)) {
        std::fprintf(stderr, "rider-sim: %s\n", error.c_str());
        CloseWorld(&world_);
        return 3;
    }
    host::SetEventHook([this](const host::HostEvent& e) {
        if (e.kind == host::HostEvent::ThrusterSetByModule) burns_.ThrusterSet(e.vessel, e.level, e.time);
        pending_.push_back(e);
    });
    speed_ = o_.acceleration;
    step_ = s_.step;
    base_ = host::SimTime();
    burns_.SetStep(step_);
    ObservePage(&world_, &page_);   // the host draws a display when it opens: the module's first draw
    std::setlocale(LC_ALL, "");
    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    set_escdelay(25);
    timeout(30);
    colours_.Init(o_.colour);
    if (TooSmall()) {
        int needW = PAGE_LEFT + Cols() + 2 + SIDE_WIDTH, needH = std::max(PAGE_TOP + Rows() + 3, PAGE_TOP + SIDE_HEIGHT);
        int cols = COLS, lines = LINES;
        endwin();
        host::SetEventHook({});
        CloseWorld(&world_);
        std::fprintf(stderr, "rider-sim: play needs a terminal of at least %d x %d characters; this one is %d x %d\n",
                     needW, needH, cols, lines);
        return 2;
    }
    auto last = std::chrono::steady_clock::now();
    while (!quit_) {
        int ch = getch();
        if (ch != ERR) HandleKey(ch);
        auto now = std::chrono::steady_clock::now();
        Advance(std::chrono::duration<double>(now - last).count());
        last = now;
        if (TooSmall()) continue;   // resized below the page: say so instead of drawing over itself
        erase();
        DrawPage();
        DrawSide();
        DrawStatus();
        refresh();
    }
    endwin();
    host::SetEventHook({});
    burns_.EndOfRun(host::SimTime());
    ObservePage(&world_, &page_);
    Report();
    int code = 0;
    if (!o_.record.empty()) {
        if (WriteRecord(&error)) {
            std::printf("  recorded to %s; replay it with: rider-sim run %s\n", o_.record.c_str(), o_.record.c_str());
        } else {
            std::fprintf(stderr, "rider-sim: %s\n", error.c_str());
            code = 3;
        }
    }
    CloseWorld(&world_);
    return code;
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
