// The memory budget read from fixture trees laid out as /proc and
// /sys/fs/cgroup are, and a line reader that holds a line only within it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "line_reader.h"
#include "memory_budget.h"

namespace voltessa::cli {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// A fresh directory holding `files` (paths from its root).
std::string Tree(const std::string& name, const Files& files) {
  // The process id keeps test runs going on at the same time apart, and the name keeps the trees
  // of one run apart.
  const fs::path root = fs::path(::testing::TempDir()) /
                        ("voltessa-budget-" + std::to_string(getpid()) + "-" + name);
  // Files left by an earlier tree of the same name would count as limits too; the name "reader" is
  // used twice in one run, with a different meminfo each time.
  fs::remove_all(root);
  fs::create_directories(root);
  for (const auto& [path, text] : files) {
    // The leading slash has to go: appending an absolute path with operator/ would discard root
    // and point at the machine's real /proc or /sys.
    const fs::path file = root / path.substr(1);
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before a budget reads it.
    std::ofstream(file) << text;
  }
  return root.string();
}

// These strings are built at run time in the order they are defined, so they must stay above
// kCases, which copies them. In a mountinfo line the fourth field is the mount's root, the fifth
// the mount point, and the type follows the lone dash; this line is no cgroup mount and must be
// passed over.
const std::string kRootFs = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/vda1 rw\n";
const std::string kV2 = "30 23 0:26 / /sys/fs/cgroup rw,nosuid shared:4 - cgroup2 cgroup2 rw\n";
// A mixed layout: memory is a version 1 hierarchy of its own, beside one for cpu and a version 2
// mount.
const std::string kV1 =
    "33 32 0:30 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n"
    "36 32 0:33 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n"
    "42 32 0:39 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n";
// A container's view: the mount's root is the container's cgroup.
const std::string kContainerV2 =
    "1200 1190 0:26 /docker/abc /sys/fs/cgroup ro - cgroup2 cgroup2 rw\n";
// 8000000 kB is 8192000000 bytes, more than the cgroups with a limit leave free, so in those cases
// the cgroup decides.
const std::string kPlenty = "MemTotal: 16000000 kB\nMemAvailable:    8000000 kB\n";
const std::string kService = "/sys/fs/cgroup/app.slice/calc.service";
const std::string kV1Own = "/sys/fs/cgroup/memory/batch/job";

// The name doubles as the directory name of the fixture tree, so it must be unique and fit for a
// path. An empty available means that nothing could be read, which is not the same as 0 bytes.
struct BudgetCase {
  const char* name;
  Files files;
  std::optional<std::uint64_t> available;
};

// The expected value is the smallest of MemAvailable and, for the own cgroup and each ancestor
// with a limit, the limit less the use that cannot be dropped. First case: 125829120 used less
// 20971520 of inactive file cache is 104857600, and 314572800 less that is 209715200. The version
// 1 case takes total_inactive_file, not inactive_file: 314572800 - (262144000 - 10485760) =
// 62914560. Use beyond the limit gives 0 and must not wrap round.
const BudgetCase kCases[] = {
    {"v2_limit_less_use_that_cannot_be_dropped",
     {{"/proc/self/cgroup", "0::/app.slice/calc.service\n"},
      {"/proc/self/mountinfo", kRootFs + kV2},
      {kService + "/memory.max", "314572800\n"},
      {kService + "/memory.current", "125829120\n"},
      {kService + "/memory.stat", "anon 1\nactive_file 7\ninactive_file 20971520\n"},
      {"/sys/fs/cgroup/app.slice/memory.max", "max\n"},
      {"/sys/fs/cgroup/app.slice/memory.current", "999999999\n"},
      {"/proc/meminfo", kPlenty}},
     209715200},
    {"v2_ancestor_tighter",
     {{"/proc/self/cgroup", "0::/app.slice/calc.service\n"},
      {"/proc/self/mountinfo", kRootFs + kV2},
      {kService + "/memory.max", "max\n"},
      {kService + "/memory.current", "1000\n"},
      {"/sys/fs/cgroup/app.slice/memory.max", "209715200\n"},
      {"/sys/fs/cgroup/app.slice/memory.current", "157286400\n"},
      {"/proc/meminfo", kPlenty}},
     52428800},
    {"no_limit_anywhere_leaves_mem_available",
     {{"/proc/self/cgroup", "0::/user.slice\n"},
      {"/proc/self/mountinfo", kRootFs + kV2},
      {"/sys/fs/cgroup/user.slice/memory.max", "max\n"},
      {"/sys/fs/cgroup/user.slice/memory.current", "5000\n"},
      {"/proc/meminfo", kPlenty}},
     8192000000},
    {"mem_available_tighter",
     {{"/proc/self/cgroup", "0::/user.slice\n"},
      {"/proc/self/mountinfo", kRootFs + kV2},
      {"/sys/fs/cgroup/user.slice/memory.max", "1073741824\n"},
      {"/sys/fs/cgroup/user.slice/memory.current", "0\n"},
      {"/proc/meminfo", "MemAvailable: 102400 kB\n"}},
     104857600},
    {"v1_memory_beside_an_empty_v2",
     {{"/proc/self/cgroup", "5:cpu:/\n4:memory:/batch/job\n0::/\n"},
      {"/proc/self/mountinfo", kRootFs + kV1},
      {kV1Own + "/memory.limit_in_bytes", "314572800\n"},
      {kV1Own + "/memory.usage_in_bytes", "262144000\n"},
      {kV1Own + "/memory.stat", "cache 9\ninactive_file 5\ntotal_inactive_file 10485760\n"},
      {"/sys/fs/cgroup/memory/batch/memory.limit_in_bytes", "9223372036854771712\n"},
      {"/sys/fs/cgroup/memory/batch/memory.usage_in_bytes", "1676267520\n"},
      {"/sys/fs/cgroup/cpu/batch/job/memory.limit_in_bytes", "1\n"},  // not the memory one
      {"/sys/fs/cgroup/cpu/batch/job/memory.usage_in_bytes", "0\n"},
      {"/proc/meminfo", kPlenty}},
     62914560},
    {"used_beyond_the_limit",
     {{"/proc/self/cgroup", "0::/user.slice\n"},
      {"/proc/self/mountinfo", kRootFs + kV2},
      {"/sys/fs/cgroup/user.slice/memory.max", "1000000\n"},
      {"/sys/fs/cgroup/user.slice/memory.current", "1000004\n"},
      {"/proc/meminfo", kPlenty}},
     0},
    {"mount_root_below_the_top",
     {{"/proc/self/cgroup", "0::/docker/abc/worker\n"},
      {"/proc/self/mountinfo", kContainerV2},
      {"/sys/fs/cgroup/worker/memory.max", "1048576000\n"},
      {"/sys/fs/cgroup/worker/memory.current", "52428800\n"},
      {"/sys/fs/cgroup/memory.max", "104857600\n"},
      {"/sys/fs/cgroup/memory.current", "52428800\n"},
      {"/proc/meminfo", kPlenty}},
     52428800},
    {"cgroup_outside_the_mount",
     {{"/proc/self/cgroup", "0::/elsewhere\n"},
      {"/proc/self/mountinfo", kContainerV2},
      {"/sys/fs/cgroup/memory.max", "1\n"},
      {"/sys/fs/cgroup/memory.current", "0\n"},
      {"/proc/meminfo", kPlenty}},
     8192000000},
    {"mount_point_with_a_space",
     {{"/proc/self/cgroup", "0::/job\n"},
      {"/proc/self/mountinfo", "30 23 0:26 / /cg\\040v2 rw - cgroup2 cgroup2 rw\n"},
      {"/cg v2/job/memory.max", "2048\n"},
      {"/cg v2/job/memory.current", "1024\n"},
      {"/proc/meminfo", kPlenty}},
     1024},
    {"nothing_to_read", {}, std::nullopt},
};

TEST(MemoryBudget, FromCgroupLimitsAndMemAvailable) {
  for (const BudgetCase& c : kCases) {
    MemoryBudget budget(Tree(c.name, c.files));
    // Compared as optionals, so a budget that reports 0 where nothing can be read fails the last
    // case.
    EXPECT_EQ(budget.Available(), c.available) << c.name;
  }
}

TEST(MemoryBudget, OwnCgroupFirstThenItsAncestors) {
  // Picked by position: this is the case with version 1 memory beside version 2, and a case
  // inserted before it would shift the index.
  MemoryBudget budget(Tree("order", kCases[4].files));
  std::vector<std::string> dirs;
  for (const auto& cgroup : budget.Cgroups()) {
    // Cuts off the temporary directory in front, which differs from run to run.
    dirs.push_back(cgroup.dir.substr(cgroup.dir.find("/sys/")) + " v" +
                   std::to_string(cgroup.version));
  }
  // The walk goes up to the mount point and includes it; the cpu hierarchy is left out.
  // LimitedCgroup in the cgroup test relies on this order when it takes the first entry of each
  // version as its own cgroup.
  EXPECT_EQ(dirs, (std::vector<std::string>{kV1Own + " v1", "/sys/fs/cgroup/memory/batch v1",
                                            "/sys/fs/cgroup/memory v1",
                                            "/sys/fs/cgroup/unified v2"}));
}

TEST(LineReader, GrowsByUtf16UnitsWithTheSpareBeside) {
  // The bounds are built from the reader's own constant, so they stay exact if the spare changes.
  constexpr std::uint64_t kSpare = LineReader::kSpareBytes;
  const struct {
    std::size_t units;
    std::optional<std::uint64_t> available;
    bool fits;
  } cases[] = {
      {1 << 20, kSpare + (2 << 20), true},  // a mebi-unit is two MiB
      {1 << 20, kSpare + (2 << 20) - 1, false},
      {1, kSpare + 1, false},
      {1 << 30, std::nullopt, true},  // nothing tells: only allocation limits
      {std::size_t{1} << 31, kSpare + (64 << 20), false},  // 4 GiB, whatever size_t is
      {0, 0, false},
  };
  // A unit takes two bytes, so one unit with a single byte beyond the spare does not fit. Zero
  // units with nothing available do not fit either, as the spare itself is missing. For 2^31 units
  // the size is 2^32 bytes, which would wrap to 0 in 32-bit arithmetic and seem to fit.
  for (const auto& c : cases) {
    EXPECT_EQ(LineReader::Fits(c.units, c.available), c.fits)
        << c.units << " " << c.available.value_or(0);
  }
}

// The reader asks the budget before it grows a line past its read
// buffer: with 16 MiB available, less than the spare it keeps, a line of
// a million digits is too long while one of 50,000 is held; with 1 GiB
// both are.
TEST(LineReader, HoldsALineOnlyWithinTheBudget) {
  const std::string path = ::testing::TempDir() + "voltessa-budget-lines-" +
                           std::to_string(getpid()) + ".tsv";
  // The lines have 50,004, 1,000,004 and 11 bytes without their line feeds; the short one shows
  // whether reading goes on properly after a refused line.
  std::ofstream(path) << "1\t1\t" << std::string(50'000, '1') << "\n1\t1\t"
                      << std::string(1'000'000, '1') << "\n1000\t10\t0.5\n";
  for (const auto& [kib, long_line_held] : {std::pair{16384, false}, std::pair{1048576, true}}) {
    const std::string meminfo = "MemAvailable: " + std::to_string(kib) + " kB\n";
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The tree holds nothing but meminfo, so MemAvailable alone sets the budget, whatever limits
    // the test itself runs under.
    LineReader reader(fd, {}, MemoryBudget(Tree("reader", {{"/proc/meminfo", meminfo}})));
    BatchLine line;
    ASSERT_TRUE(reader.Next(line));
    EXPECT_FALSE(line.too_long) << kib;
    EXPECT_EQ(line.bytes, 50'004u) << kib;
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line.too_long, !long_line_held) << kib;
    // The size is counted to the end of the line even when its text is not held; batch mode
    // reports it in its answer.
    EXPECT_EQ(line.bytes, 1'000'004u) << kib;
    // The rest of the refused line must have been skipped up to its line feed, or its remaining
    // digits would turn up here as a line.
    ASSERT_TRUE(reader.Next(line));
    EXPECT_TRUE(line.plain) << kib;
    EXPECT_EQ(line.ascii, "1000\t10\t0.5") << kib;
    // The line feed at the end of the file closes the last line and does not start an empty one.
    EXPECT_FALSE(reader.Next(line));
    close(fd);
  }
  std::remove(path.c_str());
}

}  // namespace
}  // namespace voltessa::cli
