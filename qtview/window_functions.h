#pragma once
// What the window manager lets the user do with a form's window.
#include "toolkit/form.h"

#include <optional>

class QWidget;

namespace velmora::qtview {

/// The window manager's functions on a top-level window, as bits.
enum WindowFunction : unsigned {
    MoveWindow = 1,
    ResizeWindow = 2,
    MinimiseWindow = 4,
    MaximiseWindow = 8,
    CloseWindow = 16,
};

/// The functions a form's window offers the user; nothing for a window that offers them all
/// (the window system's defaults then stand). A fixed border offers no resizing, and a window
/// offers minimise and maximise only with their buttons. A window without control box has no
/// minimise, maximise or close of its own, and while it is not in its normal state it keeps its
/// place and size, as there is no button to restore it with; a window that is not movable never
/// moves.
std::optional<unsigned> WindowFunctionsFor(const toolkit::Form& form);

/// Asks the window manager to offer only `functions` on a top-level widget's window, leaving
/// its decorations as they are (X11: the functions of _MOTIF_WM_HINTS). Managers that do not
/// honour a function (some always keep close and minimise) keep it; nothing happens on other
/// platforms or before the native window exists.
void RequestWindowFunctions(QWidget& window, unsigned functions);

} // namespace velmora::qtview
