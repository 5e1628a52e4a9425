// Which sound event's window holds a remaining coast time, found by a binary search instead of a scan
// of every event at every slot. Built from the windows of the events in use, rebuilt whenever those
// change; it chooses exactly the event the table-order scan would: the first, in table order, whose
// window holds the time, both bounds inclusive. Each slot also keeps the gap between two bounds in
// which its last time lay: a countdown stays in one gap for many steps, so two compares mostly answer
// and the search runs only when the time leaves the gap.
#pragma once

#include "core/slot_tables.h"

// The distinct window bounds in ascending order, with the cue of each bound and of each gap between
// them. Fixed size: two bounds per event.
struct CueIndex {
    int32_t count;                                   // events the index was built for
    double starts[MAX_SOUND_EVENTS];                 // s; their window starts when it was built
    double ends[MAX_SOUND_EVENTS];                   // s; their window ends when it was built
    int32_t boundCount;                              // distinct bounds, 0 to 2 * MAX_SOUND_EVENTS
    double bounds[2 * MAX_SOUND_EVENTS];             // s, ascending
    uint8_t cueAtBound[2 * MAX_SOUND_EVENTS];        // cue of a time equal to bounds[j]
    uint8_t cueBelowBound[2 * MAX_SOUND_EVENTS + 1]; // cue of a time between bounds[j - 1] and bounds[j]
    uint8_t built;                                   // flag: the fields above describe a table
    uint32_t generation;                             // counts the builds: a slot's gap of an older build is void
};

// The gap a slot's last cue was found in: every time strictly between below and above has cue.
struct CueGap {
    double below;          // s
    double above;          // s
    uint32_t generation;   // the index build it belongs to; 0 for none
    uint8_t cue;
};

extern CueIndex cueIndex;
extern CueGap cueGaps[MAX_VESSELS];

// The table-order scan itself: the first event of the events in use whose window holds remaining, or
// CUE_NONE.
int32_t ScanCue(double remaining);

// Rebuilds the index when the events in use or their windows changed since it was built. Once per
// step, before any slot looks up its cue; allocates nothing.
void RefreshCueIndex();

// FindSlotCue when the time has left the slot's gap: the cue ScanCue would give, found by the search,
// and the new gap kept.
int32_t FindSlotCueAfresh(int slot, double remaining);

// True when gap belongs to the index build of that generation and holds remaining: its cue is then
// remaining's cue.
inline bool GapHolds(const CueGap& gap, uint32_t generation, double remaining)
{
    return gap.generation == generation && gap.below < remaining && remaining < gap.above;
}

// The cue ScanCue would give for a slot's remaining time, answered from the slot's gap while the time still
// lies in it. Without the gap (the search at every countdown step of every slot, and so no short path
// in the step) P1's worst case, step/module over step/floor, is 2.2x where its target is 1.5x, and P2,
// reconcile/permuted over reconcile/unchanged, is 3.6x where its target is 3x: after a permutation the
// branches of each slot's search no longer follow those of the step before. With it 1.4x and 2.0x.
inline int32_t FindSlotCue(int slot, double remaining)
{
    const CueGap& gap = cueGaps[slot];
    if (GapHolds(gap, cueIndex.generation, remaining)) return gap.cue;
    return FindSlotCueAfresh(slot, remaining);
}
