/*
 * Keeps samples in a map from name to values in order of arrival, and computes medians from them
 * on request.
 */
#include "bench_results.h"

#include <algorithm>

namespace bench {

// Takes a copy, so sorting leaves the stored order alone. {4, 1, 3} gives 3; {1, 2, 4, 8} gives (2
// + 4) / 2 = 3.
double MedianOf(std::vector<double> values)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) return values[middle];
    return (values[middle - 1] + values[middle]) / 2.0;
}

void Results::Add(const std::string& name, double value)
{
    samples_[name].push_back(value);
}

bool Results::Has(const std::string& name) const
{
    return samples_.count(name) != 0;
}

double Results::Median(const std::string& name) const
{
    // Looked up with find, because operator[] would create an empty entry and make Has true.
    auto found = samples_.find(name);
    return found == samples_.end() ? 0.0 : MedianOf(found->second);
}

int Results::Repetitions(const std::string& name) const
{
    auto found = samples_.find(name);
    return found == samples_.end() ? 0 : static_cast<int>(found->second.size());
}

const std::vector<double>& Results::Samples(const std::string& name) const
{
    static const std::vector<double> none;
    auto found = samples_.find(name);
    return found == samples_.end() ? none : found->second;
}

}  // namespace bench
