// The hooks behind allocation_hooks.h. Attribution walks the stack with backtrace and names each
// frame's file with dladdr; a thread-local flag keeps the walk's own allocations out of the count.
#include "allocation_hooks.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <stdlib.h>
#include <string.h>

#include <errno.h>

#include <atomic>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define RIDER_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RIDER_SANITIZED 1
#endif
#endif

namespace rider_test {

namespace {

std::atomic<bool> counting{false};
thread_local bool attributing = false;
const void* moduleBase = nullptr;
const void* executableBase = nullptr;
long moduleCount = 0;
long platformCount = 0;

bool IsRuntime(const char* file)
{
    static const char* const runtimes[] = {"libc.so", "libstdc++.so", "libgcc_s.so", "libm.so", "ld-linux",
                                           "libasan.so", "libubsan.so"};   // the sanitizers' malloc and its hook
    for (const char* runtime : runtimes) {
        if (strstr(file, runtime) != nullptr) return true;
    }
    return false;
}

}  // namespace

void Attribute()
{
    if (!counting.load(std::memory_order_relaxed) || attributing) return;
    attributing = true;
    void* frames[64];
    const int depth = backtrace(frames, 64);
    bool module = false;
    for (int k = 1; k < depth; ++k) {
        Dl_info info{};
        if (dladdr(frames[k], &info) == 0 || info.dli_fname == nullptr) continue;
        if (info.dli_fbase == executableBase || IsRuntime(info.dli_fname)) continue;
        module = info.dli_fbase == moduleBase;
        break;
    }
    ++(module ? moduleCount : platformCount);
    attributing = false;
}

void SetModuleFile(const void* addressInModule)
{
    Dl_info info{};
    if (dladdr(addressInModule, &info) != 0) moduleBase = info.dli_fbase;
    Dl_info self{};
    if (dladdr(reinterpret_cast<const void*>(&SetModuleFile), &self) != 0) executableBase = self.dli_fbase;
    void* warm[4];
    backtrace(warm, 4);   // loads the unwinder now, not inside a count
}

void StartCountingAllocations()
{
    moduleCount = 0;
    platformCount = 0;
    counting = true;
}

Allocations StopCountingAllocations()
{
    counting = false;
    return {moduleCount, platformCount};
}

#ifdef RIDER_SANITIZED
// The sanitizer's malloc cannot be replaced, but it reports every allocation (malloc and its family,
// and operator new through them) to a hook.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));

namespace {

void OnSanitizerMalloc(const volatile void*, size_t) { Attribute(); }
void OnSanitizerFree(const volatile void*) {}   // the sanitizer takes both hooks or none

const bool hooked = __sanitizer_install_malloc_and_free_hooks(OnSanitizerMalloc, OnSanitizerFree) != 0;

}  // namespace

bool CountsMalloc() { return hooked; }
#else
bool CountsMalloc() { return true; }
#endif

}  // namespace rider_test

// ---- the replaced allocation functions ------------------------------------------------------------

#ifndef RIDER_SANITIZED
// glibc's own allocator under its internal names; every replaced function counts, then forwards.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);

void* malloc(size_t size)
{
    rider_test::Attribute();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size)
{
    rider_test::Attribute();
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size)
{
    rider_test::Attribute();
    return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size)
{
    rider_test::Attribute();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size)
{
    rider_test::Attribute();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size)
{
    rider_test::Attribute();
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) { __libc_free(p); }
}
#endif

namespace {

// operator new goes to malloc, which counts (in sanitizer builds through the sanitizer's hook; where
// that hook could not be installed, new counts itself).
void* Allocate(size_t size)
{
#ifdef RIDER_SANITIZED
    if (!rider_test::CountsMalloc()) rider_test::Attribute();
#endif
    return malloc(size == 0 ? 1 : size);
}

}  // namespace

void* operator new(size_t size)
{
    void* p = Allocate(size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { free(p); }
