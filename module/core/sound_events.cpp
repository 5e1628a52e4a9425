// The module's loads of its sound events into the module-wide table, through the one reader.
#include "core/sound_events.h"

#include "core/slot_tables.h"

const char DEFAULT_SOUND_EVENTS_FILE[] = "Sound\\Rozez_UZA\\SoundEvents.txt";

namespace {

// The events table as the load left it.
SoundEventTable loadedSoundEvents;

}  // namespace

SoundEventsResult LoadSoundEvents(const char* path)
{
    const SoundEventsResult result = ReadSoundEventsFile(path, &soundEventTable, nullptr, nullptr);
    AdoptSoundEventsResult(&soundEventTable, result);
    return result;
}

void LoadDefaultSoundEvents()
{
    LoadSoundEvents(DEFAULT_SOUND_EVENTS_FILE);
    loadedSoundEvents = soundEventTable;
}

void RestoreDefaultSoundEvents()
{
    soundEventTable = loadedSoundEvents;
}
