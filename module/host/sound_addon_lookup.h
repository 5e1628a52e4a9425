// Finding the sound add-on among the libraries the process has already loaded, one way per platform.
// The client never loads the add-on: the host owns its life.
#pragma once

typedef int (*GetMFDIdFunction)(const char* identifier);
typedef int (*LoadWaveFunction)(int id, int slot, const char* path);
typedef int (*PlayWaveFunction)(int id, int slot, int loop, int volume, int extra);
typedef int (*StopWaveFunction)(int id, int slot);
typedef int (*VersionFunction)();

struct SoundAddonFunctions {
    GetMFDIdFunction getMFDId;
    LoadWaveFunction loadWave;
    PlayWaveFunction playWave;
    StopWaveFunction stopWave;
    VersionFunction version;
};

// The add-on's five functions when it is loaded and has all of them; otherwise all null.
SoundAddonFunctions FindLoadedSoundAddon();
