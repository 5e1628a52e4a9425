#include "host/sound_client.h"

#include "core/slot_tables.h"
#include "module_fixture.h"
#include "sound_addon_fixture.h"

#include <gtest/gtest.h>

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

}  // namespace
