// The fuzz corpus as batch input, one JSON line per file given:
//   {"file":"comma","separator":",","line":"60\t24\t0,6"}
// The three texts come from the fuzz target's own decoding, written in the
// batch's escapes (\t \n \r \\), so that both voltessa-calc builds can be
// run on them with the file's separator.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_input.h"
#include "json.h"

namespace {

std::u16string BatchLine(const voltessa::fuzz::FuzzInput& input) {
  std::u16string line;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) line += u'\t';
    for (const char16_t c : input.texts[i]) {
      const char16_t* escape = c == u'\t' ? u"\\t" : c == u'\n' ? u"\\n"
                               : c == u'\r' ? u"\\r" : c == u'\\' ? u"\\\\" : nullptr;
      if (escape) line += escape;
      else line += c;
    }
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  using voltessa::web::Json;
  for (int i = 1; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    if (!file.is_open() || file.bad()) {
      std::fprintf(stderr, "voltessa-web-fuzz-lines: cannot read %s\n", argv[i]);
      return 74;
    }
    const auto input = voltessa::fuzz::DecodeFuzzInput(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    std::u16string name;
    for (const char* c = argv[i]; *c; ++c) name += static_cast<char16_t>(*c);
    std::printf("{\"file\":%s,\"separator\":%s,\"line\":%s}\n", Json(name).c_str(),
                Json(std::u16string(1, input.separator)).c_str(), Json(BatchLine(input)).c_str());
  }
}
