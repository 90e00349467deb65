// Web addresses opened without Qt's look for a sandbox, where the session
// has no XDG_RUNTIME_DIR (ssh -X, su, startx). QDesktopServices::openUrl()
// first asks QStandardPaths for the runtime directory, to find whether the
// program runs in a Flatpak sandbox and should ask the portal instead; with
// the variable unset, Qt then makes $TMPDIR/runtime-<user> and warns on
// standard error, at every press of "软件更新". Without a runtime
// directory there is no sandbox to ask, so the address goes straight to
// the browser Qt would start there: xdg-open, else $DEFAULT_BROWSER. Only
// where neither starts does Qt's own way follow.
//
//   if (no XDG_RUNTIME_DIR) new WebBrowser(qApp);  // http and https, for
//                                                  // the application's life
#pragma once

#include <QObject>
#include <QUrl>

namespace startup::os {

class WebBrowser : public QObject {
  Q_OBJECT

 public:
  explicit WebBrowser(QObject* parent);
  ~WebBrowser() override;

 public slots:
  void Open(const QUrl& url);
};

}  // namespace startup::os
