// --batch writing into a non-blocking pipe whose reader falls behind, as
// a parent that shares such a pipe (Node-based tools often do) leaves it:
// the batch waits for room instead of failing, and loses no answer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "process.h"

namespace voltessa::cli::testing {
namespace {

constexpr int kLines = 2'000'000;

const std::string kDefaultsOk =
    "ok\t每日耗电花费金额：5元"
    "\t每月耗电花费金额：155元 (按31天计算，共计使用310小时)"
    "\t每年耗电花费金额：1825元 (按365天计算，共计使用3650小时)\n";
const std::string kEmpty = "empty\t输入格式有误.\n";

// Reads `fd` to its end, stopping for a second at the start and once in
// the middle, so that the pipe stays full long enough for the writer to
// meet it full; counts the answers that are not `kEmpty`.
struct Drained {
  long lines = 0;
  long others = 0;
  std::string first_other;
};

Drained SlowlyDrain(int fd) {
  Drained drained;
  std::string pending;
  char buffer[1 << 16];
  for (bool paused_midway = false;;) {
    if (drained.lines == 0 || (!paused_midway && drained.lines >= kLines / 2)) {
      paused_midway = drained.lines > 0;
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    pending.append(buffer, static_cast<std::size_t>(n));
    std::size_t start = 0;
    for (std::size_t nl; (nl = pending.find('\n', start)) != std::string::npos; start = nl + 1) {
      const std::string_view line(pending.data() + start, nl + 1 - start);
      ++drained.lines;
      if (line != kEmpty && line != kDefaultsOk && drained.others++ == 0) {
        drained.first_other = line;
      }
    }
    pending.erase(0, start);
  }
  if (!pending.empty()) ++drained.others;  // an answer cut short
  return drained;
}

TEST(Output, NonBlockingPipeWithASlowReaderGetsEveryAnswer) {
  signal(SIGPIPE, SIG_IGN);
  const std::string in_path =
      ::testing::TempDir() + "voltessa-slow-reader-" + std::to_string(getpid()) + ".tsv";
  {
    std::ofstream input(in_path, std::ios::binary);
    for (int i = 0; i < kLines; ++i) input << (i % 1000 ? "\t\t\n" : "1000\t10\t0.5\n");
  }
  const int in = open(in_path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(in, 0);
  int out[2];
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  // O_NONBLOCK belongs to the open pipe, so the child's standard output
  // shares it.
  ASSERT_EQ(fcntl(out[1], F_SETFL, fcntl(out[1], F_GETFL) | O_NONBLOCK), 0);
  const int pid = StartCalc({"--batch"}, in, out[1]);
  close(in);
  close(out[1]);
  const Drained drained = SlowlyDrain(out[0]);
  close(out[0]);
  std::remove(in_path.c_str());
  EXPECT_EQ(WaitForExit(pid), 0);
  EXPECT_EQ(drained.lines, kLines);
  EXPECT_EQ(drained.others, 0) << drained.first_other;
}

}  // namespace
}  // namespace voltessa::cli::testing
