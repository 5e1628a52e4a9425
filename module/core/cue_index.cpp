#include "cue_index.h"

#include <algorithm>
#include <cmath>
#include <string.h>

CueIndex cueIndex;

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

// Sorted distinct bounds; a NaN bound makes its window hold nothing, so it is no bound at all.
void CollectBounds(int count)
{
    int n = 0;
    for (int k = 0; k < count; ++k) {
        const double pair[2] = {cueIndex.starts[k], cueIndex.ends[k]};
        for (double bound : pair) {
            if (!std::isnan(bound)) cueIndex.bounds[n++] = bound;
        }
    }
    std::sort(cueIndex.bounds, cueIndex.bounds + n);
    cueIndex.boundCount = static_cast<int32_t>(std::unique(cueIndex.bounds, cueIndex.bounds + n) - cueIndex.bounds);
}

// Between two neighbouring bounds every window either holds every time or none, so one time inside
// the gap (the next double above its lower bound) stands for all of it. An empty gap is never asked.
void ChooseCues()
{
    const int m = cueIndex.boundCount;
    for (int j = 0; j <= m; ++j) {
        const double inside = j == 0 ? (m == 0 ? 0.0 : std::nextafter(cueIndex.bounds[0], -INFINITY))
                                     : std::nextafter(cueIndex.bounds[j - 1], INFINITY);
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
}

int32_t FindCue(double remaining)
{
    if (std::isnan(remaining)) return CUE_NONE;
    const double* begin = cueIndex.bounds;
    const double* end = begin + cueIndex.boundCount;
    const double* at = std::lower_bound(begin, end, remaining);
    const int j = static_cast<int>(at - begin);
    if (at != end && *at == remaining) return cueIndex.cueAtBound[j];
    return cueIndex.cueBelowBound[j];
}
