// Decoding and generating host actions, and their description for a failing sequence.
#include "host_actions.h"

#include <random>
#include <sstream>

namespace model {

namespace {

const char* const OP_NAMES[] = {
    "AddVessel", "InsertVessel", "RemoveVessel", "MoveVessel", "ReplaceVessel", "AddMany", "RemoveAll",
    "Focus", "OpenDisplay", "CloseDisplay", "Redraw", "Key", "Button", "Confirm", "Cancel", "PilotLevel",
    "Step", "StepToBoundary", "Save", "Resume", "Restart",
};
static_assert(sizeof(OP_NAMES) / sizeof(OP_NAMES[0]) == static_cast<size_t>(Op::Count), "a name per op");

// Relative weights of the ops in a random sequence: mostly steps and the pilot's keys, so that runs
// start, count down, burn, end and abort, with the vessel list changing now and then, and a session
// saved, resumed or started again rarely enough that runs live through many steps of one.
const int WEIGHTS[] = {
    4, 2, 3, 3, 2, 1, 1,      // vessels
    4, 1, 1, 4, 30, 6, 10, 1, 4,   // focus, displays, keys, buttons, entries, thrusters
    30, 8,                    // steps
    1, 1, 1,                  // sessions
};
static_assert(sizeof(WEIGHTS) / sizeof(WEIGHTS[0]) == static_cast<size_t>(Op::Count), "a weight per op");

}  // namespace

std::string Describe(const Action& action)
{
    std::ostringstream out;
    out << OP_NAMES[static_cast<int>(action.op)] << "(" << action.a << ", " << action.b << ", " << action.c << ")";
    return out.str();
}

std::string Describe(const std::vector<Action>& actions)
{
    std::ostringstream out;
    for (size_t i = 0; i < actions.size(); ++i) out << "  " << i << ": " << Describe(actions[i]) << "\n";
    return out.str();
}

std::vector<Action> DecodeActions(const uint8_t* data, size_t size)
{
    std::vector<Action> actions;
    size_t i = 0;
    while (i + 3 < size) {
        Action action;
        action.op = static_cast<Op>(data[i] % static_cast<int>(Op::Count));
        action.a = data[i + 1];
        action.b = data[i + 2];
        action.c = data[i + 3];
        actions.push_back(action);
        i += 4;
    }
    return actions;
}

std::vector<Action> RandomActions(uint64_t seed, size_t count)
{
    std::mt19937_64 random(seed);
    std::discrete_distribution<int> pick(std::begin(WEIGHTS), std::end(WEIGHTS));
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<Action> actions;
    actions.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        Action action;
        action.op = static_cast<Op>(pick(random));
        action.a = byte(random);
        action.b = byte(random);
        action.c = byte(random);
        actions.push_back(action);
    }
    return actions;
}

}  // namespace model
