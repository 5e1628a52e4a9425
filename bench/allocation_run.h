// The allocation count: a run of the module in which time moves, so that every branch of the step and
// most of the page are exercised (countdowns through event windows, a stop and a resume, ignitions,
// burns, normal ends, an abort, the focus moving, vessels removed, added and moved), with the heap
// allocations of each step and each redraw counted and told apart by who made them.
#pragma once

#include "allocation_counter.h"
#include "bench_results.h"

namespace bench {

struct AllocationRun {
    long steps = 0;
    long redraws = 0;
    AllocationCounts step;     // summed over all steps
    AllocationCounts redraw;   // summed over all redraws
};

// The module's code is this executable's (the module's static library).
AllocationRun CountRunAllocations();

// The per-call figures of a run, under the ALLOC_* names.
void RecordAllocations(const AllocationRun& run, Results& results);

}  // namespace bench
