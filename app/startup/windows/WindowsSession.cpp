#include "startup/windows/WindowsSession.h"

#include <fcntl.h>
#include <io.h>

namespace startup::windows {

void UseBinaryStreams() noexcept {
  // A program of the GUI subsystem may have none of them: _setmode then
  // fails, and there is nothing to change.
  for (const int fd : {0, 1, 2}) _setmode(fd, _O_BINARY);
}

SessionMutex::SessionMutex(const wchar_t* name) noexcept {
  // Owned from the start; held, never waited on, until the process ends.
  handle_ = CreateMutexW(nullptr, TRUE, name);
  if (!handle_) {
    error_ = "cannot make the mutex that keeps one copy per session: " +
             SystemMessage(GetLastError());
    return;
  }
  exists_ = GetLastError() == ERROR_ALREADY_EXISTS;
}

SessionMutex::~SessionMutex() {
  if (handle_) CloseHandle(handle_);
}

std::string DesktopProblem() {
  DWORD session = 0;
  if (ProcessIdToSessionId(GetCurrentProcessId(), &session) && session == 0) {
    return "this is a service's session (session 0), which has no desktop to show a window on";
  }
  USEROBJECTFLAGS flags{};
  HWINSTA station = GetProcessWindowStation();
  if (!station) return "no window station: " + SystemMessage(GetLastError());
  if (GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr) &&
      !(flags.dwFlags & WSF_VISIBLE)) {
    return "the window station is not interactive (a service's), so no window can be shown";
  }
  return {};
}

std::string SystemMessage(DWORD code) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<char*>(&text),
      0, nullptr);
  std::string message = length ? std::string(text, length) : "error " + std::to_string(code);
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.')) {
    message.pop_back();
  }
  return message;
}

}  // namespace startup::windows
