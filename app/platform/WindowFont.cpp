#include "platform/WindowFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace platform {

namespace {

QString FirstInstalledFace() {
  const QString faces[] = {QStringLiteral("宋体"), QStringLiteral("SimSun"),
                           QStringLiteral("AR PL UMing CN"),
                           QStringLiteral("Noto Sans Mono CJK SC")};
  // By the exact name: fontconfig also answers for an alias such as 宋体,
  // but Qt, asked for the alias, still sorts for it.
  const QStringList installed = QFontDatabase::families();
  for (const QString& face : faces) {
    if (installed.contains(face)) return face;
  }
  return faces[0];  // none of them: fontconfig's choice, as for any name
}

}  // namespace

const QString& WindowFace() {
  static const QString face = FirstInstalledFace();
  return face;
}

}  // namespace platform
