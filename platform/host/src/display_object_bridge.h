// The host's calls on display objects when the objects are of another C++ ABI than the host stand-in's
// (display_object_calls_bridge.cpp): they go to the calls that the program of the objects' ABI gave.
#pragma once

#include "host/host_bridge.h"

namespace host {

// From now on every call of display_object_calls.h goes to calls (null: none is made).
void SetDisplayCalls(const RiderDisplayCalls* calls);

}  // namespace host
