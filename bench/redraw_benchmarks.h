// The benchmarks of the redraw, each as the host redraws a display (host::Redraw), 512 x 512: on the
// cairo surface (the whole redraw), on a recording device context with its record on and with it off
// (the stand-in's recording split out), and the module's copy over the trivial platform, whose GDI
// calls do nothing (the module's own part).
#pragma once

namespace bench {

void RegisterRedrawBenchmarks();

}  // namespace bench
