// Whether Qt can open a platform that needs a device or a service of the
// system (linuxfb, eglfs, vnc, ...), found out in a child process: Qt
// ends the process with abort() when such a platform cannot be opened
// (no framebuffer, no DRM device), and nothing can be checked beforehand
// as surely as Qt's own attempt. The child makes a QGuiApplication on the
// platform and ends; what it wrote on standard error stays in the parent.
//
//   OpenInChild("offscreen", 5s)   -> ""
//   OpenInChild("linuxfb", 5s)     -> "the Qt platform \"linuxfb\" cannot be
//                                      opened: it has no screen"
// The cost is one fork and Qt's start of that platform; the probe is only
// made for platforms that can fail that way.
#pragma once

#include <chrono>
#include <string>

namespace startup::os {

// `entry` is the platform with its arguments, as in QT_QPA_PLATFORM.
std::string OpenInChild(const std::string& entry, std::chrono::milliseconds limit);

}  // namespace startup::os
