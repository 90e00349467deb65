// One running copy per user.
//
// The lock has two keys, and a copy runs only when it holds each one that
// can be had. The first is an advisory flock() on a file named after the
// program, in a directory that only this user can create or change, found
// from the user's id alone, so that every start of the same user finds the
// same file whatever its environment:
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
// A file is only as lasting as its directory: logind removes /run/user/UID
// at the last logout, a cache cleaner empties ~/.cache, a first start
// without a runtime directory uses the home one. The second key needs no
// directory: a unix socket in the abstract namespace named after the uid
// (startup/linux/InstanceSocket.h). A start that gets a fresh lock file but
// finds that socket held by this user is a second copy all the same. The
// file stays the key wherever the socket cannot be had: a name another
// user bound first (so that nobody can keep the user from starting), a
// copy in another network namespace.
//
// The file is taken first: of copies started at once, one gets it, and
// only that one goes on to the socket.
//
//   InstanceLock lock = CreateInstanceLock("Voltessa", UserLockPlaces());
//   if (!lock.Valid())        -> no lock can be had: lock.Error() says why
//   if (lock.AlreadyExists()) -> another copy holds it: lock.Close(), end
//   otherwise                 -> this copy holds it until the process ends
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace startup::os {

class InstanceSocket;

// Where the keys are. UserLockPlaces() gives the real ones; tests give
// places of their own.
struct LockPlaces {
  std::string runtime_dir;  // "/run/user/<uid>"
  std::string home;         // the password entry's home directory
  std::string socket_name;  // "voltessa/<uid>/", the program's name follows
  std::string error;        // why there is no home, when there is none
};

LockPlaces UserLockPlaces();

// The home directory of `uid`'s password entry; "" with *error set when
// there is none. The entry is read into a buffer of `buffer_size` bytes
// at first, more where it does not fit.
std::string PasswordHome(uid_t uid, std::string* error, std::size_t buffer_size = 16384);

class InstanceLock {
 public:
  InstanceLock();
  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  // Gives up both keys: only at the end of the process, for the holder.
  ~InstanceLock();

  bool Valid() const { return fd_ >= 0; }
  bool AlreadyExists() const { return already_exists_; }
  // Why no lock could be had, e.g. "/run/user/1000/Voltessa.lock is not a
  // regular file"; empty when Valid().
  const std::string& Error() const { return error_; }
  // The directory of the lock file, e.g. "/run/user/1000", when Valid():
  // the user's own, mode 0700.
  const std::string& Directory() const { return directory_; }
  // Closes the file; only meant for the copy that did not get the lock.
  // The holder never calls it: the lock must last as long as the process.
  void Close();

 private:
  friend InstanceLock CreateInstanceLock(std::string_view name, const LockPlaces& places);
  friend void TakeSocket(InstanceLock* lock, const std::string& socket_name);
  int fd_ = -1;
  std::unique_ptr<InstanceSocket> socket_;
  bool already_exists_ = false;
  std::string error_;
  std::string directory_;
};

InstanceLock CreateInstanceLock(std::string_view name, const LockPlaces& places);

}  // namespace startup::os
