// voltessa-startup-bench: how long voltessa and a bare Qt window take from
// spawn until their window is mapped, and their resident memory at that
// moment, measured from outside on the X display, in alternating runs.
// Prints the medians and the ratios voltessa / bare window. Run it through
// bench/startup/run.sh, which provides Xvfb.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "launch.h"
#include "map_watch.h"

namespace {

struct Program {
  const char* label;
  std::string path;
  std::vector<double> ms;   // spawn to MapNotify
  std::vector<double> mib;  // VmRSS at MapNotify
};

void MeasureOnce(MapWatch& watch, Program& program, bool keep) {
  Launch child(program.path);
  double ms = 0;
  double mib = 0;
  watch.WaitForMap(child.Pid(), std::chrono::seconds(30), [&] {
    ms = std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now() - child.Started()).count();
    mib = static_cast<double>(child.ResidentKiB()) / 1024.0;
  });
  if (keep) {
    program.ms.push_back(ms);
    program.mib.push_back(mib);
  }
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int Usage() {
  std::fputs("usage: voltessa-startup-bench [--runs N] [--warmup N] "
             "[--voltessa PATH] [--bare PATH]\n", stderr);
  return 64;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 21;
  int warmup = 2;
  Program voltessa{"voltessa", VOLTESSA_PROGRAM, {}, {}};
  Program bare{"bare window", BARE_WINDOW_PROGRAM, {}, {}};
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (i + 1 == argc) return Usage();
    const char* value = argv[++i];
    if (option == "--runs") runs = std::atoi(value);
    else if (option == "--warmup") warmup = std::atoi(value);
    else if (option == "--voltessa") voltessa.path = value;
    else if (option == "--bare") bare.path = value;
    else return Usage();
  }
  if (runs < 1 || warmup < 0) return Usage();

  try {
    MapWatch watch;
    // Alternating, and each pair in turn led by the other program, so that
    // neither always starts with the caches the other one left warm.
    for (int run = -warmup; run < runs; ++run) {
      Program& first = run % 2 == 0 ? voltessa : bare;
      Program& second = run % 2 == 0 ? bare : voltessa;
      MeasureOnce(watch, first, run >= 0);
      MeasureOnce(watch, second, run >= 0);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "voltessa-startup-bench: %s\n", e.what());
    return 1;
  }

  std::printf("%d alternating runs each (after %d warm-up pairs); medians\n",
              runs, warmup);
  std::printf("%-12s %18s %18s\n", "", "start to map (ms)", "VmRSS at map (MiB)");
  for (const Program* p : {&voltessa, &bare}) {
    std::printf("%-12s %18.1f %18.1f\n", p->label, Median(p->ms), Median(p->mib));
  }
  std::printf("ratio time: %.2f\n", Median(voltessa.ms) / Median(bare.ms));
  std::printf("ratio memory: %.2f\n", Median(voltessa.mib) / Median(bare.mib));
  return 0;
}
