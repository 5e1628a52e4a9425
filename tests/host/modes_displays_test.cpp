// Modes and displays: registration, the opening message, the MFD base, keys and buttons.
#include "host_fixture.h"

#include <cstring>

namespace {

// What the opening messages carried, for a display class defined by the test.
struct Opening {
    int calls = 0;
    UINT messages[4] = {};       // the first four, in order
    UINT msg = 0;                // the last one's
    UINT mode = 0;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
    // Starts at 99 because the expected value is 0: if the constructor never ran, the test would
    // see 99 instead of passing by accident.
    DWORD cwInConstructor = 99, chInConstructor = 99;
    int keys = 0;
    DWORD lastKey = 0;
    int buttonEvent = 0;
    bool destroyed = false;
};
// Global because a message procedure is a plain function with no argument for a test's own data.
// The fixture's SetUp replaces it, so counts and flags start afresh for each test.
Opening opening;
// SetUp does not reset this one, so a test that sets it has to clear it again, or displays
// destroyed in later tests would ask for redraws too.
bool invalidateOnDestroy = false;   // TestDisplay's destructor asks for a redraw

class TestDisplay : public MFD {
public:
    TestDisplay(DWORD w, DWORD h, VESSEL* v) : MFD(w, h, v) {
        opening.cwInConstructor = cw;
        opening.chInConstructor = ch;
    }
    ~TestDisplay() override {
        opening.destroyed = true;
        if (invalidateOnDestroy) InvalidateDisplay();
    }
    void Update(HDC) override {}
    // Key 0 is the one key declined. Key 99 is consumed like the others but also asks for a
    // redraw, which gives a test a way to trigger InvalidateDisplay from inside the object.
    bool ConsumeKeyBuffered(DWORD key) override {
        ++opening.keys;
        opening.lastKey = key;
        if (key == 99) InvalidateDisplay();
        return key != 0;
    }
    // The event is noted before the button is judged, so a declined button still shows which event
    // reached the object.
    bool ConsumeButton(int bt, int event) override {
        opening.buttonEvent = event;
        return bt == 1;
    }
    // The cell size the object holds now, as against the copy its constructor left in opening.
    DWORD Cell(bool width) const { return width ? cw : ch; }
    VESSEL* Vessel() const { return pV; }
};

void Log(UINT msg, UINT mode, WPARAM wparam, LPARAM lparam) {
    // Only the array is limited to four entries; calls goes on counting, so a test can still
    // notice surplus messages.
    if (opening.calls < 4) opening.messages[opening.calls] = msg;
    ++opening.calls;
    opening.msg = msg;
    opening.mode = mode;
    opening.wparam = wparam;
    opening.lparam = lparam;
}

// Opens on message 1, as the module does.
OAPI_MSGTYPE Proc(UINT msg, UINT mode, WPARAM wparam, LPARAM lparam) {
    // Logged before the message is judged, so messages answered with 0 are recorded as well.
    Log(msg, mode, wparam, lparam);
    if (msg != OAPI_MSG_MFD_OPENED) return 0;
    // Width is in the low 16 bits and height in the high ones: 13107440 = 200 * 65536 + 240 gives
    // 240 by 200. The new object goes back as an integer, and the host destroys it when the
    // display closes or the host is reset.
    return reinterpret_cast<OAPI_MSGTYPE>(new TestDisplay(wparam & 0xFFFF, wparam >> 16, reinterpret_cast<VESSEL*>(lparam)));
}

// Opens on message 4 already, from the size in its MFDMODEOPENSPEC.
OAPI_MSGTYPE OpensOnFour(UINT msg, UINT mode, WPARAM wparam, LPARAM lparam) {
    Log(msg, mode, wparam, lparam);
    if (msg != OAPI_MSG_MFD_OPENEDEX) return 0;
    // For this message wparam is a pointer to the size, not the two packed halves.
    const MFDMODEOPENSPEC* size = reinterpret_cast<const MFDMODEOPENSPEC*>(wparam);
    return reinterpret_cast<OAPI_MSGTYPE>(new TestDisplay(size->w, size->h, reinterpret_cast<VESSEL*>(lparam)));
}

// Does not call Log, so opening.calls stays 0 when this procedure is asked.
OAPI_MSGTYPE Refuses(UINT, UINT, WPARAM, LPARAM) { return 0; }

// The base's own behaviour, reached through a class that overrides nothing.
class PlainDisplay : public MFD {
public:
    PlainDisplay() : MFD(100, 100, nullptr) {}
    void Update(HDC) override {}
};

class ModesDisplaysTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        opening = Opening();
        // The vessel that OpenDisplay hands over when a test names none; it has index 0.
        vessel = host::AddVessel(Desc("A"));
        desc.name = name;
        desc.key = 20;
        desc.msgproc = Proc;
        id = oapiRegisterMFDMode(desc);
    }
    // A writable array rather than a literal, so that a test can overwrite the name after
    // registration.
    char name[16] = "Test Mode";
    MFDMODESPEC desc{};
    int id = 0;
    host::Vessel* vessel = nullptr;
};

TEST_F(ModesDisplaysTest, RegistryKeepsACopyAndNeverReusesAnId) {
    std::strcpy(name, "Changed");   // the host copied the name at registration
    const std::vector<host::ModeInfo> modes = host::Modes();
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0].id, id);
    EXPECT_EQ(modes[0].name, "Test Mode");
    EXPECT_EQ(modes[0].key, 20);
    EXPECT_TRUE(oapiUnregisterMFDMode(id));
    EXPECT_FALSE(oapiUnregisterMFDMode(id));
    const int second = oapiRegisterMFDMode(desc);
    EXPECT_NE(second, id);
    // Reset empties the registry but must not restart the numbering, or the next registration
    // could hand out an id already given.
    host::Reset();
    EXPECT_TRUE(host::Modes().empty());
    EXPECT_NE(oapiRegisterMFDMode(desc), second);   // a module still holding an old id matches nothing
}

TEST_F(ModesDisplaysTest, OpeningPassesSizeInSixteenBitHalvesAndTheVessel) {
    host::Display* d = host::OpenDisplay(id, 240, 200);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(opening.calls, 2);
    EXPECT_EQ(opening.messages[0], OAPI_MSG_MFD_OPENEDEX);   // answered 0: message 1 follows
    EXPECT_EQ(opening.messages[1], OAPI_MSG_MFD_OPENED);
    EXPECT_EQ(opening.mode, 0u);   // the display's own index, not the mode id
    EXPECT_EQ(opening.wparam, 13107440u);   // 0x00C800F0
    // A second display open at the same time is the next index; a closed one's index is free again.
    host::Display* second = host::OpenDisplay(id, 240, 200);
    EXPECT_EQ(opening.mode, 1u);
    host::CloseDisplay(second);
    // Index 0 is still held by d, so the freed index 1 is the lowest one available. Without reuse
    // this opening would report 2.
    host::CloseDisplay(host::OpenDisplay(id, 240, 200));
    EXPECT_EQ(opening.mode, 1u);
    EXPECT_EQ(opening.lparam, reinterpret_cast<LPARAM>(host::InterfaceOf(vessel)));
    EXPECT_EQ(host::DisplayWidth(d), 240u);
    EXPECT_EQ(host::DisplayHeight(d), 200u);
    auto* object = static_cast<TestDisplay*>(host::DisplayObject(d));
    EXPECT_EQ(object->Vessel(), host::InterfaceOf(vessel));
}

TEST_F(ModesDisplaysTest, SizesTheMessageCannotCarryOpenNothing) {
    struct Case {
        uint32_t w, h;
        bool opens;
    } cases[] = {{65535, 65535, true}, {65536, 100, false}, {100, 65536, false}, {0, 100, false},
                 {100, 0, false}, {1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        // Only the count is cleared, so the check below sees this case's messages alone: two when
        // it opens, none when the size is refused before the procedure is asked.
        opening.calls = 0;
        host::Display* d = host::OpenDisplay(id, c.w, c.h);
        EXPECT_EQ(d != nullptr, c.opens);
        EXPECT_EQ(opening.calls, c.opens ? 2 : 0);
        // In the refused cases d is null, so this also relies on CloseDisplay accepting null.
        host::CloseDisplay(d);
    }
}

TEST_F(ModesDisplaysTest, CellIsAThirtyFifthByATwentyFifthRoundedDown) {
    struct Case {
        uint32_t w, h, cellW, cellH;
    } cases[] = {{350, 250, 10, 10}, {349, 249, 9, 9}, {34, 24, 0, 0}, {35, 25, 1, 1}, {240, 200, 6, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        host::Display* d = host::OpenDisplay(id, c.w, c.h);
        ASSERT_NE(d, nullptr);
        auto* object = static_cast<TestDisplay*>(host::DisplayObject(d));
        EXPECT_EQ(object->Cell(true), c.cellW);
        EXPECT_EQ(object->Cell(false), c.cellH);
        EXPECT_EQ(host::CellWidth(d), c.cellW);
        EXPECT_EQ(host::CellHeight(d), c.cellH);
        host::CloseDisplay(d);
    }
}

// A procedure that gives its object for message 4 is not sent message 1.
TEST_F(ModesDisplaysTest, AnObjectForMessageFourEndsTheOpening) {
    desc.msgproc = OpensOnFour;
    const int four = oapiRegisterMFDMode(desc);
    host::Display* d = host::OpenDisplay(four, 240, 200);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(opening.calls, 1);
    EXPECT_EQ(opening.messages[0], OAPI_MSG_MFD_OPENEDEX);
    EXPECT_EQ(opening.mode, 0u);
    EXPECT_EQ(opening.lparam, reinterpret_cast<LPARAM>(host::InterfaceOf(vessel)));
    auto* object = static_cast<TestDisplay*>(host::DisplayObject(d));
    // The host sets the cells on this path too: 240 / 35 = 6 and 200 / 25 = 8.
    EXPECT_EQ(object->Cell(true), 6u);
    EXPECT_EQ(object->Cell(false), 8u);
    EXPECT_EQ(object->Vessel(), host::InterfaceOf(vessel));
}

// The constructor sees no cell size: the host sets it after the procedure returned.
TEST_F(ModesDisplaysTest, CellSizeIsSetAfterTheConstructor) {
    host::Display* d = host::OpenDisplay(id, 350, 250);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(opening.cwInConstructor, 0u);
    EXPECT_EQ(opening.chInConstructor, 0u);
    auto* object = static_cast<TestDisplay*>(host::DisplayObject(d));
    EXPECT_EQ(object->Cell(true), 10u);
    EXPECT_EQ(object->Cell(false), 10u);
}

TEST_F(ModesDisplaysTest, UnknownModesVesselsAndRefusingProceduresOpenNothing) {
    EXPECT_EQ(host::OpenDisplay(id + 100, 240, 200), nullptr);
    host::Vessel* gone = host::AddVessel(Desc("B"));
    // Index 1 is the vessel just added. The fixture's own vessel remains, so the null result below
    // also shows that the host does not fall back to another vessel.
    host::RemoveVessel(1);
    EXPECT_EQ(host::OpenDisplay(id, 240, 200, gone), nullptr);
    desc.msgproc = Refuses;
    EXPECT_EQ(host::OpenDisplay(oapiRegisterMFDMode(desc), 240, 200), nullptr);
    desc.msgproc = nullptr;
    EXPECT_EQ(host::OpenDisplay(oapiRegisterMFDMode(desc), 240, 200), nullptr);
    EXPECT_EQ(opening.calls, 0);
}

TEST_F(ModesDisplaysTest, KeysAndButtonsReachTheObject) {
    host::Display* d = host::OpenDisplay(id, 240, 200);
    EXPECT_TRUE(host::PressKey(d, 31));
    EXPECT_EQ(opening.lastKey, 31u);
    EXPECT_FALSE(host::PressKey(d, 0));
    // With no event given, PressButton sends a left button press.
    EXPECT_TRUE(host::PressButton(d, 1));
    EXPECT_EQ(opening.buttonEvent, PANEL_MOUSE_LBDOWN);
    EXPECT_FALSE(host::PressButton(d, 2, PANEL_MOUSE_RBDOWN));
    EXPECT_EQ(opening.buttonEvent, PANEL_MOUSE_RBDOWN);
    host::CloseDisplay(d);
    EXPECT_TRUE(opening.destroyed);
    const int keys = opening.keys;
    // The handle d is still passed after closing; the host has to answer for it without reaching
    // the destroyed object.
    EXPECT_FALSE(host::PressKey(d, 31));   // a closed display reaches nothing
    EXPECT_EQ(opening.keys, keys);
    EXPECT_EQ(host::ButtonLabel(d, 0), nullptr);
}

TEST_F(ModesDisplaysTest, InvalidateRequestsOneRedrawAndReportsIt) {
    host::Display* d = host::OpenDisplay(id, 240, 200);
    host::Display* other = host::OpenDisplay(id, 240, 200);
    Record();
    EXPECT_FALSE(host::TakeRedrawRequest(d));
    host::PressKey(d, 99);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, host::HostEvent::RedrawRequested);
    EXPECT_EQ(events[0].display, d);
    // The other display is asked first, while the request is still pending, to show that requests
    // are kept per display. Taking d's request then clears it.
    EXPECT_FALSE(host::TakeRedrawRequest(other));
    EXPECT_TRUE(host::TakeRedrawRequest(d));
    EXPECT_FALSE(host::TakeRedrawRequest(d));
}

TEST_F(ModesDisplaysTest, BaseOperationsDeclineEverything) {
    PlainDisplay plain;
    MFD& m = plain;
    char keys[256] = {};
    const MFDBUTTONMENU* menu = nullptr;
    EXPECT_FALSE(m.ConsumeKeyBuffered(31));
    EXPECT_FALSE(m.ConsumeKeyImmediate(keys));
    EXPECT_FALSE(m.ConsumeButton(0, PANEL_MOUSE_LBDOWN));
    EXPECT_EQ(m.ButtonLabel(0), nullptr);
    EXPECT_EQ(m.ButtonMenu(&menu), 0);
    EXPECT_EQ(menu, nullptr);
    // These four return nothing to check; they pass by coming back, the first two with a null
    // argument.
    m.WriteStatus(nullptr);
    m.ReadStatus(nullptr);
    m.StoreStatus();
    m.RecallStatus();
    Record();
    m.InvalidateDisplay();   // not a display the host shows: nothing to request
    EXPECT_TRUE(events.empty());
}

// A request from the destructor, while the host destroys the display, reaches nothing.
TEST_F(ModesDisplaysTest, InvalidateFromTheDestructorRequestsNothing) {
    host::Display* d = host::OpenDisplay(id, 240, 200);
    ASSERT_NE(d, nullptr);
    // Set only after the ASSERT above, which could leave the test early with the flag still on.
    invalidateOnDestroy = true;
    Record();
    host::CloseDisplay(d);
    invalidateOnDestroy = false;
    EXPECT_TRUE(opening.destroyed);
    EXPECT_TRUE(events.empty());
}

TEST_F(ModesDisplaysTest, ResetDestroysTheDisplays) {
    host::OpenDisplay(id, 240, 200);
    // The display is left open on purpose: Reset alone has to destroy it.
    host::Reset();
    EXPECT_TRUE(opening.destroyed);
}

}  // namespace
