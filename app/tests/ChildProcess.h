// A helper program (a compositor, an X server, a window manager) run for a
// test. It ends with the test however the test ends (a Wayland protocol
// error makes Qt exit at once), and it holds none of ctest's pipes open.
#pragma once

#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include <csignal>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

  // Starts `program` (looked up in PATH) with `args`; false if it is not
  // installed or cannot start.
  bool Start(const QString& program, const QStringList& args) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) return false;
    std::vector<QByteArray> bytes{QFile::encodeName(path)};
    for (const QString& arg : args) bytes.push_back(arg.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes) argv.push_back(b.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      const int null = open("/dev/null", O_RDWR);
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      execv(argv[0], argv.data());
      _exit(127);
    }
    return true;
  }

  // Waits up to `ms` for `ready`, false if the program ended first.
  template <class Ready>
  bool WaitFor(Ready ready, int ms = 10000) {
    for (int waited = 0; waited < ms; waited += 50) {
      if (ready()) return true;
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
      usleep(50000);
    }
    return false;
  }

 private:
  pid_t pid_ = -1;
};
