/*
 * Writes the host's saves to numbered files and tells the timeline how sessions end and begin.
 * Tell is called after a session action has been carried out: it stores the save first, then tells
 * the end of the old session and the start of the next. The save counter lasts as long as the
 * object, so numbering runs on across sessions.
 */
#include "run_sessions.h"

#include "number_text.h"
#include "safe_write.h"

#include <host/host_driver.h>

std::string SavedFileName(int n) { return "saved-" + std::to_string(n) + ".scn"; }

// A run that resumes no file tells nothing here. The saved text is parsed only to learn the host
// clock at which it was saved.
void RunSessions::TellResumedStart(const Scenario& s) {
    if (s.resumeFile.empty()) return;
    host::Scenario saved;
    host::ReadScenario(s.resumeText, &saved);
    timeline_->Event(0.0, "session",
                     "resumed " + s.resumeFile + " (saved at host clock " + FixedText(saved.savedAt, 3) +
                         "): host clock 0.000",
                     JsonLine().Add("session", "resumed").Add("file", s.resumeFile).Add("savedAt", saved.savedAt)
                         .Add("hostClock", 0.0));
}

// The number advances even when no folder is set or the write fails, so the nth save is always
// called saved-n.
bool RunSessions::WriteSave(const std::string& text, std::string* name, std::string* error) {
    *name = SavedFileName(++saves_);
    if (outDir_.empty()) return true;
    return WriteFileSafely(outDir_ + "/" + *name, [&](SafeFile* f) { return f->Write(text.data(), text.size()); },
                           error);
}

// ", 2 vessel(s), focus A", and whether the display of the mode is open.
std::string RunSessions::NewSession(const Action& a) const {
    host::Vessel* focus = host::Focus();
    return ", " + std::to_string(host::VesselCount()) + " vessel(s), focus " + (focus ? host::NameOf(focus) : "-") +
           (a.display ? "" : ", no display of the mode open");
}

// Returns early in two cases: a save that could not be written leaves no session line at all,
// while a next session that failed to start leaves the "ended" line already told.
bool RunSessions::Tell(const Action& a, const ActionOutcome& r, double now, std::string* error) {
    const std::string clock = FixedText(r.hostClock, 3);
    std::string name;
    // Save and Resume both carry saved text; a restart discards the session without one.
    const bool saves = a.session != SessionChange::Restart;
    if (saves && !WriteSave(r.saved, &name, error)) return false;
    const std::string where = !saves ? "" : outDir_.empty() ? " (no output folder: not written)" : " to " + name;
    JsonLine f;
    f.Add("line", a.line).Add("hostClock", r.hostClock);
    if (saves && !outDir_.empty()) f.Add("file", name);
    // A plain save leaves the session running, so nothing about an end or a new start follows.
    if (a.session == SessionChange::Save) {
        timeline_->Event(now, "session", "saved at host clock " + clock + where, f.Add("session", "saved"));
        return true;
    }
    timeline_->Event(now, "session", "ended at host clock " + clock + (saves ? ", saved" + where : ""),
                     f.Add("session", "ended"));
    if (!r.sessionError.empty()) {
        *error = "the session at t=" + FixedText(now, 3) + ": " + r.sessionError;
        return false;
    }
    const bool resume = a.session == SessionChange::Resume;
    timeline_->Event(now, "session",
                     std::string(resume ? "resumed" : "restarted from the scenario's beginning") + ": host clock 0.000" +
                         NewSession(a),
                     JsonLine().Add("line", a.line).Add("session", resume ? "resumed" : "restarted").Add("hostClock", 0.0)
                         .Add("vessels", host::VesselCount()).Add("display", a.display));
    // Reached only once a new session has begun: the run's time now corresponds to host clock 0.
    timeline_->SetSessionStart(now);
    return true;
}
