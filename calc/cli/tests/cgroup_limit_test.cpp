// --batch in a real memory cgroup with a limit, where allocation never
// fails and the OOM killer ends whatever takes more: a line too long for
// the limit is answered, and the lines after it too. The test makes a
// child of its own memory cgroup, which needs root (or a delegated
// cgroup) and a memory controller; it is skipped, with the reason,
// where the machine offers neither.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "memory_budget.h"
#include "process.h"

namespace voltessa::cli::testing {
namespace {

constexpr const char* kLimit = "134217728";  // 128 MiB

// A child of the test's own memory cgroup with the limit set, removed
// again at the end (the processes in it have ended by then).
class LimitedCgroup {
 public:
  LimitedCgroup() {
    MemoryBudget budget;
    int seen[3] = {0, 0, 0};
    for (const auto& cgroup : budget.Cgroups()) {
      if (seen[cgroup.version]++ || Make(cgroup)) continue;  // its own cgroup only
      return;
    }
    if (why_not_.empty()) why_not_ = "no memory cgroup found in /proc/self";
  }
  ~LimitedCgroup() {
    if (!dir_.empty()) rmdir(dir_.c_str());
  }
  const std::string& Dir() const { return dir_; }
  const std::string& WhyNot() const { return why_not_; }

 private:
  // False when the child is made and limited.
  bool Make(const MemoryBudget::Cgroup& cgroup) {
    const std::string dir = cgroup.dir + "/voltessa-test-" + std::to_string(getpid());
    if (mkdir(dir.c_str(), 0755) != 0) {
      why_not_ += "cannot make " + dir + ": " + std::strerror(errno) + "; ";
      return true;
    }
    const char* limit_file = cgroup.version == 2 ? "/memory.max" : "/memory.limit_in_bytes";
    std::ofstream limit(dir + limit_file);
    if (!(limit << kLimit << std::flush)) {
      why_not_ += "cannot set " + dir + limit_file + " (no memory controller there); ";
      rmdir(dir.c_str());
      return true;
    }
    dir_ = dir;
    return false;
  }

  std::string dir_;
  std::string why_not_;
};

// voltessa-calc ARGS started inside the cgroup.
ProcessResult CalcIn(const std::string& cgroup, const std::string& args, std::string_view input) {
  std::vector<std::string> words{"-c", "echo $$ >\"$0/cgroup.procs\" && exec \"$@\" " + args,
                                 cgroup};
  for (const auto& word : CalcCommand()) words.push_back(word);
  return RunProcess("/bin/sh", words, input, {"LC_ALL=C"});
}

TEST(CgroupLimit, LineTooLongForTheLimitIsAnsweredAndTheRunGoesOn) {
  const LimitedCgroup cgroup;
  if (cgroup.Dir().empty()) GTEST_SKIP() << "no memory cgroup with a limit: " << cgroup.WhyNot();
  const ProcessResult starts = CalcIn(cgroup.Dir(), "--version", {});
  if (starts.exit_code != 0) {
    GTEST_SKIP() << "voltessa-calc cannot start under the limit here: " << starts.err;
  }
  // 4 MB as UTF-16 (leading spaces are allowed), well within the limit;
  // then 200 MB, beyond it; then a short line. The long line comes second
  // since a sanitizer keeps what it frees for a while.
  const std::string input = std::string(2'000'000, ' ') + "1000\t10\t0.5\n1\t1\t" +
                            std::string(100'000'000, '1') + "\n1000\t10\t0.5\n";
  const ProcessResult result = CalcIn(cgroup.Dir(), "--batch", input);
  EXPECT_EQ(result.exit_code, 0) << "-1: killed; " << result.err;
  const std::string ok =
      "ok\t每日耗电花费金额：5元"
      "\t每月耗电花费金额：155元 (按31天计算，共计使用310小时)"
      "\t每年耗电花费金额：1825元 (按365天计算，共计使用3650小时)\n";
  EXPECT_EQ(result.out,
            ok + "invalid\ta line of 100000004 bytes is too long to hold in memory\n" + ok);
}

}  // namespace
}  // namespace voltessa::cli::testing
