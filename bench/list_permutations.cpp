/*
 * Prepares a repeating set of derangements by seeded shuffling and applies them to the host's list
 * one move at a time.
 */
#include "list_permutations.h"

#include "host/host_driver.h"

#include <algorithm>
#include <random>

namespace bench {

namespace {

constexpr int SET_SIZE = 8;
constexpr unsigned SEED = 20061017u;

bool IsDerangement(const std::vector<int>& order)
{
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == static_cast<int>(i)) return false;
    }
    return true;
}

}  // namespace

ListPermutations::ListPermutations(int count)
{
    // No derangement exists below two positions, so the loop would never end.
    if (count < 2) return;   // one vessel cannot move anywhere
    std::mt19937 random(SEED);
    std::vector<int> order(static_cast<size_t>(count));
    while (static_cast<int>(set_.size()) < SET_SIZE) {
        for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
        std::shuffle(order.begin(), order.end(), random);
        // Rejected shuffles are simply retried. Duplicates are kept: for two positions the only
        // derangement is {1, 0}, stored eight times.
        if (IsDerangement(order)) set_.push_back(order);
    }
}

// Position by position, the vessel due at i is moved there from where it stands (never before i).
void ListPermutations::ApplyNext()
{
    if (set_.empty()) return;
    const std::vector<int>& source = set_[next_];
    next_ = (next_ + 1) % set_.size();

    int count = std::min(static_cast<int>(source.size()), host::VesselCount());
    std::vector<host::Vessel*> target;
    // The vessels are noted before any moves, since each move shifts indices. Order {1, 2, 0} on
    // A, B, C moves B to 0, then C to 1, and A already stands at 2.
    for (int i = 0; i < count; ++i) target.push_back(host::VesselAt(source[static_cast<size_t>(i)]));
    for (int i = 0; i < count; ++i) {
        int from = host::IndexOf(target[static_cast<size_t>(i)]);
        if (from != i) host::MoveVessel(from, i);
    }
}

}  // namespace bench
