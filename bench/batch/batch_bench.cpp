// voltessa-batch-bench: voltessa-calc --batch beside a native pipeline
// (native_batch.c) and the fastest inexact one (fast_batch.cpp) on the
// same realistic lines (100,000 unless told), run after run in one process, with the
// time ratios and a check that all three wrote the same bytes; and, with --memory, the peak memory of voltessa-calc --batch on
// one 200 MB line of digits, of Chinese text and of tabs.
//
//   build/bin/voltessa-batch-bench             three runs of each, ratios
//   build/bin/voltessa-batch-bench --runs 5
//   build/bin/voltessa-batch-bench --count 1000000   a million lines, so that
//                                              starting the programs counts less
//   build/bin/voltessa-batch-bench --memory    peak resident memory
//   build/bin/voltessa-batch-bench --lines     the realistic lines, on stdout
//                                              (for other tools to run them)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kDefaultLines = 100'000;
constexpr std::size_t kMemoryLineBytes = 200'000'000;

struct Run {
  double seconds = 0;      // wall clock
  double cpu_seconds = 0;  // user and system time: less disturbed by other load
  long peak_kib = 0;
  int status = -1;
};

// Runs `argv` with standard input from `in` and output into `out`.
Run Spawn(const std::vector<std::string>& args, const std::string& in, const std::string& out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  Run run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::perror(argv[0]);
    return run;
  }
  posix_spawn_file_actions_destroy(&actions);
  rusage usage{};
  int status = 0;
  wait4(pid, &status, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peak_kib = usage.ru_maxrss;
  const auto cpu = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  run.cpu_seconds = cpu(usage.ru_utime) + cpu(usage.ru_stime);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// What a household might check in bulk: appliance powers, a few hours a
// day, tariffs with up to four decimals, and now and then a mistake.
std::string RealisticLines(int count) {
  std::mt19937 random(20160131);
  const char* prices[] = {"0.5", "0.52", "0.56", "0.617", "0.4883", "0.5283", "0.3", "1.2",
                          "0.785", "0.6", "0.45", "0.5469"};
  const int powers[] = {5, 9, 15, 40, 60, 75, 100, 150, 800, 1000, 1200, 1500, 2000, 2200, 3000};
  std::string lines;
  for (int i = 0; i < count; ++i) {
    const int kind = static_cast<int>(random() % 100);
    const int power = powers[random() % std::size(powers)] * (1 + static_cast<int>(random() % 4));
    const int hours = 1 + static_cast<int>(random() % 24);
    const char* price = prices[random() % std::size(prices)];
    if (kind == 0) lines += std::to_string(power) + "\t" + std::to_string(hours) + "\t\n";
    else if (kind == 1) lines += std::to_string(power) + ".5\t" + std::to_string(hours) + "\t" + price + "\n";
    else lines += std::to_string(power) + "\t" + std::to_string(hours) + "\t" + price + "\n";
  }
  return lines;
}

std::string Slurp(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

std::string TempPath(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/voltessa-batch-bench-" +
         std::to_string(getpid()) + "-" + name;
}

// The middle of the values (the upper one of an even count).
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int Speed(int runs, int count) {
  struct Program {
    const char* name;
    std::vector<std::string> argv;
    std::string out;
    Run run;
  };
  const std::string input = TempPath("lines.tsv");
  Program programs[] = {{"voltessa-calc", {VOLTESSA_CALC_PATH, "--batch"}, TempPath("calc.out"), {}},
                        {"native C", {VOLTESSA_NATIVE_PATH}, TempPath("native.out"), {}},
                        {"fast_float", {VOLTESSA_FAST_PATH}, TempPath("fast.out"), {}}};
  std::ofstream(input, std::ios::binary) << RealisticLines(count);
  std::printf("%d lines; voltessa-calc --batch, the native C pipeline and the fast_float one, "
              "one after the other\n", count);
  std::vector<double> ratios[2], cpu_ratios[2];
  bool same = true;
  for (int r = 0; r < runs; ++r) {
    // Side by side, each program in turn first.
    for (int i = 0; i < 3; ++i) {
      Program& p = programs[(r + i) % 3];
      p.run = Spawn(p.argv, input, p.out);
      if (p.run.status != 0) {
        std::fprintf(stderr, "%s failed: exit %d\n", p.name, p.run.status);
        return 1;
      }
    }
    const std::string ours = Slurp(programs[0].out);
    std::printf("run %d: %s %.3f s (CPU %.3f s)", r + 1, programs[0].name,
                programs[0].run.seconds, programs[0].run.cpu_seconds);
    for (int k = 1; k < 3; ++k) {
      same = same && Slurp(programs[k].out) == ours;
      ratios[k - 1].push_back(programs[0].run.seconds / programs[k].run.seconds);
      cpu_ratios[k - 1].push_back(programs[0].run.cpu_seconds / programs[k].run.cpu_seconds);
      std::printf(", %s %.3f s (CPU %.3f s)", programs[k].name, programs[k].run.seconds,
                  programs[k].run.cpu_seconds);
    }
    std::printf("\n");
  }
  std::printf("median ratio to native C %.2f, by CPU time %.2f (goal: at most 0.50)\n",
              Median(ratios[0]), Median(cpu_ratios[0]));
  std::printf("median ratio to fast_float %.2f, by CPU time %.2f (goal: at most 1.00)\n",
              Median(ratios[1]), Median(cpu_ratios[1]));
  std::printf("outputs %s\n", same ? "identical" : "DIFFER");
  std::remove(input.c_str());
  for (const Program& p : programs) std::remove(p.out.c_str());
  return same ? 0 : 1;
}

int Memory() {
  const std::string input = TempPath("long.tsv"), out = TempPath("long.out");
  struct Line {
    const char* name;
    std::string head, unit, tail;  // head + unit repeated + tail
  };
  const Line lines[] = {
      {"digits", "", "1234567890", ""},
      {"Chinese text", "", "元", ""},
      {"tabs", "", "\t", ""},
      // Three fields: read as a price, and quoted in a message.
      {"price digits", "1\t1\t0.", "1234567890", ""},
      {"quoted text", "", "元", "\t1\t1"},
  };
  std::printf("voltessa-calc --batch on one line of %zu bytes, then one ordinary line\n",
              kMemoryLineBytes);
  for (const Line& line : lines) {
    {
      std::ofstream file(input, std::ios::binary);
      file << line.head;
      std::string block;
      while (block.size() < (1 << 20)) block += line.unit;
      // Whole characters only, so that the text stays UTF-8.
      const std::size_t total = kMemoryLineBytes - kMemoryLineBytes % line.unit.size();
      for (std::size_t written = 0; written < total; written += block.size()) {
        file.write(block.data(),
                   static_cast<std::streamsize>(std::min(block.size(), total - written)));
      }
      file << line.tail << "\n1000\t10\t0.5\n";
    }
    const Run run = Spawn({VOLTESSA_CALC_PATH, "--batch"}, input, out);
    // The start of the answer only: a child's peak counts this process's
    // memory at the time it starts, so this process stays small.
    std::string answer(100, '\0');
    std::ifstream(out, std::ios::binary).read(answer.data(), 100);
    std::printf("%-13s peak %7.1f MB (%.2f x the line), %.2f s, exit %d: %.70s\n", line.name,
                run.peak_kib / 1024.0, run.peak_kib * 1024.0 / kMemoryLineBytes, run.seconds,
                run.status, answer.substr(0, answer.find('\n')).c_str());
  }
  for (const auto& path : {input, out}) std::remove(path.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3, count = kDefaultLines;
  bool print_lines = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--memory") == 0) return Memory();
    if (std::strcmp(argv[i], "--lines") == 0) {
      print_lines = true;
    } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--count") == 0 && i + 1 < argc) {
      count = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--runs N] [--count LINES] [--memory] [--lines]\n",
                   argv[0]);
      return 64;
    }
  }
  if (print_lines) {
    const std::string lines = RealisticLines(count);
    return std::fwrite(lines.data(), 1, lines.size(), stdout) == lines.size() &&
                   std::fflush(stdout) == 0
               ? 0
               : 74;
  }
  return Speed(runs, count);
}
