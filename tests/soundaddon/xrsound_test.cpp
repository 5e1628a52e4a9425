// The XRSound add-on stand-in, loaded at run time as the host loads it and reached as a module reaches
// it: the one C function through dlsym, the engine through the first slots of its vtable.
#include "host/xrsound_engine.h"
#include "host_fixture.h"
#include "wave_test_files.h"
#include "xrsound/xrsound.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

namespace {

using rider_test::HALF;
using rider_test::Mix;
using rider_test::ReadMix;
using rider_test::WriteWave;

struct Addon {
    GetModuleXRSoundEngineInstanceFn engineOf = nullptr;
    XRSoundCallCountFn count = nullptr;
    XRSoundCallAtFn at = nullptr;
    XRSoundResetFn reset = nullptr;
    XRSoundSimulationEndFn simulationEnd = nullptr;
    XRSoundWriteMixFn writeMix = nullptr;
    XRSoundMixEndFn mixEnd = nullptr;
};

template <typename Fn>
void Resolve(void* handle, const char* name, Fn* fn) {
    *fn = reinterpret_cast<Fn>(dlsym(handle, name));
    ASSERT_NE(*fn, nullptr) << name;
}

class XRSoundTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        std::string error;
        void* h = host::LoadSoundAddon(XRSOUND_PATH, &error);
        ASSERT_NE(h, nullptr) << error;
        Resolve(h, "GetModuleXRSoundEngineInstance", &a.engineOf);
        Resolve(h, "XRSoundCallCount", &a.count);
        Resolve(h, "XRSoundCallAt", &a.at);
        Resolve(h, "XRSoundReset", &a.reset);
        Resolve(h, "XRSoundSimulationEnd", &a.simulationEnd);
        Resolve(h, "XRSoundWriteMix", &a.writeMix);
        Resolve(h, "XRSoundMixEnd", &a.mixEnd);
        a.reset();
        dir = testing::TempDir() + "xrsound_" + std::to_string(getpid()) + "_" +
              testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        mkdir(dir.c_str(), 0755);
        engine = a.engineOf("module");
        ASSERT_NE(engine, nullptr);
    }
    void TearDown() override {
        if (a.reset) a.reset();
        host::UnloadSoundAddon();
        HostTest::TearDown();
    }

    // A constant wave of the given value, frames long, at rate.
    std::string Constant(const std::string& name, float value, int frames, int rate = 22050) {
        const std::string path = dir + name;
        WriteWave(path, rate, std::vector<float>(static_cast<size_t>(frames), value));
        return path;
    }
    // A wave rising from 0 by 1/4410 a frame: a frame's sample tells where in the wave it is.
    std::string Ramp(const std::string& name, int frames) {
        std::vector<float> samples(static_cast<size_t>(frames));
        for (int k = 0; k < frames; ++k) samples[k] = static_cast<float>(k) / 4410.0f;
        WriteWave(dir + name, 22050, samples);
        return dir + name;
    }
    // The ramp's sample at a frame of its own, as the mix writes it (within RAMP_TOLERANCE: the wave's
    // file and the mix each round to 16 bits).
    static int RampAt(int frame, double gain = 1.0) { return static_cast<int>(std::lround(frame / 4410.0 * 32768 * gain)); }
    static constexpr int RAMP_TOLERANCE = 4;

    Mix WriteAndRead(double endTime) {
        char error[256] = "";
        EXPECT_EQ(a.writeMix((dir + "mix.wav").c_str(), endTime, error, sizeof error), 1) << error;
        return ReadMix(dir + "mix.wav");
    }
    const XRSoundCall& Last() const { return *a.at(a.count() - 1); }

    Addon a;
    std::string dir;
    XRSoundModuleEngine* engine = nullptr;
};

TEST_F(XRSoundTest, FoundByItsSonameOnceLoaded) {
    void* found = dlopen("XRSound.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(dlsym(found, "GetModuleXRSoundEngineInstance"), reinterpret_cast<void*>(a.engineOf));
    dlclose(found);
}

// One engine per name in a session; none for a null or empty name.
TEST_F(XRSoundTest, OneEnginePerNameAndSession) {
    XRSoundModuleEngine* other = a.engineOf("other module");
    EXPECT_NE(other, nullptr);
    EXPECT_NE(other, engine);
    EXPECT_EQ(a.engineOf("module"), engine);
    EXPECT_EQ(a.engineOf(nullptr), nullptr);
    EXPECT_EQ(a.engineOf(""), nullptr);
    EXPECT_EQ(Last().op, XRSOUND_OP_ENGINE);
    EXPECT_EQ(Last().result, -1);
    EXPECT_EQ(Last().engine, -1);
    EXPECT_EQ(a.at(0)->result, 0);   // "module" was the first engine
    EXPECT_STREQ(a.at(0)->text, "module");
    EXPECT_EQ(a.at(1)->result, 1);
}

// The module's own declaration of the engine's first slots, against the stand-in's C++ class: each
// slot reaches the function of its place, with its arguments.
TEST_F(XRSoundTest, TheModulesSlotTableReachesEachFunction) {
    const std::string wave = Constant("w.wav", 0.5f, 2205);
    XRSoundEngine* e = reinterpret_cast<XRSoundEngine*>(engine);
    EXPECT_EQ(e->slots->getVersion(e), 3.0f);
    EXPECT_EQ(Last().op, XRSOUND_OP_VERSION);
    EXPECT_TRUE(e->slots->loadWav(e, 2001, wave.c_str(), XRSOUND_PLAYBACK_GLOBAL));
    EXPECT_EQ(Last().op, XRSOUND_OP_LOAD);
    EXPECT_EQ(Last().id, 2001);
    EXPECT_EQ(Last().playbackType, 7);
    EXPECT_EQ(std::string(Last().text), wave);
    EXPECT_TRUE(e->slots->playWav(e, 2001, true, 0.25f));
    EXPECT_EQ(Last().op, XRSOUND_OP_PLAY);
    EXPECT_EQ(Last().loop, 1);
    EXPECT_EQ(Last().volume, 0.25f);
    EXPECT_TRUE(e->slots->isWavPlaying(e, 2001));
    EXPECT_EQ(Last().op, XRSOUND_OP_IS_PLAYING);
    EXPECT_TRUE(e->slots->stopWav(e, 2001));
    EXPECT_EQ(Last().op, XRSOUND_OP_STOP);
    EXPECT_FALSE(e->slots->isWavPlaying(e, 2001));
}

// What a load does to the sound an ID holds, playing since 0 s; the load at 0.05 s.
TEST_F(XRSoundTest, ALoadReplacesTheSoundOnlyWithAnotherFileThatLoads) {
    const std::string first = Constant("First.wav", 0.5f, 2205);
    const std::string second = Constant("second.wav", -0.25f, 2205);
    std::ofstream(dir + "text.wav") << "not a wave\n";
    std::string upper = first;
    for (size_t k = dir.size(); k < upper.size(); ++k) upper[k] = static_cast<char>(toupper(upper[k]));
    struct Case {
        const char* what;
        std::string file;
        bool loads;
        bool playingAfter;   // the first sound still plays, or the ID is silent until the next play
        int sampleAfter;     // the mix just after the load
    };
    const Case cases[] = {
        {"the same file", first, true, true, HALF},
        {"the same file in other letter case", upper, true, true, HALF},
        {"another file", second, true, false, 0},
        {"a file that is not there", dir + "missing.wav", false, true, HALF},
        {"a file that is not a wave", dir + "text.wav", false, true, HALF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a.reset();
        host::SetSimTime(0.0);
        engine = a.engineOf("module");
        ASSERT_TRUE(engine->LoadWav(1, first.c_str(), 7));
        ASSERT_TRUE(engine->PlayWav(1, false, 1.0f));
        host::SetSimTime(0.05);
        EXPECT_EQ(engine->LoadWav(1, c.file.c_str(), 7), c.loads);
        EXPECT_EQ(engine->IsWavPlaying(1), c.playingAfter);
        const Mix m = WriteAndRead(0.2);
        ASSERT_EQ(m.samples.size(), 4410u);
        EXPECT_NEAR(m.samples[1102], HALF, 1);
        EXPECT_NEAR(m.samples[1103], c.sampleAfter, 1);
        // What the ID plays next: the new file, or the sound it kept, from its start.
        host::SetSimTime(0.15);
        engine->StopWav(1);
        EXPECT_TRUE(engine->PlayWav(1, false, 1.0f));
        EXPECT_NEAR(WriteAndRead(0.2).samples[3308], c.file == second ? -HALF / 2 : HALF, 1);
    }
}

// PlayWav on a sound that plays: the loop flag and the volume change from then on; the sound goes on
// where it was and ends where it would have ended.
TEST_F(XRSoundTest, PlayOnAPlayingSoundDoesNotRestartIt) {
    const std::string ramp = Ramp("ramp.wav", 2205);
    ASSERT_TRUE(engine->LoadWav(1, ramp.c_str(), 7));
    ASSERT_TRUE(engine->PlayWav(1, false, 1.0f));
    host::SetSimTime(0.05);   // frame 1103
    EXPECT_TRUE(engine->PlayWav(1, false, 1.0f));
    EXPECT_TRUE(engine->PlayWav(1, false, 0.5f));
    host::SetSimTime(0.0999);
    EXPECT_TRUE(engine->IsWavPlaying(1));
    host::SetSimTime(0.1);
    EXPECT_FALSE(engine->IsWavPlaying(1));
    EXPECT_NEAR(a.mixEnd(), 0.1, 0.5 / 22050);   // to the frame
    const Mix m = WriteAndRead(0.2);
    EXPECT_NEAR(m.samples[1102], RampAt(1102), RAMP_TOLERANCE);
    EXPECT_NEAR(m.samples[1103], RampAt(1103, 0.5), RAMP_TOLERANCE);
    EXPECT_NEAR(m.samples[2204], RampAt(2204, 0.5), RAMP_TOLERANCE);
    EXPECT_EQ(m.samples[2205], 0);
}

// A loop told to play once more finishes its round and ends: 0.1 s rounds, told at 0.25 s.
TEST_F(XRSoundTest, ALoopToldNotToLoopEndsWithItsRound) {
    const std::string ramp = Ramp("ramp.wav", 2205);
    ASSERT_TRUE(engine->LoadWav(1, ramp.c_str(), 7));
    ASSERT_TRUE(engine->PlayWav(1, true, 1.0f));
    host::SetSimTime(0.25);
    EXPECT_TRUE(engine->PlayWav(1, false, 1.0f));
    host::SetSimTime(0.2999);
    EXPECT_TRUE(engine->IsWavPlaying(1));
    host::SetSimTime(0.3);
    EXPECT_FALSE(engine->IsWavPlaying(1));
    const Mix m = WriteAndRead(0.4);
    EXPECT_NEAR(m.samples[5512], RampAt(5512 - 4410), RAMP_TOLERANCE);
    EXPECT_NEAR(m.samples[5513], RampAt(5513 - 4410), RAMP_TOLERANCE);
    EXPECT_NEAR(m.samples[6614], RampAt(2204), RAMP_TOLERANCE);
    EXPECT_EQ(m.samples[6615], 0);
}

// The answers of play, stop and is-playing, for an ID in each state; 0.1 s waves.
TEST_F(XRSoundTest, AnswersForEachStateOfAnId) {
    const std::string wave = Constant("w.wav", 0.5f, 2205);
    ASSERT_TRUE(engine->LoadWav(1, wave.c_str(), 7));   // loaded, never played
    ASSERT_TRUE(engine->LoadWav(2, wave.c_str(), 7));
    ASSERT_TRUE(engine->PlayWav(2, false, 1.0f));       // plays until 0.1 s
    ASSERT_TRUE(engine->LoadWav(3, wave.c_str(), 7));
    ASSERT_TRUE(engine->PlayWav(3, true, 1.0f));        // loops
    host::SetSimTime(0.05);
    struct Case {
        const char* what;
        int id;
        double at;
        bool playing, stops;
    };
    const Case cases[] = {
        {"never loaded", 4, 0.05, false, false},
        {"loaded, never played", 1, 0.05, false, true},
        {"playing", 2, 0.05, true, true},
        {"looping, rounds later", 3, 10.0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::SetSimTime(c.at);
        EXPECT_EQ(engine->IsWavPlaying(c.id), c.playing);
        EXPECT_EQ(engine->StopWav(c.id), c.stops);
        EXPECT_FALSE(engine->IsWavPlaying(c.id));
        EXPECT_EQ(engine->PlayWav(c.id, false, 1.0f), c.id != 4);
    }
}

// IDs 10000 to 11999 are the add-on's own sounds: a module's calls under them do nothing.
TEST_F(XRSoundTest, TheAddonsOwnIdsAreRefused) {
    const std::string wave = Constant("w.wav", 0.5f, 2205);
    struct Case {
        int id;
        bool refused;
    };
    const Case cases[] = {{9999, false}, {10000, true}, {11005, true}, {11999, true}, {12000, false},
                          {-1, false},   {0, false},    {std::numeric_limits<int>::min(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(engine->LoadWav(c.id, wave.c_str(), 7), !c.refused);
        EXPECT_EQ(engine->PlayWav(c.id, false, 1.0f), !c.refused);
        EXPECT_EQ(engine->IsWavPlaying(c.id), !c.refused);
        EXPECT_EQ(engine->StopWav(c.id), !c.refused);
    }
    EXPECT_FALSE(engine->LoadWav(1, nullptr, 7));
}

// The volume is 0.0 to 1.0; anything beyond is brought to the nearest end.
TEST_F(XRSoundTest, VolumeScalesThePlay) {
    const std::string wave = Constant("w.wav", 0.5f, 2205);
    ASSERT_TRUE(engine->LoadWav(1, wave.c_str(), 7));
    const struct {
        float volume;
        int sample;
    } cases[] = {{1.0f, HALF}, {0.5f, HALF / 2}, {0.0f, 0}, {-1.0f, 0}, {2.0f, HALF}, {std::nanf(""), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        engine->StopWav(1);
        engine->PlayWav(1, false, c.volume);
        EXPECT_NEAR(WriteAndRead(0.01).samples[0], c.sample, 1);
        EXPECT_EQ(Last().op, XRSOUND_OP_PLAY);
    }
}

// At the simulation's end every engine goes, with its sounds; an engine pointer kept past it reaches
// nothing (the call is logged as one on a destroyed engine), and the name's next engine starts empty.
TEST_F(XRSoundTest, TheSimulationEndDestroysEveryEngine) {
    const std::string wave = Constant("w.wav", 0.5f, 2205);
    XRSoundModuleEngine* other = a.engineOf("other module");
    ASSERT_TRUE(engine->LoadWav(1, wave.c_str(), 7));
    ASSERT_TRUE(engine->PlayWav(1, true, 1.0f));
    ASSERT_TRUE(other->LoadWav(1, wave.c_str(), 7));
    ASSERT_TRUE(other->PlayWav(1, true, 1.0f));
    host::SetSimTime(1.0);
    a.simulationEnd();
    EXPECT_EQ(Last().op, XRSOUND_OP_SESSION_END);
    EXPECT_EQ(Last().result, 2);
    EXPECT_EQ(a.mixEnd(), 1.0);
    EXPECT_FALSE(engine->PlayWav(1, true, 1.0f));
    EXPECT_EQ(Last().destroyed, 1);
    EXPECT_EQ(Last().engine, 0);
    EXPECT_FALSE(engine->LoadWav(2, wave.c_str(), 7));
    EXPECT_EQ(a.mixEnd(), 1.0);

    host::SetSimTime(0.0);   // the next session
    XRSoundModuleEngine* next = a.engineOf("module");
    EXPECT_EQ(Last().result, 2);   // a third engine
    EXPECT_EQ(Last().destroyed, 0);
    EXPECT_FALSE(next->PlayWav(1, false, 1.0f));
    EXPECT_FALSE(next->IsWavPlaying(1));
    a.simulationEnd();
    EXPECT_EQ(Last().result, 1);   // only this session's
}

TEST_F(XRSoundTest, TheLogKeepsEveryCallWithItsSimulationTime) {
    const std::string wave = Constant("w.wav", 0.5f, 2205);
    a.reset();
    host::SetSimTime(1.0);
    engine = a.engineOf("module");
    host::SetSimTime(2.5);
    engine->LoadWav(2000, wave.c_str(), 7);
    host::Step(0.5);
    engine->PlayWav(2000, true, 0.75f);
    host::Step(0.5);
    engine->StopWav(2000);
    engine->StopWav(2001);
    struct Expect {
        double time;
        int op, id, loop;
        float volume;
        int playbackType, result;
    } expect[] = {{1.0, XRSOUND_OP_ENGINE, 0, 0, 0.0f, 0, 0}, {2.5, XRSOUND_OP_LOAD, 2000, 0, 0.0f, 7, 1},
                  {3.0, XRSOUND_OP_PLAY, 2000, 1, 0.75f, 0, 1}, {3.5, XRSOUND_OP_STOP, 2000, 0, 0.0f, 0, 1},
                  {3.5, XRSOUND_OP_STOP, 2001, 0, 0.0f, 0, 0}};
    ASSERT_EQ(a.count(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const XRSoundCall* c = a.at(i);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->time, expect[i].time);
        EXPECT_EQ(c->op, expect[i].op);
        EXPECT_EQ(c->engine, 0);
        EXPECT_EQ(c->id, expect[i].id);
        EXPECT_EQ(c->loop, expect[i].loop);
        EXPECT_EQ(c->volume, expect[i].volume);
        EXPECT_EQ(c->playbackType, expect[i].playbackType);
        EXPECT_EQ(c->result, expect[i].result);
        EXPECT_EQ(c->destroyed, 0);
    }
    EXPECT_STREQ(a.at(0)->text, "module");
    EXPECT_EQ(std::string(a.at(1)->text), wave);
    EXPECT_EQ(a.at(5), nullptr);
    EXPECT_EQ(a.at(-1), nullptr);
    const std::string longName(400, 'x');
    a.engineOf(longName.c_str());
    EXPECT_EQ(std::strlen(Last().text), sizeof(XRSoundCall::text) - 1);
}

TEST_F(XRSoundTest, ResetForgetsEverything) {
    const std::string wave = Constant("w.wav", 0.5f, 2205);
    ASSERT_TRUE(engine->LoadWav(1, wave.c_str(), 7));
    ASSERT_TRUE(engine->PlayWav(1, true, 1.0f));
    a.reset();
    EXPECT_EQ(a.count(), 0);
    EXPECT_EQ(a.mixEnd(), 0.0);
    XRSoundModuleEngine* fresh = a.engineOf("module");
    EXPECT_EQ(Last().result, 0);
    EXPECT_FALSE(fresh->PlayWav(1, false, 1.0f));
    const Mix m = WriteAndRead(0.05);
    for (short s : m.samples) ASSERT_EQ(s, 0);
}

}  // namespace
