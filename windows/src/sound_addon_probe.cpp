// OrbiterSound.dll for the Windows checks: the five functions the module's client looks up, counting
// their calls (ProbeCalls) and keeping each in the probes' log (harness/sound_probe_log.h), so that the
// harness can compare what the module asks of OrbiterSound with what it asks of XRSound. Our own
// stand-in of the add-on's interface, nothing more: it plays nothing, and every load and play succeeds.
#include "harness/sound_probe_log.h"

#include <windows.h>

namespace {

LONG calls[5];   // connect, load, play, stop, version

constexpr int MAX_LOGGED = 1024;
ProbeSoundCall logged[MAX_LOGGED];
int loggedCount = 0;

constexpr int CONNECTION_ID = 7;

// A new entry of the log (the last one again when the log is full).
ProbeSoundCall* Log(int op, int id, int slot, const char* text)
{
    ProbeSoundCall* call = &logged[loggedCount < MAX_LOGGED ? loggedCount++ : MAX_LOGGED - 1];
    *call = ProbeSoundCall{};
    call->op = op;
    call->connection = id;
    call->channel = slot;
    for (int k = 0; text != nullptr && text[k] != '\0' && k < PROBE_TEXT_SIZE - 1; ++k) call->text[k] = text[k];
    return call;
}

}  // namespace

extern "C" {

__declspec(dllexport) int GetMFDId(const char* identifier)
{
    InterlockedIncrement(&calls[0]);
    Log(PROBE_CONNECT, CONNECTION_ID, 0, identifier);
    return CONNECTION_ID;
}

__declspec(dllexport) int LoadMFDWaveOBSound3(int id, int slot, const char* path)
{
    InterlockedIncrement(&calls[1]);
    Log(PROBE_LOAD, id, slot, path);
    return 1;
}

__declspec(dllexport) int PlayMFDWaveOBSound3(int id, int slot, int loop, int volume, int /*extra*/)
{
    InterlockedIncrement(&calls[2]);
    ProbeSoundCall* call = Log(PROBE_PLAY, id, slot, nullptr);
    call->loop = loop;
    call->volume = volume;
    return 1;
}

__declspec(dllexport) int StopMFDWave3(int id, int slot)
{
    InterlockedIncrement(&calls[3]);
    Log(PROBE_STOP, id, slot, nullptr);
    return 1;
}

__declspec(dllexport) int GetVersionOBSound3()
{
    InterlockedIncrement(&calls[4]);
    Log(PROBE_OTHER, -1, 0, nullptr);
    return 3;
}

// Calls of one function so far (0 connect, 1 load, 2 play, 3 stop, 4 version); -1 for another op.
__declspec(dllexport) int ProbeCalls(int op)
{
    return op >= 0 && op < 5 ? static_cast<int>(calls[op]) : -1;
}

__declspec(dllexport) int ProbeSoundCallCount() { return loggedCount; }

__declspec(dllexport) const ProbeSoundCall* ProbeSoundCallAt(int index)
{
    return index >= 0 && index < loggedCount ? &logged[index] : nullptr;
}

__declspec(dllexport) void ProbeSoundReset() { loggedCount = 0; }

}  // extern "C"
