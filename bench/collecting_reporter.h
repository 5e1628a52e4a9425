// A reporter that prints nothing and keeps every repetition's time per iteration in the results, under
// the name the benchmark was registered with.
#pragma once

#include "bench_results.h"

#include <benchmark/benchmark.h>

namespace bench {

class CollectingReporter : public benchmark::BenchmarkReporter {
public:
    explicit CollectingReporter(Results& results) : results_(results) {}
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override;
    // Benchmarks that reported an error (for example a module file that did not load).
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    Results& results_;
    std::vector<std::string> errors_;
};

}  // namespace bench
