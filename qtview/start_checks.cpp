#include "qtview/start_checks.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace velmora::qtview {

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

/// The platform names that the window system will try, in order, without their options.
std::vector<std::string> Platforms(int argc, char** argv) {
    std::string list = Env("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-platform" || arg == "--platform") {
            list = argv[i + 1];
        }
    }
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        const std::string entry = list.substr(start, end - start);
        if (!entry.empty()) {
            names.push_back(entry.substr(0, entry.find(':')));
        }
        start = end + 1;
    }
    if (names.empty()) {
        // The window system's own choice: Wayland first in a Wayland session, then X.
        if (!Env("WAYLAND_DISPLAY").empty() || Env("XDG_SESSION_TYPE") == "wayland") {
            names.emplace_back("wayland");
        }
        names.emplace_back("xcb");
    }
    return names;
}

/// The connection that found the X server. It stays open until the window system has made
/// its own: an X server resets when its last client leaves, and a connection made during the
/// reset fails.
xcb_connection_t* Probe = nullptr;

void CloseProbe() {
    xcb_disconnect(Probe);
    Probe = nullptr;
}

/// True when the X server of $DISPLAY accepts a connection, as the window system makes it.
bool XDisplayAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return false;
    }
    if (Probe != nullptr) {
        CloseProbe();
    }
    Probe = connection;
    // Runs once the application object is built, its own connection made.
    qAddPreRoutine(CloseProbe);
    return true;
}

/// The Wayland socket of $WAYLAND_DISPLAY ("wayland-0" when unset, in $XDG_RUNTIME_DIR unless
/// the name is a path).
std::string WaylandSocket() {
    std::string name = Env("WAYLAND_DISPLAY");
    if (name.empty()) {
        name = "wayland-0";
    }
    if (name.front() == '/') {
        return name;
    }
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    return runtime.empty() ? std::string() : runtime + "/" + name;
}

bool WaylandAnswers() {
    const std::string path = WaylandSocket();
    sockaddr_un address{};
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool answers =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
}

QtMessageHandler PreviousHandler = nullptr;

void WithoutRuntimeFolderNotice(QtMsgType type, const QMessageLogContext& context,
                                const QString& message) {
    if (type == QtWarningMsg && message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set")) {
        return;
    }
    if (PreviousHandler != nullptr) {
        PreviousHandler(type, context, message);
    }
}

/// A variable's value as it may be printed: printable ASCII, at most 60 characters.
std::string Printable(const std::string& value) {
    std::string shown;
    for (const char ch : value.substr(0, 60)) {
        shown += (ch >= ' ' && ch <= '~') ? ch : '?';
    }
    return shown;
}

} // namespace

bool DisplayFound(const char* program, int argc, char** argv) {
    bool triedX = false;
    bool triedWayland = false;
    for (const std::string& platform : Platforms(argc, argv)) {
        if (platform == "xcb") {
            triedX = true;
            if (XDisplayAnswers()) {
                return true;
            }
        } else if (platform.starts_with("wayland")) {
            triedWayland = true;
            if (WaylandAnswers()) {
                return true;
            }
        } else {
            return true;
        }
    }
    std::string tried;
    const auto mention = [&tried](const char* variable) {
        const std::string value = Env(variable);
        if (!value.empty()) {
            tried += (tried.empty() ? "" : ", ") + std::string(variable) + "=" + Printable(value);
        }
    };
    if (triedX) {
        mention("DISPLAY");
    }
    if (triedWayland) {
        mention("WAYLAND_DISPLAY");
    }
    const std::string line =
        std::string(program) + ": no s'ha trobat cap pantalla " +
        (tried.empty() ? "(no hi ha DISPLAY ni WAYLAND_DISPLAY); cal una sessió gràfica.\n"
                       : "(no es pot connectar amb " + tried + ").\n");
    std::fputs(line.c_str(), stderr);
    return false;
}

void QuietRuntimeFolderNotice() {
    if (PreviousHandler == nullptr) {
        PreviousHandler = qInstallMessageHandler(WithoutRuntimeFolderNotice);
    }
}

bool ReadyToStart(const char* program, int argc, char** argv) {
    if (!DisplayFound(program, argc, argv)) {
        return false;
    }
    QuietRuntimeFolderNotice();
    return true;
}

} // namespace velmora::qtview
