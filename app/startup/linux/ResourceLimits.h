// The least the process limits (setrlimit, ulimit, prlimit, a service's
// Limit*= settings) must leave the program: checked before anything else,
// so that a limit too low ends the start with one line naming it, not
// with an abort or a crash wherever the first open or allocation fails
// (in Qt's plugin loader, GLib's wakeup pipe, fontconfig's parser).
//
//   open files      64 descriptors; a start takes about 14 on X and 20 on
//                   Wayland, the rest is for what the window does later
//                   (boxes, the browser's start, an input method's bus).
//   address space   1 GiB; about 150 MiB start the window on X, 500 MiB on
//                   Wayland, where EGL maps Mesa and its LLVM.
//
// A soft limit below the need that its hard limit allows is raised to the
// need (the programs started from the window inherit that). Below 4
// descriptors or about 70 MiB the dynamic linker cannot load the
// program's libraries, and says so itself, before any of it runs.
//
//   if (std::string why = CheckResourceLimits(); !why.empty()) ... why
//   -> "the limit of open files is 7 (ulimit -n); the program needs 64"
#pragma once

#include <sys/resource.h>

#include <string>

namespace startup::os {

inline constexpr rlim_t kLeastOpenFiles = 64;
inline constexpr rlim_t kLeastAddressSpace = rlim_t{1} << 30;

// Empty where the limits leave enough, after raising a soft limit where
// its hard limit allows; otherwise the reason, naming the limit.
std::string CheckResourceLimits();

}  // namespace startup::os
