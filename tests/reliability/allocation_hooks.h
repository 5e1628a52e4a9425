// Counting heap allocations and telling the module's from everyone else's. Linking allocation_hooks.cpp
// replaces the global operator new and delete (and, outside sanitizer builds, malloc and its family,
// forwarding to glibc's own; in sanitizer builds the sanitizer's allocation hook counts those) for the
// whole test executable.
//
// An allocation is the module's when the first frame of its call stack, counted from the allocation
// outwards, that lies outside the C and C++ runtimes and outside this executable lies in the module's
// file (RiderMFD.so, loaded as the host loads it): the module asked for the memory itself or through the
// runtime. A first such frame in the host or GDI stand-in, cairo, fontconfig or the sound add-on makes it
// theirs, which this test does not judge.
#pragma once

namespace rider_test {

struct Allocations {
    long module = 0;
    long platform = 0;
};

// Tells the hooks which loaded file holds the module (any address inside it).
void SetModuleFile(const void* addressInModule);
void StartCountingAllocations();
Allocations StopCountingAllocations();
// False when malloc could be neither replaced nor hooked: then only operator new is counted.
bool CountsMalloc();
// Called by the replaced allocation functions.
void Attribute();

}  // namespace rider_test
