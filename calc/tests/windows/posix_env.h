// setenv and unsetenv, which the tests use to set the locale variables, on
// Windows' C runtime, whose getenv reads what _putenv_s writes. The
// Windows build's tests include this first (see calc/tests/CMakeLists.txt).
#pragma once

#ifdef __cplusplus
#include <cstdlib>
#else
#include <stdlib.h>
#endif

inline int setenv(const char* name, const char* value, int overwrite) {
  if (!overwrite && getenv(name)) return 0;
  return _putenv_s(name, value) == 0 ? 0 : -1;
}
// An empty value removes the variable from the C runtime's environment.
inline int unsetenv(const char* name) { return _putenv_s(name, "") == 0 ? 0 : -1; }
