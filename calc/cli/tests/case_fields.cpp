// The shared case tables for scripts/windows-test.sh, which runs each case
// through voltessa-calc and voltessa-calc.exe and compares the bytes:
//   voltessa-case-fields --fields        every reference case's three
//                                        fields, UTF-8, each ended by NUL
//   voltessa-case-fields --environments  every separator case's variables,
//                                        one case a line, space-separated
#include <cstdio>
#include <cstring>
#include <string>

#include "reference_cases.h"
#include "separator_cases.h"
#include "voltessa/utf.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--fields") == 0) {
    for (const auto& c : voltessa::cases::ReferenceCases()) {
      for (const auto* field : {&c.power, &c.hours, &c.price}) {
        const std::string text = voltessa::ToUtf8(*field);
        std::fwrite(text.c_str(), 1, text.size() + 1, stdout);
      }
    }
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--environments") == 0) {
    for (const auto& c : voltessa::testing::SeparatorCases()) {
      std::string line;
      for (const auto& variable : c.environment) line += (line.empty() ? "" : " ") + variable;
      std::printf("%s\n", line.c_str());
    }
    return 0;
  }
  std::fputs("usage: voltessa-case-fields --fields | --environments\n", stderr);
  return 2;
}
