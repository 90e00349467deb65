#include "startup/linux/WebBrowser.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace startup::os {
namespace {

const QString kSchemes[] = {QStringLiteral("http"), QStringLiteral("https")};

}  // namespace

WebBrowser::WebBrowser(QObject* parent) : QObject(parent) {
  for (const QString& scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, this, "Open");
}

WebBrowser::~WebBrowser() {
  for (const QString& scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
}

void WebBrowser::Open(const QUrl& url) {
  for (const QString& name : {QStringLiteral("xdg-open"), qEnvironmentVariable("DEFAULT_BROWSER")}) {
    const QString program = name.isEmpty() ? QString() : QStandardPaths::findExecutable(name);
    if (!program.isEmpty() && QProcess::startDetached(program, {url.toString(QUrl::FullyEncoded)})) {
      return;
    }
  }
  // Qt's own search of browsers, for this one address.
  for (const QString& scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
  QDesktopServices::openUrl(url);
  for (const QString& scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, this, "Open");
}

}  // namespace startup::os
