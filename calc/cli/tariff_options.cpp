#include "tariff_options.h"

#include "batch_escape.h"
#include "options.h"
#include "voltessa/utf.h"

namespace voltessa::cli {
namespace {

// "--name=value" or "--name value": the value, or nullptr when `arg` is
// not this option. An option at the end without its value sets `error`.
const char* Value(std::string_view name, std::span<const char* const> args, std::size_t& index,
                  std::string& error) {
  const std::string_view arg = args[index];
  if (arg == name) {
    if (index + 1 == args.size()) {
      error = std::string(name) + " needs a value";
      return "";
    }
    return args[++index];
  }
  if (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=') {
    return args[index] + name.size() + 1;
  }
  return nullptr;
}

// A value as a message may quote it: control characters shown, bytes
// that are not UTF-8 named as such.
std::string ShownValue(std::string_view text) {
  const auto wide = FromUtf8(text);
  if (!wide) return "(not UTF-8)";
  std::string out;
  AppendShown(out, *wide, Shown::kBatch);
  return out;
}

}  // namespace

bool ParseTariffOption(std::span<const char* const> args, std::size_t& index, Options& options,
                       std::string& error) {
  if (const char* file = Value("--tariff", args, index, error)) {
    if (error.empty() && !*file) error = "--tariff needs a file name";
    options.tariff_file = file;
    return true;
  }
  if (const char* month = Value("--month", args, index, error)) {
    const std::string_view text = month;
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '9') {
      options.month = text[0] - '0';
    } else if (text == "10" || text == "11" || text == "12") {
      options.month = 10 + (text[1] - '0');
    } else if (error.empty()) {
      error = "--month takes a month, 1 to 12, got '" + ShownValue(text) + "'";
    }
    return true;
  }
  return false;
}

const char* FieldNames(const Options& options) {
  return options.tariff_file ? "POWER HOURS USE" : "POWER HOURS PRICE";
}

}  // namespace voltessa::cli
