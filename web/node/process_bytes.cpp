#include "process_bytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "voltessa/utf.h"

namespace voltessa::node {
namespace {

// The whole of a file of /proc (whose size reads as 0), through the
// C library, which reaches node's own files here (NODERAWFS).
bool ReadAll(const char* path, std::string& bytes) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[65536];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) {
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return n == 0;
}

// The NUL-terminated entries of `bytes`, as pointers into it.
std::vector<char*> Entries(std::string& bytes) {
  std::vector<char*> entries;
  for (std::size_t at = 0; at < bytes.size();) {
    entries.push_back(bytes.data() + at);
    const std::size_t end = bytes.find('\0', at);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return entries;
}

bool IsUtf8(std::string_view text) {
  std::u16string units(text.size(), u'\0');
  return DecodeUtf8(text, units.data(), true).valid;
}

// Node's command line is "node [node's options] SCRIPT ARGS…": the
// program's arguments are the last argc - 1 entries. Each that is UTF-8
// must be the very text node gave, or the bytes are not taken.
void UseArguments(int argc, char**& argv) {
  static std::string bytes;
  if (!ReadAll("/proc/self/cmdline", bytes)) return;
  static std::vector<char*> entries = Entries(bytes);
  const auto args = static_cast<std::size_t>(argc - 1);
  if (entries.size() < args + 1) return;
  char** raw = entries.data() + entries.size() - args;
  for (std::size_t i = 0; i < args; ++i) {
    if (IsUtf8(raw[i]) && std::strcmp(raw[i], argv[i + 1]) != 0) return;
  }
  static std::vector<char*> words;
  words.assign(1, argv[0]);
  words.insert(words.end(), raw, raw + args);
  words.push_back(nullptr);
  argv = words.data();
}

// Node's stand-in for a closed descriptor: /dev/null opened for reading
// and writing (a shell's redirections open it for one of the two).
void CloseStandInsForClosedDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    char target[16] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    if (readlink(link.c_str(), target, sizeof target - 1) != 9 ||
        std::string_view(target) != "/dev/null") {
      continue;
    }
    std::string info;
    if (!ReadAll(("/proc/self/fdinfo/" + std::to_string(fd)).c_str(), info)) continue;
    const auto flags = info.find("flags:");
    if (flags == std::string::npos) continue;
    const unsigned long value = std::strtoul(info.c_str() + flags + 6, nullptr, 8);
    constexpr unsigned long kLinuxAccessMode = 03, kLinuxReadWrite = 02;
    if ((value & kLinuxAccessMode) == kLinuxReadWrite) close(fd);
  }
}

}  // namespace

void UseProcessBytes(int argc, char**& argv) {
  UseArguments(argc, argv);
  CloseStandInsForClosedDescriptors();
}

}  // namespace voltessa::node
