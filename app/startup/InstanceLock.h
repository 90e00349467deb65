// One running copy per user.
//
// The lock is an advisory flock() on a file named after the program, in a
// directory that only this user can create or change, found from the
// user's id alone, so that every start of the same user finds the same
// file whatever its environment:
//
//   /run/user/<uid>            the user's runtime directory, when it exists
//                              and is the user's own with mode 0700;
//   <home>/.cache/voltessa     otherwise, under the home directory of the
//                              user's password entry, made with mode 0700.
//
// $XDG_RUNTIME_DIR, $HOME and $TMPDIR are not read: another value in
// another shell would give a second lock. The lock file must be a regular
// file of the user's; it is opened read-only (flock needs no more), without
// following a link, and checked through the opened descriptor. The kernel
// drops the lock whenever the holding process ends, however it ends.
//
//   InstanceLock lock = CreateInstanceLock("Voltessa");
//   if (!lock.Valid())        -> no lock can be had: lock.Error() says why
//   if (lock.AlreadyExists()) -> another copy holds it: lock.Close(), end
//   otherwise                 -> this copy holds it until the process ends
#pragma once

#include <string>
#include <string_view>

namespace platform {

class InstanceLock {
 public:
  bool Valid() const { return fd_ >= 0; }
  bool AlreadyExists() const { return already_exists_; }
  // Why no lock could be had, e.g. "/run/user/1000/Voltessa.lock is not a
  // regular file"; empty when Valid().
  const std::string& Error() const { return error_; }
  // Closes the file; only meant for the copy that did not get the lock.
  // The holder never calls it: the lock must last as long as the process.
  void Close();

 private:
  friend InstanceLock CreateInstanceLock(std::string_view name);
  int fd_ = -1;
  bool already_exists_ = false;
  std::string error_;
};

InstanceLock CreateInstanceLock(std::string_view name);

}  // namespace platform
