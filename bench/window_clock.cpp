// window_clock TITLE [SMAPS_COPY] -- PROGRAM [ARGS...]: starts PROGRAM and prints one line,
// "first main rss pss": the milliseconds from just before the program starts until its first
// window shows and until its window titled TITLE shows, then VmRSS and Pss (kB) three seconds
// after that; with SMAPS_COPY, the program's /proc/PID/smaps is copied there at the same
// moment. The program is ended afterwards. A window shows when it (or the window manager's
// frame around it) is mapped on the root of $DISPLAY: the clock waits for those events instead
// of polling, so it neither loads the X server nor starts a process while the program starts,
// and a figure is as exact as the event's arrival. bench/measure_start.sh and
// bench/measure_view.sh run it for each program and its floor.
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

/// Every window below `root`, breadth first (a window manager's frames hold the clients).
std::vector<xcb_window_t> AllWindows(xcb_connection_t* c, xcb_window_t root) {
    std::vector<xcb_window_t> all{root};
    for (std::size_t i = 0; i < all.size(); ++i) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, all[i]), nullptr);
        if (tree == nullptr) {
            continue;
        }
        const xcb_window_t* children = xcb_query_tree_children(tree);
        all.insert(all.end(), children, children + xcb_query_tree_children_length(tree));
        std::free(tree);
    }
    return all;
}

struct Seen {
    bool Ours = false;  ///< the window belongs to the program
    bool Title = false; ///< and carries the title
};

/// Whether the newly mapped `frame` (a window manager's frame, or the client itself when no
/// manager runs) holds a window of the program, and whether that one has the title.
Seen Look(xcb_connection_t* c, xcb_window_t frame, pid_t pid, const std::string& title,
          xcb_atom_t pidAtom, xcb_atom_t nameAtom, xcb_atom_t utf8) {
    const std::vector<xcb_window_t> windows = AllWindows(c, frame);
    std::vector<xcb_get_property_cookie_t> pids;
    pids.reserve(windows.size());
    for (const xcb_window_t w : windows) {
        pids.push_back(xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1));
    }
    Seen seen;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        xcb_get_property_reply_t* p = xcb_get_property_reply(c, pids[i], nullptr);
        const bool ours = p != nullptr && xcb_get_property_value_length(p) == 4 &&
                          *static_cast<const std::uint32_t*>(xcb_get_property_value(p)) ==
                              static_cast<std::uint32_t>(pid);
        std::free(p);
        if (!ours) {
            continue;
        }
        seen.Ours = true;
        xcb_get_property_reply_t* n = xcb_get_property_reply(
            c, xcb_get_property(c, 0, windows[i], nameAtom, utf8, 0, 1024), nullptr);
        if (n != nullptr) {
            const auto* text = static_cast<const char*>(xcb_get_property_value(n));
            const auto length = static_cast<std::size_t>(xcb_get_property_value_length(n));
            seen.Title = seen.Title || std::string(text, length) == title;
        }
        std::free(n);
    }
    return seen;
}

/// The value of the first line of `file` that starts with `key`, in kB; -1 when missing.
long Field(const std::string& file, const std::string& key) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::stol(line.substr(key.size()));
        }
    }
    return -1;
}

long Millis(Clock::time_point from, Clock::time_point to) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count());
}

} // namespace

int main(int argc, char** argv) {
    int dashes = 1;
    while (dashes < argc && std::strcmp(argv[dashes], "--") != 0) {
        ++dashes;
    }
    if (dashes < 2 || dashes > 3 || dashes + 1 >= argc) {
        std::fputs("usage: window_clock TITLE [SMAPS_COPY] -- PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    const std::string title = argv[1];
    const std::optional<std::string> smapsCopy =
        dashes == 3 ? std::optional<std::string>(argv[2]) : std::nullopt;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0) {
        std::fputs("window_clock: no X display\n", stderr);
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t pidAtom = Atom(c, "_NET_WM_PID");
    const xcb_atom_t nameAtom = Atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    // Every window that a window manager (or the program, without one) maps on the screen is
    // a child of the root: its MapNotify says when it became visible.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    const Clock::time_point t0 = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execvp(argv[dashes + 1], argv + dashes + 1);
        std::perror("window_clock: exec");
        ::_exit(127);
    }
    std::optional<Clock::time_point> first;
    std::optional<Clock::time_point> titled;
    pollfd x{xcb_get_file_descriptor(c), POLLIN, 0};
    while (!titled && Clock::now() - t0 < std::chrono::seconds(20)) {
        ::poll(&x, 1, 50);
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const Clock::time_point now = Clock::now();
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && !titled) {
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
                const Seen seen = Look(c, map->window, pid, title, pidAtom, nameAtom, utf8);
                if (seen.Ours && !first) {
                    first = now;
                }
                if (seen.Title) {
                    titled = now;
                }
            }
            std::free(event);
        }
        if (!titled && ::waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fputs("window_clock: the program ended before its window showed\n", stderr);
            return 1;
        }
    }
    if (!titled) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        std::fputs("window_clock: no window with that title\n", stderr);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const std::string proc = "/proc/" + std::to_string(pid);
    const long rss = Field(proc + "/status", "VmRSS:");
    const long pss = Field(proc + "/smaps_rollup", "Pss:");
    if (smapsCopy) {
        std::ifstream in(proc + "/smaps");
        std::ofstream(*smapsCopy) << in.rdbuf();
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    xcb_disconnect(c);
    std::printf("%ld %ld %ld %ld\n", Millis(t0, *first), Millis(t0, *titled), rss, pss);
    return 0;
}
