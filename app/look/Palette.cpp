#include "look/Palette.h"

#include <QMetaEnum>

#include <array>
#include <bitset>

namespace look {

bool ParsePalette(const QString& text, QPalette& palette) {
  const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
  std::bitset<QPalette::NColorRoles> seen;
  for (QStringView line : QStringView(text).split(u'\n')) {
    // Colours start with "#" too: only a line that starts with one is a
    // comment.
    const QStringView trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u'#')) continue;
    const QList<QStringView> fields = trimmed.split(u' ', Qt::SkipEmptyParts);
    if (fields.size() != 4) return false;
    bool known = false;
    const int role = roles.keyToValue(fields[0].toLatin1().constData(), &known);
    if (!known || role == QPalette::NoRole || role >= QPalette::NColorRoles ||
        seen.test(static_cast<std::size_t>(role))) {
      return false;
    }
    seen.set(static_cast<std::size_t>(role));
    constexpr std::array kGroups = {QPalette::Active, QPalette::Inactive,
                                    QPalette::Disabled};
    for (std::size_t g = 0; g < kGroups.size(); ++g) {
      const QColor color = QColor::fromString(fields[g + 1]);
      if (!color.isValid()) return false;
      palette.setColor(kGroups[g], static_cast<QPalette::ColorRole>(role),
                       color);
    }
  }
  seen.set(QPalette::NoRole);
  return seen.all();
}

}  // namespace look
