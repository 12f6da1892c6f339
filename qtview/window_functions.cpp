/*
 * Works out which window manager functions a form's window offers and, on X11, writes them into
 * the window's _MOTIF_WM_HINTS property. The first step reads only the form and yields
 * WindowFunction bits, or nothing when the defaults may stand. The second translates such bits
 * into the property's own and merges them with the hints already on the window, so it has an
 * effect only once the native window exists.
 */
#include "qtview/window_functions.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace velmora::qtview {

std::optional<unsigned> WindowFunctionsFor(const toolkit::Form& form) {
    const bool controlBox = form.HasControlBox();
    const bool normal = form.State() == toolkit::WindowState::Normal;
    const bool sizable = form.BorderStyle() == toolkit::FormBorderStyle::Sizable;
    if (controlBox && form.Movable() && sizable && form.MaxButton() && form.MinButton()) {
        return std::nullopt;
    }
    // An empty mask is not the same as nothing: a maximised window without control box ends with
    // 0, which offers no function at all.
    unsigned f = 0;
    if (controlBox) {
        // A fixed border keeps the size the form gives; without its buttons the window is
        // neither maximised nor minimised through the manager's menu either.
        f |= CloseWindow;
        f |= sizable ? ResizeWindow : 0u;
        f |= form.MinButton() ? MinimiseWindow : 0u;
        f |= form.MaxButton() ? MaximiseWindow : 0u;
    } else if (normal) {
        f |= ResizeWindow;
    }
    if (form.Movable() && (controlBox || normal)) {
        f |= MoveWindow;
    }
    return f;
}

#if QT_CONFIG(xcb)
namespace {

// The property's five fields: flags, functions, decorations, input mode, status.
constexpr std::uint32_t HintsFunctionsField = 1;
constexpr std::uint32_t MotifResize = 2;
constexpr std::uint32_t MotifMove = 4;
constexpr std::uint32_t MotifMinimise = 8;
constexpr std::uint32_t MotifMaximise = 16;
constexpr std::uint32_t MotifClose = 32;

// The two sets number their bits differently, so each is mapped by itself: move, resize, minimise
// and close, 23 here, become 46. Motif's bit 1 stays unset, as it would turn the other bits into
// functions to remove.
std::uint32_t MotifFunctions(unsigned f) {
    std::uint32_t m = 0;
    m |= (f & MoveWindow) ? MotifMove : 0;
    m |= (f & ResizeWindow) ? MotifResize : 0;
    m |= (f & MinimiseWindow) ? MotifMinimise : 0;
    m |= (f & MaximiseWindow) ? MotifMaximise : 0;
    m |= (f & CloseWindow) ? MotifClose : 0;
    return m;
}

} // namespace
#endif

void RequestWindowFunctions(QWidget& window, unsigned functions) {
#if QT_CONFIG(xcb)
    // Other platforms may answer for X11 too (the offscreen one, without a connection).
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The created test must come before winId(), which would otherwise create the native window
    // itself.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr ||
        x11->connection() == nullptr || !window.isWindow() ||
        !window.testAttribute(Qt::WA_WState_Created)) {
        return;
    }
    xcb_connection_t* c = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    static constexpr char Name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof Name - 1, Name), nullptr);
    if (atom == nullptr) {
        return;
    }
    const xcb_atom_t hints = atom->atom;
    std::free(atom);
    // The decorations stay as the toolkit asked for them; only the functions change.
    std::array<std::uint32_t, 5> fields{};
    // Reads at most five 32-bit fields. A window without the property answers with format 0, so
    // the fields stay zero; a shorter property fills only the first ones.
    if (xcb_get_property_reply_t* old = xcb_get_property_reply(
            c, xcb_get_property(c, 0, id, hints, hints, 0, fields.size()), nullptr)) {
        if (old->format == 32 && old->type == hints) {
            const auto bytes = static_cast<std::size_t>(xcb_get_property_value_length(old));
            std::memcpy(fields.data(), xcb_get_property_value(old), std::min(bytes, sizeof fields));
        }
        std::free(old);
    }
    // Or-ing keeps the flags of the other fields, such as decorations, in force.
    fields[0] |= HintsFunctionsField;
    fields[1] = MotifFunctions(functions);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, hints, hints, 32, fields.size(),
                        fields.data());
    // The change is only queued until the connection is flushed.
    xcb_flush(c);
#else
    (void)window;
    (void)functions;
#endif
}

} // namespace velmora::qtview
