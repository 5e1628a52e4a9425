#include "collecting_reporter.h"

namespace bench {

// Aggregates are left out: the medians are taken over the repetitions themselves.
void CollectingReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Iteration) continue;
        const std::string& name = run.run_name.function_name;
        if (run.error_occurred) {
            errors_.push_back(name + ": " + run.error_message);
            continue;
        }
        if (run.iterations <= 0) continue;
        results_.Add(name, run.real_accumulated_time / static_cast<double>(run.iterations));
    }
}

}  // namespace bench
