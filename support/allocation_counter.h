// The allocation counter of the reliability tests, the ui allocation test and the benchmarks.
// Counts heap allocations made while counting is on, and tells the module's own from the platform's
// by the code that asked for the memory: the first frame of the call stack, from the allocation
// outwards, that lies in neither the C nor the C++ runtime. When that frame lies in the object that
// holds the module's code, the allocation is the module's; otherwise (the host or GDI stand-in, cairo,
// fontconfig, the sound add-on) it is the platform's.
//
// Linking this file replaces malloc, calloc, realloc, the aligned allocations, free and the global
// operator new and delete of the whole process; they forward to the allocator found next in link order
// (the C library's), so nothing else changes. In sanitizer builds the sanitizer owns the allocator:
// nothing is replaced, and its allocation hook counts every allocation (malloc and its family, and
// operator new through them).
#pragma once

namespace allocations {

struct AllocationCounts {
    long module = 0;     // allocations asked for by the module's own code
    long platform = 0;   // allocations asked for by anything else
};

// The object (executable or shared library) that contains address holds the module's code.
void SetModuleObject(const void* addressInModule);

// Starts counting from zero; Stop returns what was counted since Start and stops counting.
void StartCounting();
AllocationCounts StopCounting();

}  // namespace allocations
