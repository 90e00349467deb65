#include "launch.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace {

// The benchmark's own environment with XDG_RUNTIME_DIR replaced.
std::vector<std::string> ChildEnvironment(const std::string& runtime_dir) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "XDG_RUNTIME_DIR=", 16) != 0) env.emplace_back(*entry);
  }
  env.push_back("XDG_RUNTIME_DIR=" + runtime_dir);
  return env;
}

}  // namespace

Launch::Launch(const std::string& program) {
  std::string dir = (std::filesystem::temp_directory_path() /
                     "voltessa-startup.XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) {
    throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
  }
  runtime_dir_ = dir;

  std::vector<std::string> env = ChildEnvironment(runtime_dir_);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string path = program;
  char* argv[] = {path.data(), nullptr};

  started_ = std::chrono::steady_clock::now();
  const int error = posix_spawn(&pid_, path.c_str(), nullptr, nullptr, argv, envp.data());
  if (error != 0) {
    pid_ = -1;
    std::filesystem::remove_all(runtime_dir_);
    throw std::runtime_error("cannot start " + program + ": " + std::strerror(error));
  }
}

Launch::~Launch() {
  if (pid_ > 0 && kill(pid_, SIGTERM) == 0) waitpid(pid_, nullptr, 0);
  std::error_code ignored;
  std::filesystem::remove_all(runtime_dir_, ignored);
}

long Launch::ResidentKiB() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string key;
  long kib = -1;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> kib;
      break;
    }
    status.ignore(1 << 16, '\n');
  }
  return kib;
}
