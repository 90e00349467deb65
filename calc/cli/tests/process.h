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
std::vector<std::string> CalcCommand();

// `program` VOLTESSA_CALC_PATH is started as CalcCommand(), so that the
// tests run the same under emulation as natively.
ProcessResult RunProcess(const std::string& program,
                         const std::vector<std::string>& args,
                         std::string_view input,
                         const std::vector<std::string>& environment);

}  // namespace voltessa::cli::testing
