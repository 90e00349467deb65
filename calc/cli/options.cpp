#include "options.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "batch_escape.h"
#include "tariff_options.h"
#include "voltessa/decimal_separator.h"
#include "voltessa/utf.h"

namespace voltessa::cli {
namespace {

constexpr std::string_view kSeparatorOption = "--decimal-separator";

// An argument as a message quotes it: on one line, with the escapes and
// pictures of the batch output, and U+FFFD for each byte that is not UTF-8.
std::string Shown(std::string_view arg) {
  std::u16string text(arg.size(), u'\0');
  text.resize(DecodeUtf8(arg, text.data(), true).written);
  std::string shown;
  AppendShown(shown, text, Shown::kBatch);
  return shown;
}

class Parser {
 public:
  explicit Parser(std::span<const char* const> args) : args_(args) {}

  std::variant<Options, UsageError> Run() {
    for (index_ = 0; index_ < args_.size() && !error_; ++index_) {
      const std::string_view arg = args_[index_];
      if (only_fields_ || !arg.starts_with("--")) {
        positionals_.push_back(arg);
      } else if (arg == "--") {
        only_fields_ = true;
      } else {
        Option(arg);
      }
    }
    if (options_.month && !options_.tariff_file) Fail("--month needs --tariff");
    if (error_) return *error_;
    if (help_) options_.mode = Mode::kHelp;
    else if (version_) options_.mode = Mode::kVersion;
    else if (batch_) Batch();
    else Single();
    if (error_) return *error_;
    return options_;
  }

 private:
  void Option(std::string_view arg) {
    if (arg == "--help") {
      help_ = true;
    } else if (arg == "--version") {
      version_ = true;
    } else if (arg == "--batch") {
      batch_ = true;
    } else if (arg == kSeparatorOption) {
      // "--decimal-separator C", as getopt_long also accepts it.
      if (index_ + 1 == args_.size()) {
        Fail("--decimal-separator needs a character");
      } else {
        Separator(args_[++index_]);
      }
    } else if (arg.starts_with(kSeparatorOption) &&
               arg[kSeparatorOption.size()] == '=') {
      Separator(arg.substr(kSeparatorOption.size() + 1));
    } else if (std::string error; ParseTariffOption(args_, index_, options_, error)) {
      if (!error.empty()) Fail(error);
    } else {
      Fail("unknown option '" + Shown(arg) + "' (put -- before a field that starts with --)");
    }
  }

  void Separator(std::string_view value) {
    const auto text = FromUtf8(value);
    std::string shown;
    if (text) AppendShown(shown, *text, Shown::kBatch);
    if (!text || text->size() != 1) {
      Fail("--decimal-separator takes exactly one character, got '" +
           (text ? shown : "(not UTF-8)") + "'");
    } else if (!IsUsableDecimalSeparator(text->front())) {
      // "05155元" could not be read back: a separator must be no part of
      // a number, and it must be visible. Named by its code point, since
      // the character itself may show as nothing or turn the line around.
      char code[8];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(text->front()));
      Fail("--decimal-separator cannot be " + std::string(code) +
           ": a number's separator must be visible and no digit, sign or exponent "
           "letter (not a space, line break, control, format character or noncharacter)");
    } else {
      options_.decimal_separator = text->front();
    }
  }

  void Batch() {
    options_.mode = Mode::kBatch;
    if (!positionals_.empty()) {
      Fail(std::string("--batch reads its fields from standard input and takes no ") +
           FieldNames(options_) + " arguments");
    }
  }

  void Single() {
    if (positionals_.size() != 3) {
      Fail(std::string("expected 3 arguments ") + FieldNames(options_) + ", got " +
           std::to_string(positionals_.size()));
      return;
    }
    for (std::size_t i = 0; i < 3; ++i) {
      auto text = FromUtf8(positionals_[i]);
      if (!text) {
        const char* const kNames[] = {"POWER", "HOURS", options_.tariff_file ? "USE" : "PRICE"};
        Fail(std::string(kNames[i]) + " is not valid UTF-8");
        return;
      }
      options_.fields[i] = std::move(*text);
    }
  }

  void Fail(std::string message) {
    if (!error_) error_ = UsageError{std::move(message)};
  }

  std::span<const char* const> args_;
  std::size_t index_ = 0;
  Options options_;
  std::vector<std::string_view> positionals_;
  std::optional<UsageError> error_;
  bool only_fields_ = false;
  bool help_ = false;
  bool version_ = false;
  bool batch_ = false;
};

}  // namespace

std::variant<Options, UsageError> ParseCommandLine(
    std::span<const char* const> args) {
  return Parser(args).Run();
}

}  // namespace voltessa::cli
