#pragma once
// What each program checks and sets up before it builds its application object.

namespace velmora::qtview {

/// True when the platform that the window system will start on reaches its display: an X
/// server that accepts this program ($DISPLAY) or a Wayland compositor's socket
/// ($WAYLAND_DISPLAY). Platforms without a display of their own (offscreen, a frame buffer)
/// always pass. The platform is the one named by "-platform NAME" among the arguments, else
/// by $QT_QPA_PLATFORM, else Wayland in a Wayland session and X. When no display is found,
/// prints one line in Catalan on standard error that begins with `program`, and returns false.
bool DisplayFound(const char* program, int argc, char** argv);

/// Keeps the window system's notice about an unset $XDG_RUNTIME_DIR off the terminal: without
/// that folder the programs run as well (the single-instance rule makes its own private one),
/// and a warning on every start would only hide the messages that matter. Every other message
/// goes on as before.
void QuietRuntimeFolderNotice();

/// Both of the above, first thing in main(): false when the program should end with status 1
/// at once, before an application object that would abort without a display.
bool ReadyToStart(const char* program, int argc, char** argv);

} // namespace velmora::qtview
