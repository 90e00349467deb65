// How much more memory voltessa-calc may take before the kernel ends it.
// Under a cgroup memory limit (containers, systemd services) allocation
// does not fail: the OOM killer ends the process instead, and with it
// every answer still to come. So --batch holds a long line only as far as
// this budget allows, and answers it as too long beyond that.
//
// The budget is the least of MemAvailable (/proc/meminfo) and, for the
// process's memory cgroup and each of its ancestors, the limit less the
// use, not counting the file pages the kernel drops before it kills
// (inactive_file):
//   cgroup v2: memory.max ("max": none), memory.current, memory.stat inactive_file
//   cgroup v1: memory.limit_in_bytes, memory.usage_in_bytes,
//              memory.stat total_inactive_file
// The cgroups are found once, from /proc/self/cgroup and where their
// hierarchy is mounted (/proc/self/mountinfo); the numbers are read anew
// at each call.
//
//   memory.max 314572800, memory.current 125829120, inactive_file 20971520
//     -> Available() == 209715200 (300 MiB less 100 MiB)
//   memory.max "max" and no v1 limit, MemAvailable: 8000000 kB
//     -> Available() == 8192000000
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voltessa::cli {

class MemoryBudget {
 public:
  struct Cgroup {
    std::string dir;  // with the root in front
    int version;      // 1 or 2
  };

  // `root` goes in front of every path read: "" on a running system, a
  // directory of fixture files in the tests.
  explicit MemoryBudget(std::string root = "") : root_(std::move(root)) {}

  // The bytes the process may still take; nullopt when nothing tells
  // (no /proc), and then only a failed allocation limits it.
  std::optional<std::uint64_t> Available();

  // The memory cgroups consulted, the process's own first in each
  // hierarchy, then its ancestors up to the top of the mount.
  const std::vector<Cgroup>& Cgroups();

 private:
  void Find();
  void AddWithAncestors(const std::string& top, std::string_view below, int version);
  std::optional<std::uint64_t> Available(const Cgroup& cgroup) const;

  std::string root_;
  bool found_ = false;
  std::vector<Cgroup> cgroups_;
};

}  // namespace voltessa::cli
