// The cue index must choose exactly what the table-order scan chooses, for every remaining time,
// including times on a bound, between adjacent doubles, and windows that touch, nest or repeat.
#include "core/cue_index.h"
#include "core/slot_tables.h"
#include "module_reset.h"
#include "module_probes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

struct Window {
    double start;
    double end;
};

void LoadWindows(const std::vector<Window>& windows)
{
    ResetModuleState();
    for (size_t k = 0; k < windows.size(); ++k) {
        soundEventTable.events[k].windowStart = windows[k].start;
        soundEventTable.events[k].windowEnd = windows[k].end;
    }
    soundEventTable.count = static_cast<int32_t>(windows.size());
    RefreshCueIndex();
}

// Every bound, its neighbouring doubles, and points between bounds.
std::vector<double> ProbeTimes(const std::vector<Window>& windows)
{
    std::vector<double> times = {-1e9, -1.0, -0.0, 0.0, 1e9, INFINITY, -INFINITY};
    for (const Window& w : windows) {
        for (double b : {w.start, w.end}) {
            times.push_back(b);
            times.push_back(std::nextafter(b, INFINITY));
            times.push_back(std::nextafter(b, -INFINITY));
            times.push_back(b + 0.25);
            times.push_back(b - 0.25);
        }
    }
    return times;
}

void ExpectIndexAgreesWithScan(const std::vector<Window>& windows)
{
    LoadWindows(windows);
    std::vector<double> times = ProbeTimes(windows);
    for (double t : times) {
        SCOPED_TRACE(testing::Message() << "remaining " << t);
        EXPECT_EQ(FindCue(t), ScanCue(t));
    }
    // A slot's kept gap answers only for times inside it: probes in the order given, in ascending and
    // in descending order, each slot keeping its gap from the previous probe.
    std::vector<double> ascending = times;
    std::sort(ascending.begin(), ascending.end());
    const std::vector<double> orders[3] = {times, ascending, {ascending.rbegin(), ascending.rend()}};
    for (int slot = 0; slot < 3; ++slot) {
        for (double t : orders[slot]) {
            SCOPED_TRACE(testing::Message() << "slot " << slot << ", remaining " << t);
            EXPECT_EQ(FindSlotCue(slot, t), ScanCue(t));
            EXPECT_EQ(FindSlotCue(slot, t), ScanCue(t));   // again, from the gap just kept
        }
    }
}

TEST(CueIndex, AgreesWithTheScanOnShapedTables)
{
    const std::vector<std::vector<Window>> tables = {
        {},
        {{10, 9}},
        {{10, 9}, {9, 8}},                       // touching: 9 belongs to the first
        {{9, 8}, {10, 9}},                       // touching the other way round
        {{5, 5}},                                // a single instant
        {{10, 0}, {6, 4}},                       // nested: the outer one always wins
        {{6, 4}, {10, 0}},                       // nested: the inner one wins inside itself
        {{3, 1}, {3, 1}},                        // the same window twice
        {{0, 0}, {-0.0, -0.0}},                  // both zeros
        {{INFINITY, 100}, {1, -INFINITY}},       // unbounded windows (a number too large to hold)
        {{1.0, 1.0}, {std::nextafter(1.0, 2.0), std::nextafter(1.0, 2.0)}},   // adjacent doubles
    };
    for (size_t k = 0; k < tables.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "table " << k);
        ExpectIndexAgreesWithScan(tables[k]);
    }
}

TEST(CueIndex, AgreesWithTheScanOnRandomTables)
{
    std::mt19937 random(20061225);
    std::uniform_int_distribution<int> counts(0, MAX_SOUND_EVENTS);
    std::uniform_int_distribution<int> halfSeconds(-4, 40);
    for (int round = 0; round < 300; ++round) {
        std::vector<Window> windows(counts(random));
        for (Window& w : windows) {
            double a = halfSeconds(random) * 0.5, b = halfSeconds(random) * 0.5;
            w = {std::max(a, b), std::min(a, b)};
        }
        SCOPED_TRACE(testing::Message() << "round " << round);
        ExpectIndexAgreesWithScan(windows);
    }
}

// The index follows the table by itself: a reload, a changed count or a window written in place.
TEST(CueIndex, RebuildsWhenTheTableChanges)
{
    LoadWindows({{10, 9}, {5, 4}});
    EXPECT_EQ(FindCue(4.5), 1);

    EXPECT_EQ(FindSlotCue(0, 4.5), 1);   // the slot keeps the gap around 4.5

    soundEventTable.count = 1;
    RefreshCueIndex();
    EXPECT_EQ(FindCue(4.5), CUE_NONE);
    EXPECT_EQ(FindSlotCue(0, 4.5), CUE_NONE);   // a gap of the older table is not used

    soundEventTable.events[0].windowEnd = 4.0;
    RefreshCueIndex();
    EXPECT_EQ(FindCue(4.5), 0);
    EXPECT_EQ(FindSlotCue(0, 4.5), 0);

    soundEventTable.events[0].windowStart = NAN;   // a window that holds nothing
    RefreshCueIndex();
    EXPECT_EQ(FindCue(4.5), CUE_NONE);
    EXPECT_EQ(FindCue(NAN), CUE_NONE);
}

}  // namespace
