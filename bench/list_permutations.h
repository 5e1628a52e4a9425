// Full permutations of the host's vessel list: every vessel lands at a new index.
#pragma once

#include <stddef.h>

#include <vector>

namespace bench {

class ListPermutations {
public:
    // A fixed, seeded set of derangements of count positions, so that runs compare like with like.
    explicit ListPermutations(int count);
    // Rearranges the host's list by the next derangement of the set (the set repeats).
    void ApplyNext();
    // The derangements, as source index for each new index.
    const std::vector<std::vector<int>>& Set() const { return set_; }

private:
    std::vector<std::vector<int>> set_;
    size_t next_ = 0;
};

}  // namespace bench
