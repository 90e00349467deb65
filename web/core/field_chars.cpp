// Prints, as one JSON string, every UTF-16 unit that the fields let
// through (voltessa::IsFieldChar): the page's filter is built from it, so
// that the rule is the core's and lives in one place.
#include <cstdio>
#include <string>

#include "json.h"
#include "voltessa/cost.h"

int main() {
  std::u16string accepted;
  for (unsigned c = 0; c <= 0xFFFF; ++c) {
    if (voltessa::IsFieldChar(static_cast<char16_t>(c))) accepted += static_cast<char16_t>(c);
  }
  std::printf("%s\n", voltessa::web::Json(accepted).c_str());
}
