// Shrinking a failing sequence: remove chunks of actions, halving the chunk when nothing more can go,
// as long as the rest still fails.
#include "host_actions.h"

namespace model {

std::vector<Action> Shrink(Harness& harness, std::vector<Action> failing, int budget)
{
    size_t failedAt = failing.size();
    if (harness.Run(failing, &failedAt).empty()) return failing;
    --budget;
    if (failedAt < failing.size()) failing.resize(failedAt + 1);   // nothing after the failure matters
    for (size_t chunk = failing.size() / 2; chunk >= 1 && budget > 0; chunk /= 2) {
        bool removed = true;
        while (removed && budget > 0) {
            removed = false;
            for (size_t start = 0; start < failing.size() && budget > 0;) {
                std::vector<Action> candidate(failing.begin(), failing.begin() + static_cast<long>(start));
                const size_t end = start + chunk < failing.size() ? start + chunk : failing.size();
                candidate.insert(candidate.end(), failing.begin() + static_cast<long>(end), failing.end());
                --budget;
                if (!candidate.empty() && !harness.Run(candidate, &failedAt).empty()) {
                    if (failedAt < candidate.size()) candidate.resize(failedAt + 1);
                    failing.swap(candidate);
                    removed = true;
                } else {
                    start += chunk;
                }
            }
        }
    }
    return failing;
}

}  // namespace model
