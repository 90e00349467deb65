#include "process_start.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cerrno>
#include <string>
#include <vector>

#include "voltessa/utf.h"

namespace voltessa::cli {
namespace {

// UTF-16 as UTF-8; a lone surrogate, which Windows allows in a command
// line, becomes its own three bytes (invalid UTF-8), so that the program
// refuses it as it refuses invalid bytes in a POSIX argv, instead of
// reading U+FFFD where the user typed nothing of the kind.
std::string Utf8(const wchar_t* text) {
  std::string out;
  for (; *text; ++text) {
    char32_t c = static_cast<char16_t>(*text);
    if (c >= 0xD800 && c < 0xDC00 && text[1] >= 0xDC00 && text[1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(*++text) - 0xDC00);
    }
    char bytes[4];
    out.append(bytes, static_cast<std::size_t>(PutUtf8(bytes, c) - bytes));
  }
  return out;
}

}  // namespace

void StartProcess(int& argc, char**& argv) {
  for (const int fd : {0, 1, 2}) _setmode(fd, _O_BINARY);
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return;  // keep the C runtime's argv
  // The process's arguments, for as long as it runs.
  static std::vector<std::string> texts;
  static std::vector<char*> pointers;
  for (int i = 0; i < count; ++i) texts.push_back(Utf8(wide[i]));
  LocalFree(wide);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  argc = count;
  argv = pointers.data();
}

int OpenForReading(const std::string& path) {
  const int size = static_cast<int>(path.size());
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
  if (length == 0 && size != 0) {
    errno = EILSEQ;  // not UTF-8: no name of this system
    return -1;
  }
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, wide.data(), length);
  const int fd = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  // A name Windows refuses (a control character, a '|'), names no file,
  // which is what POSIX systems say of it.
  if (fd < 0 && errno == EINVAL) errno = ENOENT;
  if (fd < 0 && errno == EACCES) {
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      errno = EISDIR;
    }
  }
  return fd;
}

}  // namespace voltessa::cli
