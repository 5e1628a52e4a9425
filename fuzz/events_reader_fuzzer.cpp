// The events-file reader over arbitrary bytes, against the reference model's reader: the same result
// and the same records, and a table that passed holds only windows in order and channels up to 1.
#include "core/slot_tables.h"
#include "reference_model.h"
#include "sound/sound_events.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

[[noreturn]] void Fault(const char* what, int record)
{
    fprintf(stderr, "events reader: %s (record %d)\n", what, record);
    abort();
}

void CompareRecords(const model::Event (&expected)[model::EVENTS])
{
    for (int k = 0; k < MAX_SOUND_EVENTS; ++k) {
        const SoundEvent& e = soundEventTable.events[k];
        if (memchr(e.fileName, '\0', sizeof e.fileName) == nullptr) Fault("fileName without a terminator", k);
        if (!(e.windowStart == expected[k].windowStart) || !(e.windowEnd == expected[k].windowEnd)) Fault("window differs from the model", k);
        if (e.channel != expected[k].channel) Fault("channel differs from the model", k);
        if (expected[k].fileName != e.fileName) Fault("fileName differs from the model", k);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    memset(&soundEventTable, 0, sizeof soundEventTable);
    const int result = LoadSoundEventsFromText(reinterpret_cast<const char*>(data), size);
    model::Event expected[model::EVENTS];
    const int modelResult = model::ReadEvents(std::string(reinterpret_cast<const char*>(data), size), expected);
    if (result != modelResult) Fault("result differs from the model", result);
    if (result < -1 || result > MAX_SOUND_EVENTS) Fault("result outside -1 to 20", result);
    for (int k = 0; k < result; ++k) {
        const SoundEvent& e = soundEventTable.events[k];
        if (e.windowEnd > e.windowStart) Fault("an inverted window passed", k);
        if (e.channel > 1) Fault("a channel above 1 passed", k);
        if (e.windowStart != e.windowStart || e.windowEnd != e.windowEnd) Fault("a window is NaN", k);
    }
    CompareRecords(expected);
    return 0;
}
