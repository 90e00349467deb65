// Fontconfig's configuration and font list (some fifty XML files, the
// cache of every font: the largest single cost before the first frame),
// loaded on a thread of its own while Qt starts, where Qt's start leaves
// the environment as it is. Qt then finds them loaded: its own FcInit()
// returns at once.
//
// Fontconfig reads the environment as it loads, and getenv() beside
// setenv() or unsetenv() is undefined. Qt's start changes it in some
// sessions, each time only when the session holds what it reacts to:
//   - libwayland-client removes WAYLAND_SOCKET, when it is set;
//   - Qt's xcb plugin removes DESKTOP_STARTUP_ID, when it is set;
//   - a platform theme plugin may change it as it loads: the GTK 3 theme
//     runs gtk_init(), which removes DESKTOP_STARTUP_ID whether it is set
//     or not, and on Wayland it sets XCURSOR_THEME and XCURSOR_SIZE.
// QuietStart() looks at the session once, before the program's own
// changes, and says whether none of these can happen; only then does the
// load run beside Qt's start. The program's own changes are made before
// it starts, and undone only after it is joined.
//
//   const os::QuietStart quiet = os::LookAtQtStart();   // one look
//   session.Apply(...);                                  // our changes
//   ... probe the display ...
//   FontLoad fonts;
//   if (quiet.For(platform)) fonts.Start();
//   TApplication app(...);
//   fonts.Wait();
//   session.QtStarted();                                 // unsets again
#pragma once

#include <string>
#include <thread>

namespace startup::os {

// What decides whether Qt's start changes the environment, from one look
// at the process's environment.
struct QuietStart {
  // Neither WAYLAND_SOCKET nor DESKTOP_STARTUP_ID is set (empty counts as
  // set: both are removed whenever they exist), and no platform theme
  // plugin can load (ThemePluginCanLoad() is false).
  bool environment = false;

  // Whether, on `platform` (the probe's choice, "xcb" or "wayland:..."),
  // Qt's start leaves the environment as it is. Only the platforms whose
  // start is known: xcb and wayland; any other may do what it likes.
  bool For(const std::string& platform) const;
};

QuietStart LookAtQtStart();

// Whether Qt 6.4 may load a platform theme plugin as it starts, where a
// plugin can do anything. Qt tries, in order, QT_QPA_PLATFORMTHEME, then
// "xdgdesktopportal" in a Flatpak (/.flatpak-info) or a Snap (SNAP), then
// the desktop's names: one of each name in XDG_CURRENT_DESKTOP (else
// KDE_FULL_SESSION, GNOME_DESKTOP_SESSION_ID, DESKTOP_SESSION): "gtk3"
// for GNOME, Cinnamon, Unity, MATE, Xfce and LXDE; each of these is first
// asked of every plugin in Qt's plugin path (QT_PLUGIN_PATH too), and the
// GTK 3 one is installed with Debian's Qt on most desktops. So a plugin
// is ruled out only where none of them is set: Qt then tries "unknown"
// and "generic", which no plugin offers, and makes its own theme.
bool ThemePluginCanLoad();

class FontLoad {
 public:
  FontLoad() = default;
  ~FontLoad() { Wait(); }
  FontLoad(const FontLoad&) = delete;
  FontLoad& operator=(const FontLoad&) = delete;

  // Starts the load, where a thread can be made.
  void Start();
  // Waits for it to end; at once where none was started.
  void Wait();

 private:
  std::thread thread_;
};

}  // namespace startup::os
