// The tariff options of voltessa-calc, beside the ones of options.h:
//
//   voltessa-calc --tariff=FILE [--month=N] POWER HOURS USE
//   voltessa-calc --batch --tariff=FILE [--month=N]
//
// With --tariff the three fields are the appliance's watts, its hours a
// day and the household's usual use per tier span in 度; HOURS and USE
// give one figure per time-of-use period of the tariff, joined by "/"
// ("4/2"), or a single figure where one is enough.
//
//   ParseTariffOption("--tariff=zj.toml", ...) -> true, options.tariff_file "zj.toml"
//   ParseTariffOption("--month=13", ...)       -> true, error "--month takes a month, 1 to 12, ..."
//   ParseTariffOption("--batch", ...)          -> false: not a tariff option
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace voltessa::cli {

struct Options;

// Whether args[index] is --tariff or --month (taking the next argument as
// its value when written without "=", and moving `index` past it). A bad
// value sets `error`.
bool ParseTariffOption(std::span<const char* const> args, std::size_t& index, Options& options,
                       std::string& error);

// The names of the three fields, for messages: POWER HOURS PRICE, or
// POWER HOURS USE with a tariff.
const char* FieldNames(const Options& options);

}  // namespace voltessa::cli
