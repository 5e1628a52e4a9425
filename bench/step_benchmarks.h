// The benchmarks of the step routine, each case over the host stand-in and over the trivial platform,
// beside the floor over the same platform; and the step after a permutation of the vessel list against
// a step over an unchanged list.
#pragma once

#include "subjects.h"
#include "targets.h"

namespace bench {

// The world of a case.
WorldDesc WorldOf(StepCase c);

void RegisterStepBenchmarks();

}  // namespace bench
