// The exit statuses of voltessa-calc. 64, 71 and 74 follow <sysexits.h>.
#pragma once

namespace voltessa::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;      // a conversion or overflow failure
inline constexpr int kExitEmptyField = 2;   // a field was empty
inline constexpr int kExitUsage = 64;       // EX_USAGE: wrong command line
inline constexpr int kExitOsError = 71;     // EX_OSERR: out of memory at start-up
inline constexpr int kExitIoError = 74;     // EX_IOERR: reading or writing failed

}  // namespace voltessa::cli
