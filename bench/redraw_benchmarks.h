// The benchmarks of the redraw: the page's Update on a recording-only device context (the module's own
// part, no pixels) and on the cairo surface, both 512 x 512.
#pragma once

namespace bench {

void RegisterRedrawBenchmarks();

}  // namespace bench
