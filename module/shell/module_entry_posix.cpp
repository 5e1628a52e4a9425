// The host library's standard module entry on POSIX, in the plug-in only: InitLib with the module's handle when
// the file is attached to the process, opcDLLExit when it is detached. On POSIX a module's handle is its
// base address, as on Windows, found with dladdr from one of the module's own symbols.
#include "shell/module_callbacks.h"
#include "host/host_calls.h"

#include <dlfcn.h>

namespace {

HINSTANCE ModuleHandle()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&opcDLLInit), &info) == 0) return nullptr;
    return static_cast<HINSTANCE>(info.dli_fbase);
}

__attribute__((constructor)) void AttachModule()
{
    HostInitLib(ModuleHandle());
}

__attribute__((destructor)) void DetachModule()
{
    opcDLLExit(ModuleHandle());
}

}  // namespace
