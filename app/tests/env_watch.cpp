// Preloaded (LD_PRELOAD) into the program by a test: tells on standard
// error of every change of the environment made while fontconfig loads
// on a thread of its own, since getenv() beside setenv() or unsetenv() is
// undefined. The load is held open after FcInit() returns, until the
// environment next changes or three seconds have passed, so that a
// change that can come beside it does, however fast the load was. Qt's
// connection to the Wayland compositor, made inside its application
// object's constructor, is told of when the load is open meanwhile: it
// first waits a moment for a load that is starting to begin.
//
//   env-watch: the font load began
//   env-watch: Qt connects while the fonts load
//   env-watch: unsetenv WAYLAND_SOCKET beside the font load
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

std::mutex g_mutex;
std::condition_variable g_changed;
bool g_loading = false;
unsigned g_changes = 0;

void Changing(const char* how, const char* name) {
  const std::lock_guard<std::mutex> hold(g_mutex);
  if (g_loading) std::fprintf(stderr, "env-watch: %s %s beside the font load\n", how, name);
  ++g_changes;
  g_changed.notify_all();
}

template <class Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int setenv(const char* name, const char* value, int overwrite) {
  Changing("setenv", name);
  static const auto next = Next<int (*)(const char*, const char*, int)>("setenv");
  return next(name, value, overwrite);
}

int unsetenv(const char* name) {
  Changing("unsetenv", name);
  static const auto next = Next<int (*)(const char*)>("unsetenv");
  return next(name);
}

int putenv(char* text) {
  Changing("putenv", text);
  static const auto next = Next<int (*)(char*)>("putenv");
  return next(text);
}

int clearenv() {
  Changing("clearenv", "");
  static const auto next = Next<int (*)()>("clearenv");
  return next();
}

void* wl_display_connect(const char* name) {
  {
    std::unique_lock<std::mutex> hold(g_mutex);
    g_changed.wait_for(hold, std::chrono::seconds(1), [] { return g_loading; });
    if (g_loading) std::fprintf(stderr, "env-watch: Qt connects while the fonts load\n");
  }
  // Qt's plugin loads libwayland-client on its own, out of RTLD_NEXT's reach.
  static const auto next = reinterpret_cast<void* (*)(const char*)>(
      dlsym(dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD), "wl_display_connect"));
  return next(name);
}

int FcInit() {
  static const auto next = Next<int (*)()>("FcInit");
  if (gettid() == getpid()) return next();  // Qt's own call, on the main thread
  unsigned seen = 0;
  {
    const std::lock_guard<std::mutex> hold(g_mutex);
    g_loading = true;
    seen = g_changes;
    std::fprintf(stderr, "env-watch: the font load began\n");
    g_changed.notify_all();
  }
  const int loaded = next();
  std::unique_lock<std::mutex> hold(g_mutex);
  g_changed.wait_for(hold, std::chrono::seconds(3), [&] { return g_changes != seen; });
  g_loading = false;
  return loaded;
}

}  // extern "C"
