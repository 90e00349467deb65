// voltessa-calc: the cost calculation from the command line.
#include <unistd.h>

#include <cstdio>
#include <new>

#include "exit_codes.h"
#include "help_text.h"
#include "options.h"
#include "process_start.h"
#include "run.h"
#include "tariff_run.h"
#include "voltessa/decimal_separator.h"
#include "write_all.h"
#ifdef __EMSCRIPTEN__
#include "process_bytes.h"  // web/node: the arguments and environment as bytes
#endif

int main(int argc, char** argv) try {
  using namespace voltessa::cli;
#ifdef __EMSCRIPTEN__
  voltessa::node::UseProcessBytes(argc, argv);
#endif
  StartProcess(argc, argv);
  const auto parsed = ParseCommandLine({argv + 1, argv + argc});
  if (const auto* error = std::get_if<UsageError>(&parsed)) {
    PrintUsageError(stderr, error->message);
    return kExitUsage;
  }
  const Options& options = std::get<Options>(parsed);
  if (options.mode == Mode::kHelp || options.mode == Mode::kVersion) {
    const int error = options.mode == Mode::kHelp ? PrintHelp(stdout) : PrintVersion(stdout);
    if (!error) return kExitOk;
    PrintWriteFailure(stderr, "to standard output", error);
    return kExitIoError;
  }
  const char16_t separator = options.decimal_separator
                                 ? *options.decimal_separator
                                 : voltessa::LocaleDecimalSeparator();
  if (options.tariff_file) return RunTariff(options, separator, stdout, stderr);
  if (options.mode == Mode::kBatch) {
    return RunBatch(STDIN_FILENO, stdout, stderr, separator);
  }
  return RunSingle(options.fields, separator, stdout, stderr);
} catch (const std::bad_alloc&) {
  // Outside the lines of a batch, which answers a line it cannot hold and
  // goes on.
  std::fputs("voltessa-calc: out of memory\n", stderr);
  return voltessa::cli::kExitOsError;
}
