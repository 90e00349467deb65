// One running copy per user session.
//
// The lock is an advisory flock() on a file named after the program in the
// user's runtime directory ($XDG_RUNTIME_DIR, or a private directory of our
// own under the temporary directory when that is unset). The kernel drops
// the lock whenever the holding process ends, however it ends.
//
//   InstanceLock lock = CreateInstanceLock("Voltessa");
//   if (!lock.Valid())        -> the lock file could not be opened
//   if (lock.AlreadyExists()) -> another copy holds it: lock.Close(), end
//   otherwise                 -> this copy holds it until the process ends
#pragma once

#include <string_view>

namespace platform {

class InstanceLock {
 public:
  bool Valid() const { return fd_ >= 0; }
  bool AlreadyExists() const { return already_exists_; }
  // Closes the file; only meant for the copy that did not get the lock.
  // The holder never calls it: the lock must last as long as the process.
  void Close();

 private:
  friend InstanceLock CreateInstanceLock(std::string_view name);
  int fd_ = -1;
  bool already_exists_ = false;
};

InstanceLock CreateInstanceLock(std::string_view name);

}  // namespace platform
