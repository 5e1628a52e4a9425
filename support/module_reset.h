// The module's state put back to what it is at load, for tests and fuzzers, which run the module's code
// many times in one process. Test support only: the module itself is loaded once and never reset.
#pragma once

// Every module-wide table and value back to its load state: the slot tables, the roster and the served
// vessels, the sound events and the cue index, the shared values (notYetDrawn and notYetConnected 1, the others 0), the
// text grid's cell size, and the sound client's add-on (forgotten until the next connect).
void ResetModuleState();
