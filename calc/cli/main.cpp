// voltessa-calc: the cost calculation from the command line.
#include <unistd.h>

#include <cstdio>

#include "exit_codes.h"
#include "help_text.h"
#include "locale_separator.h"
#include "options.h"
#include "run.h"

int main(int argc, char** argv) {
  using namespace voltessa::cli;
  const auto parsed = ParseCommandLine({argv + 1, argv + argc});
  if (const auto* error = std::get_if<UsageError>(&parsed)) {
    PrintUsageError(stderr, error->message);
    return kExitUsage;
  }
  const Options& options = std::get<Options>(parsed);
  switch (options.mode) {
    case Mode::kHelp: PrintHelp(stdout); return kExitOk;
    case Mode::kVersion: PrintVersion(stdout); return kExitOk;
    default: break;
  }
  const char16_t separator = options.decimal_separator
                                 ? *options.decimal_separator
                                 : LocaleDecimalSeparator();
  if (options.mode == Mode::kBatch) {
    return RunBatch(STDIN_FILENO, stdout, stderr, separator);
  }
  return RunSingle(options.fields, separator, stdout, stderr);
}
