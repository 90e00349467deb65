// The face the program's windows are drawn in. They are laid out for 宋体:
// 6-pixel half-width and 12-pixel full-width characters, 12-pixel lines at
// a 12-pixel height. Where it is missing, faces with the same metrics stand
// in, a Ming face first:
//
//   WindowFace()  -> "AR PL UMing CN" on a Debian desktop without 宋体
//
// The first one installed is found once, by its exact name, and every form
// asks for that face directly. A name that is not installed (宋体 itself
// usually is not) would cost fontconfig a sort of all the fonts on the
// system for each script, and Qt would try each name of the list in turn.
#pragma once

#include <QString>

namespace platform {

const QString& WindowFace();

}  // namespace platform
