#include "sessions.h"

#include "action_driver.h"
#include "scenario_toml.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

host::Scenario StartOf(const Scenario& scenario) {
    std::vector<host::VesselDesc> descs;
    host::Scenario start;
    for (const VesselDef& v : scenario.vessels) descs.push_back(v.desc);
    start = host::ScenarioOf(descs);
    for (size_t i = 0; i < scenario.vessels.size(); ++i)
        if (scenario.vessels[i].focus) start.focus = static_cast<int>(i);
    return start;
}

bool StartFirstSession(const Scenario& scenario, std::string* error) {
    if (scenario.resumeText.empty()) {
        if (host::StartSession(StartOf(scenario))) return true;
        *error = "the host did not start a session";
        return false;
    }
    std::string why;
    if (host::ResumeSession(scenario.resumeText, &why)) return true;
    *error = scenario.resumeFile + ": the host did not resume it: " + why;
    return false;
}

namespace {

// The open file's text when it is a regular file within the limit; "" or why it is refused.
std::string ReadSavedText(int fd, std::string* text) {
    struct stat info;
    if (fstat(fd, &info) != 0) return std::string("cannot read its type (") + std::strerror(errno) + ")";
    if (!S_ISREG(info.st_mode)) return "is " + FileKind(info.st_mode) + ", not a saved scenario";
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    char buffer[65536];
    while (text->size() <= static_cast<size_t>(MAX_SAVED_SCENARIO_BYTES)) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::string("cannot be read (") + std::strerror(errno) + ")";
        if (got == 0) break;
        text->append(buffer, static_cast<size_t>(got));
    }
    if (text->size() > static_cast<size_t>(MAX_SAVED_SCENARIO_BYTES))
        return "is larger than " + std::to_string(MAX_SAVED_SCENARIO_BYTES) + " bytes (16 MiB), the most a saved scenario may hold";
    return "";
}

}  // namespace

bool ReadSavedScenario(const std::string& path, std::string* text, std::vector<VesselDef>* vessels,
                       std::string* error) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        *error = path + ": cannot open the saved scenario (" + std::strerror(errno) + ")";
        return false;
    }
    std::string read;
    const std::string refusal = ReadSavedText(fd, &read);
    close(fd);
    if (!refusal.empty()) {
        *error = path + ": " + refusal;
        return false;
    }
    host::Scenario saved;
    const host::ScenarioReadResult result = host::ReadScenario(read, &saved);
    if (!result.ok) {
        *error = path + ":" + std::to_string(result.line) + ": " + result.why;
        return false;
    }
    if (saved.vessels.empty()) {
        *error = path + ": holds no vessel (no BEGIN_SHIPS with a VESSEL): not a saved scenario";
        return false;
    }
    vessels->clear();
    for (size_t i = 0; i < saved.vessels.size(); ++i) {
        VesselDef v;
        v.desc = saved.vessels[i].desc;
        v.focus = static_cast<int>(i) == saved.focus;
        vessels->push_back(v);
    }
    *text = std::move(read);
    return true;
}

// A save leaves the session as it is. A resume and a restart end it: the host frees every display
// object and vessel, XRSound destroys its engines as it hears the end, and the sound add-ons' sounds
// end with the session (their logs forgotten); the next session's clock starts at 0,
// which is the run's time now. Burns lit at the end go on into a resume, found again by the vessel's
// name, and end with the session at a restart.
ActionOutcome ActionDriver::ChangeSession(const Action& a, double now) {
    ActionOutcome out;
    out.hostClock = host::SimTime();
    if (a.session == SessionChange::Save) {
        out.saved = host::QuickSave();
        return out;
    }
    const bool resume = a.session == SessionChange::Resume;
    burns_.SessionEnding(now, resume);
    out.saved = host::EndSession();
    world_->display = nullptr;   // freed with the session
    HeardCall heard;
    while (NextSoundCall(&heard)) out.endedSound.push_back(heard);   // still on this session's clock
    world_->sound.Reset();
    sounds_ = SoundCalls();
    page_ = PageModel{};
    sessionStart_ = now;
    base_ = 0.0;
    stepsSinceBase_ = 0;
    const bool started = resume ? host::ResumeSession(out.saved, &out.sessionError)
                                : host::StartSession(StartOf(*world_->scenario));
    if (!started) {
        if (out.sessionError.empty()) out.sessionError = "the host did not start a session";
        return out;
    }
    burns_.SessionStarted(now);
    if (a.display) OpenModeDisplay(world_, &out.sessionError);
    return out;
}
