// Whether a display server answers, within a time limit. A server that
// accepts the connection and then says nothing (a stopped X server, a
// listener that never reads) would otherwise keep the program waiting
// forever, inside libxcb or libwayland, holding its instance lock.
//
//   X:       the connection set-up of xcb_connect() to $DISPLAY, which is
//            a round trip: the server answers with its set-up data. It
//            runs in a child process (startup/linux/ChildProbe.h), since
//            libxcb offers no time limit and writes a server's refusal to
//            standard error itself: a child still waiting at the limit is
//            killed, and its words become the reason, escaped. The child
//            hands the connected socket over, which the parent holds.
//   Wayland: wl_display.sync, written on the wire by hand, and its answer
//            (wl_callback.done and wl_display.delete_id) read back message
//            by message, so that a socket handed down in $WAYLAND_SOCKET
//            is left exactly where libwayland expects it.
//
// Each returns empty when the server answered, otherwise what failed:
//   OpenXWithin(5s, &keep)         -> "" and keep holds the connection
//   (a stopped server)             -> "the X display \":1\" does not answer"
//   (no cookie)                    -> "cannot open the X display \":1\":
//                                      Authorization required, but no ..."
//   (no server)                    -> "cannot open the X display \":1\":
//                                      No such file or directory"
#pragma once

#include <chrono>
#include <memory>
#include <string>

namespace startup::os {

// A time limit as the messages say it: "5 s".
std::string Seconds(std::chrono::milliseconds limit);

std::string OpenXWithin(std::chrono::milliseconds limit, std::shared_ptr<void>* keep);

// A round trip on the connected socket `fd`, within `limit`. `name` is
// the display's name for the message.
std::string WaylandRoundTrip(int fd, const std::string& name, std::chrono::milliseconds limit);

// A connection to the compositor's socket at `path` and a round trip on
// it, then the socket is closed.
std::string ProbeWaylandSocket(const std::string& path, std::chrono::milliseconds limit);

}  // namespace startup::os
