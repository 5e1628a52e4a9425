// Host actions from the fuzzer's bytes, played on the host stand-in and the module with the reference
// model beside them, the host's sessions included; any divergence or broken invariant after any action
// is a crash with the sequence.
#include "host_actions.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

model::Harness& TheHarness()
{
    static model::Harness harness(RIDER_SOUND_ADDON_PATH);
    return harness;
}

}  // namespace

// One run that draws the page, and saves, resumes and restarts a session, before fuzzing starts, so
// that what fontconfig and the stand-ins set up once for the whole process is not taken for a leak of
// the first input.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    const std::vector<model::Action> warmUp = {
        {model::Op::AddVessel, 1, 0, 0}, {model::Op::OpenDisplay, 0, 0, 0}, {model::Op::Redraw, 0, 0, 0},
        {model::Op::Key, 0, 0, 0},       {model::Op::Step, 15, 0, 0},       {model::Op::Redraw, 0, 0, 0},
        {model::Op::Save, 0, 0, 0},      {model::Op::Resume, 0, 0, 0},      {model::Op::Step, 15, 0, 0},
        {model::Op::Restart, 0, 0, 0},   {model::Op::Step, 15, 0, 0},
    };
    TheHarness().Run(warmUp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<model::Action> actions = model::DecodeActions(data, size);
    const std::string failure = TheHarness().Run(actions);
    if (!failure.empty()) {
        fprintf(stderr, "host actions: %s\nsequence:\n%s", failure.c_str(), model::Describe(actions).c_str());
        abort();
    }
    return 0;
}
