#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace voltessa::cli::testing {
namespace {

struct Pipe {
  int read_end = -1;
  int write_end = -1;
  Pipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
    read_end = fds[0];
    write_end = fds[1];
  }
};

void Close(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

std::vector<char*> CStrings(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const auto& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// Feeds `input` and drains both outputs at once, so that neither side
// blocks on a full pipe whatever the sizes.
void Exchange(int& to_child, int& from_out, int& from_err, std::string_view input,
              ProcessResult& result) {
  std::size_t written = 0;
  if (input.empty()) Close(to_child);
  while (from_out >= 0 || from_err >= 0) {
    pollfd fds[3] = {{to_child, POLLOUT, 0}, {from_out, POLLIN, 0}, {from_err, POLLIN, 0}};
    if (poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll");
    }
    if (to_child >= 0 && fds[0].revents) {
      const ssize_t n = write(to_child, input.data() + written,
                              std::min<std::size_t>(input.size() - written, 65536));
      if (n > 0) written += static_cast<std::size_t>(n);
      if (n < 0 || written == input.size()) Close(to_child);
    }
    int* sources[2] = {&from_out, &from_err};
    std::string* sinks[2] = {&result.out, &result.err};
    for (int i = 0; i < 2; ++i) {
      if (*sources[i] < 0 || !fds[i + 1].revents) continue;
      char buffer[65536];
      const ssize_t n = read(*sources[i], buffer, sizeof buffer);
      if (n > 0) sinks[i]->append(buffer, static_cast<std::size_t>(n));
      else Close(*sources[i]);
    }
  }
  Close(to_child);
}

}  // namespace

std::vector<std::string> CalcCommand() {
  if (const char* other = std::getenv("VOLTESSA_CALC_COMMAND"); other && *other) {
    std::vector<std::string> words;
    std::istringstream lines(other);
    for (std::string word; std::getline(lines, word);) words.push_back(word);
    return words;
  }
  return {
#include "calc_command.inc"
  };
}

int StartCalc(const std::vector<std::string>& args, int in_fd, int out_fd, int err_fd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in_fd, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out_fd, STDOUT_FILENO);
  if (err_fd >= 0) posix_spawn_file_actions_adddup2(&actions, err_fd, STDERR_FILENO);
  std::vector<std::string> words = CalcCommand();
  words.insert(words.end(), args.begin(), args.end());
  auto argv = CStrings(words);
  const std::vector<std::string> environment{"LC_ALL=C"};
  auto envp = CStrings(environment);
  // SIGPIPE at its default action, as a shell leaves it, whatever the
  // test process does with it.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &pipe_signal);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) throw std::runtime_error("cannot start " + words[0]);
  return pid;
}

int WaitForStatus(int pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

int WaitForExit(int pid) {
  const int status = WaitForStatus(pid);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ProcessResult RunProcess(const std::string& program,
                         const std::vector<std::string>& args,
                         std::string_view input,
                         const std::vector<std::string>& environment) {
  // A child that stops reading early must not kill the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  Pipe in, out, err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.read_end, 0);
  posix_spawn_file_actions_adddup2(&actions, out.write_end, 1);
  posix_spawn_file_actions_adddup2(&actions, err.write_end, 2);

  std::vector<std::string> argv_texts{program};
  if (program == VOLTESSA_CALC_PATH) argv_texts = CalcCommand();
  argv_texts.insert(argv_texts.end(), args.begin(), args.end());
  auto argv = CStrings(argv_texts);
  auto envp = CStrings(environment);
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  Close(in.read_end);
  Close(out.write_end);
  Close(err.write_end);
  if (spawned != 0) throw std::runtime_error("cannot start " + program);

  ProcessResult result;
  Exchange(in.write_end, out.read_end, err.read_end, input, result);
  result.exit_code = WaitForExit(pid);
  return result;
}

}  // namespace voltessa::cli::testing
