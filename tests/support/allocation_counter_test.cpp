/*
 * Checks the counter from inside the test executable, which plays the module, with cairo as the
 * platform. Each test opens a window through Counted or the Start and Stop pair, allocates in it
 * and compares the two counts afterwards.
 */
#include "allocation_counter.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <functional>
#include <string>
#include <vector>

namespace allocations {
namespace {

// Stores through a volatile pointer keep the compiler from eliding an allocation.
void* volatile sink;

void ThisExecutable() {}

// The test executable plays the module: what its own code allocates is "the module's".
class AllocationCounterTest : public ::testing::Test {
protected:
    // Set again before each test, because one of them points the counter at another object.
    void SetUp() override { SetModuleObject(reinterpret_cast<const void*>(&ThisExecutable)); }

    // The std::function is built before the window opens, so storage it may need is not counted.
    static AllocationCounts Counted(const std::function<void()>& work)
    {
        StartCounting();
        work();
        return StopCounting();
    }
};

TEST_F(AllocationCounterTest, CountsEachWayOfAllocatingOnceAsTheCallersOwn)
{
    struct Case {
        int line;
        std::function<void()> allocate;
    } cases[] = {
        {__LINE__, [] { sink = malloc(24); free(sink); }},
        {__LINE__, [] { sink = calloc(3, 8); free(sink); }},
        {__LINE__, [] { sink = realloc(nullptr, 40); free(sink); }},
        {__LINE__, [] { void* p = nullptr; if (posix_memalign(&p, 64, 128) == 0) sink = p; free(sink); }},
        {__LINE__, [] { sink = aligned_alloc(64, 128); free(sink); }},
        {__LINE__, [] { int* p = new int(7); sink = p; delete p; }},
        {__LINE__, [] { int* p = new int[9]; sink = p; delete[] p; }},
        // Through the C++ runtime's own code: still counted for the code that asked.
        {__LINE__, [] { std::string text(100, 'x'); sink = &text[0]; }},
        {__LINE__, [] { std::vector<double> values(50); sink = values.data(); }},
    };
    // The trace and the expectations stay outside the window, since gtest's own allocations would
    // be counted in it. The trace names the line of the failing case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        AllocationCounts counts = Counted(c.allocate);
        EXPECT_EQ(counts.module, 1);
        EXPECT_EQ(counts.platform, 0);
    }
}

TEST_F(AllocationCounterTest, CountsWhatALibraryAllocatesAsThePlatformsOwn)
{
    AllocationCounts counts = Counted([] {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
        sink = surface;
        cairo_surface_destroy(surface);
    });
    // How many blocks cairo needs is its own affair, so only a lower bound is checked; the
    // module's count must be exactly 0.
    EXPECT_EQ(counts.module, 0);
    EXPECT_GE(counts.platform, 1);
}

TEST_F(AllocationCounterTest, TheSameAllocationIsThePlatformsWhenTheModuleLivesElsewhere)
{
    // Makes cairo's object the module. The malloc below still comes from this executable, whose
    // base no longer matches, so the counts turn from 1 and 0 into 0 and 1.
    SetModuleObject(reinterpret_cast<const void*>(&cairo_create));
    AllocationCounts counts = Counted([] { sink = malloc(24); free(sink); });
    EXPECT_EQ(counts.module, 0);
    EXPECT_EQ(counts.platform, 1);
}

TEST_F(AllocationCounterTest, CountsNothingOutsideAWindowAndNoRelease)
{
    sink = malloc(16);   // before the window
    // The window holds only the free of a block allocated earlier, so both counts stay 0.
    AllocationCounts counts = Counted([] { free(sink); });
    EXPECT_EQ(counts.module, 0);
    EXPECT_EQ(counts.platform, 0);

    StartCounting();
    sink = malloc(16);
    AllocationCounts first = StopCounting();
    free(sink);
    sink = malloc(16);   // after the window: not carried into the next one
    free(sink);
    // An empty window: a count left over from the first one, or from the malloc between them,
    // would show here.
    AllocationCounts second = Counted([] {});
    EXPECT_EQ(first.module, 1);
    EXPECT_EQ(second.module, 0);
    EXPECT_EQ(second.platform, 0);
}

}  // namespace
}  // namespace allocations
