/*
 * Counts heap allocations between StartCounting and StopCounting, and splits them into those made
 * by one module and those made by the rest of the process. In a normal build the functions at the
 * end replace malloc, operator new and their relatives, note each request and forward it to the
 * next allocator; under the address sanitizer a hook reports the requests instead. Both ways lead
 * to Note, which has Classify walk the stack to find whose code asked. SetModuleObject must name
 * the module before a count begins.
 */
#include "allocation_counter.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <atomic>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define RIDER_ALLOCATOR_HOOKS 1   // a sanitizer owns the allocator: count through its hooks instead
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RIDER_ALLOCATOR_HOOKS 1
#endif
#endif
#if defined(RIDER_ALLOCATOR_HOOKS)
// The sanitizer runtime's hook entry (GCC ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace allocations {

namespace {

// Atomic, because allocations arrive from any thread.
std::atomic<bool> counting{false};
std::atomic<long> moduleCount{0};
std::atomic<long> platformCount{0};
// The module's load address, as dladdr reports it; Classify compares it with the base of the
// object that each frame lies in.
const void* moduleBase;
// Set while this thread classifies an allocation, so that allocations made by the stack walk
// itself are not counted and do not recurse. It is per thread, so other threads go on being
// counted.
thread_local bool insideCounter;

// Callers further out than this many frames are not seen.
constexpr int MAX_FRAMES = 64;

#if !defined(RIDER_ALLOCATOR_HOOKS)

using MallocFn = void* (*)(size_t);
using CallocFn = void* (*)(size_t, size_t);
using ReallocFn = void* (*)(void*, size_t);
using FreeFn = void (*)(void*);
using PosixMemalignFn = int (*)(void**, size_t, size_t);
using AlignedAllocFn = void* (*)(size_t, size_t);

MallocFn realMalloc;
CallocFn realCalloc;
ReallocFn realRealloc;
FreeFn realFree;
PosixMemalignFn realPosixMemalign;
AlignedAllocFn realAlignedAlloc;
AlignedAllocFn realMemalign;

// dlsym itself may allocate before the next allocator is known; those few blocks come from here and
// are never given back.
alignas(64) char bootstrap[64 * 1024];
size_t bootstrapUsed;
bool resolving;

// Hands out blocks at 64-byte steps: with 10 bytes used, a request for 100 starts at 64 and leaves
// 164 used, and the next starts at 192. Returns null when the array is full.
void* FromBootstrap(size_t size)
{
    size_t start = (bootstrapUsed + 63) & ~static_cast<size_t>(63);
    if (start + size > sizeof bootstrap) return nullptr;
    bootstrapUsed = start + size;
    return bootstrap + start;
}

// Tells free and realloc which blocks the real allocator does not know and must not be given.
bool IsBootstrap(const void* pointer)
{
    const char* p = static_cast<const char*>(pointer);
    return p >= bootstrap && p < bootstrap + sizeof bootstrap;
}

template <typename Fn>
Fn Next(const char* name)
{
    // RTLD_NEXT searches the objects after this one, so it finds the replaced function and not the
    // one defined here.
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

void Resolve()
{
    // The second test stops the recursion when dlsym allocates during the lookup: the nested call
    // returns at once and is served from the bootstrap array.
    if (realMalloc != nullptr || resolving) return;
    resolving = true;
    realCalloc = Next<CallocFn>("calloc");
    realRealloc = Next<ReallocFn>("realloc");
    realFree = Next<FreeFn>("free");
    realPosixMemalign = Next<PosixMemalignFn>("posix_memalign");
    realAlignedAlloc = Next<AlignedAllocFn>("aligned_alloc");
    realMemalign = Next<AlignedAllocFn>("memalign");
    // Looked up last, because a non-null realMalloc is the sign that the other lookups are done.
    realMalloc = Next<MallocFn>("malloc");
    resolving = false;
}

#endif

// The C and C++ runtimes (and a sanitizer's) only pass a request on; the code that made it lies further
// out on the stack.
bool IsRuntime(const char* path)
{
    const char* slash = strrchr(path, '/');
    const char* file = slash != nullptr ? slash + 1 : path;
    static const char* const RUNTIMES[] = {"libc.so", "libstdc++.so", "libgcc_s.so", "libm.so", "ld-linux",
                                           "libasan.so", "libubsan.so", "libpthread.so"};
    for (const char* runtime : RUNTIMES) {
        // Compares only the beginning of the name, so "libc.so" also matches "libc.so.6".
        if (strncmp(file, runtime, strlen(runtime)) == 0) return true;
    }
    return false;
}

bool InRuntime(const void* address)
{
    Dl_info info;
    // An address that lies in no known object does not count as runtime.
    return dladdr(address, &info) != 0 && info.dli_fname != nullptr && IsRuntime(info.dli_fname);
}

// caller: the return address into whoever called the allocation function, or null when a sanitizer's
// hook reports the allocation: then the counter's own frames (after the sanitizer's backtrace) end
// where the sanitizer's allocator frames begin.
void Classify(const void* caller)
{
    void* frames[MAX_FRAMES];
    int count = backtrace(frames, MAX_FRAMES);
    int start = 0;
    // The counter's own frames come first and belong to no runtime library, so without this skip
    // they would be taken for the requester.
    if (caller != nullptr) {
        while (start < count && frames[start] != caller) ++start;
        // When the return address is not in the trace, the search begins at the innermost frame.
        if (start == count) start = 0;
    } else {
        while (start < count && InRuntime(frames[start])) ++start;
        while (start < count && !InRuntime(frames[start])) ++start;
    }
    // The nearest frame outside the runtimes decides. If the module grows a std::string inside
    // libstdc++, the libstdc++ frames are passed over and the module is charged. If the module
    // calls a platform function that allocates, the platform is charged.
    for (int i = start; i < count; ++i) {
        Dl_info info;
        if (dladdr(frames[i], &info) == 0 || info.dli_fname == nullptr) continue;
        if (IsRuntime(info.dli_fname)) continue;
        (info.dli_fbase == moduleBase ? moduleCount : platformCount).fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // No frame could be assigned, so the allocation goes to the platform and the total still
    // includes it.
    platformCount.fetch_add(1, std::memory_order_relaxed);
}

void Note(const void* caller)
{
    // Runs on every noted request, so the cheap flag tests come before the costly stack walk.
    if (!counting.load(std::memory_order_relaxed) || insideCounter) return;
    insideCounter = true;
    Classify(caller);
    insideCounter = false;
}

#if defined(RIDER_ALLOCATOR_HOOKS)

void MallocHook(const volatile void*, size_t)
{
    Note(nullptr);
}

// Frees are not counted.
void FreeHook(const volatile void*) {}

#else

// Until the real malloc is known, requests are served from the bootstrap array and not counted.
// After that a request is noted before it is forwarded, so one that then fails is counted too.
void* Allocate(size_t size, const void* caller)
{
    Resolve();
    if (realMalloc == nullptr) return FromBootstrap(size);
    Note(caller);
    return realMalloc(size);
}

void Release(void* pointer)
{
    if (pointer == nullptr || IsBootstrap(pointer)) return;
    Resolve();
    if (realFree != nullptr) realFree(pointer);
}

void* AllocateAligned(size_t alignment, size_t size, const void* caller)
{
    Resolve();
    Note(caller);
    void* pointer = nullptr;
    // posix_memalign demands an alignment of at least a pointer's size, so on a 64-bit system 4 is
    // raised to 8.
    return realPosixMemalign(&pointer, alignment < sizeof(void*) ? sizeof(void*) : alignment, size) == 0
               ? pointer
               : nullptr;
}

#endif

}  // namespace

// Takes any address inside the module, such as that of one of its functions. If dladdr does not
// know it, the base stays null and allocations go to the platform count.
void SetModuleObject(const void* addressInModule)
{
#if defined(RIDER_ALLOCATOR_HOOKS)
    // A static initialiser, so repeated calls install the hooks only once.
    static bool hooked = __sanitizer_install_malloc_and_free_hooks(MallocHook, FreeHook) != 0;
    (void)hooked;
#endif
    Dl_info info;
    moduleBase = dladdr(addressInModule, &info) != 0 ? info.dli_fbase : nullptr;
    // The first backtrace loads the unwinder; that must not happen inside a count.
    void* frames[4];
    backtrace(frames, 4);
}

void StartCounting()
{
    moduleCount = 0;
    platformCount = 0;
    // Switched on after both counts are cleared, so that no new allocation is wiped out by the
    // reset.
    counting = true;
}

AllocationCounts StopCounting()
{
    counting = false;
    return {moduleCount.load(), platformCount.load()};
}

}  // namespace allocations

#if !defined(RIDER_ALLOCATOR_HOOKS)

using allocations::Allocate;
using allocations::AllocateAligned;
using allocations::Release;

extern "C" {

void* malloc(size_t size)
{
    // The return address has to be taken in the exported function itself; inside a helper it would
    // point back into this file.
    return Allocate(size, __builtin_return_address(0));
}

void free(void* pointer)
{
    Release(pointer);
}

void* calloc(size_t count, size_t size)
{
    allocations::Resolve();
    if (allocations::realCalloc == nullptr) return allocations::FromBootstrap(count * size);   // static: zero already
    allocations::Note(__builtin_return_address(0));
    return allocations::realCalloc(count, size);
}

void* realloc(void* pointer, size_t size)
{
    allocations::Resolve();
    if (allocations::IsBootstrap(pointer)) {
        // The real realloc cannot take a bootstrap block, so the contents move to a new block and
        // the old one is abandoned.
        void* moved = Allocate(size, __builtin_return_address(0));
        if (moved != nullptr) memcpy(moved, pointer, size);   // bootstrap blocks are few and small
        return moved;
    }
    // Size 0 asks for no new memory and is not counted; any other call counts as one allocation,
    // even if the block stays in place.
    if (size != 0) allocations::Note(__builtin_return_address(0));
    return allocations::realRealloc(pointer, size);
}

int posix_memalign(void** out, size_t alignment, size_t size)
{
    allocations::Resolve();
    allocations::Note(__builtin_return_address(0));
    return allocations::realPosixMemalign(out, alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size)
{
    allocations::Resolve();
    allocations::Note(__builtin_return_address(0));
    return allocations::realAlignedAlloc(alignment, size);
}

void* memalign(size_t alignment, size_t size)
{
    allocations::Resolve();
    allocations::Note(__builtin_return_address(0));
    return allocations::realMemalign(alignment, size);
}

}  // extern "C"

// The C++ allocation functions count under their own caller, not as an allocation made by this file.
void* operator new(size_t size)
{
    void* pointer = Allocate(size, __builtin_return_address(0));
    if (pointer == nullptr) throw std::bad_alloc();
    return pointer;
}

void* operator new[](size_t size)
{
    void* pointer = Allocate(size, __builtin_return_address(0));
    if (pointer == nullptr) throw std::bad_alloc();
    return pointer;
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, __builtin_return_address(0));
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, __builtin_return_address(0));
}

void* operator new(size_t size, std::align_val_t alignment)
{
    void* pointer = AllocateAligned(static_cast<size_t>(alignment), size, __builtin_return_address(0));
    if (pointer == nullptr) throw std::bad_alloc();
    return pointer;
}

void* operator new[](size_t size, std::align_val_t alignment)
{
    void* pointer = AllocateAligned(static_cast<size_t>(alignment), size, __builtin_return_address(0));
    if (pointer == nullptr) throw std::bad_alloc();
    return pointer;
}

// The delete forms all end in Release and ignore size and alignment, because free also accepts
// blocks from posix_memalign.
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
void operator delete(void* pointer, size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, size_t) noexcept { Release(pointer); }
void operator delete(void* pointer, std::align_val_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::align_val_t) noexcept { Release(pointer); }
void operator delete(void* pointer, size_t, std::align_val_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, size_t, std::align_val_t) noexcept { Release(pointer); }

#endif
