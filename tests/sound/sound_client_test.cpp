#include "host/sound_client.h"

#include "core/slot_tables.h"
#include "host/xrsound_engine.h"
#include "module_fixture.h"
#include "sound_addon_fixture.h"
#include "temp_folder.h"
#include "wave_test_files.h"
#include "xrsound/xrsound.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Without the add-on in the process every call does nothing, whatever it is given.
TEST(SoundClientWithoutAddonTest, EveryCallDoesNothing)
{
    ResetSoundClient();
    EXPECT_EQ(ConnectMFD("wvqpxwWkdzbEYShmyjdf"), -1);
    EXPECT_EQ(ConnectMFD(nullptr), -1);
    EXPECT_EQ(LoadMFDWave(0, 0, "Sound/Rozez_UZA/Abort.WAV"), 0);
    EXPECT_EQ(PlayMFDWave(0, 0, 0, 255, 0), 0);
    EXPECT_EQ(StopMFDWave(0, 0), 0);
    EXPECT_EQ(LoadMFDWave(-1, 2, "x"), 0);
}

using rider_test::OP_CONNECT;

class SoundClientTest : public rider_test::SoundAddonFixture {};

TEST_F(SoundClientTest, ConnectFindsTheLoadedAddon)
{
    const int id = ConnectMFD("wvqpxwWkdzbEYShmyjdf");
    EXPECT_GE(id, 0);
    EXPECT_LT(id, 40);
    EXPECT_EQ(ConnectMFD("wvqpxwWkdzbEYShmyjdf"), id);
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, OP_CONNECT);
    EXPECT_STREQ(calls[0].text, "wvqpxwWkdzbEYShmyjdf");
    // The client keeps no reference of its own: the host's unload is the add-on's end.
    ResetSoundClient();
    host::UnloadSoundAddon();
    EXPECT_EQ(ConnectMFD("wvqpxwWkdzbEYShmyjdf"), -1);
    reset = nullptr;
}

// Connection ids 0 to 39 and slots 0 to 9, compared as unsigned: only those reach the add-on.
TEST_F(SoundClientTest, RangesAndPaths)
{
    ASSERT_GE(ConnectMFD("wvqpxwWkdzbEYShmyjdf"), 0);
    struct Case {
        int id;
        int slot;
        const char* path;
        bool reaches;
    };
    const Case cases[] = {
        {0, 0, "w.wav", true},   {39, 9, "w.wav", true},  {-1, 0, "w.wav", false}, {40, 0, "w.wav", false},
        {0, 10, "w.wav", false}, {0, -1, "w.wav", false}, {INT32_MIN, 0, "w.wav", false},
        {0, INT32_MIN, "w.wav", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("id " + std::to_string(c.id) + ", slot " + std::to_string(c.slot));
        ForgetCalls();
        int load = LoadMFDWave(c.id, c.slot, c.path);
        int play = PlayMFDWave(c.id, c.slot, 0, 255, 0);
        int stop = StopMFDWave(c.id, c.slot);
        EXPECT_EQ(Calls().size(), c.reaches ? 3u : 0u);
        if (!c.reaches) {
            EXPECT_EQ(load, 0);
            EXPECT_EQ(play, 0);
            EXPECT_EQ(stop, 0);
        }
    }
    ForgetCalls();
    EXPECT_EQ(LoadMFDWave(0, 0, nullptr), 0);
    EXPECT_EQ(Calls().size(), 0u);
}

// ---- XRSound ----------------------------------------------------------------------------------------

const char NAME[] = "wvqpxwWkdzbEYShmyjdf";

enum EngineOp { ENGINE_LOAD, ENGINE_PLAY, ENGINE_STOP, ENGINE_OTHER };

struct EngineCall {
    EngineOp op;
    int id;
    std::string file;   // load
    int playbackType;   // load
    bool loop;          // play
    float volume;       // play
};

// A module engine of the test's own, of the add-on's interface: five virtual functions in the order of
// the engine's slots, recording each call and giving the answer the test sets.
class FakeEngine {
public:
    virtual float GetVersion() const
    {
        calls.push_back({ENGINE_OTHER, 0, "", 0, false, 0.0f});
        return 3.0f;
    }
    virtual bool LoadWav(int soundID, const char* fileName, int playbackType)
    {
        calls.push_back({ENGINE_LOAD, soundID, fileName != nullptr ? fileName : "(null)", playbackType, false, 0.0f});
        return answer;
    }
    virtual bool PlayWav(int soundID, bool loop, float volume)
    {
        calls.push_back({ENGINE_PLAY, soundID, "", 0, loop, volume});
        return answer;
    }
    virtual bool StopWav(int soundID)
    {
        calls.push_back({ENGINE_STOP, soundID, "", 0, false, 0.0f});
        return answer;
    }
    virtual bool IsWavPlaying(int soundID)
    {
        calls.push_back({ENGINE_OTHER, soundID, "", 0, false, 0.0f});
        return false;
    }

    XRSoundEngine* AsEngine() { return reinterpret_cast<XRSoundEngine*>(this); }

    mutable std::vector<EngineCall> calls;
    bool answer = true;
};

// The fake XRSound loaded as the host loads the add-on, handing out the fixture's engine (or none);
// each name the client asked for is kept.
class SoundClientXRSoundTest : public rider_test::ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        ResetSoundClient();
        fake = dlopen(RIDER_FAKE_XRSOUND_PATH, RTLD_NOW);
        ASSERT_NE(fake, nullptr) << dlerror();
        provide = reinterpret_cast<void (*)(XRSoundEngine* (*)(const char*))>(dlsym(fake, "FakeXRSoundProvide"));
        ASSERT_NE(provide, nullptr);
        current = this;
        provide(&EngineOf);
    }
    void TearDown() override
    {
        ResetSoundClient();
        if (provide) provide(nullptr);
        if (fake) dlclose(fake);
        current = nullptr;
        ModuleFixture::TearDown();
    }

    static XRSoundEngine* EngineOf(const char* name)
    {
        current->asked.push_back(name != nullptr ? name : "(null)");
        return current->handOut != nullptr ? current->handOut->AsEngine() : nullptr;
    }

    // Connects, and forgets what the connect did.
    void Connect()
    {
        ASSERT_EQ(ConnectMFD(NAME), XRSOUND_CONNECTION_ID);
        asked.clear();
    }

    static SoundClientXRSoundTest* current;
    void* fake = nullptr;
    void (*provide)(XRSoundEngine* (*)(const char*)) = nullptr;
    FakeEngine engine;
    FakeEngine* handOut = &engine;
    std::vector<std::string> asked;
};

SoundClientXRSoundTest* SoundClientXRSoundTest::current = nullptr;

TEST_F(SoundClientXRSoundTest, ConnectGetsTheEngineUnderTheModulesName)
{
    EXPECT_EQ(ConnectMFD(NAME), XRSOUND_CONNECTION_ID);
    EXPECT_EQ(asked, std::vector<std::string>{NAME});
    EXPECT_TRUE(engine.calls.empty());   // connecting calls nothing of the engine
    // A null or empty name gets no engine from the add-on: it is not asked.
    EXPECT_EQ(ConnectMFD(nullptr), -1);
    EXPECT_EQ(ConnectMFD(""), -1);
    EXPECT_EQ(asked.size(), 1u);
}

// Slot k plays under ID 2000 + k; every play stops the ID first, so that it sounds from its wave's start
// even when that wave was playing there; loads are Global (7).
TEST_F(SoundClientXRSoundTest, EachSlotPlaysUnderAnIdOfItsOwn)
{
    Connect();
    for (int slot : {0, 1, 2, 9}) {
        SCOPED_TRACE(slot);
        engine.calls.clear();
        const int id = XRSOUND_FIRST_SLOT_ID + slot;
        EXPECT_EQ(LoadMFDWave(XRSOUND_CONNECTION_ID, slot, "Sound\\Rozez_UZA\\ten.wav"), 1);
        EXPECT_EQ(PlayMFDWave(XRSOUND_CONNECTION_ID, slot, 0, 255, 0), 1);
        EXPECT_EQ(PlayMFDWave(XRSOUND_CONNECTION_ID, slot, 0, 255, 0), 1);
        EXPECT_EQ(StopMFDWave(XRSOUND_CONNECTION_ID, slot), 1);
        const EngineOp ops[] = {ENGINE_LOAD, ENGINE_STOP, ENGINE_PLAY, ENGINE_STOP, ENGINE_PLAY, ENGINE_STOP};
        ASSERT_EQ(engine.calls.size(), 6u);
        for (size_t k = 0; k < 6; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(engine.calls[k].op, ops[k]);
            EXPECT_EQ(engine.calls[k].id, id);
        }
        EXPECT_EQ(engine.calls[0].file, "Sound\\Rozez_UZA\\ten.wav");
        EXPECT_EQ(engine.calls[0].playbackType, XRSOUND_PLAYBACK_GLOBAL);
        EXPECT_FALSE(engine.calls[2].loop);
        EXPECT_EQ(engine.calls[2].volume, 1.0f);
    }
}

// The engine's answers come back as OrbiterSound's 1 and 0; a play answers what PlayWav answered.
TEST_F(SoundClientXRSoundTest, AnswersComeBackAsOneOrZero)
{
    Connect();
    engine.answer = false;
    EXPECT_EQ(LoadMFDWave(XRSOUND_CONNECTION_ID, 0, "missing.wav"), 0);
    EXPECT_EQ(PlayMFDWave(XRSOUND_CONNECTION_ID, 0, 0, 255, 0), 0);
    EXPECT_EQ(StopMFDWave(XRSOUND_CONNECTION_ID, 0), 0);
    EXPECT_EQ(engine.calls.size(), 4u);
}

// OrbiterSound's loop flag and 0 to 255 as XRSound's bool and 0.0 to 1.0.
TEST_F(SoundClientXRSoundTest, LoopAndVolumeInXRSoundsTerms)
{
    Connect();
    struct Case {
        int loop, volume;
        bool xrLoop;
        float xrVolume;
    };
    const Case cases[] = {{0, 255, false, 1.0f}, {1, 255, true, 1.0f},   {7, 0, true, 0.0f},
                          {0, 128, false, 128.0f / 255.0f}, {0, 1, false, 1.0f / 255.0f},
                          {0, -5, false, 0.0f}, {0, 1000, false, 1.0f}, {-1, 254, true, 254.0f / 255.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", volume " << c.volume);
        engine.calls.clear();
        PlayMFDWave(XRSOUND_CONNECTION_ID, 1, c.loop, c.volume, 99);
        ASSERT_EQ(engine.calls.size(), 2u);
        EXPECT_EQ(engine.calls[1].loop, c.xrLoop);
        EXPECT_FLOAT_EQ(engine.calls[1].volume, c.xrVolume);
    }
}

// OrbiterSound's ranges still hold, and only the id of the connection reaches the engine.
TEST_F(SoundClientXRSoundTest, OnlyTheConnectionsIdAndSlotsInRangeReachTheEngine)
{
    Connect();
    struct Case {
        int id, slot;
        bool reaches;
    };
    const Case cases[] = {{0, 0, true},   {0, 9, true},        {0, 10, false},       {0, -1, false},
                          {1, 0, false},  {39, 0, false},      {-1, 0, false},       {40, 0, false},
                          {INT32_MIN, 0, false}, {0, INT32_MIN, false}};
    static_assert(XRSOUND_CONNECTION_ID == 0, "the table's id 0 is the connection's");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << ", slot " << c.slot);
        engine.calls.clear();
        const int load = LoadMFDWave(c.id, c.slot, "w.wav");
        const int play = PlayMFDWave(c.id, c.slot, 0, 255, 0);
        const int stop = StopMFDWave(c.id, c.slot);
        EXPECT_EQ(engine.calls.size(), c.reaches ? 4u : 0u);
        if (!c.reaches) {
            EXPECT_EQ(load, 0);
            EXPECT_EQ(play, 0);
            EXPECT_EQ(stop, 0);
        }
    }
    engine.calls.clear();
    EXPECT_EQ(LoadMFDWave(0, 0, nullptr), 0);
    EXPECT_TRUE(engine.calls.empty());
}

// Without an engine nothing is ever called: the add-on gave none, or the session's end was reached.
TEST_F(SoundClientXRSoundTest, NoCallWithoutAnEngine)
{
    handOut = nullptr;
    EXPECT_EQ(ConnectMFD(NAME), -1);
    EXPECT_EQ(asked.size(), 1u);
    handOut = &engine;   // an engine the client never got
    EXPECT_EQ(LoadMFDWave(0, 0, "w.wav"), 0);
    EXPECT_EQ(PlayMFDWave(0, 0, 0, 255, 0), 0);
    EXPECT_EQ(StopMFDWave(0, 0), 0);
    EXPECT_TRUE(engine.calls.empty());
}

// The session's end forgets the engine: nothing reaches it afterwards, and the next session's connect
// asks the add-on afresh and plays on that session's engine.
TEST_F(SoundClientXRSoundTest, ResetForgetsTheEngineAndTheNextConnectAsksAgain)
{
    Connect();
    ResetSoundClient();
    EXPECT_EQ(PlayMFDWave(0, 0, 0, 255, 0), 0);
    EXPECT_EQ(StopMFDWave(0, 2), 0);
    EXPECT_TRUE(engine.calls.empty());
    FakeEngine next;
    handOut = &next;
    EXPECT_EQ(ConnectMFD(NAME), XRSOUND_CONNECTION_ID);
    EXPECT_EQ(asked, std::vector<std::string>{NAME});
    PlayMFDWave(0, 0, 0, 255, 0);
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_EQ(next.calls.size(), 2u);
    // Every connect looks the add-on up again, even within a session.
    EXPECT_EQ(ConnectMFD(NAME), XRSOUND_CONNECTION_ID);
    EXPECT_EQ(asked.size(), 2u);
}

// OrbiterSound first: with both add-ons loaded XRSound is never asked; XRSound only once OrbiterSound
// is gone. OrbiterSound with every connection taken is still the add-on in use.
TEST_F(SoundClientXRSoundTest, OrbiterSoundComesFirst)
{
    std::string error;
    void* orbiterSound = host::LoadSoundAddon(RIDER_SOUND_ADDON_PATH, &error);
    ASSERT_NE(orbiterSound, nullptr) << error;
    auto reset = reinterpret_cast<void (*)()>(dlsym(orbiterSound, "SoundAddonReset"));
    auto count = reinterpret_cast<int (*)()>(dlsym(orbiterSound, "SoundAddonCallCount"));
    auto connect = reinterpret_cast<int (*)(const char*)>(dlsym(orbiterSound, "GetMFDId"));
    ASSERT_TRUE(reset && count && connect);
    reset();
    const int id = ConnectMFD(NAME);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(PlayMFDWave(id, 0, 0, 255, 0), 0);   // OrbiterSound's answer: nothing loaded
    EXPECT_EQ(count(), 2);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(engine.calls.empty());

    reset();
    for (int k = 0; k < SOUND_ADDON_CONNECTIONS; ++k) connect(("other " + std::to_string(k)).c_str());
    EXPECT_EQ(ConnectMFD(NAME), -1);
    EXPECT_TRUE(asked.empty());

    ResetSoundClient();
    reset();
    host::UnloadSoundAddon();
    EXPECT_EQ(ConnectMFD(NAME), XRSOUND_CONNECTION_ID);
    EXPECT_EQ(asked.size(), 1u);
}

// ---- the same sound through either add-on ---------------------------------------------------------------

// What the module asks for a countdown, abort and stop-all, played through the client with either
// add-on stand-in loaded: the same WAV, sample for sample. The waves lie under host paths written in
// other letter case.
TEST(SoundClientBothAddonsTest, EitherAddonPlaysTheSameWav)
{
    rider_test::TempFolder folder;
    ASSERT_TRUE(folder.ok());
    folder.MakeFolder("Sound/Rozez_UZA");
    rider_test::WriteWave("Sound/Rozez_UZA/ten.wav", 22050, std::vector<float>(22050, 0.5f));
    rider_test::WriteWave("Sound/Rozez_UZA/nine.wav", 22050, std::vector<float>(4410, -0.25f));
    rider_test::WriteWave("Sound/Rozez_UZA/Abort.WAV", 11025, std::vector<float>(11025, 0.125f));
    struct Call {
        double time;
        int op;   // 1 load and play, 3 stop
        int slot;
        const char* path;
    };
    const Call calls[] = {
        {1.0, 1, 0, "Sound\\Rozez_UZA\\ten.wav"},
        {1.25, 1, 1, "sound\\rozez_uza\\NINE.wav"},
        {1.5, 1, 0, "Sound\\Rozez_UZA\\ten.wav"},   // the same wave again, still playing: from its start
        {2.0, 1, 2, "Sound/Rozez_UZA/Abort.WAV"},
        {2.2, 1, 1, "Sound\\Rozez_UZA\\nine.wav"},
        {2.3, 3, 2, nullptr},
        {2.4, 3, 0, nullptr},   // stop-all
        {2.4, 3, 1, nullptr},
        {2.4, 3, 2, nullptr},
        {3.0, 1, 0, "Sound\\Rozez_UZA\\ten.wav"},
        {3.2, 3, 0, nullptr},
    };
    struct Addon {
        const char* path;
        const char* writeMix;
        const char* reset;
    };
    const Addon addons[] = {{RIDER_SOUND_ADDON_PATH, "SoundAddonWriteMix", "SoundAddonReset"},
                            {RIDER_XRSOUND_PATH, "XRSoundWriteMix", "XRSoundReset"}};
    std::vector<short> mixes[2];
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(addons[k].path);
        host::Reset();
        ResetSoundClient();
        std::string error;
        void* handle = host::LoadSoundAddon(addons[k].path, &error);
        ASSERT_NE(handle, nullptr) << error;
        auto writeMix = reinterpret_cast<int (*)(const char*, double, char*, int)>(dlsym(handle, addons[k].writeMix));
        auto reset = reinterpret_cast<void (*)()>(dlsym(handle, addons[k].reset));
        ASSERT_TRUE(writeMix && reset);
        reset();
        const int id = ConnectMFD(NAME);
        EXPECT_EQ(id, 0);
        for (const Call& c : calls) {
            host::SetSimTime(c.time);
            if (c.op == 1) {
                LoadMFDWave(id, c.slot, c.path);
                PlayMFDWave(id, c.slot, 0, 255, 0);
            } else {
                StopMFDWave(id, c.slot);
            }
        }
        char message[256] = "";
        EXPECT_EQ(writeMix("mix.wav", 4.0, message, sizeof message), 1) << message;
        mixes[k] = rider_test::ReadMix("mix.wav").samples;
        ResetSoundClient();
        reset();
        host::UnloadSoundAddon();
    }
    ASSERT_EQ(mixes[0].size(), 88200u);
    EXPECT_NE(mixes[0][static_cast<size_t>(2.1 * 22050)], 0);   // the replayed ten still sounds
    EXPECT_TRUE(mixes[0] == mixes[1]) << "the two add-ons' mixes differ";
    host::Reset();
}

}  // namespace
