// The vessel list: identity by name address, indices as the module reads them, the focus.
#include "host_fixture.h"

#include <set>
#include <string>

namespace {

using VesselListTest = HostTest;

std::vector<std::string> NamesInOrder() {
    std::vector<std::string> names;
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i)
        names.push_back(oapiGetVesselInterface(oapiGetVesselByIndex(static_cast<int>(i)))->GetName());
    return names;
}

TEST_F(VesselListTest, NameAddressStaysWithTheVesselThroughMovesAndRemoves) {
    host::Vessel* a = host::AddVessel(Desc("A"));
    host::Vessel* b = host::AddVessel(Desc("B"));
    host::Vessel* c = host::AddVessel(Desc("C"));
    const char* nameB = host::InterfaceOf(b)->GetName();
    const char* nameC = host::InterfaceOf(c)->GetName();

    host::MoveVessel(1, 0);   // B A C
    EXPECT_EQ(NamesInOrder(), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(oapiGetVesselInterface(oapiGetVesselByIndex(0))->GetName(), nameB);

    host::RemoveVessel(1);    // B C: A is gone, the others keep their addresses
    EXPECT_EQ(host::IndexOf(a), -1);
    EXPECT_EQ(oapiGetVesselInterface(oapiGetVesselByIndex(0))->GetName(), nameB);
    EXPECT_EQ(oapiGetVesselInterface(oapiGetVesselByIndex(1))->GetName(), nameC);

    host::MoveVessel(0, 1);   // C B
    EXPECT_EQ(NamesInOrder(), (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(host::NameOf(b), nameB);
}

TEST_F(VesselListTest, ReplaceGivesANewVesselWithANewNameAddress) {
    host::AddVessel(Desc("A"));
    host::Vessel* old = host::AddVessel(Desc("Same"));
    const char* oldName = host::NameOf(old);
    host::Vessel* fresh = host::ReplaceVessel(1, Desc("Same"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(host::IndexOf(fresh), 1);
    EXPECT_EQ(host::VesselCount(), 2);
    EXPECT_NE(host::NameOf(fresh), oldName);
    EXPECT_STREQ(host::NameOf(fresh), "Same");
}

// A module takes a name address it saw before for the same vessel: a destroyed vessel's address must
// not come back for a later one, even when the allocator would hand the same block out again.
TEST_F(VesselListTest, NoLaterVesselReusesADestroyedVesselsNameAddress) {
    std::set<const char*> seen;
    for (int round = 0; round < 50; ++round) {
        host::Vessel* v = host::AddVessel(Desc("V"));
        EXPECT_TRUE(seen.insert(host::NameOf(v)).second) << "round " << round;
        host::RemoveVessel(0);
    }
}

TEST_F(VesselListTest, MoreThanThirtyVesselsAreAllListed) {
    std::vector<host::Vessel*> added;
    for (int i = 0; i < 45; ++i) added.push_back(host::AddVessel(Desc("V" + std::to_string(i))));
    ASSERT_EQ(oapiGetVesselCount(), 45u);
    for (int i : {0, 29, 30, 44}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(oapiGetVesselByIndex(i), host::HandleOf(added[i]));
        EXPECT_STREQ(oapiGetVesselInterface(oapiGetVesselByIndex(i))->GetName(), ("V" + std::to_string(i)).c_str());
    }
    EXPECT_EQ(oapiGetVesselByIndex(45), nullptr);
}

TEST_F(VesselListTest, IndicesOutsideTheListChangeNothing) {
    host::AddVessel(Desc("A"));
    host::AddVessel(Desc("B"));
    EXPECT_EQ(host::InsertVessel(3, Desc("X")), nullptr);
    EXPECT_EQ(host::InsertVessel(-1, Desc("X")), nullptr);
    EXPECT_EQ(host::ReplaceVessel(2, Desc("X")), nullptr);
    host::RemoveVessel(2);
    host::RemoveVessel(-1);
    host::MoveVessel(0, 2);
    host::MoveVessel(-1, 0);
    EXPECT_EQ(NamesInOrder(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(oapiGetVesselByIndex(-1), nullptr);
    EXPECT_EQ(oapiGetVesselByIndex(2), nullptr);
    EXPECT_NE(host::InsertVessel(2, Desc("C")), nullptr);   // the end itself is a valid place
    EXPECT_EQ(NamesInOrder(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(VesselListTest, UnknownHandlesGiveNoInterface) {
    host::Vessel* a = host::AddVessel(Desc("A"));
    int notAVessel = 0;
    EXPECT_EQ(oapiGetVesselInterface(nullptr), nullptr);
    EXPECT_EQ(oapiGetVesselInterface(&notAVessel), nullptr);
    EXPECT_EQ(oapiGetVesselInterface(host::HandleOf(a)), host::InterfaceOf(a));
    EXPECT_EQ(host::FromInterface(host::InterfaceOf(a)), a);
    EXPECT_EQ(host::FromInterface(nullptr), nullptr);
}

TEST_F(VesselListTest, FocusIsTheFirstVesselAddedUntilChanged) {
    EXPECT_EQ(oapiGetFocusInterface(), nullptr);
    EXPECT_EQ(oapiGetFocusObject(), nullptr);
    host::Vessel* a = host::AddVessel(Desc("A"));
    host::Vessel* b = host::InsertVessel(0, Desc("B"));
    EXPECT_EQ(host::Focus(), a);
    host::SetFocus(b);
    EXPECT_EQ(oapiGetFocusInterface(), host::InterfaceOf(b));
    EXPECT_EQ(oapiGetFocusInterface(), oapiGetVesselInterface(oapiGetFocusObject()));
    host::SetFocus(nullptr);   // no vessel is no choice: the focus stays
    EXPECT_EQ(host::Focus(), b);
}

TEST_F(VesselListTest, FocusPassesOnWhenItsVesselGoes) {
    host::AddVessel(Desc("A"));
    host::Vessel* b = host::AddVessel(Desc("B"));
    host::AddVessel(Desc("C"));
    host::SetFocus(b);
    host::RemoveVessel(0);   // not the focus: it stays
    EXPECT_EQ(host::Focus(), b);
    host::Vessel* fresh = host::ReplaceVessel(0, Desc("B2"));   // the replacement takes the focus
    EXPECT_EQ(host::Focus(), fresh);
    host::RemoveVessel(0);   // the focus goes: the first vessel left takes it
    EXPECT_STREQ(host::NameOf(host::Focus()), "C");
    host::RemoveVessel(0);
    EXPECT_EQ(host::Focus(), nullptr);
}

}  // namespace
