// The reference cases as JSON lines, one case each, for the node tests:
//   {"name":"defaults","fields":["1000","10","0.5"],"outcome":"lines",
//    "lines":["每日耗电花费金额：5元",…],"shown":""}
#include <cstdio>

#include "json.h"
#include "reference_cases.h"

namespace {

using voltessa::web::Json;

const char* OutcomeName(voltessa::cases::Outcome outcome) {
  using enum voltessa::cases::Outcome;
  return outcome == Lines ? "lines" : outcome == EmptyInput ? "empty"
         : outcome == ConvertError ? "convert" : "overflow";
}

}  // namespace

int main() {
  for (const auto& c : voltessa::cases::ReferenceCases()) {
    std::printf("{\"name\":\"%s\",\"fields\":[%s,%s,%s],\"outcome\":\"%s\",\"lines\":[%s,%s,%s],"
                "\"shown\":%s}\n",
                c.name, Json(c.power).c_str(), Json(c.hours).c_str(), Json(c.price).c_str(),
                OutcomeName(c.outcome), Json(c.lines[0]).c_str(), Json(c.lines[1]).c_str(),
                Json(c.lines[2]).c_str(), Json(c.shown).c_str());
  }
}
