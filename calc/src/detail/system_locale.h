// The locale the system itself names for numbers, where no locale variable
// is set: on Windows, where LC_ALL, LC_NUMERIC and LANG are normally unset,
// the user's locale of the regional settings ("de_DE" for de-DE); on POSIX
// systems none, the variables being the system's own way.
#pragma once

#include <string>

namespace voltessa::detail {

#ifdef _WIN32
std::string SystemLocaleName();  // src/windows/nls_locale.cpp
#else
inline std::string SystemLocaleName() { return {}; }
#endif

}  // namespace voltessa::detail
