// The keys the tests, the harness and the benchmarks press, by the host header's names for them: the
// page's six keys, and the key the mode is registered under.
#pragma once

#include "orbiter_api.h"   // the host header, as the host stand-in includes it

#include <stdint.h>

namespace keys {

constexpr uint32_t RUN_STOP = OAPI_KEY_S;           // R/S
constexpr uint32_t NEXT = OAPI_KEY_EQUALS;          // next line
constexpr uint32_t PREVIOUS = OAPI_KEY_MINUS;       // previous line
constexpr uint32_t SELECT = OAPI_KEY_SLASH;         // select
constexpr uint32_t INPUT = OAPI_KEY_L;              // type a value
constexpr uint32_t SOUND_EVENTS = OAPI_KEY_E;       // load the events file
constexpr uint32_t MODE = OAPI_KEY_T;               // selects the mode; not one of the page's keys

}  // namespace keys
