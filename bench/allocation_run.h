// The allocation count: the module file loaded as the host loads it, and a run in which time moves, so
// that every branch of the step and of the page is exercised (countdowns through event windows, a stop
// and a resume, ignitions, burns, normal ends, an abort, the focus moving, vessels removed, added,
// inserted beyond the 30 served, moved and replaced, Snd reloads), with the heap allocations of each
// call counted and told apart by who made them: per kind of call, from the load and the first draw on.
#pragma once

#include "allocation_counter.h"
#include "bench_results.h"
#include "targets.h"

#include <string>
#include <vector>

namespace bench {

struct CallCounts {
    long calls = 0;
    allocations::AllocationCounts allocations;
};

struct AllocationRun {
    CallCounts kinds[CALL_KINDS];
    std::string error;   // why nothing was counted
};

// Loads the module file (this must be the first use of it in the process) and runs the script.
AllocationRun CountRunAllocations();

// The per-call figures of a run, under AllocationName(kind, module or platform).
void RecordAllocations(const AllocationRun& run, Results& results);

}  // namespace bench
