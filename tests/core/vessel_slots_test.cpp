#include "core/vessel_slots.h"

#include "core/sequencer.h"
#include "core/slot_tables.h"
#include "module_fixture.h"
#include "module_probes.h"
#include "slot_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rider_test::MarkedRecords;
using rider_test::RecordsOf;
using rider_test::SlotRecords;

class VesselSlotsTest : public rider_test::ModuleFixture {
protected:
    // Vessels named by letters, the tables initialised, and each slot marked with its index.
    void StartWith(const std::string& names)
    {
        for (char c : names) AddVessel(std::string(1, c));
        InitialiseTables();
        for (int i = 0; i < MAX_VESSELS; ++i) rider_test::StoreRecords(i, MarkedRecords(i));
    }
};

TEST_F(VesselSlotsTest, FindVesselSlotIsTheListIndex)
{
    EXPECT_EQ(FindVesselSlot(nullptr), 0);   // empty list
    StartWith("ABC");
    EXPECT_EQ(FindVesselSlot(InterfaceAt(0)), 0);
    EXPECT_EQ(FindVesselSlot(InterfaceAt(2)), 2);
    EXPECT_EQ(FindVesselSlot(nullptr), 3);   // not in the list: the vessel count
    host::MoveVessel(2, 0);
    EXPECT_EQ(FindVesselSlot(InterfaceAt(0)), 0);
    EXPECT_EQ(FindVesselSlot(host::InterfaceOf(host::VesselAt(1))), 1);
}

TEST_F(VesselSlotsTest, InitialisationGivesEverySlotItsDefaults)
{
    AddVessel("A");
    AddVessel("B");
    for (int i = 0; i < MAX_VESSELS; ++i) rider_test::StoreRecords(i, MarkedRecords(i));
    InitVesselSlots();
    EXPECT_EQ(vesselRoster.count, 2);
    EXPECT_EQ(vesselRoster.names[0], host::NameOf(host::VesselAt(0)));
    EXPECT_EQ(vesselRoster.names[1], host::NameOf(host::VesselAt(1)));
    for (int i = 0; i < MAX_VESSELS; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(RecordsOf(i), rider_test::DefaultRecords());
    }
    // The default records, field by field.
    EXPECT_EQ(DEFAULT_SEQUENCE_SLOT.state, STATE_SETUP);
    EXPECT_EQ(DEFAULT_SEQUENCE_SLOT.mainThrust, 100.0);
    EXPECT_EQ(DEFAULT_SEQUENCE_SLOT.hoverThrust, 100.0);
    EXPECT_EQ(DEFAULT_ANNUNCIATOR_SLOT.cue, CUE_NONE);
    EXPECT_EQ(DEFAULT_PANEL_SLOT.highlight[0], 1);
    EXPECT_EQ(DEFAULT_PANEL_SLOT.showCoast, 1);
    EXPECT_EQ(DEFAULT_PANEL_SLOT.showBurn, 0);
    EXPECT_EQ(DEFAULT_PANEL_SLOT.mainEnabled, 1);
    EXPECT_EQ(DEFAULT_PANEL_SLOT.hoverEnabled, 0);
    EXPECT_EQ(DEFAULT_PANEL_SLOT.cursor, 0);
    EXPECT_EQ(soundId, 0);   // the sound add-on is looked for by the first draw, not here
    InitTablesOnFirstDraw();
    EXPECT_EQ(soundId, -1);   // no add-on in this process
}

// Changes of the list, and which earlier slot (or the defaults, -1) each slot holds afterwards.
TEST_F(VesselSlotsTest, RecordsFollowTheirVessels)
{
    struct Case {
        const char* what;
        const char* start;
        void (*change)();
        std::vector<int> from;   // per new slot: the marked slot it must hold, -1 for the defaults
    };
    const Case cases[] = {
        {"B deleted: C moves down", "ABC", [] { host::RemoveVessel(1); }, {0, 2}},
        {"first deleted", "ABC", [] { host::RemoveVessel(0); }, {1, 2}},
        {"two vessels swap", "ABC", [] { host::MoveVessel(0, 1); }, {1, 0, 2}},
        {"moved from the end to the front", "ABCD", [] { host::MoveVessel(3, 0); }, {3, 0, 1, 2}},
        {"replaced at the same index", "ABC",
         [] { host::ReplaceVessel(1, host::VesselDesc{"B", {}, 0.0, 1.0, 0.0}); }, {0, -1, 2}},
        {"appended", "AB", [] { AddVessel("C"); }, {0, 1, -1}},
        {"inserted at the front", "AB", [] { AddVessel("Z"); host::MoveVessel(2, 0); }, {-1, 0, 1}},
        {"all deleted then one added", "AB",
         [] { host::RemoveVessel(0); host::RemoveVessel(0); AddVessel("A"); }, {-1}},
        // Every slot moves.
        {"thirty reversed", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd",
         [] { for (int i = 0; i < 29; ++i) host::MoveVessel(29, i); },
         {29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"thirty, the middle one replaced and the ends swapped", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd",
         [] {
             host::ReplaceVessel(15, host::VesselDesc{"P", {}, 0.0, 1.0, 0.0});
             host::MoveVessel(0, 29);
             host::MoveVessel(28, 0);
         },
         {29, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, -1, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Reset();
        ResetModuleState();
        StartWith(c.start);
        c.change();
        const int n = host::VesselCount();
        EXPECT_EQ(ReconcileVesselSlots(), n);
        ASSERT_EQ(static_cast<int>(c.from.size()), n);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            EXPECT_EQ(RecordsOf(i), c.from[i] >= 0 ? MarkedRecords(c.from[i]) : rider_test::DefaultRecords());
            EXPECT_EQ(vesselRoster.names[i], host::NameOf(host::VesselAt(i)));
        }
        EXPECT_EQ(vesselRoster.count, n);
        // Slots behind the list are not touched.
        for (int i = n; i < MAX_VESSELS; ++i) {
            SCOPED_TRACE("stale slot " + std::to_string(i));
            EXPECT_EQ(RecordsOf(i), MarkedRecords(i));
        }
    }
}

TEST_F(VesselSlotsTest, EqualNamesAreDistinctVessels)
{
    AddVessel("Twin");
    AddVessel("Twin");
    InitialiseTables();
    ASSERT_NE(host::NameOf(host::VesselAt(0)), host::NameOf(host::VesselAt(1)));
    rider_test::StoreRecords(0, MarkedRecords(0));
    rider_test::StoreRecords(1, MarkedRecords(1));
    host::RemoveVessel(0);
    EXPECT_EQ(ReconcileVesselSlots(), 1);
    EXPECT_EQ(RecordsOf(0), MarkedRecords(1));
}

TEST_F(VesselSlotsTest, AnUnchangedListTouchesNothing)
{
    StartWith("ABC");
    // Written between two steps, as the controls do; a copy of the defaults would undo it.
    sequenceSlots[1].coastTime = 42.0;
    panelSlots[2].cursor = 4;
    EXPECT_EQ(ReconcileVesselSlots(), 3);
    EXPECT_EQ(sequenceSlots[1].coastTime, 42.0);
    EXPECT_EQ(panelSlots[2].cursor, 4);
    EXPECT_EQ(RecordsOf(0), MarkedRecords(0));
    for (int i = 3; i < MAX_VESSELS; ++i) EXPECT_EQ(RecordsOf(i), MarkedRecords(i));
}

TEST_F(VesselSlotsTest, EmptyListAndBack)
{
    StartWith("");
    EXPECT_EQ(vesselRoster.count, 0);
    EXPECT_EQ(ReconcileVesselSlots(), 0);
    EXPECT_EQ(RecordsOf(0), MarkedRecords(0));
    AddVessel("A");
    EXPECT_EQ(ReconcileVesselSlots(), 1);
    EXPECT_EQ(RecordsOf(0), rider_test::DefaultRecords());
}

// The focus slot follows the focus and the list from one reconciliation to the next: also after the
// slot it was found in last holds another vessel, or lies beyond the served slots (whose old
// interfaces the reconciliation leaves in place).
TEST_F(VesselSlotsTest, TheFocusSlotFollowsTheFocusAndTheList)
{
    StartWith("ABCDE");
    struct Case {
        const char* what;
        void (*change)();
        int slot;
    } cases[] = {
        {"focus on E", [] { host::SetFocus(host::VesselAt(4)); }, 4},
        {"E moved to the front", [] { host::MoveVessel(4, 0); }, 0},
        {"E moved back to the end", [] { host::MoveVessel(0, 4); }, 4},
        {"focus on B", [] { host::SetFocus(host::VesselAt(1)); }, 1},
        {"focus on E again", [] { host::SetFocus(host::VesselAt(4)); }, 4},
        {"all but E removed", [] { for (int k = 0; k < 4; ++k) host::RemoveVessel(0); }, 0},
        {"E removed", [] { host::RemoveVessel(0); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        ReconcileVesselSlots();
        EXPECT_EQ(FindFocusSlot(), c.slot);
    }
}

// Only the first 30 positions of the list are slots.
TEST_F(VesselSlotsTest, ThirtyOneVessels)
{
    for (int k = 0; k < MAX_VESSELS + 1; ++k) AddVessel("V" + std::to_string(k));
    InitialiseTables();
    EXPECT_EQ(vesselRoster.count, MAX_VESSELS);
    host::SetFocus(host::VesselAt(MAX_VESSELS));
    EXPECT_EQ(FindVesselSlot(host::InterfaceOf(host::Focus())), MAX_VESSELS);
    EXPECT_EQ(FindFocusSlot(), -1);   // no slot

    for (int i = 0; i < MAX_VESSELS; ++i) rider_test::StoreRecords(i, MarkedRecords(i));
    EXPECT_EQ(ReconcileVesselSlots(), MAX_VESSELS + 1);
    for (int i = 0; i < MAX_VESSELS; ++i) EXPECT_EQ(RecordsOf(i), MarkedRecords(i));

    // The first vessel leaves: the 31st moves into slot 29 as a vessel new to the tables.
    host::RemoveVessel(0);
    EXPECT_EQ(ReconcileVesselSlots(), MAX_VESSELS);
    EXPECT_EQ(RecordsOf(0), MarkedRecords(1));
    EXPECT_EQ(RecordsOf(MAX_VESSELS - 2), MarkedRecords(MAX_VESSELS - 1));
    EXPECT_EQ(RecordsOf(MAX_VESSELS - 1), rider_test::DefaultRecords());
    EXPECT_EQ(vesselRoster.names[MAX_VESSELS - 1], host::NameOf(host::Focus()));
}

}  // namespace
