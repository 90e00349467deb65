// The start-up's Windows part: what Windows gives or refuses a desktop
// program as it starts, asked before Qt is.
//
//   UseBinaryStreams();                 // no CR before LF, no Ctrl-Z as end
//   SessionMutex copy(L"Local\\Voltessa");
//   copy.AlreadyExists()                // a first copy runs in this session
//   DesktopProblem()                    // "" where windows can be shown
#pragma once

#include <string>

#include <windows.h>

namespace startup::windows {

// Standard input, output and error in binary mode: what is written is
// written as it is, as on Linux.
void UseBinaryStreams() noexcept;

// One copy per user session: a named mutex in the session's own namespace
// ("Local\..."), which Windows removes with the last process holding it,
// however that process ends.
class SessionMutex {
 public:
  explicit SessionMutex(const wchar_t* name) noexcept;
  ~SessionMutex();
  SessionMutex(const SessionMutex&) = delete;
  SessionMutex& operator=(const SessionMutex&) = delete;

  // False when the mutex could be neither made nor opened; Error() says why.
  bool Valid() const noexcept { return handle_ != nullptr; }
  // True when another process of this session made it first.
  bool AlreadyExists() const noexcept { return exists_; }
  const std::string& Error() const noexcept { return error_; }

 private:
  HANDLE handle_ = nullptr;
  bool exists_ = false;
  std::string error_;
};

// Why this process cannot show a window, as one line without a newline:
// a service's session (session 0, which has no user's desktop since
// Windows Vista) or a window station that is not interactive. "" when it can.
std::string DesktopProblem();

// The system's text for error code `code`, without its line break.
std::string SystemMessage(DWORD code);

}  // namespace startup::windows
