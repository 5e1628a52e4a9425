// Host actions: what the host and the pilot can do to the module, as a sequence that a seed or a
// fuzzer's bytes decode into. The harness plays them on the host stand-in and the module (the static
// library, called as the host calls it), plays them on the reference model alongside, and after every
// action compares the two and checks the invariants that hold whatever happens.
#pragma once

#include <stdint.h>

#include "reference_model.h"

#include <memory>
#include <string>
#include <vector>

namespace model {

enum class Op : uint8_t {
    AddVessel, InsertVessel, RemoveVessel, MoveVessel, ReplaceVessel, AddMany, RemoveAll,
    Focus, OpenDisplay, CloseDisplay, Redraw, Key, Button, Confirm, Cancel, PilotLevel,
    Step, StepToBoundary,
    Save, Resume, Restart,   // the host's sessions: a quicksave; the end and a resume of its save; a restart
    Count,
};

struct Action {
    Op op = Op::Step;
    int a = 0, b = 0, c = 0;   // meaning per op; each is taken modulo its range when played
};

std::string Describe(const Action& action);
std::string Describe(const std::vector<Action>& actions);

// Actions from fuzzer bytes: three or four bytes per action; what is left over is ignored.
std::vector<Action> DecodeActions(const uint8_t* data, size_t size);
// count actions from a seed, weighted so that runs are started, burn and abort.
std::vector<Action> RandomActions(uint64_t seed, size_t count);

class Harness {
public:
    // Makes a scratch working folder with the events files the actions name, loads the sound add-on
    // when soundAddonPath is not empty. One harness per process.
    explicit Harness(const std::string& soundAddonPath);
    ~Harness();

    // Plays the actions from a world and module as at load. Returns an empty text when the module and
    // the model agreed throughout and every invariant held; otherwise what went wrong, and in
    // failedAt the index of the action after which it showed.
    std::string Run(const std::vector<Action>& actions, size_t* failedAt = nullptr);
    // What the last run went through.
    Coverage Covered() const;

    struct State;   // the harness's inner state (harness_state.h)

private:
    std::unique_ptr<State> state_;
};

// The shortest sequence found (by removing actions) that still fails; replays at most budget runs.
std::vector<Action> Shrink(Harness& harness, std::vector<Action> failing, int budget);

}  // namespace model
