// voltessa-bench: CalculateCosts per call on each case, beside the native
// pipeline in the same run, then "ratio CASE: ours/native" for each case.
// Google Benchmark's usual flags apply (--benchmark_filter=defaults, ...).
#include <benchmark/benchmark.h>

#include <iostream>

#include "cases.h"
#include "native_costs.h"
#include "ratio_reporter.h"

namespace {

using voltessa::CostResult;

// Both pipelines fail on some cases (a megabyte of digits is too large, or
// too long to read); the failure with its message is then the work timed.
template <typename Pipeline>
void Run(benchmark::State& state, const voltessa::bench::Case& c, Pipeline pipeline) {
  for (auto _ : state) {
    try {
      CostResult result = pipeline(c.power, c.hours, c.price);
      benchmark::DoNotOptimize(result);
    } catch (const voltessa::Exception& failure) {
      benchmark::DoNotOptimize(failure.Message().data());
    }
  }
}

CostResult Ours(std::u16string_view power, std::u16string_view hours,
                std::u16string_view price) {
  return voltessa::CalculateCosts(power, hours, price, {u'.'});
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (const auto& c : voltessa::bench::BenchmarkCases()) {
    benchmark::RegisterBenchmark(("ours/" + c.name).c_str(), [&c](benchmark::State& s) {
      Run(s, c, Ours);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("native/" + c.name).c_str(), [&c](benchmark::State& s) {
      Run(s, c, voltessa::bench::NativeCalculateCosts);
    })->Unit(benchmark::kMicrosecond);
  }
  voltessa::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios(std::cout);
  benchmark::Shutdown();
  return 0;
}
