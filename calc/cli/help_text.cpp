#include "help_text.h"

#include "write_all.h"

namespace voltessa::cli {
namespace {

// Kept apart from the details because a usage error repeats these lines without the rest.
constexpr std::string_view kUsage =
    "Usage: voltessa-calc [--decimal-separator=C] POWER HOURS PRICE\n"
    "   or: voltessa-calc --batch [--decimal-separator=C]\n";

constexpr std::string_view kDetails =
    "Print the electricity cost of appliances drawing POWER watts for HOURS\n"
    "hours a day at PRICE yuan per kilowatt-hour: per day, per 31-day month\n"
    "and per 365-day year, as three lines.\n"
    "\n"
    "  --batch                read POWER<TAB>HOURS<TAB>PRICE lines from standard\n"
    "                         input and write one result line for each\n"
    "  --decimal-separator=C, --decimal-separator C\n"
    "                         the decimal separator of PRICE and of the results\n"
    "                         (default: the locale's, from LC_ALL, LC_NUMERIC, LANG);\n"
    "                         not a digit, +, -, e, E, and nothing invisible: no\n"
    "                         space, line break, control or format character\n"
    "  --tariff=FILE, --tariff FILE\n"
    "                         what an appliance adds to a household's bill under\n"
    "                         the tiered (and time-of-use) prices of FILE: the fields\n"
    "                         are then POWER HOURS USE, the appliance's watts, its\n"
    "                         hours a day and the household's usual use in kWh (度)\n"
    "                         per tier span; HOURS and USE give one figure per\n"
    "                         time-of-use period, joined by '/' (4/2)\n"
    "  --month=N, --month N   with --tariff: calendar month N (1-12) instead of the\n"
    "                         average month\n"
    "  --help                 print this help and exit\n"
    "  --version              print the version and exit\n"
    "  --                     end of options: every later argument is a field\n"
    "\n"
    "Fields are taken exactly as written; an argument such as -5 is a field.\n"
    "\n"
    "Exit status: 0 results printed (and after every --batch run), 1 a field\n"
    "is not a valid number or a result overflows, 2 a field is empty, 64 wrong\n"
    "usage, 65 the tariff file is not a valid tariff, 66 it cannot be read,\n"
    "71 out of memory, 74 reading or writing failed.\n";

void Write(std::FILE* out, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), out);
}

}  // namespace

// The details are attempted only once the usage lines are out, so the first error is the one
// returned.
int PrintHelp(std::FILE* out) {
  const int error = WriteAll(fileno(out), kUsage);
  return error ? error : WriteAll(fileno(out), kDetails);
}

int PrintVersion(std::FILE* out) {
  // The version macro must expand to a string literal, since it is joined to its neighbours at
  // compile time.
  return WriteAll(fileno(out), "voltessa-calc " VOLTESSA_VERSION_TEXT "\n");
}

void PrintUsageError(std::FILE* err, std::string_view message) {
  Write(err, "voltessa-calc: ");
  Write(err, message);
  Write(err, "\n");
  Write(err, kUsage);
  Write(err, "Try 'voltessa-calc --help' for more information.\n");
}

}  // namespace voltessa::cli
