// The redraw allocates nothing on the heap: no malloc and no operator new asked for by the module's
// code. Counted by the allocation counter, which replaces the allocation functions of this test program
// (a program of its own, so no other test runs under them); the module is linked into this program, so
// its allocations are the program's own, and those of the GDI stand-in and cairo are the platform's.
// Each state is drawn once before it is counted.
#include "allocation_counter.h"
#include "ui_fixture.h"

namespace {

void InThisProgram() {}

class RedrawAllocationTest : public ui_test::UiTest {};

TEST_F(RedrawAllocationTest, NoStateOrBlinkPhaseAllocates)
{
    struct Case {
        int32_t state;
        uint8_t blink;
        int cursor;
        uint8_t abortLamp;
    };
    const Case cases[] = {
        {STATE_SETUP, 0, 0, 0}, {STATE_SETUP, 1, 2, 1}, {STATE_COUNTDOWN, 1, 4, 0}, {STATE_BURN, 0, 4, 0},
        {STATE_BURN, 1, 4, 0},
    };
    allocations::SetModuleObject(reinterpret_cast<const void*>(&InThisProgram));
    AddShip();
    host::Display* display = Open(240, 200);
    HDC hdc = gdi::CreateImageDC(240, 200);
    RozezUZA* page = Object(display);
    page->Update(hdc);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << c.state << ", blink " << int(c.blink));
        sequenceSlots[0].state = c.state;
        blink = c.blink;
        panelSlots[0].cursor = c.cursor;
        annunciatorSlots[0].abortLamp = c.abortLamp;
        page->Update(hdc);
        allocations::StartCounting();
        page->Update(hdc);
        const allocations::AllocationCounts counted = allocations::StopCounting();
        EXPECT_EQ(counted.module, 0);
    }
    gdi::DeleteDC(hdc);
}

}  // namespace
