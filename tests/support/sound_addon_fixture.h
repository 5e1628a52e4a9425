// The module fixture with the sound add-on stand-in loaded into the process first, as the host loads
// it before its modules, and its call log at hand. The add-on file's path is RIDER_SOUND_ADDON_PATH.
#pragma once

#include "module_fixture.h"
#include "soundaddon/sound_addon.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rider_test {

class SoundAddonFixture : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        std::string error;
        void* handle = host::LoadSoundAddon(RIDER_SOUND_ADDON_PATH, &error);
        ASSERT_NE(handle, nullptr) << error;
        callCount = reinterpret_cast<int (*)()>(dlsym(handle, "SoundAddonCallCount"));
        callAt = reinterpret_cast<const SoundAddonCall* (*)(int)>(dlsym(handle, "SoundAddonCallAt"));
        reset = reinterpret_cast<void (*)()>(dlsym(handle, "SoundAddonReset"));
        ASSERT_TRUE(callCount && callAt && reset);
        reset();
    }
    // The module forgets the add-on's functions before the host unloads it.
    void TearDown() override
    {
        if (reset) reset();
        ModuleFixture::TearDown();
        host::UnloadSoundAddon();
    }

    std::vector<SoundAddonCall> Calls() const
    {
        std::vector<SoundAddonCall> calls;
        for (int k = 0; k < callCount(); ++k) calls.push_back(*callAt(k));
        return calls;
    }
    void ForgetCalls() const { reset(); }

    int (*callCount)() = nullptr;
    const SoundAddonCall* (*callAt)(int) = nullptr;
    void (*reset)() = nullptr;
};

enum SoundOp { OP_CONNECT = 0, OP_LOAD = 1, OP_PLAY = 2, OP_STOP = 3 };

}  // namespace rider_test
