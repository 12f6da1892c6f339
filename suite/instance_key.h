#pragma once
// The key under which a program runs once per user and desktop session: the name of the lock
// file and the local socket that the view's single-instance guard keeps.
#include <string>
#include <string_view>

namespace velmora::suite {

/// The session of a display, the same text for every way of writing the same display: on
/// "xcb" the X display without its screen number (":0", ":0.0" and "unix:0" are one session;
/// "host:0" is another), on a Wayland platform the Wayland socket (`wayland`, "wayland-0" when
/// empty), on any other platform its name.
std::string SessionName(std::string_view platform, std::string_view display,
                        std::string_view wayland);

/// The file name (without extension) for a program's lock and socket: the program key's
/// leading ASCII letters and digits (at most 16; "velmora" when there are none), '-', and 16
/// lowercase hexadecimal digits of the SHA-256 digest of "<uid>\n<session>\n<program>". It
/// is short and safe as a file name whatever the key, and differs for another user, session
/// or program.
std::string InstanceKey(unsigned uid, std::string_view session, std::string_view program);

} // namespace velmora::suite
