// Runs a program with arguments, an environment and standard input, and
// collects its exit status, standard output and standard error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace voltessa::cli::testing {

struct ProcessResult {
  int exit_code = -1;  // -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// voltessa-calc (VOLTESSA_CALC_PATH) as a command: its path, or, in a
// cross build, the emulator that runs the tests followed by the path.
// VOLTESSA_CALC_COMMAND, when set, holds another build of the tool to these
// tests, one word a line (web/tests: node, then build-web/voltessa-calc.js).
std::vector<std::string> CalcCommand();

// `program` VOLTESSA_CALC_PATH is started as CalcCommand(), so that the
// tests run the same under emulation as natively.
// Starts voltessa-calc with `args` and LC_ALL=C, its standard input and
// output on the descriptors given (standard error too, or the test's when
// -1) and SIGPIPE at its default action; the process id, for WaitForExit.
int StartCalc(const std::vector<std::string>& args, int in_fd, int out_fd, int err_fd = -1);
// The exit status of `pid`, -1 when it did not exit normally.
int WaitForExit(int pid);
// How `pid` ended, as waitpid(2) tells it (WIFSIGNALED, WTERMSIG …).
int WaitForStatus(int pid);

ProcessResult RunProcess(const std::string& program,
                         const std::vector<std::string>& args,
                         std::string_view input,
                         const std::vector<std::string>& environment);

}  // namespace voltessa::cli::testing
