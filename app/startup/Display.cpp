#include "startup/Display.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

QStringList PlatformPluginDirectories() {
  QStringList dirs;
  const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
  if (!own.isEmpty()) dirs << own;
  for (const QString& path : QCoreApplication::libraryPaths()) {
    dirs << path + QStringLiteral("/platforms");
  }
  return dirs;
}

bool PluginHasKey(const QString& file, const QString& name) {
  const QJsonObject meta = QPluginLoader(file).metaData();
  const QJsonArray keys = meta.value(QStringLiteral("MetaData")).toObject()
                              .value(QStringLiteral("Keys")).toArray();
  for (const auto& key : keys) {
    if (key.toString().compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// Qt's own plugins are named libq<key>.so, so one look usually settles it;
// only a name found that way nowhere costs reading the plugins' keys.
bool PluginInstalled(const std::string& name) {
  const QString key = QString::fromStdString(name);
  const QStringList dirs = PlatformPluginDirectories();
  for (const QString& dir : dirs) {
    if (QFileInfo::exists(dir + QStringLiteral("/libq") + key + QStringLiteral(".so"))) {
      return true;
    }
  }
  for (const QString& dir : dirs) {
    const QDir plugins(dir, QStringLiteral("*.so"), QDir::Name, QDir::Files);
    for (const QString& file : plugins.entryList()) {
      if (PluginHasKey(plugins.filePath(file), key)) return true;
    }
  }
  return false;
}

// Empty when the X display can be opened, otherwise what could not be.
// The open connection goes to `keep`.
std::string ProbeX(std::shared_ptr<void>* keep) {
  const std::string display = Variable("DISPLAY");
  if (display.empty()) return "no X display (DISPLAY is not set)";
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return "cannot open the X display " + Quoted(display);
  }
  keep->reset(connection, [](void* c) { xcb_disconnect(static_cast<xcb_connection_t*>(c)); });
  return {};
}

std::string ProbeWayland() {
  if (!Variable("WAYLAND_SOCKET").empty()) return {};
  std::string path = Variable("WAYLAND_DISPLAY");
  if (path.empty()) path = "wayland-0";
  if (path[0] != '/') {
    const std::string runtime = Variable("XDG_RUNTIME_DIR");
    if (runtime.empty()) {
      return "no Wayland display " + Quoted(path) + " (XDG_RUNTIME_DIR is not set)";
    }
    path = runtime + "/" + path;
  }
  const std::string failure = "cannot connect to the Wayland display " + Quoted(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return failure + ": path too long";
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return failure;
  const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return ok ? "" : failure;
}

// Empty when the platform `name` can be opened, otherwise why not.
std::string Probe(const std::string& name, std::shared_ptr<void>* x_connection) {
  if (!PluginInstalled(name)) return "no Qt platform plugin " + Quoted(name) + " is installed";
  if (name == "xcb") return ProbeX(x_connection);
  if (name.starts_with("wayland")) return ProbeWayland();
  return {};
}

std::vector<std::string> Entries(const std::string& list) {
  std::vector<std::string> entries;
  std::string_view rest = list;
  while (!rest.empty()) {
    const std::size_t end = rest.find(';');
    const std::string_view entry = rest.substr(0, end);
    if (!entry.empty()) entries.emplace_back(entry);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return entries;
}

// "xcb:opt=1" -> "xcb"; Qt matches platform names in lower case.
std::string PlatformName(const std::string& entry) {
  std::string name = entry.substr(0, entry.find(':'));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

DisplayProbe ProbeDisplay(const PlatformChoice& choice) {
  const std::vector<std::string> entries = Entries(choice.platforms);
  if (entries.empty()) {
    return {{}, choice.from_user
                    ? "voltessa: cannot start: QT_QPA_PLATFORM names no platform\n"
                    : "voltessa: cannot start: no display (neither DISPLAY nor "
                      "WAYLAND_DISPLAY is set)\n",
            {}};
  }
  std::string failures;
  for (const std::string& entry : entries) {
    std::shared_ptr<void> x_connection;
    const std::string failure = Probe(PlatformName(entry), &x_connection);
    if (failure.empty()) return {entry, {}, std::move(x_connection)};
    failures += (failures.empty() ? "" : "; ") + failure;
  }
  return {{}, "voltessa: cannot start: " + failures + "\n", {}};
}

}  // namespace platform
