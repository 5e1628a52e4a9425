// The XRSound stand-in's state: the engines handed out since the last reset (this session's and those a
// simulation end destroyed), each engine's sounds by ID, every play with where it starts and where it
// was cut (the mixer of the OrbiterSound stand-in, wave_mix.h), and the log of calls.
#pragma once

#include "xrsound/xrsound.h"

#include "wave_mix.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace xrsound {

using wave_mix::Play;
using wave_mix::Wave;

// What an ID of an engine holds: the file last loaded under it, and its latest play.
struct Sound {
    std::string fileName;               // as loaded; another load compares it ignoring letter case
    std::shared_ptr<const Wave> wave;   // never null: only a load that decoded keeps a sound
    int play = -1;                      // an index into State::plays; -1 before the first play
};

class Engine final : public XRSoundModuleEngine {
public:
    Engine(const std::string& moduleName, int engineNumber) : name(moduleName), number(engineNumber) {}

    float GetVersion() const override;
    bool LoadWav(int soundID, const char* fileName, int playbackType) override;
    bool PlayWav(int soundID, bool loop, float volume) override;
    bool StopWav(int soundID) override;
    bool IsWavPlaying(int soundID) override;

    // Stops every sound of the engine at time t, and takes it out of the session.
    void Destroy(double t);

    const std::string name;
    const int number;
    bool destroyed = false;

private:
    // The sound under an ID a module may use, or null (none loaded, or one of the add-on's own IDs).
    Sound* SoundOf(int soundID);
    // Cuts the sound's play at time t; true when it was still sounding.
    bool Cut(Sound& sound, double t);

    std::map<int, Sound> sounds;
};

struct State {
    std::vector<std::unique_ptr<Engine>> engines;   // in order of creation: engines[k]->number == k
    std::vector<Play> plays;
    std::vector<XRSoundCall> log;
};

State& TheState();

// Appends a call to the log, at the host's simulation time; returns result.
int Log(XRSoundOp op, const Engine* engine, int id, const char* text, int result);
// The call just logged, for its op's own fields.
XRSoundCall& LastCall();

}  // namespace xrsound
