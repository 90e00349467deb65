/*
 * Prints the usual console report while keeping one mean time per benchmark, then divides the two
 * sides case by case. PrintRatios is useful only after the runs have passed through ReportRuns. A
 * case with one side missing, because it was filtered out or reported an error, gets no ratio
 * line.
 */
#include "ratio_reporter.h"

#include <unistd.h>

#include <cstdio>

namespace voltessa::bench {

RatioReporter::RatioReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  // One call carries one benchmark's runs: its repetitions and, with
  // --benchmark_repetitions, the aggregates. Their mean is the figure,
  // taken from the "mean" aggregate when only aggregates are reported.
  Mean iterations, aggregate;
  std::string name;
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    // Time per iteration, brought from the run's own unit to seconds: 250 microseconds / 1e6 =
    // 0.00025.
    const double seconds =
        run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    if (run.run_type == Run::RT_Iteration) {
      iterations.seconds += seconds;
      ++iterations.count;
    } else if (run.aggregate_name == "mean") {
      // Already a mean, so a count of 1 leaves it unchanged when PrintRatios divides.
      aggregate = {seconds, 1};
    } else {
      continue;
    }
    name = run.run_name.function_name;
  }
  const Mean& mean = aggregate.count ? aggregate : iterations;
  const auto slash = name.find('/');
  if (mean.count == 0 || slash == std::string::npos) return;
  // "ours/price40" splits into side "ours" and key "price40".
  const std::string side = name.substr(0, slash), key = name.substr(slash + 1);
  // Must precede the insertion below; otherwise the key would always be found and never be listed.
  if (!ours_.contains(key) && !native_.contains(key)) order_.push_back(key);
  (side == "ours" ? ours_ : native_)[key] = mean;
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
