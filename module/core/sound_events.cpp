// The module's loads of its sound events into the module-wide table, through the one reader.
#include "core/sound_events.h"

#include "core/slot_tables.h"

const char DEFAULT_SOUND_EVENTS_FILE[] = "Sound\\Rozez_UZA\\SoundEvents.txt";

SoundEventsResult LoadSoundEvents(const char* path)
{
    const SoundEventsResult result = ReadSoundEventsFile(path, &soundEventTable, nullptr, nullptr);
    AdoptSoundEventsResult(&soundEventTable, result);
    return result;
}
