// process.h on Windows: CreateProcessW with pipes for the three streams,
// the arguments quoted as CommandLineToArgvW reads them back. The tests run
// under wine here, and so does the voltessa-calc.exe they start.
#include <windows.h>

#include <stdexcept>
#include <thread>

#include "../process.h"

namespace voltessa::cli::testing {
namespace {

// UTF-8 as UTF-16. A byte that is not part of valid UTF-8 becomes the lone
// surrogate U+DC00 + byte, which a Windows command line can carry: the
// tool then meets text it cannot read, as a POSIX argv gives it invalid
// bytes, and refuses it the same way.
std::wstring Wide(std::string_view text) {
  std::wstring out;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned b = byte(0);
    const int length = b < 0x80 ? 1 : b >= 0xC2 && b < 0xE0 ? 2 : b >= 0xE0 && b < 0xF0 ? 3
                       : b >= 0xF0 && b < 0xF5 ? 4 : 0;
    char32_t c = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      valid = (byte(k) & 0xC0) == 0x80;
      c = c << 6 | (byte(k) & 0x3F);
    }
    // Overlong forms, surrogates and what lies beyond U+10FFFF are invalid too.
    valid = valid && !(length == 3 && c < 0x800) && !(length == 4 && (c < 0x10000 || c > 0x10FFFF)) &&
            !(c >= 0xD800 && c < 0xE000);
    if (!valid) {
      out.push_back(static_cast<wchar_t>(0xDC00 + b));
      ++i;
    } else if (c >= 0x10000) {
      out.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
      i += length;
    } else {
      out.push_back(static_cast<wchar_t>(c));
      i += length;
    }
  }
  return out;
}

// One argument as the C runtime's parser reads it back: quoted, with the
// backslashes before a quote doubled.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
  line.push_back(L'"');
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line.push_back(c);
  }
  line.append(backslashes * 2, L'\\');
  line.push_back(L'"');
}

struct Pipe {
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  // The child's end is inherited, ours is not.
  explicit Pipe(bool child_reads) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    if (!CreatePipe(&read_end, &write_end, &inherit, 0)) throw std::runtime_error("CreatePipe");
    SetHandleInformation(child_reads ? write_end : read_end, HANDLE_FLAG_INHERIT, 0);
  }
};

void Drain(HANDLE from, std::string& to) {
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) && got > 0) to.append(buffer, got);
  CloseHandle(from);
}

}  // namespace

// The tool as the build machine's shell starts it (through wine, as the
// tests' emulator does), for the tests that run it under /bin/sh, which
// wine starts as a program of the host.
std::vector<std::string> CalcCommand() {
  return {
#include "calc_command.inc"
  };
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         std::string_view input, const std::vector<std::string>& environment) {
  // The build names the program by its path on the build machine, which
  // wine's drive Z: shows as it is.
  std::wstring path = Wide(program);
  if (!path.empty() && path[0] == L'/') path = L"Z:" + path;
  std::wstring line;
  AppendQuoted(line, path);
  for (const std::string& arg : args) {
    line.push_back(L' ');
    AppendQuoted(line, Wide(arg));
  }
  // The environment block: the variables given, each NUL-terminated, and a
  // NUL after the last; SystemRoot too, which Windows' own DLLs need.
  std::wstring block;
  for (const std::string& variable : environment) block += Wide(variable) + L'\0';
  wchar_t root[MAX_PATH];
  if (GetEnvironmentVariableW(L"SystemRoot", root, MAX_PATH)) {
    block += L"SystemRoot=" + std::wstring(root) + L'\0';
  }
  block += L'\0';

  Pipe in(true), out(false), err(false);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in.read_end;
  startup.hStdOutput = out.write_end;
  startup.hStdError = err.write_end;
  PROCESS_INFORMATION process{};
  const BOOL started =
      CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, TRUE,
                     CREATE_UNICODE_ENVIRONMENT, block.data(), nullptr, &startup, &process);
  CloseHandle(in.read_end);
  CloseHandle(out.write_end);
  CloseHandle(err.write_end);
  if (!started) throw std::runtime_error("cannot start " + program);

  ProcessResult result;
  // Both outputs drain while the input is fed, so no side waits on a full pipe.
  std::thread err_reader(Drain, err.read_end, std::ref(result.err));
  std::thread out_reader(Drain, out.read_end, std::ref(result.out));
  for (std::size_t written = 0; written < input.size();) {
    DWORD n = 0;
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(input.size() - written, 65536));
    if (!WriteFile(in.write_end, input.data() + written, chunk, &n, nullptr)) break;
    written += n;
  }
  CloseHandle(in.write_end);
  out_reader.join();
  err_reader.join();
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  result.exit_code = static_cast<int>(code);
  return result;
}

}  // namespace voltessa::cli::testing
