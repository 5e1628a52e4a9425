// What the module itself holds for a vessel, read from the block it writes when the host saves the
// scenario (a quicksave, which changes nothing in the world or the module). The page shows a running
// burn's time only to the second; the module's save has it to the last bit.
#pragma once

#include <host/host_driver.h>

// The burn time the module holds for the vessel now, in seconds: the burn length as entered, or what
// an aborted or stopped burn left; 0 for a vessel the module saves nothing for (all its settings at
// their defaults). < 0 when the save holds no block of the module.
double ModuleBurnTime(host::Module* module, host::Vessel* vessel);

// The burn time of the index-th listed vessel named name (from 1) in a saved scenario's text, as
// ModuleBurnTime reads it. The quicksave only reads: it is no save of the scenario's (no saved-N.scn,
// no timeline line), and works in any session.
double BurnTimeInSave(const std::string& saved, const std::string& module, const std::string& name, int index = 1);
