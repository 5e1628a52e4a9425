#include "core/cue_index.h"

#include <math.h>
#include <string.h>

CueIndex cueIndex;
CueGap cueGaps[MAX_VESSELS];

namespace {

int EventsInUse()
{
    int count = soundEventTable.count;
    if (count < 0) return 0;
    return count > MAX_SOUND_EVENTS ? MAX_SOUND_EVENTS : count;
}

// Bitwise, so a changed sign of zero or a NaN written into a window also counts as a change.
bool IndexMatchesTable(int count)
{
    if (!cueIndex.built || cueIndex.count != count) return false;
    for (int k = 0; k < count; ++k) {
        const SoundEvent& event = soundEventTable.events[k];
        if (memcmp(&cueIndex.starts[k], &event.windowStart, sizeof(double)) != 0) return false;
        if (memcmp(&cueIndex.ends[k], &event.windowEnd, sizeof(double)) != 0) return false;
    }
    return true;
}

// Ascending, by insertion: there are at most two bounds per event.
void SortBounds(double* bounds, int n)
{
    for (int i = 1; i < n; ++i) {
        const double bound = bounds[i];
        int j = i;
        for (; j > 0 && bound < bounds[j - 1]; --j) bounds[j] = bounds[j - 1];
        bounds[j] = bound;
    }
}

// Drops each bound equal to the one before it; the number left.
int KeepDistinct(double* bounds, int n)
{
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (kept > 0 && bounds[i] == bounds[kept - 1]) continue;
        bounds[kept++] = bounds[i];
    }
    return kept;
}

// The first of the ascending bounds that is not below value (count when there is none).
int FirstNotBelow(const double* bounds, int count, double value)
{
    int low = 0, high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (bounds[middle] < value) low = middle + 1;
        else high = middle;
    }
    return low;
}

// Sorted distinct bounds; a NaN bound makes its window hold nothing, so it is no bound at all.
void CollectBounds(int count)
{
    int n = 0;
    for (int k = 0; k < count; ++k) {
        const double pair[2] = {cueIndex.starts[k], cueIndex.ends[k]};
        for (double bound : pair) {
            if (!isnan(bound)) cueIndex.bounds[n++] = bound;
        }
    }
    SortBounds(cueIndex.bounds, n);
    cueIndex.boundCount = static_cast<int32_t>(KeepDistinct(cueIndex.bounds, n));
}

// Between two neighbouring bounds every window either holds every time or none, so one time inside
// the gap (the next double above its lower bound) stands for all of it. An empty gap is never asked.
void ChooseCues()
{
    const int m = cueIndex.boundCount;
    for (int j = 0; j <= m; ++j) {
        const double inside = j == 0 ? (m == 0 ? 0.0 : nextafter(cueIndex.bounds[0], -INFINITY))
                                     : nextafter(cueIndex.bounds[j - 1], INFINITY);
        cueIndex.cueBelowBound[j] = static_cast<uint8_t>(ScanCue(inside));
        if (j < m) cueIndex.cueAtBound[j] = static_cast<uint8_t>(ScanCue(cueIndex.bounds[j]));
    }
}

}  // namespace

static_assert(CUE_NONE <= 255 && MAX_SOUND_EVENTS <= 255, "every cue a scan gives fits the index");

int32_t ScanCue(double remaining)
{
    const int count = EventsInUse();
    for (int k = 0; k < count; ++k) {
        const SoundEvent& event = soundEventTable.events[k];
        if (event.windowEnd <= remaining && remaining <= event.windowStart) return k;
    }
    return CUE_NONE;
}

void RefreshCueIndex()
{
    const int count = EventsInUse();
    if (IndexMatchesTable(count)) return;
    cueIndex.count = count;
    for (int k = 0; k < count; ++k) {
        cueIndex.starts[k] = soundEventTable.events[k].windowStart;
        cueIndex.ends[k] = soundEventTable.events[k].windowEnd;
    }
    CollectBounds(count);
    ChooseCues();
    cueIndex.built = 1;
    // Never 0 again, which is the generation of a slot that has no gap.
    cueIndex.generation = cueIndex.generation + 1 == 0 ? 1 : cueIndex.generation + 1;
}

int32_t FindSlotCueAfresh(int slot, double remaining)
{
    CueGap& gap = cueGaps[slot];
    if (isnan(remaining)) return CUE_NONE;
    const int m = cueIndex.boundCount;
    const int j = FirstNotBelow(cueIndex.bounds, m, remaining);
    if (j < m && cueIndex.bounds[j] == remaining) {
        gap.generation = 0;   // a time on a bound: no gap to keep
        return cueIndex.cueAtBound[j];
    }
    gap.below = j == 0 ? -INFINITY : cueIndex.bounds[j - 1];
    gap.above = j == m ? INFINITY : cueIndex.bounds[j];
    gap.cue = cueIndex.cueBelowBound[j];
    gap.generation = cueIndex.generation;
    return gap.cue;
}
