// The host's key codes (keyboard scan codes) of the keys the tests, the harness and the benchmarks press,
// named once. The page's six keys, and the key the mode is registered under.
#pragma once

#include <stdint.h>

namespace keys {

constexpr uint32_t RUN_STOP = 31;       // S: R/S
constexpr uint32_t NEXT = 13;           // = : next line
constexpr uint32_t PREVIOUS = 12;       // - : previous line
constexpr uint32_t SELECT = 53;         // / : select
constexpr uint32_t INPUT = 38;          // L : type a value
constexpr uint32_t SOUND_EVENTS = 18;   // E : load the events file
constexpr uint32_t MODE = 20;           // T : selects the mode; not one of the page's keys

}  // namespace keys
