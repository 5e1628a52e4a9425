// The floor of a step: only the host queries that every step must make, whatever the module does with
// their answers.
#pragma once

namespace bench {

// The vessel count; for each vessel (at most 30) its handle, interface and name; the focus lookup (the
// focus interface, then the list scanned until it is found). Returns the focus index, so that nothing
// is optimised away.
int FloorStep();

}  // namespace bench
