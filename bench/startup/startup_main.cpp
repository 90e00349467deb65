// voltessa-startup-bench: how long voltessa and a bare Qt window take from
// spawn until their window is mapped and until its first complete frame is
// on the screen (the picture a user sees), and their resident memory at the
// mapping, measured from outside on the X display, in alternating pairs.
// Prints medians, and the medians of the paired ratios voltessa / bare
// window with their 95 % intervals; it adds pairs until each interval is
// within ±--precision or --max-runs is reached, and then how much of the
// machine's CPU time the host gave to other guests meanwhile. Run it
// through bench/startup/run.sh, which provides Xvfb and a session bus.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "launch.h"
#include "paired_ratio.h"
#include "window_watch.h"

namespace {

using Ms = std::chrono::duration<double, std::milli>;

struct Start {
  double map_ms = 0;    // spawn to MapNotify
  double frame_ms = 0;  // spawn to the first frame equal to the settled one
  double mib = 0;       // VmRSS at MapNotify
};

// A blinking text cursor may differ between two otherwise equal frames.
constexpr long kCursorPixels = 5 * 40;

long DifferentPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return -1;
  long different = 0;
  for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
    // The fourth byte of a 24-bit pixel is padding.
    different += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
  }
  return different;
}

Start MeasureOnce(WindowWatch& watch, const std::string& program) {
  Launch child(program);
  Start start;
  const xcb_window_t window =
      watch.WaitForMap(child.Pid(), std::chrono::seconds(30), [&] {
        start.map_ms = Ms(WindowWatch::Clock::now() - child.Started()).count();
        start.mib = static_cast<double>(child.ResidentKiB()) / 1024.0;
      });
  const auto frames = watch.FramesUntilSettled(
      window, std::chrono::milliseconds(400), std::chrono::seconds(5));
  if (frames.empty()) throw std::runtime_error(program + " drew nothing");
  for (const auto& frame : frames) {
    const long different = DifferentPixels(frame.pixels, frames.back().pixels);
    if (different >= 0 && different <= kCursorPixels) {
      start.frame_ms = Ms(frame.shown - child.Started()).count();
      break;
    }
  }
  return start;
}

// This machine's CPU time so far, and the part of it that the host gave to
// other guests ("steal" in /proc/stat), in clock ticks; zeros where
// unknown. On a busy host a virtual CPU waits to run, and so does a program
// whose threads must signal one another's CPUs: each library loaded or
// file unmapped while another thread runs asks every CPU of the process to
// drop its stale address translations, and waits for all of them. voltessa
// has more threads at work while it starts than the bare window, so the
// figures of a busy host are not a quiet machine's.
struct CpuTicks {
  unsigned long long total = 0;
  unsigned long long steal = 0;
};

CpuTicks ReadCpuTicks() {
  std::ifstream stat("/proc/stat");
  std::string label;
  stat >> label;
  CpuTicks ticks;
  if (label != "cpu") return ticks;
  // user nice system idle iowait irq softirq steal: guest time is already
  // counted in user and nice.
  for (int field = 0; field < 8; ++field) {
    unsigned long long value = 0;
    if (!(stat >> value)) return {};
    ticks.total += value;
    if (field == 7) ticks.steal = value;
  }
  return ticks;
}

double Median(std::vector<double> values) { return EstimateRatio(std::move(values)).median; }

void Report(const char* what, const std::vector<double>& ratios) {
  const RatioEstimate r = EstimateRatio(ratios);
  std::printf("ratio %s: %.2f (95 %% interval %.2f-%.2f, ±%.3f)\n", what, r.median,
              r.low, r.high, r.HalfWidth());
}

int Usage() {
  std::fputs("usage: voltessa-startup-bench [--runs N] [--max-runs N] [--warmup N]\n"
             "       [--precision X] [--voltessa PATH] [--bare PATH]\n", stderr);
  return 64;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 21, max_runs = 201, warmup = 2;
  double precision = 0.03;
  std::string voltessa = VOLTESSA_PROGRAM, bare = BARE_WINDOW_PROGRAM;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (i + 1 == argc) return Usage();
    const char* value = argv[++i];
    if (option == "--runs") runs = std::atoi(value);
    else if (option == "--max-runs") max_runs = std::atoi(value);
    else if (option == "--warmup") warmup = std::atoi(value);
    else if (option == "--precision") precision = std::atof(value);
    else if (option == "--voltessa") voltessa = value;
    else if (option == "--bare") bare = value;
    else return Usage();
  }
  if (runs < 1 || warmup < 0 || precision <= 0) return Usage();
  if (max_runs < runs) max_runs = runs;

  std::vector<Start> ours, theirs;
  std::vector<double> map_ratios, frame_ratios;
  const CpuTicks before = ReadCpuTicks();
  try {
    WindowWatch watch;
    // Each pair in turn led by the other program, so that neither always
    // starts with the caches the other one left warm.
    for (int run = -warmup; run < max_runs; ++run) {
      const bool ours_first = run % 2 == 0;
      const Start a = MeasureOnce(watch, ours_first ? voltessa : bare);
      const Start b = MeasureOnce(watch, ours_first ? bare : voltessa);
      if (run < 0) continue;
      ours.push_back(ours_first ? a : b);
      theirs.push_back(ours_first ? b : a);
      map_ratios.push_back(ours.back().map_ms / theirs.back().map_ms);
      frame_ratios.push_back(ours.back().frame_ms / theirs.back().frame_ms);
      if (run + 1 >= runs && EstimateRatio(map_ratios).HalfWidth() <= precision &&
          EstimateRatio(frame_ratios).HalfWidth() <= precision) {
        break;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "voltessa-startup-bench: %s\n", e.what());
    return 1;
  }

  std::printf("%zu alternating pairs (after %d warm-up pairs); medians\n",
              ours.size(), warmup);
  std::printf("%-12s %18s %18s %18s\n", "", "start to map (ms)",
              "to first frame (ms)", "VmRSS at map (MiB)");
  for (const auto* starts : {&ours, &theirs}) {
    std::vector<double> map, frame, mib;
    for (const Start& s : *starts) {
      map.push_back(s.map_ms);
      frame.push_back(s.frame_ms);
      mib.push_back(s.mib);
    }
    std::printf("%-12s %18.1f %18.1f %18.1f\n",
                starts == &ours ? "voltessa" : "bare window", Median(map),
                Median(frame), Median(mib));
  }
  Report("time to map", map_ratios);
  Report("time to first frame", frame_ratios);
  std::vector<double> memory;
  for (std::size_t i = 0; i < ours.size(); ++i) memory.push_back(ours[i].mib / theirs[i].mib);
  Report("memory", memory);
  const CpuTicks after = ReadCpuTicks();
  if (after.total > before.total) {
    const double steal = 100.0 * static_cast<double>(after.steal - before.steal) /
                         static_cast<double>(after.total - before.total);
    std::printf("host steal time while measuring: %.2f %% of the CPU time%s\n", steal,
                steal >= 0.5 ? " (a busy host: not a quiet machine's figures)" : "");
  }
  return 0;
}
