// Prints the fields' rule as one JavaScript object: every UTF-16 unit that
// the fields let through (voltessa::IsFieldChar), and every typed key that
// they take as another (voltessa::FieldKey: an input method's full stops
// and full-width digits). The page's filter is built from it, so that the
// rule is the core's and lives in one place.
#include <cstdio>
#include <string>

#include "json.h"
#include "voltessa/cost.h"

int main() {
  std::u16string accepted, typed, taken;
  for (unsigned c = 0; c <= 0xFFFF; ++c) {
    const auto unit = static_cast<char16_t>(c);
    if (voltessa::IsFieldChar(unit)) accepted += unit;
    if (const char16_t key = voltessa::FieldKey(unit); key != unit) {
      typed += unit;
      taken += key;
    }
  }
  std::printf("{\"accepted\":%s,\"typed\":%s,\"taken\":%s}\n", voltessa::web::Json(accepted).c_str(),
              voltessa::web::Json(typed).c_str(), voltessa::web::Json(taken).c_str());
}
