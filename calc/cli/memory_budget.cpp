#include "memory_budget.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <new>
#include <sstream>
#include <string_view>

namespace voltessa::cli {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::optional<std::uint64_t> Number(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

// The number after "key" at the start of a line of `text` ("key 123" in
// memory.stat, "key:   123 kB" in /proc/meminfo).
std::optional<std::uint64_t> Field(std::string_view text, std::string_view key) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.starts_with(key)) continue;
    line.remove_prefix(key.size());
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    return Number(line);
  }
  return std::nullopt;
}

// mountinfo writes a space, tab, newline or backslash in a path as \ooo.
std::string Unescaped(std::string_view path) {
  std::string out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '\\' && i + 3 < path.size()) {
      out += static_cast<char>((path[i + 1] - '0') * 64 + (path[i + 2] - '0') * 8 +
                               (path[i + 3] - '0'));
      i += 3;
    } else {
      out += path[i];
    }
  }
  return out;
}

std::vector<std::string_view> Words(std::string_view line, char separator) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0;;) {
    const std::size_t end = line.find(separator, at);
    words.push_back(line.substr(at, end - at));
    if (end == std::string_view::npos) return words;
    at = end + 1;
  }
}

bool HasWord(std::string_view list, std::string_view word) {
  const auto words = Words(list, ',');
  return std::find(words.begin(), words.end(), word) != words.end();
}

// The path of the cgroup below the root of a mount of its hierarchy; the
// mount shows nothing of it when it is not below.
std::optional<std::string_view> Below(std::string_view cgroup, std::string_view mount_root) {
  if (mount_root == "/") return cgroup;
  if (cgroup == mount_root) return std::string_view{};
  if (cgroup.starts_with(mount_root) && cgroup[mount_root.size()] == '/') {
    return cgroup.substr(mount_root.size());
  }
  return std::nullopt;
}

}  // namespace

const std::vector<MemoryBudget::Cgroup>& MemoryBudget::Cgroups() {
  if (!found_) Find();
  return cgroups_;
}

void MemoryBudget::Find() {
  found_ = true;
  std::string paths[3];  // the process's cgroup in each hierarchy, by version
  const std::string cgroup_file = ReadFile(root_ + "/proc/self/cgroup");
  for (const auto line : Words(cgroup_file, '\n')) {
    // "0::/path" is the v2 hierarchy, "4:memory:/path" the v1 memory one.
    const auto fields = Words(line, ':');
    if (fields.size() < 3) continue;
    const std::size_t path_at = fields[0].size() + fields[1].size() + 2;
    if (fields[0] == "0" && fields[1].empty()) paths[2] = line.substr(path_at);
    else if (HasWord(fields[1], "memory")) paths[1] = line.substr(path_at);
  }
  const std::string mounts = ReadFile(root_ + "/proc/self/mountinfo");
  for (const auto line : Words(mounts, '\n')) {
    // "id parent dev root mountpoint options… - type source superoptions"
    const auto fields = Words(line, ' ');
    const auto dash = std::find(fields.begin(), fields.end(), "-");
    if (dash - fields.begin() < 5 || fields.end() - dash < 4) continue;
    const bool v1 = dash[1] == "cgroup" && HasWord(dash[3], "memory");
    const int version = dash[1] == "cgroup2" ? 2 : v1 ? 1 : 0;
    if (!version || paths[version].empty()) continue;
    const auto below = Below(paths[version], Unescaped(fields[3]));
    if (!below) continue;
    AddWithAncestors(root_ + Unescaped(fields[4]), *below, version);
    paths[version].clear();  // one mount of each hierarchy is enough
  }
}

// The cgroup at `below` under the mount point `top`, then each cgroup
// above it up to `top` itself.
void MemoryBudget::AddWithAncestors(const std::string& top, std::string_view below,
                                    int version) {
  std::string dir = top + std::string(below);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  for (;;) {
    cgroups_.push_back({dir, version});
    if (dir.size() <= top.size()) return;
    dir.resize(dir.rfind('/'));
  }
}

std::optional<std::uint64_t> MemoryBudget::Available(const Cgroup& cgroup) const {
  const bool v2 = cgroup.version == 2;
  const auto limit = Number(ReadFile(cgroup.dir + (v2 ? "/memory.max" : "/memory.limit_in_bytes")));
  const auto usage =
      Number(ReadFile(cgroup.dir + (v2 ? "/memory.current" : "/memory.usage_in_bytes")));
  if (!limit || !usage) return std::nullopt;  // "max", or no such file: no limit here
  const std::uint64_t droppable =
      Field(ReadFile(cgroup.dir + "/memory.stat"), v2 ? "inactive_file" : "total_inactive_file")
          .value_or(0);
  const std::uint64_t used = *usage - std::min(*usage, droppable);
  return *limit - std::min(*limit, used);
}

std::optional<std::uint64_t> MemoryBudget::Available() try {
  std::optional<std::uint64_t> least;
  const auto take = [&least](std::optional<std::uint64_t> bytes) {
    if (bytes) least = std::min(least.value_or(*bytes), *bytes);
  };
  for (const Cgroup& cgroup : Cgroups()) take(Available(cgroup));
  if (const auto kib = Field(ReadFile(root_ + "/proc/meminfo"), "MemAvailable:")) {
    take(*kib * 1024);
  }
  return least;
} catch (const std::bad_alloc&) {
  return 0;  // too little memory even to read how much there is
}

}  // namespace voltessa::cli
