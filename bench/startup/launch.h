// One start of a program under test: the moment it was spawned, its
// resident memory, and SIGTERM when done. One runs at a time, so voltessa's
// instance lock is free at each start (run.sh keeps it apart from a copy
// the user may be running).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

class Launch {
 public:
  explicit Launch(const std::string& program);  // throws std::runtime_error
  ~Launch();  // stops the process and waits for it
  Launch(const Launch&) = delete;
  Launch& operator=(const Launch&) = delete;

  pid_t Pid() const { return pid_; }
  std::chrono::steady_clock::time_point Started() const { return started_; }
  // VmRSS from /proc/PID/status, in KiB; -1 if it cannot be read.
  long ResidentKiB() const;

 private:
  pid_t pid_ = -1;
  std::chrono::steady_clock::time_point started_;
};
