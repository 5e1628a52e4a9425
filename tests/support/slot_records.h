// One slot's three records taken together, to save a slot's content and compare it field by field.
#pragma once

#include "core/slot_tables.h"

#include <string.h>

#include <ostream>

namespace rider_test {

// Holds copies, not references, so a saved set stays as it was when the tables change.
struct SlotRecords {
    SequenceSlot sequence;
    AnnunciatorSlot annunciator;
    PanelSlot panel;
};

// The slot indexes the three tables unchecked and must lie within them.
inline SlotRecords RecordsOf(int slot) { return {sequenceSlots[slot], annunciatorSlots[slot], panelSlots[slot]}; }

inline SlotRecords DefaultRecords()
{
    return {DEFAULT_SEQUENCE_SLOT, DEFAULT_ANNUNCIATOR_SLOT, DEFAULT_PANEL_SLOT};
}

// Records that no default and no other marked slot has: every field derived from mark.
inline SlotRecords MarkedRecords(int mark)
{
    // Mark 3 gives coast time 1003, burn time 2003, cue 3 and cursor 3. The cue wraps at 20, so
    // marks 3 and 23 share it, but their times and cursors still differ.
    SlotRecords r{};
    r.sequence = {STATE_COUNTDOWN, 1000.0 + mark, 2000.0 + mark, 10.0 + mark, 20.0 + mark, 3000.0 + mark,
                  4000.0 + mark};
    r.annunciator = {1, 1, mark % 20, 1, 5000.0 + mark};
    r.panel = {{0, 1, 0, 1, 0}, 0, 1, 0, 1, 3};
    r.panel.cursor = mark;
    return r;
}

inline void StoreRecords(int slot, const SlotRecords& r)
{
    sequenceSlots[slot] = r.sequence;
    annunciatorSlots[slot] = r.annunciator;
    panelSlots[slot] = r.panel;
}

// Compares field by field, since padding bytes between fields could differ in equal records. The
// times and thrusts must match exactly, with no tolerance. A field added to a slot has to be added
// here, or a change in it goes unnoticed.
inline bool operator==(const SlotRecords& a, const SlotRecords& b)
{
    const SequenceSlot& s = a.sequence;
    const SequenceSlot& t = b.sequence;
    const AnnunciatorSlot& u = a.annunciator;
    const AnnunciatorSlot& v = b.annunciator;
    const PanelSlot& p = a.panel;
    const PanelSlot& q = b.panel;
    return s.state == t.state && s.coastTime == t.coastTime && s.burnTime == t.burnTime &&
           s.mainThrust == t.mainThrust && s.hoverThrust == t.hoverThrust && s.ignitionTime == t.ignitionTime &&
           s.burnEndTime == t.burnEndTime && u.ignitionLamp == v.ignitionLamp && u.abortLamp == v.abortLamp &&
           u.cue == v.cue && u.cuePlaying == v.cuePlaying && u.abortStamp == v.abortStamp &&
           memcmp(p.highlight, q.highlight, sizeof p.highlight) == 0 && p.showCoast == q.showCoast &&
           p.showBurn == q.showBurn && p.mainEnabled == q.mainEnabled && p.hoverEnabled == q.hoverEnabled &&
           p.cursor == q.cursor;
}

// Prints a selection for failure messages; records that differ only in thrust, for example, are
// unequal yet print alike.
inline std::ostream& operator<<(std::ostream& out, const SlotRecords& r)
{
    return out << "{state " << r.sequence.state << ", coast " << r.sequence.coastTime << ", burn "
               << r.sequence.burnTime << ", ignition " << r.sequence.ignitionTime << ", cue " << r.annunciator.cue
               << ", cuePlaying " << int(r.annunciator.cuePlaying) << ", abortLamp " << int(r.annunciator.abortLamp)
               << ", cursor " << r.panel.cursor << "}";
}

}  // namespace rider_test
