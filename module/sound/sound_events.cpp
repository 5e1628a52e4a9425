// The module's loads of its sound events into the module-wide table, through the one reader.
#include "sound_events.h"

#include "core/slot_tables.h"

namespace {

int LoadResult(const SoundEventsResult& result) { return result.refused ? -1 : result.count; }

}  // namespace

int LoadSoundEvents(const char* path)
{
    return LoadResult(ReadSoundEventsFile(path, &soundEventTable, nullptr, nullptr));
}

int LoadSoundEventsFromText(const char* text, size_t size)
{
    return LoadResult(ReadSoundEventsText(text, size, &soundEventTable, nullptr, nullptr));
}

int AdoptSoundEvents(int result)
{
    if (result < 0) {
        soundEventTable.count = 0;
    } else {
        soundEventTable.count = result < MAX_SOUND_EVENTS ? result : MAX_SOUND_EVENTS;
    }
    return result;
}
