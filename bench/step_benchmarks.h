// The benchmarks of the step routine: against its floor, its growth with vessels and events, and the
// reconciliation after a permutation of the vessel list.
#pragma once

namespace bench {

void RegisterStepBenchmarks();

}  // namespace bench
