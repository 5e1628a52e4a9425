// Saving and resuming the runs. A saved run's times are the times left at the save; a resumed run keeps
// them relative to the session's first step until that step, since a resume comes before it.
#include "core/saved_runs.h"

#include "core/cue_index.h"
#include "core/engine_control.h"
#include "core/pilot_actions.h"
#include "core/saved_run.h"
#include "core/slot_tables.h"
#include "core/vessel_slots.h"
#include "host/host_calls.h"

#include <stdio.h>
#include <string.h>

namespace {

// Module-wide, not on the stack: a line of text, a name as read back, and the burns of the tables
// before a save's reconciliation.
char lineText[SAVE_TEXT_SIZE];
char savedName[SAVE_NAME_SIZE];
SavedRun burnsBefore[MAX_VESSELS];
const char* burnIdentities[MAX_VESSELS];

double Clamp(double value, double maximum)
{
    if (!(value > 0.0)) return 0.0;
    return value < maximum ? value : maximum;
}

// The slot's records as a save holds them, at now (the session's clock, or 0 while a resume's times
// still wait for the first step).
SavedRun RunOf(int slot, double now)
{
    const SequenceSlot& sequence = sequenceSlots[slot];
    const AnnunciatorSlot& lamps = annunciatorSlots[slot];
    const PanelSlot& panel = panelSlots[slot];
    SavedRun run = {};
    run.state = sequence.state;
    run.coast = sequence.state == STATE_COUNTDOWN ? sequence.ignitionTime - now : sequence.coastTime;
    run.burn = sequence.state == STATE_BURN ? sequence.burnEndTime - now : sequence.burnTime;
    // A time a step has not caught up with yet (T-0 or the burn's end already passed) is saved as none
    // left: the resumed run reaches it at its first step.
    run.coast = Clamp(run.coast, MAX_TIME_ENTRY);
    run.burn = Clamp(run.burn, MAX_TIME_ENTRY);
    run.mainThrust = sequence.mainThrust;
    run.hoverThrust = sequence.hoverThrust;
    run.mainEnabled = panel.mainEnabled ? 1 : 0;
    run.hoverEnabled = panel.hoverEnabled ? 1 : 0;
    run.showBurn = panel.showBurn ? 1 : 0;
    run.cursor = panel.cursor;
    for (int line = 0; line < CURSOR_LINES; ++line) run.highlight[line] = panel.highlight[line] ? 1 : 0;
    run.abortLit = lamps.abortLamp ? 1 : 0;
    run.abortLeft = lamps.abortLamp ? Clamp(ABORT_ANNUNCIATION_TIME - (now - lamps.abortStamp), ABORT_ANNUNCIATION_TIME) : 0.0;
    return run;
}

bool SameRun(const SavedRun& a, const SavedRun& b)
{
    return a.state == b.state && a.coast == b.coast && a.burn == b.burn && a.mainThrust == b.mainThrust &&
           a.hoverThrust == b.hoverThrust && a.mainEnabled == b.mainEnabled && a.hoverEnabled == b.hoverEnabled &&
           a.showBurn == b.showBurn && a.cursor == b.cursor && memcmp(a.highlight, b.highlight, sizeof a.highlight) == 0 &&
           a.abortLit == b.abortLit;
}

// A default slot's records as a save would hold them.
SavedRun DefaultRun()
{
    SavedRun run = {};
    run.state = DEFAULT_SEQUENCE_SLOT.state;
    run.coast = DEFAULT_SEQUENCE_SLOT.coastTime;
    run.burn = DEFAULT_SEQUENCE_SLOT.burnTime;
    run.mainThrust = DEFAULT_SEQUENCE_SLOT.mainThrust;
    run.hoverThrust = DEFAULT_SEQUENCE_SLOT.hoverThrust;
    run.mainEnabled = DEFAULT_PANEL_SLOT.mainEnabled;
    run.hoverEnabled = DEFAULT_PANEL_SLOT.hoverEnabled;
    run.showBurn = DEFAULT_PANEL_SLOT.showBurn;
    run.cursor = DEFAULT_PANEL_SLOT.cursor;
    for (int line = 0; line < CURSOR_LINES; ++line) run.highlight[line] = DEFAULT_PANEL_SLOT.highlight[line];
    run.abortLit = DEFAULT_ANNUNCIATOR_SLOT.abortLamp;
    return run;
}

// The position in the host's list of the index-th vessel (1: the first) of that name, -1 when the list
// has fewer.
int ListedPositionOf(const char* name, int index)
{
    const int n = HostVesselCount();
    for (int i = 0; i < n; ++i) {
        if (strcmp(HostVesselName(HostVesselAt(i)), name) != 0) continue;
        if (--index == 0) return i;
    }
    return -1;
}

// Which listed vessel of its name the vessel at position is: 1 for the first.
int IndexAmongItsName(int position)
{
    const char* name = HostVesselName(HostVesselAt(position));
    int index = 1;
    for (int i = 0; i < position; ++i) {
        if (strcmp(HostVesselName(HostVesselAt(i)), name) == 0) ++index;
    }
    return index;
}

void WriteRun(FILEHANDLE scn, const SavedRun& run, const char* name)
{
    // A name too long for a line is the one thing that is not saved.
    if (WriteSavedRun(run, name, lineText, sizeof lineText)) HostWriteScenarioLine(scn, SAVE_VESSEL_ITEM, lineText);
}

// The served vessels' burns as the tables hold them before the save reconciles: a vessel pushed beyond
// the served positions since the last step loses its slot there, its burn cut in this session only.
int NoteBurns(double now)
{
    int count = 0;
    for (int j = 0; j < vesselRoster.count; ++j) {
        if (sequenceSlots[j].state != STATE_BURN || vesselRoster.names[j] == nullptr) continue;
        burnsBefore[count] = RunOf(j, now);
        burnIdentities[count] = vesselRoster.names[j];
        ++count;
    }
    return count;
}

// The burns noted that lost their slot while their vessel stays listed: saved all the same, so that
// the resume cuts the engines the host restores (the host saved them firing).
void WritePushedOutBurns(FILEHANDLE scn, int count)
{
    const int n = HostVesselCount();
    for (int k = 0; k < count; ++k) {
        for (int i = servedVesselCount; i < n; ++i) {
            VESSEL* vessel = HostVesselAt(i);
            if (HostVesselName(vessel) != burnIdentities[k]) continue;
            burnsBefore[k].index = IndexAmongItsName(i);
            WriteRun(scn, burnsBefore[k], burnIdentities[k]);
            break;
        }
    }
}

// Gives slot its saved records, times counted from base.
void Restore(int slot, const SavedRun& run, double base)
{
    SequenceSlot sequence = DEFAULT_SEQUENCE_SLOT;
    AnnunciatorSlot lamps = DEFAULT_ANNUNCIATOR_SLOT;
    PanelSlot panel = DEFAULT_PANEL_SLOT;
    sequence.state = run.state;
    sequence.coastTime = run.coast;
    sequence.burnTime = run.burn;
    sequence.mainThrust = run.mainThrust;
    sequence.hoverThrust = run.hoverThrust;
    if (run.state == STATE_COUNTDOWN) {
        sequence.ignitionTime = base + run.coast;
        sequence.burnEndTime = sequence.ignitionTime + run.burn;
    } else if (run.state == STATE_BURN) {
        sequence.ignitionTime = base;
        sequence.burnEndTime = base + run.burn;
    }
    lamps.abortLamp = run.abortLit;
    lamps.abortStamp = run.abortLit ? base - (ABORT_ANNUNCIATION_TIME - run.abortLeft) : 0.0;
    panel.mainEnabled = run.mainEnabled;
    panel.hoverEnabled = run.hoverEnabled;
    panel.showBurn = run.showBurn;
    panel.showCoast = run.showBurn ? 0 : 1;
    panel.cursor = run.cursor;
    for (int line = 0; line < CURSOR_LINES; ++line) panel.highlight[line] = run.highlight[line];
    sequenceSlots[slot] = sequence;
    annunciatorSlots[slot] = lamps;
    panelSlots[slot] = panel;
    cueGaps[slot] = CueGap{};
}

// Resumes one VESSEL line; false when it was skipped.
bool ResumeLine(const char* text)
{
    SavedRun run;
    if (!ReadSavedRun(text, savedName, sizeof savedName, run)) return false;
    const bool setUp = !notYetDrawn;
    if (setUp) ReconcileVesselSlots();   // slot i is then the vessel at index i
    const int slot = ListedPositionOf(savedName, run.index);
    if (slot < 0) return false;
    if (slot >= MAX_VESSELS) {
        // Listed beyond the served positions: a burn there is cut, as a burn pushed out is; nothing else
        // of its records is kept.
        if (run.state == STATE_BURN) CutOffVessel(HostVesselAt(slot));
        return false;
    }
    // Before the session's first draw the tables are set up from the host's list now, by the first line
    // taken: a block that takes nothing leaves them as they were.
    if (!setUp) {
        InitVesselSlots();
        notYetDrawn = 0;
        resumedTimesPending = 1;
    }
    Restore(slot, run, resumedTimesPending ? 0.0 : HostSimTime());
    return true;
}

// The item of a line and the text after it.
const char* SplitItem(const char* line, const char* item)
{
    const size_t length = strlen(item);
    if (strncmp(line, item, length) != 0) return nullptr;
    const char* rest = line + length;
    if (*rest != ' ' && *rest != '\t') return nullptr;
    while (*rest == ' ' || *rest == '\t') ++rest;
    return rest;
}

}  // namespace

void SaveRuns(FILEHANDLE scn)
{
    snprintf(lineText, sizeof lineText, "%d", SAVE_VERSION);
    HostWriteScenarioLine(scn, SAVE_VERSION_ITEM, lineText);
    if (notYetDrawn) return;
    const double now = resumedTimesPending ? 0.0 : HostSimTime();
    const int burns = NoteBurns(now);
    ReconcileVesselSlots();
    const SavedRun defaults = DefaultRun();
    for (int i = 0; i < servedVesselCount; ++i) {
        SavedRun run = RunOf(i, now);
        if (SameRun(run, defaults)) continue;
        run.index = IndexAmongItsName(i);
        WriteRun(scn, run, HostVesselName(servedVessels[i]));
    }
    WritePushedOutBurns(scn, burns);
}

void ResumeRuns(FILEHANDLE scn)
{
    bool versionSeen = false;
    const char* line = nullptr;
    while (HostReadScenarioLine(scn, line)) {
        const char* text = SplitItem(line, SAVE_VERSION_ITEM);
        if (text != nullptr) {
            // Every version from 1 on reads as 1: a later one only adds fields.
            versionSeen = versionSeen || (text[0] >= '1' && text[0] <= '9');
            continue;
        }
        text = SplitItem(line, SAVE_VESSEL_ITEM);
        if (text != nullptr && versionSeen) ResumeLine(text);
    }
}

void StartResumedRuns(double now)
{
    for (int i = 0; i < MAX_VESSELS; ++i) {
        sequenceSlots[i].ignitionTime += now;
        sequenceSlots[i].burnEndTime += now;
        annunciatorSlots[i].abortStamp += now;
    }
    resumedTimesPending = 0;
}
