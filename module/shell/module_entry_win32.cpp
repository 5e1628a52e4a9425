// The host library's standard module entry on Windows: InitLib with the module's handle when the DLL is
// attached to the process, opcDLLExit when it is detached. Nothing of the module's own happens here.
#include "shell/module_callbacks.h"
#include "host/host_calls.h"

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE hModule, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH) HostInitLib(hModule);
    if (reason == DLL_PROCESS_DETACH) opcDLLExit(hModule);
    return TRUE;
}
