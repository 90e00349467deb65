#include "startup/linux/ChildProbe.h"

#include <QGuiApplication>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/EscapedText.h"
#include "startup/linux/AnswerProbe.h"

namespace startup::os {
namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void OpenAndEnd(const std::string& entry) {
  // Qt's abort must leave no core file behind.
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  std::string platform = entry;
  char program[] = "voltessa";
  char option[] = "-platform";
  char* argv[] = {program, option, platform.data(), nullptr};
  int argc = 3;
  // Qt opens some platforms without a screen (linuxfb without a
  // framebuffer), then aborts at the first window.
  QGuiApplication app(argc, argv);
  if (QGuiApplication::primaryScreen() == nullptr) {
    static constexpr char kNoScreen[] = "it has no screen\n";
    [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, kNoScreen, sizeof kNoScreen - 1);
    _exit(1);
  }
  _exit(0);
}

// In the child: nothing of the parent's but what it is handed, and an end
// with the parent.
void HoldNothing(pid_t parent, int error_fd, int link) {
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(1);
  dup2(error_fd, STDERR_FILENO);
  const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null >= 0) {
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
  }
  if (link >= 0 && link != 3) dup2(link, 3);
  close_range(link >= 0 ? 4 : 3, ~0U, 0);
}

// What the child wrote, until it closes its end or the deadline passes.
bool ReadUntilClosed(int fd, Clock::time_point deadline, std::string* text) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd entry{fd, POLLIN, 0};
    if (poll(&entry, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return true;
    char buffer[512];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got > 0 && text->size() < 4096) text->append(buffer, static_cast<std::size_t>(got));
    if (got < 0 && errno != EAGAIN && errno != EINTR) return true;
  }
}

// The last line written, the one that says why Qt gave up.
std::string LastLine(std::string_view text) {
  while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  const std::size_t start = text.rfind('\n');
  return platform::Escaped(start == std::string_view::npos ? text : text.substr(start + 1));
}

}  // namespace

ChildRun RunInChild(const std::function<void()>& body, int link,
                    std::chrono::milliseconds limit) {
  ChildRun run;
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    run.cannot = std::strerror(errno);
    if (link >= 0) close(link);
    return run;
  }
  // The process has another thread here, the instance lock's acceptor,
  // which only waits in poll() and accept4() and holds no lock of the C
  // library's or of Qt's. The child, which has just the calling thread,
  // does not need it.
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) {
    run.cannot = std::strerror(errno);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    if (link >= 0) close(link);
    return run;
  }
  if (child == 0) {
    HoldNothing(parent, pipe_fds[1], link);
    body();
    _exit(1);
  }
  close(pipe_fds[1]);
  if (link >= 0) close(link);
  run.ended = ReadUntilClosed(pipe_fds[0], Clock::now() + limit, &run.said);
  close(pipe_fds[0]);
  if (!run.ended) kill(child, SIGKILL);
  while (waitpid(child, &run.status, 0) < 0 && errno == EINTR) {
  }
  return run;
}

std::string OpenInChild(const std::string& entry, std::chrono::milliseconds limit) {
  const std::string failure = "the Qt platform " + platform::Quoted(entry) + " ";
  const ChildRun run = RunInChild([&] { OpenAndEnd(entry); }, -1, limit);
  if (!run.cannot.empty()) return failure + "cannot be tried: " + run.cannot;
  if (!run.ended) return failure + "does not open in " + Seconds(limit);
  if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) return {};
  const std::string why = LastLine(run.said);
  return failure + "cannot be opened" + (why.empty() ? "" : ": " + why);
}

}  // namespace startup::os
