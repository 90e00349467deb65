// One start of a program under test: its own private XDG_RUNTIME_DIR (so
// that voltessa's single-instance lock never sees another run), the moment
// it was spawned, its resident memory, and SIGTERM when done.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

class Launch {
 public:
  explicit Launch(const std::string& program);  // throws std::runtime_error
  ~Launch();  // stops the process and removes its runtime directory
  Launch(const Launch&) = delete;
  Launch& operator=(const Launch&) = delete;

  pid_t Pid() const { return pid_; }
  std::chrono::steady_clock::time_point Started() const { return started_; }
  // VmRSS from /proc/PID/status, in KiB; -1 if it cannot be read.
  long ResidentKiB() const;

 private:
  std::string runtime_dir_;
  pid_t pid_ = -1;
  std::chrono::steady_clock::time_point started_;
};
