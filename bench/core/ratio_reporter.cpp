#include "ratio_reporter.h"

#include <unistd.h>

#include <cstdio>

namespace voltessa::bench {

RatioReporter::RatioReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
    const std::string& name = run.run_name.function_name;
    const auto slash = name.find('/');
    if (slash == std::string::npos) continue;
    const std::string side = name.substr(0, slash), key = name.substr(slash + 1);
    if (!ours_.contains(key) && !native_.contains(key)) order_.push_back(key);
    auto& table = side == "ours" ? ours_ : native_;
    Mean& mean = table[key];
    // Repetitions are averaged.
    mean.seconds += run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    ++mean.count;
  }
}

void RatioReporter::PrintRatios(std::ostream& out) const {
  for (const std::string& key : order_) {
    const auto ours = ours_.find(key);
    const auto native = native_.find(key);
    if (ours == ours_.end() || native == native_.end()) continue;
    const double ratio = (ours->second.seconds / ours->second.count) /
                         (native->second.seconds / native->second.count);
    char line[128];
    std::snprintf(line, sizeof line, "ratio %s: %.2f\n", key.c_str(), ratio);
    out << line;
  }
}

}  // namespace voltessa::bench
