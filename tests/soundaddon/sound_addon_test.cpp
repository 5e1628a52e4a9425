// The sound add-on stand-in, loaded at run time as the host loads it and reached through dlsym, as a
// module's client reaches it.
#include "host_fixture.h"
#include "soundaddon/sound_addon.h"
#include "wave_test_files.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>

namespace {

// The add-on's functions, looked up by name in SetUp. The pointers are valid only while the
// library stays loaded; a test that unloads it sets reset to null so that TearDown doesn't call
// into it.
struct Addon {
    GetMFDIdFn connect = nullptr;
    LoadMFDWaveOBSound3Fn load = nullptr;
    PlayMFDWaveOBSound3Fn play = nullptr;
    StopMFDWave3Fn stop = nullptr;
    GetVersionOBSound3Fn version = nullptr;
    int (*count)() = nullptr;
    const SoundAddonCall* (*at)(int) = nullptr;
    void (*reset)() = nullptr;
    int (*writeMix)(const char*, double, char*, int) = nullptr;
};

// The function type is deduced from the field, so each lookup is cast to the type its field
// declares. It returns void because ASSERT macros can only be used in such functions.
template <typename Fn>
void Resolve(void* handle, const char* name, Fn* fn) {
    *fn = reinterpret_cast<Fn>(dlsym(handle, name));
    ASSERT_NE(*fn, nullptr) << name;
}

using rider_test::Mix;
using rider_test::ReadMix;
using rider_test::WriteWave;

// Gives each test a loaded, cleared add-on and a folder for its waves. Time is the host's
// simulation clock: tests move it with SetSimTime or Step, and the add-on uses it to stamp its log
// and to place plays in the mix.
class SoundAddonTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        std::string error;
        void* h = host::LoadSoundAddon(SOUND_ADDON_PATH, &error);
        ASSERT_NE(h, nullptr) << error;
        Resolve(h, "GetMFDId", &a.connect);
        Resolve(h, "LoadMFDWaveOBSound3", &a.load);
        Resolve(h, "PlayMFDWaveOBSound3", &a.play);
        Resolve(h, "StopMFDWave3", &a.stop);
        Resolve(h, "GetVersionOBSound3", &a.version);
        Resolve(h, "SoundAddonCallCount", &a.count);
        Resolve(h, "SoundAddonCallAt", &a.at);
        Resolve(h, "SoundAddonReset", &a.reset);
        Resolve(h, "SoundAddonWriteMix", &a.writeMix);
        // Connections, loaded waves and the log belong to the library and not to the fixture. The
        // tests count on ids and log positions starting at 0.
        a.reset();
        // Process id and test name keep tests that run at the same time out of each other's files.
        dir = testing::TempDir() + "sound_addon_" + std::to_string(getpid()) + "_" +
              testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        mkdir(dir.c_str(), 0755);
    }
    void TearDown() override {
        // Null after a test has unloaded the library.
        if (a.reset) a.reset();
        HostTest::TearDown();
    }

    // A constant wave of the given value, frames long, at rate.
    std::string Constant(const std::string& name, float value, int frames, int rate = 22050) {
        const std::string path = dir + name;
        WriteWave(path, rate, std::vector<float>(static_cast<size_t>(frames), value));
        return path;
    }

    // Writes the mix from time 0 to endTime and reads it back, one sample per frame at 22050 Hz.
    // It uses EXPECT because it returns a value; the add-on's message is shown when the write
    // fails.
    Mix WriteAndRead(double endTime) {
        char error[256] = "";
        EXPECT_EQ(a.writeMix((dir + "mix.wav").c_str(), endTime, error, sizeof error), 1) << error;
        return ReadMix(dir + "mix.wav");
    }

    Addon a;
    std::string dir;
};

using rider_test::HALF;

TEST_F(SoundAddonTest, FoundByItsSonameOnceLoadedAndGoneOnceUnloaded) {
    // RTLD_NOLOAD finds a library only if it is already in the process, which makes it a test for
    // being loaded. A handle it returns holds a reference, so it must be closed before the unload
    // or the library would stay.
    void* found = dlopen("OrbiterSound.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(dlsym(found, "GetMFDId"), reinterpret_cast<void*>(a.connect));
    dlclose(found);
    host::UnloadSoundAddon();
    EXPECT_EQ(host::SoundAddon(), nullptr);
    EXPECT_EQ(dlopen("OrbiterSound.so", RTLD_NOW | RTLD_NOLOAD), nullptr);
    std::string error;
    ASSERT_NE(host::LoadSoundAddon(SOUND_ADDON_PATH, &error), nullptr) << error;
    found = dlopen("OrbiterSound.so", RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(found, nullptr);
    if (found) dlclose(found);
    a.reset = nullptr;   // the functions resolved before the unload are gone
}

TEST_F(SoundAddonTest, AFileThatIsNotThereDoesNotLoad) {
    // Unloaded first, so that the null result is about the missing file and not about an add-on
    // that is already there.
    host::UnloadSoundAddon();
    std::string error;
    EXPECT_EQ(host::LoadSoundAddon(dir + "missing/OrbiterSound.so", &error), nullptr);
    EXPECT_FALSE(error.empty());
    a.reset = nullptr;
}

// Ids are handed out from 0 in order of first use, and a repeated identifier gets its old id
// without taking a new place. With all 40 taken only new identifiers are refused. The null
// identifier is refused too and still logged, as the last entry shows.
TEST_F(SoundAddonTest, OneIdPerIdentifierAndFortyAtMost) {
    EXPECT_EQ(a.connect("first"), 0);
    EXPECT_EQ(a.connect("second"), 1);
    EXPECT_EQ(a.connect("first"), 0);
    for (int i = 2; i < SOUND_ADDON_CONNECTIONS; ++i) EXPECT_EQ(a.connect(("m" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(a.connect("one too many"), -1);
    EXPECT_EQ(a.connect("second"), 1);   // the known still connect
    EXPECT_EQ(a.connect(nullptr), -1);
    const SoundAddonCall* last = a.at(a.count() - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->op, 0);
    EXPECT_EQ(last->result, -1);
    EXPECT_GT(a.version(), 0);
}

// Slots run from 0 to 9, and an id must also be connected: 1 and 39 are within the range but
// answer 0 because only "module" has connected. For the good rows the order matters, as a play
// needs the load before it and a stop returns 1 only while the wave plays.
TEST_F(SoundAddonTest, CallsOutsideTheRangesOrUnconnectedDoNothing) {
    const std::string wave = Constant("w.wav", 0.5f, 100);
    ASSERT_EQ(a.connect("module"), 0);
    struct Case {
        int id, slot, result;
    } cases[] = {{0, 0, 1}, {0, 9, 1}, {0, 10, 0}, {0, -1, 0}, {-1, 0, 0}, {40, 0, 0}, {1, 0, 0}, {39, 9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " slot " << c.slot);
        EXPECT_EQ(a.load(c.id, c.slot, wave.c_str()), c.result);
        EXPECT_EQ(a.play(c.id, c.slot, 0, 255, 0), c.result);
        EXPECT_EQ(a.stop(c.id, c.slot), c.result);
    }
    EXPECT_EQ(a.load(0, 0, nullptr), 0);
    // One connect, three calls for each of the eight rows and the load with a null path: 26
    // entries.
    EXPECT_EQ(a.count(), 1 + 3 * 8 + 1);   // refused calls are logged as well
}

TEST_F(SoundAddonTest, BadFilesDoNotLoadAndLeaveTheSlotEmpty) {
    const std::string good = Constant("good.wav", 0.5f, 100);
    std::ofstream(dir + "text.wav") << "not a wave\n";
    ASSERT_EQ(a.connect("module"), 0);
    // The slot is filled first, so the refused play below proves that the failed load removed the
    // earlier wave.
    ASSERT_EQ(a.load(0, 0, good.c_str()), 1);
    EXPECT_EQ(a.load(0, 0, (dir + "text.wav").c_str()), 0);
    EXPECT_EQ(a.play(0, 0, 0, 255, 0), 0);
    EXPECT_EQ(a.load(0, 1, (dir + "missing.wav").c_str()), 0);
    const SoundAddonCall* last = a.at(a.count() - 1);
    EXPECT_EQ(last->op, 1);
    EXPECT_EQ(last->result, 0);
    EXPECT_EQ(std::string(last->text), dir + "missing.wav");
}

// A host path: backslashes, and letter case that differs from the files'.
TEST_F(SoundAddonTest, WavesLoadFromHostPaths) {
    ASSERT_EQ(mkdir((dir + "Sound").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir + "Sound/Rozez_UZA").c_str(), 0755), 0);
    Constant("Sound/Rozez_UZA/Ten.WAV", 0.5f, 100);
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    ASSERT_EQ(a.connect("module"), 0);
    // Both results are stored and the working folder is restored before they are checked, so a
    // failed check doesn't leave later tests in another folder. The relative paths need that
    // folder to be found.
    const int backslashes = a.load(0, 0, "sound\\rozez_uza\\ten.wav");
    const int slashes = a.load(0, 1, "Sound/Rozez_UZA/Ten.WAV");
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(backslashes, 1);
    EXPECT_EQ(slashes, 1);
}

TEST_F(SoundAddonTest, TheLogKeepsEveryCallWithItsSimulationTime) {
    const std::string wave = Constant("w.wav", 0.5f, 100);
    host::SetSimTime(1.0);
    a.connect("module");
    host::SetSimTime(2.5);
    a.load(0, 3, wave.c_str());
    host::Step(0.5);
    a.play(0, 3, 1, 200, 7);
    host::Step(0.5);
    a.stop(0, 3);
    ASSERT_EQ(a.count(), 4);
    // Expected log entries in call order. The play's last three arguments, 1, 200 and 7, appear in
    // a, b and c in that order; the other calls leave them 0. The times are multiples of 0.5,
    // which are exact in binary, so they can be compared with equality.
    struct Expect {
        double time;
        int op, slot, a, b, c, result;
        const char* text;
    } expect[] = {{1.0, 0, 0, 0, 0, 0, 0, "module"},
                  {2.5, 1, 3, 0, 0, 0, 1, ""},
                  {3.0, 2, 3, 1, 200, 7, 1, ""},
                  {3.5, 3, 3, 0, 0, 0, 1, ""}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const SoundAddonCall* c = a.at(i);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->time, expect[i].time);
        EXPECT_EQ(c->op, expect[i].op);
        EXPECT_EQ(c->id, 0);
        EXPECT_EQ(c->slot, expect[i].slot);
        EXPECT_EQ(c->a, expect[i].a);
        EXPECT_EQ(c->b, expect[i].b);
        EXPECT_EQ(c->c, expect[i].c);
        EXPECT_EQ(c->result, expect[i].result);
        // The load's text is the wave's path, known only at run time, and is compared after the
        // loop.
        if (i != 1) {
            EXPECT_STREQ(c->text, expect[i].text);
        }
    }
    EXPECT_EQ(std::string(a.at(1)->text), wave);
    EXPECT_EQ(a.at(4), nullptr);
    EXPECT_EQ(a.at(-1), nullptr);
}

TEST_F(SoundAddonTest, LongTextsAreCutToFit) {
    const std::string identifier(400, 'x');
    a.connect(identifier.c_str());
    // One byte of the field is kept for the terminator.
    EXPECT_EQ(std::strlen(a.at(0)->text), sizeof(SoundAddonCall::text) - 1);
}

// 2205 frames are 0.1 s; a stop is "was playing" only before the wave's end, which is not included.
TEST_F(SoundAddonTest, StopReportsWhetherTheWaveStillPlayed) {
    const std::string wave = Constant("w.wav", 0.5f, 2205);
    a.connect("module");
    a.load(0, 0, wave.c_str());
    a.load(0, 1, wave.c_str());
    // Without a loop the wave has ended at exactly 0.1 s, so a stop there returns 0 while one at
    // 0.09999 s returns 1. A loop has no end of its own and still plays at 100 s.
    struct Case {
        double stopAt;
        int loop, result;
    } cases[] = {{0.05, 0, 1}, {0.09999, 0, 1}, {0.1, 0, 0}, {0.2, 0, 0}, {0.2, 1, 1}, {100.0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stop at " << c.stopAt << " loop " << c.loop);
        // The clock goes back to 0 for each row. The wave stays loaded after a stop, so it can be
        // played again without another load.
        host::SetSimTime(0.0);
        a.play(0, 0, c.loop, 255, 0);
        host::SetSimTime(c.stopAt);
        EXPECT_EQ(a.stop(0, 0), c.result);
        EXPECT_EQ(a.stop(0, 0), 0);   // once stopped it plays no more
    }
    EXPECT_EQ(a.stop(0, 1), 0);   // loaded, never played
}

TEST_F(SoundAddonTest, MixPlacesEachPlayAtItsTimeAndCutsItAtItsStop) {
    const std::string wave = Constant("w.wav", 0.5f, 2205);
    a.connect("module");
    a.load(0, 0, wave.c_str());
    host::SetSimTime(0.5);
    a.play(0, 0, 0, 255, 0);
    host::SetSimTime(0.55);
    a.stop(0, 0);
    const Mix m = WriteAndRead(1.0);
    EXPECT_EQ(m.info.samplerate, 22050);
    EXPECT_EQ(m.info.channels, 1);
    EXPECT_EQ(m.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    ASSERT_EQ(m.samples.size(), 22050u);
    // 0.55 * 22050 = 12127.5, rounded up to 12128. The stop's frame is already silent: the play
    // covers 11025 to 12127.
    const int start = 11025, cut = 12128;   // 0.5 s and 0.55 s, rounded to frames
    EXPECT_EQ(m.samples[start - 1], 0);
    EXPECT_NEAR(m.samples[start], HALF, 1);
    EXPECT_NEAR(m.samples[cut - 1], HALF, 1);
    EXPECT_EQ(m.samples[cut], 0);
}

// Two slots play together and their samples are added: 0.5 + 0.5 reaches full scale, limited to
// 32767. The loop fills 221 frames with 22 rounds of 10 and one frame more.
TEST_F(SoundAddonTest, AWaveEndsOnItsOwnAndALoopRepeatsToTheEnd) {
    const std::string wave = Constant("w.wav", 0.5f, 10);
    a.connect("module");
    a.load(0, 0, wave.c_str());
    a.load(0, 1, wave.c_str());
    a.play(0, 0, 0, 255, 0);
    a.play(0, 1, 1, 255, 0);
    const Mix m = WriteAndRead(0.01);   // 220.5 frames: 221
    ASSERT_EQ(m.samples.size(), 221u);
    EXPECT_NEAR(m.samples[9], 2 * HALF - 1, 2);   // both, clipped at full scale
    EXPECT_NEAR(m.samples[10], HALF, 1);          // the loop alone
    EXPECT_NEAR(m.samples[220], HALF, 1);
}

// A new play on a slot replaces what the slot played: the mix holds no overlap of the two.
TEST_F(SoundAddonTest, ANewPlayOnTheSlotCutsThePreviousOne) {
    const std::string first = Constant("first.wav", 0.5f, 2205);
    const std::string second = Constant("second.wav", -0.25f, 2205);
    a.connect("module");
    a.load(0, 0, first.c_str());
    a.play(0, 0, 0, 255, 0);
    host::SetSimTime(0.05);
    a.load(0, 0, second.c_str());
    a.play(0, 0, 0, 255, 0);
    const Mix m = WriteAndRead(0.2);
    // 0.05 * 22050 = 1102.5, rounded to 1103. Uncut, the first wave would last to frame 2204 and
    // the sum at the switch would be +0.25; the expected -0.25 is the second wave alone, which
    // ends 2205 frames later.
    const int switchFrame = 1103;   // 0.05 s
    EXPECT_NEAR(m.samples[switchFrame - 1], HALF, 1);
    EXPECT_NEAR(m.samples[switchFrame], -HALF / 2, 1);
    EXPECT_NEAR(m.samples[switchFrame + 2204], -HALF / 2, 1);
    EXPECT_EQ(m.samples[switchFrame + 2205], 0);
}

// A wave at 11025 Hz lasts as long at 22050 Hz, with a frame halfway between each pair of its own.
TEST_F(SoundAddonTest, OtherRatesAreResampledLinearly) {
    WriteWave(dir + "slow.wav", 11025, {0.25f, 0.75f});
    a.connect("module");
    a.load(0, 0, (dir + "slow.wav").c_str());
    a.play(0, 0, 0, 255, 0);
    const Mix m = WriteAndRead(0.001);
    ASSERT_GE(m.samples.size(), 5u);
    // Two frames at 11025 Hz become four: 0.25, the midpoint 0.5, 0.75, and 0.75 again because the
    // last frame has no successor to move toward. Silence follows.
    const int expect[] = {HALF / 2, HALF, 3 * HALF / 2, 3 * HALF / 2, 0};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(m.samples[i], expect[i], 2);
    }
}

// The two channels are averaged: 0.5 and 0.0 give 0.25, half of HALF. Volume 255 is full, and
// values outside 0 to 255 act as the nearest end.
TEST_F(SoundAddonTest, StereoIsMixedToOneChannelAndVolumeScales) {
    WriteWave(dir + "stereo.wav", 22050, {0.5f, 0.0f, 0.5f, 0.0f}, 2);
    a.connect("module");
    a.load(0, 0, (dir + "stereo.wav").c_str());
    struct Case {
        int volume, sample;
    } cases[] = {{255, HALF / 2}, {0, 0}, {-5, 0}, {1000, HALF / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        // Each play starts at 0 again and replaces the one before, so the first sample shows this
        // row's volume alone.
        host::SetSimTime(0.0);
        a.play(0, 0, 0, c.volume, 0);
        const Mix m = WriteAndRead(0.001);
        EXPECT_NEAR(m.samples[0], c.sample, 1);
    }
}

// Refused are a negative end, one that is not a number, a folder that doesn't exist and a length
// of 1e9 s, whose samples exceed what a WAV's 32-bit sizes can express.
TEST_F(SoundAddonTest, MixErrorsAreReportedWithAMessage) {
    struct Case {
        std::string path;
        double end;
    } cases[] = {{dir + "m.wav", -0.001}, {dir + "m.wav", std::nan("")}, {dir + "no/such/dir/m.wav", 1.0},
                 {dir + "m.wav", 1e9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " " << c.end);
        char error[256] = "";
        EXPECT_EQ(a.writeMix(c.path.c_str(), c.end, error, sizeof error), 0);
        EXPECT_NE(error[0], '\0');
    }
    // The message buffer is optional: null with size 0 is accepted, and the null path still gives
    // 0.
    EXPECT_EQ(a.writeMix(nullptr, 1.0, nullptr, 0), 0);
    // An end of 0 is no error; it writes a file without samples.
    const Mix empty = WriteAndRead(0.0);
    EXPECT_TRUE(empty.samples.empty());
}

// The wave goes on the second connection so that its id, 1, is out of use after the reset, when
// "b" connects first and gets 0. The loop would still sound at any later time, so a silent mix
// shows that the plays were dropped too.
TEST_F(SoundAddonTest, ResetForgetsEverything) {
    const std::string wave = Constant("w.wav", 0.5f, 2205);
    a.connect("a");
    a.connect("b");
    a.load(1, 0, wave.c_str());
    a.play(1, 0, 1, 255, 0);
    a.reset();
    EXPECT_EQ(a.count(), 0);
    EXPECT_EQ(a.play(1, 0, 0, 255, 0), 0);   // no connection 1 any more
    EXPECT_EQ(a.connect("b"), 0);
    const Mix m = WriteAndRead(0.05);
    for (short s : m.samples) ASSERT_EQ(s, 0);
}

}  // namespace
