// Reading a tariff file. toml++ parses the TOML and says where each value
// stands; the numbers are then read again from their own characters, so
// that 0.4883 stays 4883/10000 and never passes through a double.
#define TOML_HEADER_ONLY 1
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "voltessa/tariff_file.h"

namespace voltessa {
namespace {

struct Fault {
  std::size_t line;  // 0: the file as a whole
  std::string what;
};

class Reader {
 public:
  Reader(std::string_view text, const toml::table& table) : table_(table) {
    std::size_t at = 0;
    while (at <= text.size()) {
      const std::size_t end = std::min(text.find('\n', at), text.size());
      lines_.push_back(text.substr(at, end - at));
      at = end + 1;
    }
  }

  Tariff Read() {
    static const std::set<std::string> kKeys = {"name", "source", "date", "note", "span",
                                                "start_month", "bounds", "periods",
                                                "period_hours", "prices"};
    for (const auto& [key, node] : table_) {
      if (!kKeys.count(std::string(key.str()))) {
        throw Fault{Line(node), "unknown key '" + std::string(key.str()) + "'"};
      }
    }
    Tariff tariff;
    tariff.name = Text("name", true);
    tariff.source = Text("source", true);
    tariff.date = Text("date", true);
    tariff.note = Text("note", false);
    const std::string span = Text("span", true);
    if (span != "year" && span != "month") {
      throw Fault{Line(*table_.get("span")), "span must be \"year\" or \"month\", not \"" + span + "\""};
    }
    tariff.span = span == "year" ? TierSpan::kYear : TierSpan::kMonth;
    if (const toml::node* node = table_.get("start_month")) {
      const auto* month = node->as_integer();
      if (!month || month->get() < 1 || month->get() > 12) {
        throw Fault{Line(*node), "start_month must be a month, 1 to 12"};
      }
      if (tariff.span == TierSpan::kMonth) {
        throw Fault{Line(*node), "start_month belongs to a yearly span, not a monthly one"};
      }
      tariff.start_month = static_cast<int>(month->get());
    }
    tariff.bounds = Numbers(Required("bounds"), "bounds");
    if (const toml::node* node = table_.get("periods")) tariff.periods = Texts(*node, "periods");
    if (const toml::node* node = table_.get("period_hours")) {
      tariff.period_hours = Texts(*node, "period_hours");
    }
    const toml::node& prices = Required("prices");
    const toml::array* rows = Array(prices, "prices");
    for (const toml::node& row : *rows) {
      if (tariff.periods.empty()) {
        tariff.prices.push_back({Number(row, "prices")});
      } else if (!row.is_array()) {
        throw Fault{Line(row), "with periods, each tier's prices are a list, one for each period"};
      } else {
        tariff.prices.push_back(Numbers(row, "prices"));
      }
    }
    if (std::string fault = TariffFault(tariff); !fault.empty()) {
      throw Fault{Line(prices), fault};
    }
    return tariff;
  }

 private:
  std::size_t Line(const toml::node& node) const { return node.source().begin.line; }

  const toml::node& Required(const char* key) const {
    const toml::node* node = table_.get(key);
    if (!node) throw Fault{0, std::string("no '") + key + "'"};
    return *node;
  }

  std::string Text(const char* key, bool required) const {
    const toml::node* node = required ? &Required(key) : table_.get(key);
    if (!node) return {};
    const auto* text = node->as_string();
    if (!text) throw Fault{Line(*node), std::string(key) + " must be a text in quotes"};
    return text->get();
  }

  const toml::array* Array(const toml::node& node, const char* key) const {
    const auto* array = node.as_array();
    if (!array) throw Fault{Line(node), std::string(key) + " must be a list in [ ]"};
    return array;
  }

  std::vector<std::string> Texts(const toml::node& node, const char* key) const {
    std::vector<std::string> out;
    for (const toml::node& item : *Array(node, key)) {
      const auto* text = item.as_string();
      if (!text) throw Fault{Line(item), std::string(key) + " must be texts in quotes"};
      out.push_back(text->get());
    }
    return out;
  }

  std::vector<Exact> Numbers(const toml::node& node, const char* key) const {
    std::vector<Exact> out;
    for (const toml::node& item : *Array(node, key)) out.push_back(Number(item, key));
    return out;
  }

  // The number as written: the characters of its source region (columns
  // count code points), TOML's digit separators "_" dropped.
  Exact Number(const toml::node& node, const char* key) const {
    const toml::source_region& where = node.source();
    std::optional<Exact> value;
    if ((node.is_integer() || node.is_floating_point()) && where.begin.line == where.end.line &&
        where.begin.line >= 1 && where.begin.line <= lines_.size()) {
      std::string digits;
      std::size_t column = 1;
      for (const char c : lines_[where.begin.line - 1]) {
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // inside a character
        if (column >= where.begin.column && column < where.end.column && c != '_') digits += c;
        ++column;
      }
      value = Exact::FromDecimal(std::string_view(digits), u'.');
    }
    if (!value) {
      throw Fault{Line(node), std::string(key) +
                                  " must be plain decimal numbers such as 0.538 or 2760 "
                                  "(no sign, exponent or quotes)"};
    }
    return *value;
  }

  const toml::table& table_;
  std::vector<std::string_view> lines_;
};

}  // namespace

std::variant<Tariff, std::string> ReadTariff(std::string_view text, std::string_view file_name) {
  const std::string name(file_name);
  try {
    const toml::table table = toml::parse(text, file_name);
    return Reader(text, table).Read();
  } catch (const toml::parse_error& error) {
    return name + ":" + std::to_string(error.source().begin.line) + ": " +
           std::string(error.description());
  } catch (const Fault& fault) {
    return name + (fault.line ? ":" + std::to_string(fault.line) : std::string()) + ": " +
           fault.what;
  }
}

}  // namespace voltessa
