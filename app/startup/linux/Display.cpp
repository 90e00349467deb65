#include "startup/linux/Display.h"

#include "startup/linux/AnswerProbe.h"
#include "startup/linux/ChildProbe.h"
#include "platform/EscapedText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace startup::os {
namespace {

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

// The descriptor number in $WAYLAND_SOCKET, when it is an open socket.
std::string HandedDownSocket(const std::string& text, int* fd) {
  const std::string failure = "WAYLAND_SOCKET=" + platform::Quoted(text) + " ";
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || end == text.c_str() || *end != '\0' || number < 0 || number > INT_MAX) {
    return failure + "is not a descriptor number";
  }
  struct stat st;
  if (fstat(static_cast<int>(number), &st) != 0 || !S_ISSOCK(st.st_mode)) {
    return failure + "is not an open socket";
  }
  *fd = static_cast<int>(number);
  return {};
}

std::string ProbeWayland(const DisplayEnvironment& env, std::chrono::milliseconds limit) {
  const std::string& handed_down = env.wayland_socket;
  if (!handed_down.empty()) {
    int fd = -1;
    const std::string failure = HandedDownSocket(handed_down, &fd);
    return failure.empty() ? WaylandRoundTrip(fd, "WAYLAND_SOCKET=" + handed_down, limit) : failure;
  }
  std::string path = env.wayland_display;
  if (path.empty()) path = "wayland-0";
  if (path[0] != '/') {
    const std::string& runtime = env.runtime_dir;
    if (runtime.empty()) {
      return "no Wayland display " + platform::Quoted(path) + " (XDG_RUNTIME_DIR is not set)";
    }
    path = runtime + "/" + path;
  }
  return ProbeWaylandSocket(path, limit);
}

// Platforms that need nothing of the system, so Qt always opens them.
bool AlwaysOpens(const std::string& name) { return name == "offscreen" || name == "minimal"; }

// Empty when the platform `name` can be opened, otherwise why not.
std::string Probe(const std::string& entry, const std::string& name, const DisplayEnvironment& env,
                  std::chrono::milliseconds limit, std::shared_ptr<void>* x_connection) {
  if (!PluginInstalled(name)) return "no Qt platform plugin " + platform::Quoted(name) + " is installed";
  if (name == "xcb") return OpenXWithin(limit, x_connection);
  if (name.starts_with("wayland")) return ProbeWayland(env, limit);
  if (AlwaysOpens(name)) return {};
  return OpenInChild(entry, limit);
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

DisplayProbe ProbeDisplay(const PlatformChoice& choice, const DisplayEnvironment& env,
                          std::chrono::milliseconds limit) {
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
    const std::string failure = Probe(entry, PlatformName(entry), env, limit, &x_connection);
    if (failure.empty()) return {entry, {}, std::move(x_connection)};
    failures += (failures.empty() ? "" : "; ") + failure;
  }
  return {{}, "voltessa: cannot start: " + failures + "\n", {}};
}

}  // namespace startup::os
