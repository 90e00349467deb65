// The console report plus one line per case with the time of our
// CalculateCosts over that of the native pipeline:
//   ratio defaults: 3.41
// Benchmarks are named "ours/CASE" and "native/CASE".
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace voltessa::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter();  // coloured only on a terminal
  void ReportRuns(const std::vector<Run>& runs) override;
  void PrintRatios(std::ostream& out) const;

 private:
  struct Mean {
    double seconds = 0;
    int count = 0;
  };
  std::map<std::string, Mean> ours_, native_;
  std::vector<std::string> order_;  // cases as they ran
};

}  // namespace voltessa::bench
