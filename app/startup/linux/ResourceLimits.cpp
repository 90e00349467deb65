#include "startup/linux/ResourceLimits.h"

namespace startup::os {
namespace {

struct Need {
  int resource;
  rlim_t least;
  const char* limit;   // "the limit of open files"
  const char* option;  // the shell's name for it
  rlim_t unit;         // in which it is shown
  const char* unit_name;
};

constexpr Need kNeeds[] = {
    {RLIMIT_NOFILE, kLeastOpenFiles, "the limit of open files", "ulimit -n", 1, ""},
    {RLIMIT_AS, kLeastAddressSpace, "the address-space limit", "ulimit -v", rlim_t{1} << 20,
     " MiB"},
};

bool Enough(rlim_t value, rlim_t least) { return value == RLIM_INFINITY || value >= least; }

std::string Shown(rlim_t value, const Need& need) {
  return std::to_string(value / need.unit) + need.unit_name;
}

}  // namespace

std::string CheckResourceLimits() {
  for (const Need& need : kNeeds) {
    rlimit limit{};
    if (getrlimit(need.resource, &limit) != 0 || Enough(limit.rlim_cur, need.least)) continue;
    if (Enough(limit.rlim_max, need.least)) {
      limit.rlim_cur = need.least;
      if (setrlimit(need.resource, &limit) == 0) continue;
    }
    return std::string(need.limit) + " is " + Shown(limit.rlim_cur, need) + " (" + need.option +
           "); the program needs " + Shown(need.least, need);
  }
  return {};
}

}  // namespace startup::os
