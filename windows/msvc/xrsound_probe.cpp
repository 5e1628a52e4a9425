// XRSound.dll for the Windows checks, in the host's own C++ ABI (Microsoft's): the add-on's one C
// function, whose engines are C++ objects with the add-on's first five virtual functions, so that the
// module's client calls them exactly as it calls the real add-on's (thiscall on 32-bit). Each call is
// kept in the probes' log (harness/sound_probe_log.h) for the harness, which compares it with what the
// module asked of the OrbiterSound probe. Our own stand-in of the add-on's interface, nothing more: it
// plays nothing and opens no file; every load and play succeeds.
//   - An engine per module name and session; none for a null or empty name.
//   - XRSoundSimulationEnd destroys every engine, as the add-on does at each simulation end; the
//     objects are kept (never reused), so that a call a module makes through a pointer it kept is
//     logged as one on a destroyed engine instead of reaching another engine.
// No C runtime start-up (the DLL has no entry point): the engines are constant-initialised.
#include "harness/sound_probe_log.h"

namespace {

constexpr int MAX_ENGINES = 64;
constexpr int MAX_LOGGED = 1024;
constexpr int NAME_SIZE = 64;
constexpr float VERSION = 3.0f;

ProbeSoundCall logged[MAX_LOGGED];
int loggedCount = 0;

void CopyText(char* to, int size, const char* from)
{
    int k = 0;
    for (; from != nullptr && from[k] != '\0' && k < size - 1; ++k) to[k] = from[k];
    to[k] = '\0';
}

// The engine's slots in the add-on's order; no virtual destructor, which would take a slot of its own.
class Engine {
public:
    virtual float GetVersion() const
    {
        Log(PROBE_OTHER, 0, nullptr);
        return VERSION;
    }
    virtual bool LoadWav(int soundID, const char* fileName, int playbackType)
    {
        Log(PROBE_LOAD, soundID, fileName)->playbackType = playbackType;
        return true;
    }
    virtual bool PlayWav(int soundID, bool loop, float volume)
    {
        ProbeSoundCall* call = Log(PROBE_PLAY, soundID, nullptr);
        call->loop = loop ? 1 : 0;
        call->level = volume;
        return true;
    }
    virtual bool StopWav(int soundID)
    {
        Log(PROBE_STOP, soundID, nullptr);
        return true;
    }
    virtual bool IsWavPlaying(int soundID)
    {
        Log(PROBE_OTHER, soundID, nullptr);
        return false;
    }

    int number = 0;
    bool live = false;
    char name[NAME_SIZE] = {};

private:
    ProbeSoundCall* Log(int op, int soundID, const char* text) const
    {
        ProbeSoundCall* call = &logged[loggedCount < MAX_LOGGED ? loggedCount++ : MAX_LOGGED - 1];
        *call = ProbeSoundCall{};
        call->op = op;
        call->connection = number;
        call->channel = soundID;
        call->destroyed = live ? 0 : 1;
        CopyText(call->text, PROBE_TEXT_SIZE, text);
        return call;
    }
};

Engine engines[MAX_ENGINES];
int engineCount = 0;   // engines handed out since the last reset

bool SameName(const char* a, const char* b)
{
    int k = 0;
    for (; a[k] != '\0' && a[k] == b[k]; ++k) {
    }
    return a[k] == b[k];
}

Engine* EngineUnder(const char* name)
{
    if (name == nullptr || name[0] == '\0') return nullptr;
    for (int k = 0; k < engineCount; ++k)
        if (engines[k].live && SameName(engines[k].name, name)) return &engines[k];
    if (engineCount == MAX_ENGINES) return nullptr;
    Engine* engine = &engines[engineCount];
    engine->number = engineCount++;
    engine->live = true;
    CopyText(engine->name, NAME_SIZE, name);
    return engine;
}

}  // namespace

extern "C" {

__declspec(dllexport) void* GetModuleXRSoundEngineInstance(const char* uniqueModuleName)
{
    Engine* engine = EngineUnder(uniqueModuleName);
    ProbeSoundCall* call = &logged[loggedCount < MAX_LOGGED ? loggedCount++ : MAX_LOGGED - 1];
    *call = ProbeSoundCall{};
    call->op = PROBE_CONNECT;
    call->connection = engine != nullptr ? engine->number : -1;
    CopyText(call->text, PROBE_TEXT_SIZE, uniqueModuleName);
    return engine;
}

__declspec(dllexport) void XRSoundSimulationEnd()
{
    for (int k = 0; k < engineCount; ++k) engines[k].live = false;
}

__declspec(dllexport) int ProbeSoundCallCount() { return loggedCount; }

__declspec(dllexport) const ProbeSoundCall* ProbeSoundCallAt(int index)
{
    return index >= 0 && index < loggedCount ? &logged[index] : nullptr;
}

// Forgets the log and every engine.
__declspec(dllexport) void ProbeSoundReset()
{
    loggedCount = 0;
    for (int k = 0; k < engineCount; ++k) engines[k] = Engine{};
    engineCount = 0;
}

}  // extern "C"
