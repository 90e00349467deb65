/*
 * Spawns a program without arguments in the caller's environment, reads its memory from /proc and
 * ends it with SIGTERM.
 */
#include "launch.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <stdexcept>

extern char** environ;

Launch::Launch(const std::string& program) {
  std::string path = program;
  char* argv[] = {path.data(), nullptr};
  // Taken before the spawn, so that measured times include creating the process.
  started_ = std::chrono::steady_clock::now();
  const int error = posix_spawn(&pid_, path.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start " + program + ": " + std::strerror(error));
  }
}

// Waiting for the process means that its instance lock is released before
// the next start takes it.
Launch::~Launch() {
  if (pid_ > 0 && kill(pid_, SIGTERM) == 0) waitpid(pid_, nullptr, 0);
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
    // Skips the rest of the line, so that the next key read is again a line's first word.
    status.ignore(1 << 16, '\n');
  }
  return kib;
}
