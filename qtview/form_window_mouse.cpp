#include "qtview/form_window.h"

#include "qtview/qt_mapping.h"

#include <QMouseEvent>

#include <initializer_list>
#include <utility>

// The mouse over a form's window: events go to the model's handlers of the control under the
// pointer, or of the form over its background.

namespace velmora::qtview {

namespace {

using toolkit::ControlKind;

/// The toolkit's code for a set of Qt flags: the sum of the codes of the flags in it.
template <class Flags, class Flag>
int CodeOf(Flags flags, std::initializer_list<std::pair<Flag, int>> codes) {
    int code = 0;
    for (const auto& [flag, bit] : codes) {
        if (flags & flag) {
            code |= bit;
        }
    }
    return code;
}

/// Buttons: 1 left, 2 right, 4 middle.
int ButtonCode(Qt::MouseButtons b) {
    return CodeOf(b, {std::pair{Qt::LeftButton, 1}, {Qt::RightButton, 2}, {Qt::MiddleButton, 4}});
}

/// Shift keys: 1 shift, 2 control, 4 alt.
int ShiftCode(Qt::KeyboardModifiers m) {
    return CodeOf(
        m, {std::pair{Qt::ShiftModifier, 1}, {Qt::ControlModifier, 2}, {Qt::AltModifier, 4}});
}

/// Kinds whose Qt widget handles the mouse itself (pressing, scrolling, selecting); the model
/// still hears about the event where it has handlers.
bool HandlesMouseItself(ControlKind k) {
    return k == ControlKind::Button || k == ControlKind::ScrollBar || k == ControlKind::TextBox;
}

/// Kinds that get a click from a press and release inside them (buttons click by themselves).
bool ClicksOnRelease(ControlKind k) {
    return k == ControlKind::Label || k == ControlKind::PictureBox || k == ControlKind::Frame;
}

} // namespace

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return DispatchMouse(watched, event);
    default:
        return QMainWindow::eventFilter(watched, event);
    }
}

FormWindow::MouseStamp FormWindow::StampOf(const QMouseEvent& me) {
    return {static_cast<int>(me.type()), me.timestamp(), me.globalPosition()};
}

FormWindow::MouseArgs FormWindow::ArgsOf(const QMouseEvent& me, Qt::MouseButtons buttons) const {
    return {ButtonCode(buttons), ShiftCode(me.modifiers()),
            static_cast<float>(me.position().x() * TwipsPerPixel / zoom_),
            static_cast<float>(me.position().y() * TwipsPerPixel / zoom_)};
}

void FormWindow::Send(const toolkit::MouseHandler& handler, MouseArgs a) {
    if (handler) {
        Dispatch([&handler, a] { handler(a.Button, a.Shift, a.X, a.Y); });
    }
}

bool FormWindow::DispatchBackgroundMouse(QEvent* event) {
    auto* me = static_cast<QMouseEvent*>(event);
    // A move that a control's widget left unhandled reaches the background with the same
    // time stamp: it belongs to the control.
    const MouseStamp stamp = StampOf(*me);
    if (event->type() != QEvent::MouseMove || stamp == lastMouse_) {
        return false;
    }
    lastMouse_ = stamp;
    Send(form_.MouseMove, ArgsOf(*me, me->buttons()));
    return false;
}

bool FormWindow::DispatchMouse(QObject* watched, QEvent* event) {
    if (watched == canvas_) {
        return DispatchBackgroundMouse(event);
    }
    toolkit::Control* c = ControlOf(watched);
    auto* w = qobject_cast<QWidget*>(watched);
    if (c == nullptr || w == nullptr || !w->isEnabled()) {
        return false;
    }
    const ControlKind kind = c->Kind();
    const bool native = HandlesMouseItself(kind);
    if (kind == ControlKind::ScrollBar) {
        return false;
    }
    auto* me = static_cast<QMouseEvent*>(event);
    // An event that a child widget left unhandled reaches its parent as a copy with the same
    // time stamp: the model hears only about the control under the pointer.
    const MouseStamp stamp = StampOf(*me);
    if (stamp == lastMouse_) {
        return !native;
    }
    lastMouse_ = stamp;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        OnControlPress(*c, *w, *me);
        break;
    case QEvent::MouseButtonRelease:
        OnControlRelease(*c, *w, *me);
        break;
    case QEvent::MouseMove:
        OnControlMove(*c, *me);
        break;
    default:
        break;
    }
    return !native;
}

void FormWindow::OnControlPress(toolkit::Control& c, QWidget& w, const QMouseEvent& me) {
    pressed_ = &w;
    Send(c.MouseDown, ArgsOf(me, me.button()));
}

void FormWindow::OnControlRelease(toolkit::Control& c, QWidget& w, const QMouseEvent& me) {
    const MouseArgs args = ArgsOf(me, me.button());
    const bool inside = w.rect().contains(me.position().toPoint());
    const ControlKind kind = c.Kind();
    Send(c.MouseUp, args);
    const bool clicked = pressed_ == &w && inside && args.Button == 1;
    pressed_ = nullptr;
    // The MouseUp handler may have unloaded the control: look it up again.
    toolkit::Control* after = ControlOf(&w);
    if (clicked && after != nullptr && ClicksOnRelease(kind) && after->Click) {
        Dispatch([after] { after->Click(); });
    }
}

void FormWindow::OnControlMove(toolkit::Control& c, const QMouseEvent& me) {
    Send(c.MouseMove, ArgsOf(me, me.buttons()));
}

} // namespace velmora::qtview
