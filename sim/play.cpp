#include "play.h"

#include "key_names.h"
#include "page_model.h"
#include "terminal_colours.h"
#include "world.h"

#include <curses.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <deque>
#include <string>

namespace {

constexpr int PAGE_LEFT = 1, PAGE_TOP = 1;   // where the page's cell (0, 0) stands on the screen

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
    void HandleKey(int ch);
    void HandleBoxKey(int ch);
    void Advance(double wallSeconds);
    void Log(const std::string& line);
    void CollectLog();
    COLORREF PanelAt(int col, int row) const;
    void Put(int row, int col, const char* text, COLORREF fg, COLORREF bg);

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
        if (c && c->op == 2) Log("sound: play on channel " + std::to_string(c->slot));
        if (c && c->op == 3 && c->result) Log("sound: stop channel " + std::to_string(c->slot));
    }
}

COLORREF Play::PanelAt(int col, int row) const {
    double x = col * page_.cellW + page_.cellW / 2.0, y = row * page_.cellH + page_.cellH / 2.0;
    COLORREF colour = RGB(0, 0, 0);   // the host clears the display to black
    for (int i = 0; i < page_.panelCount; ++i)
        if (Inside(page_.panels[i], x, y)) colour = page_.panels[i].colour;
    return colour;
}

void Play::Put(int row, int col, const char* text, COLORREF fg, COLORREF bg) {
    if (colours_.Enabled()) {
        attr_set(A_NORMAL, static_cast<short>(colours_.Pair(fg, bg)), nullptr);
    } else {
        // Without colour a lit lamp or a selected label stands out in reverse video.
        bool bright = GetRValue(bg) + GetGValue(bg) + GetBValue(bg) > 3 * 40;
        attr_set(bright ? A_REVERSE : A_NORMAL, 0, nullptr);
    }
    mvaddstr(PAGE_TOP + row, PAGE_LEFT + col, text);
    attr_set(A_NORMAL, 0, nullptr);
}

void Play::DrawPage() {
    ObservePage(&world_, &page_);
    int cols = page_.cellW > 0 ? world_.width / page_.cellW : 35;
    int rows = page_.cellH > 0 ? world_.height / page_.cellH : 25;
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
        // Transparent text: each character on the panel beneath it.
        if (t.opaque) {
            Put(row, col, text.c_str(), t.fg, t.bg);
        } else {
            for (size_t k = 0; k < text.size(); ++k) {
                char one[2] = {text[k], 0};
                Put(row, col + static_cast<int>(k), one, t.fg, PanelAt(col + static_cast<int>(k), row));
            }
        }
    }
}

void Play::DrawSide() {
    int left = PAGE_LEFT + (page_.cellW > 0 ? world_.width / page_.cellW : 35) + 2;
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
    int rows = page_.cellH > 0 ? world_.height / page_.cellH : 25;
    int y = PAGE_TOP + rows + 1;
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

void Play::HandleBoxKey(int ch) {
    if (ch == '\n' || ch == KEY_ENTER || ch == '\r') {
        std::string title = host::InputBoxTitle();
        bool taken = host::ConfirmInputBox(box_);
        Log("\"" + box_ + "\" into " + title + (taken ? ": taken" : ": refused"));
        box_.clear();
    } else if (ch == 27) {
        host::CancelInputBox();
        box_.clear();
    } else if (ch == KEY_BACKSPACE || ch == 127 || ch == 8) {
        if (!box_.empty()) box_.pop_back();
    } else if (ch >= 32 && ch < 127 && box_.size() < 60) {
        box_ += static_cast<char>(ch);
    }
}

void Play::HandleKey(int ch) {
    if (host::InputBoxOpen()) return HandleBoxKey(ch);
    if (ch >= KEY_F(1) && ch <= KEY_F(6)) {
        host::PressButton(world_.display, ch - KEY_F(1));
    } else if (ch >= '1' && ch <= '6') {
        host::PressButton(world_.display, ch - '1');
    } else if (ch == ' ') {
        paused_ = !paused_;
    } else if (ch == ']') {
        speed_ = std::min(speed_ * 10.0, 100000.0);
    } else if (ch == '[') {
        speed_ = std::max(speed_ / 10.0, 0.1);
    } else if (ch == '\t') {
        int n = host::VesselCount();
        if (n > 0) host::SetFocus(host::VesselAt((host::IndexOf(host::Focus()) + 1) % n));
    } else if (ch == 'q' || ch == 'Q') {
        quit_ = true;
    } else if (ch >= 0 && ch < 128) {
        int code = ScanCodeOfChar(ch);
        if (code >= 0) host::PressKey(world_.display, static_cast<DWORD>(code));
    }
    CollectLog();
}

void Play::Advance(double wall) {
    if (paused_) return;
    owed_ += wall * speed_;
    int steps = 0;
    while (owed_ >= s_.step && steps < 200000) {
        host::Step(s_.step);
        owed_ -= s_.step;
        ++steps;
    }
    if (steps == 200000) owed_ = 0.0;   // the machine cannot keep up: drop the rest rather than lag
    CollectLog();
}

int Play::Run() {
    std::string error;
    if (!OpenWorld(s_, paths_, &world_, &error)) {
        std::fprintf(stderr, "rider-sim: %s\n", error.c_str());
        CloseWorld(&world_);
        return 3;
    }
    host::SetEventHook([this](const host::HostEvent& e) { pending_.push_back(e); });
    speed_ = o_.acceleration;
    std::setlocale(LC_ALL, "");
    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    set_escdelay(25);
    timeout(30);
    colours_.Init(o_.colour);
    auto last = std::chrono::steady_clock::now();
    while (!quit_) {
        int ch = getch();
        if (ch != ERR) HandleKey(ch);
        auto now = std::chrono::steady_clock::now();
        Advance(std::chrono::duration<double>(now - last).count());
        last = now;
        erase();
        DrawPage();
        DrawSide();
        DrawStatus();
        refresh();
    }
    endwin();
    host::SetEventHook({});
    CloseWorld(&world_);
    return 0;
}

}  // namespace

int PlayScenario(const Scenario& scenario, const SimPaths& paths, const PlayOptions& options) {
    Play play(scenario, paths, options);
    return play.Run();
}
