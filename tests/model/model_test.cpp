// The module against the reference model: seeded random sequences of host actions, compared after
// every action. A failing seed prints the shortest sequence found that still fails.
#include "host_actions.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

namespace {

const char* const SOUND_ADDON = RIDER_SOUND_ADDON_PATH;

constexpr size_t ACTIONS = 100000;
constexpr int SHRINK_BUDGET = 3000;

model::Harness& TheHarness()
{
    static model::Harness harness(SOUND_ADDON);
    return harness;
}

// Returns what the run went through.
model::Coverage ExpectAgreement(const std::vector<model::Action>& actions)
{
    model::Harness& harness = TheHarness();
    const std::string failure = harness.Run(actions);
    const model::Coverage covered = harness.Covered();
    if (failure.empty()) return covered;
    const std::vector<model::Action> shortest = model::Shrink(harness, actions, SHRINK_BUDGET);
    ADD_FAILURE() << failure << "\nshortest failing sequence (" << shortest.size() << " actions):\n"
                  << model::Describe(shortest) << "which fails " << harness.Run(shortest);
    return covered;
}

class ModelAgreement : public ::testing::TestWithParam<uint64_t> {};

TEST_P(ModelAgreement, ModuleTablesFollowTheModelAfterEveryAction)
{
    // The sequence went through the sequences' stages, not only through setup.
    const model::Coverage c = ExpectAgreement(model::RandomActions(GetParam(), ACTIONS));
    EXPECT_GT(c.ignitions, 0);
    EXPECT_GT(c.normalEnds, 0);
    EXPECT_GT(c.aborts, 0);
    EXPECT_GT(c.cuesHandedOver, 0);
    EXPECT_GT(c.entriesTaken, 0);
    EXPECT_GT(c.entriesRefused, 0);
    EXPECT_GT(c.eventLoads, 0);
    EXPECT_GT(c.failedEventLoads, 0);
    EXPECT_GT(c.mostVessels, 30);
    // And through the host's sessions: saves, resumes of runs in every state, restarts.
    EXPECT_GT(c.quickSaves, 0);
    EXPECT_GT(c.resumes, 0);
    EXPECT_GT(c.restarts, 0);
    EXPECT_GT(c.countdownsResumed, 0);
    EXPECT_GT(c.burnsResumed, 0);
    EXPECT_GT(c.abortsResumed, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ModelAgreement, ::testing::Values(1u, 2u, 20060425u));

// Regressions: a burn saved and resumed fired with no run to cut it when its vessel was the second of
// its name (its line went to the first), was named nothing (its line had no name), or had been pushed
// beyond the served vessels since the last step (the host saved it firing, the module saved no line).
TEST(ModelSessionRegressions, BurnsResumedOnTheirOwnVessel)
{
    using model::Op;
    // On the focus vessel: the burn time 10 s typed, R/S (no coast: the burn starts at once), a step.
    const std::vector<model::Action> burn = {
        {Op::OpenDisplay, 0, 0, 0}, {Op::Key, 0, 1, 0}, {Op::Key, 0, 4, 0}, {Op::Confirm, 5, 0, 0},
        {Op::Key, 0, 0, 0},         {Op::Step, 15, 0, 0},
    };
    const model::Action resume = {Op::Resume, 0, 1, 0};
    const struct {
        const char* what;
        std::vector<model::Action> before;   // then the burn, then what comes after
        std::vector<model::Action> after;
    } cases[] = {
        // The scenario's start has a "Rider" at index 0: the added one is the second of its name.
        {"the second served vessel of a name", {{Op::AddVessel, 1, 0, 0}, {Op::Focus, 2, 0, 0}}, {resume}},
        {"a vessel named nothing", {{Op::AddVessel, 7, 0, 0}, {Op::Focus, 2, 0, 0}}, {resume}},
        {"a vessel pushed beyond the served ones since the last step",
         {{Op::AddMany, 11, 0, 0}, {Op::AddMany, 11, 0, 0}, {Op::AddMany, 3, 0, 0}, {Op::Focus, 29, 0, 0}},
         {{Op::InsertVessel, 0, 2, 0}, resume}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<model::Action> actions = c.before;
        actions.insert(actions.end(), burn.begin(), burn.end());
        actions.insert(actions.end(), c.after.begin(), c.after.end());
        actions.push_back({Op::Step, 15, 0, 0});
        EXPECT_EQ(TheHarness().Run(actions), "");
    }
}

// A seed from the environment, to replay one that failed elsewhere: RIDER_MODEL_SEED=<n>.
TEST(ModelAgreementReplay, SeedFromEnvironment)
{
    const char* seed = getenv("RIDER_MODEL_SEED");
    if (seed == nullptr) GTEST_SKIP() << "set RIDER_MODEL_SEED to replay a seed";
    ExpectAgreement(model::RandomActions(strtoull(seed, nullptr, 10), ACTIONS));
}

}  // namespace
