// Cue playback: the focus vessel's cue handed to the sound add-on, once per cue. The add-on's answers
// are never looked at: a cue counts as played whether or not the add-on took the wave.
#include "core/cue_playback.h"

#include "core/slot_tables.h"
#include "core/vessel_slots.h"
#include "host/orbiter_api.h"
#include "host/sound_client.h"

const char ABORT_SOUND_FILE[] = "Sound/Rozez_UZA/Abort.WAV";
const char SOUND_CONNECTION_NAME[] = "wvqpxwWkdzbEYShmyjdf";

namespace {

// How every wave is played: once (not looped), at full volume; the add-on's third value is not used.
constexpr int PLAY_LOOP = 0;       // flag: 0 plays the wave once
constexpr int PLAY_VOLUME = 255;   // 0 to 255
constexpr int PLAY_EXTRA = 0;      // not used by the add-on

void StopAllChannels(AnnunciatorSlot& lamps)
{
    StopMFDWave(soundId, 0);
    StopMFDWave(soundId, 1);
    StopMFDWave(soundId, ABORT_SOUND_CHANNEL);
    lamps.cuePlaying = 0;
    lamps.cue = CUE_NONE;
}

void PlayWave(AnnunciatorSlot& lamps, int channel, const char* path)
{
    LoadMFDWave(soundId, channel, path);
    PlayMFDWave(soundId, channel, PLAY_LOOP, PLAY_VOLUME, PLAY_EXTRA);
    lamps.cuePlaying = 1;
}

}  // namespace

void PlayCue(int slot)
{
    if (!IsValidSlot(slot)) return;
    AnnunciatorSlot& lamps = annunciatorSlots[slot];
    int32_t cue = lamps.cue;
    if (cue == CUE_STOP_ALL) {
        StopAllChannels(lamps);
    } else if (cue == CUE_ABORT) {
        PlayWave(lamps, ABORT_SOUND_CHANNEL, ABORT_SOUND_FILE);
    } else if (cue >= 0 && cue < soundEventTable.count && cue < MAX_SOUND_EVENTS) {
        // Only events in use are consulted: a reload with fewer records leaves older cues silent.
        const SoundEvent& event = soundEventTable.events[cue];
        PlayWave(lamps, event.channel, event.fileName);
    }
}

void PlayFocusCue()
{
    int slot = FindFocusSlot();
    if (slot < 0 || annunciatorSlots[slot].cuePlaying) return;
    PlayCue(slot);
}
