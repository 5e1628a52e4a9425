// The measurements of one run of the suite: every repetition of every benchmark, kept by name, so that
// each side of a ratio is the median of repetitions that ran interleaved with the other side's.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace bench {

// The middle value; the mean of the two middle values for an even count; 0 for none.
double MedianOf(std::vector<double> values);

class Results {
public:
    // One repetition's figure (seconds per iteration, or a count) under a benchmark's name.
    void Add(const std::string& name, double value);
    bool Has(const std::string& name) const;
    // Median of the repetitions recorded under name; 0 when there are none.
    double Median(const std::string& name) const;
    int Repetitions(const std::string& name) const;
    // Every repetition under name, in the order they were added; empty when there are none.
    const std::vector<double>& Samples(const std::string& name) const;

private:
    std::map<std::string, std::vector<double>> samples_;
};

}  // namespace bench
