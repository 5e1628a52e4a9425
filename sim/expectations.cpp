/*
 * Compares one expectation with the host's vessels, the page and the recorded plays, and words
 * each mismatch as what was expected and what was found. The helpers share one text, why, and only
 * append to it, so a single expectation can report several mismatches. Parts left unset (an empty
 * text, a false flag, a negative count) are not compared. Vessels and the input box are read live
 * from the host, so the check must be made at the step it is about.
 */
#include "expectations.h"

#include "number_text.h"
#include "text_case.h"
#include "world.h"

#include <cmath>

namespace {

// Whether a wave path contains part as the host looks files up: letter case ignored, '/' and '\\' alike.
bool PathContains(const std::string& path, const std::string& part) {
    // Both sides get the same form, so "Sound\Rozez\Beep.WAV" contains "rozez/beep". An empty part
    // would match every path; CheckPlays rules that out before calling.
    auto asLookedUp = [](std::string s) {
        for (char& c : s)
            if (c == '\\') c = '/';
        return Lowered(s);
    };
    return asLookedUp(path).find(asLookedUp(part)) != std::string::npos;
}

void CheckVessel(const Expectation& e, std::string* why) {
    host::Vessel* v = e.vessel.empty() ? host::Focus() : FindVesselByName(e.vessel);
    // A missing vessel is reported only when a level or propellant figure was to be read from it.
    // The return below then keeps the null pointer from the host calls.
    if ((e.hasLevel || e.hasPropellant) && !v)
        *why += "vessel: expected " + (e.vessel.empty() ? std::string("a focus vessel") : "'" + e.vessel + "'") + ", found none; ";
    if (!v) return;
    const std::string whose = e.vessel.empty() ? "" : e.vessel + " ";
    if (e.hasLevel) {
        // Thrusters count from 0: in a group of two, 0 and 1 are read and 2 is reported here
        // instead of being asked of the host.
        if (e.thruster >= host::ThrusterCount(v, e.group)) {
            *why += whose + GroupName(e.group) + " thruster " + std::to_string(e.thruster) + ": expected one, found " +
                    std::to_string(host::ThrusterCount(v, e.group)) + " thruster(s) in the group; ";
        } else {
            double level = host::ThrusterLevel(v, e.group, e.thruster);
            // A difference equal to the tolerance still passes.
            if (std::fabs(level - e.level) > e.tolerance)
                *why += whose + GroupName(e.group) + " level of thruster " + std::to_string(e.thruster) + ": expected " +
                        ShortestText(e.level) + " within " + ShortestText(e.tolerance) + ", found " + ShortestText(level) + "; ";
        }
    }
    if (e.hasPropellant && std::fabs(host::PropellantMass(v) - e.propellant) > e.propellantTolerance)
        *why += whose + "propellant: expected " + ShortestText(e.propellant) + " kg within " + ShortestText(e.propellantTolerance) +
                ", found " + ShortestText(host::PropellantMass(v)) + " kg; ";
}

void CheckPage(const Expectation& e, const PageModel& page, std::string* why) {
    if (!e.lamp.empty()) {
        // Any name other than the first three reads the ignition lamp, so a new lamp needs its own
        // case here.
        bool lit = e.lamp == "SETUP" ? page.setupLamp : e.lamp == "RUN" ? page.runLamp
                   : e.lamp == "ABORTED" ? page.abortedLamp : page.ignitionLamp;
        if (lit != e.lit) *why += e.lamp + ": expected " + (e.lit ? "lit" : "dark") + ", found " + (lit ? "lit" : "dark") + "; ";
    }
    if (!e.state.empty() && e.state != PageStateName(page.state))
        *why += "state: expected " + e.state + ", found " + PageStateName(page.state) + "; ";
    // A dark clock gets its own message, ahead of the comparison. Otherwise only the start must
    // match: "12" is met by "12.5" and also by "120".
    if (!e.clock.empty() && page.clockDark)
        *why += "clock: expected \"" + e.clock + "\" (the start of it), found the clock dark at this step (the value "
                "on the cursor's line blinks; check it a second earlier or later, or with the cursor elsewhere); ";
    else if (!e.clock.empty() && std::string(page.clock).compare(0, e.clock.size(), e.clock) != 0)
        *why += "clock: expected \"" + e.clock + "\" (the start of it), found \"" + page.clock + "\"; ";
    // Unlike the clock, a figure must match in full. Names outside the first three read the hover
    // fuel.
    if (!e.figure.empty()) {
        const char* shown = e.figure == "main thrust" ? page.mainThrust : e.figure == "main fuel" ? page.mainFuel
                            : e.figure == "hover thrust" ? page.hoverThrust : page.hoverFuel;
        if (e.figureText != shown) *why += e.figure + ": expected \"" + e.figureText + "\", found \"" + shown + "\"; ";
    }
}

void CheckPlays(const Expectation& e, double now, const std::vector<PlayRecord>& plays, std::string* why) {
    int count = 0, matching = 0;
    std::string heard;
    for (const PlayRecord& p : plays) {
        // Both ends of the span count, widened by TIME_EPS so that rounding doesn't lose a play
        // exactly at since or now.
        if (p.t < e.since - TIME_EPS || p.t > now + TIME_EPS) continue;
        ++count;
        // Only the first four waves are named in the message; counting and matching go on through
        // the rest.
        if (count <= 4) heard += (heard.empty() ? "" : ", ") + (p.wave.empty() ? std::string("(no wave)") : p.wave);
        if (!e.played.empty() && PathContains(p.wave, e.played)) ++matching;
    }
    if (count > 4) heard += ", ...";
    const std::string span = " in " + ShortestText(e.since) + " to " + FixedText(now, 3) + " s";
    // One match is enough here and other waves may play too, while plays below wants the exact
    // total of all waves. With a beep and a click, played "beep" is met but plays 1 is not.
    if (!e.played.empty() && matching == 0)
        *why += "played: expected a play of \"" + e.played + "\"" + span + ", found " +
                (count == 0 ? std::string("no play") : std::to_string(count) + " other(s): " + heard) + "; ";
    // Zero is a real expectation, that nothing played; only a negative number means not asked.
    if (e.plays >= 0 && count != e.plays)
        *why += "plays: expected " + std::to_string(e.plays) + span + ", found " + std::to_string(count) +
                (count ? " (" + heard + ")" : "") + "; ";
}

}  // namespace

// Must list each field CheckPage tests: one left out here would go unchecked when it stands alone.
bool ReadsPage(const Expectation& e) { return !e.lamp.empty() || !e.state.empty() || !e.clock.empty() || !e.figure.empty(); }

// Pass why empty: the result is whether it is still empty at the end, so text left from an earlier
// check would read as a failure.
bool CheckExpectation(const Expectation& e, double now, const PageModel& page, const std::vector<PlayRecord>& plays,
                      std::string* why) {
    CheckVessel(e, why);
    if (ReadsPage(e)) CheckPage(e, page, why);
    if (!e.played.empty() || e.plays >= 0) CheckPlays(e, now, plays, why);
    if (!e.inputBox.empty()) {
        // "none" stands for no open box, so an expectation can ask for that by name.
        std::string open = host::InputBoxOpen() ? host::InputBoxTitle() : "none";
        if (!SameIgnoringCase(open, e.inputBox)) *why += "input box: expected \"" + e.inputBox + "\", found \"" + open + "\"; ";
    }
    return why->empty();
}
