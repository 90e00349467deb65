// The command line of voltessa-calc.
//
//   voltessa-calc [--decimal-separator=C] POWER HOURS PRICE
//   voltessa-calc --batch [--decimal-separator=C]
//
// Only the known long options are options; every other argument is a
// positional field, so "-5" (a negative power) and "-" need no quoting.
// "--" ends the options; after it even "--batch" is a field.
//
//   ParseCommandLine({"-5", "10", "0.5"})  -> Options{kSingle, fields -5 10 0.5}
//   ParseCommandLine({"--decimal-separator=,", "--batch"})
//                                          -> Options{kBatch, separator ','}
//   ParseCommandLine({"--decimal-separator=ab", "1", "2", "3"})
//                                          -> UsageError{"--decimal-separator takes ..."}
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace voltessa::cli {

enum class Mode { kSingle, kBatch, kHelp, kVersion };

struct Options {
  Mode mode = Mode::kSingle;
  // Set by --decimal-separator; otherwise the locale decides.
  std::optional<char16_t> decimal_separator;
  // POWER, HOURS, PRICE in single mode, as typed (UTF-16).
  std::array<std::u16string, 3> fields;
  // --tariff and --month (tariff_options.h); with a tariff the fields
  // are POWER HOURS USE.
  std::optional<std::string> tariff_file;
  int month = 0;
};

struct UsageError {
  std::string message;  // UTF-8, without the program name
};

std::variant<Options, UsageError> ParseCommandLine(
    std::span<const char* const> args);

}  // namespace voltessa::cli
