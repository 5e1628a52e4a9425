// The redraw allocates nothing on the heap. Counted through the global allocation functions of this
// test program (a program of its own, so no other test runs under them), which also see the stand-ins'
// allocations; they make none once their font cache is warm,
// so each state is drawn once before it is counted.
#include "ui_fixture.h"

#include <stdlib.h>

#include <new>

namespace {

int allocations = 0;
bool counting = false;

}  // namespace

// Every form of the global allocation functions, so that each new meets its own delete.
void* operator new(size_t size)
{
    if (counting) ++allocations;
    void* block = malloc(size != 0 ? size : 1);
    if (block == nullptr) abort();
    return block;
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    if (counting) ++allocations;
    return malloc(size != 0 ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { free(block); }
void operator delete(void* block, size_t) noexcept { free(block); }
void operator delete[](void* block) noexcept { free(block); }
void operator delete[](void* block, size_t) noexcept { free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { free(block); }

namespace {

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
        allocations = 0;
        counting = true;
        page->Update(hdc);
        counting = false;
        EXPECT_EQ(allocations, 0);
    }
    gdi::DeleteDC(hdc);
}

}  // namespace
