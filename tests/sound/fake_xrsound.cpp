// A fake XRSound add-on for the client's tests: a library under the add-on's file name, XRSound.so, that
// only holds the add-on's one function and hands out whatever engine the test provides (the test's own
// fake engine, or none). Loaded by the test as the host would load the add-on.
#include "host/xrsound_engine.h"

#define FAKE_XRSOUND_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

XRSoundEngine* (*provider)(const char* uniqueModuleName) = nullptr;

}  // namespace

// The test's function that answers GetModuleXRSoundEngineInstance; null answers null.
FAKE_XRSOUND_EXPORT void FakeXRSoundProvide(XRSoundEngine* (*engineOf)(const char* uniqueModuleName))
{
    provider = engineOf;
}

FAKE_XRSOUND_EXPORT XRSoundEngine* GetModuleXRSoundEngineInstance(const char* uniqueModuleName)
{
    return provider != nullptr ? provider(uniqueModuleName) : nullptr;
}
