// The events-file reader over arbitrary bytes, against the reference model's reader: the same result
// and the same records, and a table that passed holds only windows in order and channels up to 1; the
// reader into a caller's table agrees with the module's load.
#include "core/slot_tables.h"
#include "reference_model.h"
#include "core/sound_events.h"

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
    const int result = AdoptSoundEventsResult(
        &soundEventTable,
        ReadSoundEventsText(reinterpret_cast<const char*>(data), size, &soundEventTable, nullptr, nullptr));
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
    // The reader into a table of the caller's own: the same records, and a result that agrees.
    static SoundEventTable mine;
    memset(&mine, 0, sizeof mine);
    const SoundEventsResult r = ReadSoundEventsText(reinterpret_cast<const char*>(data), size, &mine, nullptr, nullptr);
    if ((r.refused ? -1 : r.count) != result) Fault("the reader's result differs from the module's load", r.record);
    if (memcmp(mine.events, soundEventTable.events, sizeof mine.events) != 0) Fault("the reader wrote other records", r.record);
    if (r.line < 0 || r.bytes > size || r.record < 0 || r.record > MAX_SOUND_EVENTS) Fault("a result out of range", r.record);
    if ((r.stop == SOUND_EVENTS_WINDOW || r.stop == SOUND_EVENTS_CHANNEL) != (r.refused != 0)) Fault("refused without a reason", r.record);
    return 0;
}
