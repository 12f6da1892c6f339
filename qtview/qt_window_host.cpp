/*
 * Keeps the map from forms to their windows and carries out showing, closing and ending for them.
 * ShowForm makes or reuses an entry and CloseForm drops it. EndProgram sets a flag that turns
 * later ShowForm and EndProgram calls into no-ops. The application pointer is tracked apart, as at
 * most one override on Qt's cursor stack.
 */
#include "qtview/qt_window_host.h"

#include "qtview/form_window.h"
#include "qtview/qt_mapping.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace velmora::qtview {

QtWindowHost::QtWindowHost()
    : ExitOutsideLoop([](int status) {
          std::fflush(nullptr);
          std::exit(status);
      }) {}

QtWindowHost::~QtWindowHost() {
    for (auto& [form, window] : windows_) {
        // The QPointer is null when the window has already been destroyed, and deleting null does
        // nothing.
        delete window.data();
    }
    if (pointerOverridden_) {
        QGuiApplication::restoreOverrideCursor();
    }
}

void QtWindowHost::ShowForm(toolkit::Form& form) {
    if (ended_) {
        return;
    }
    QPointer<FormWindow>& window = windows_[&form];
    const bool wasShown = window && window->isVisible();
    if (!window) {
        // A window owned by another stays in front of it (the window system's transient rule).
        FormWindow* owner = form.StaysInFront() && form.PlacedOver() != nullptr
                                ? WindowOf(*form.PlacedOver())
                                : nullptr;
        window = new FormWindow(form, owner);
    }
    window->ShowAsForm();
    if (wasShown) {
        // Shown again while open: it comes to the front.
        window->raise();
        window->activateWindow();
    }
}

void QtWindowHost::CloseForm(toolkit::Form& form) {
    const auto it = windows_.find(&form);
    if (it == windows_.end()) {
        return;
    }
    if (FormWindow* window = it->second.data()) {
        window->hide();
        // The form may be unloading from one of the window's own handlers.
        window->deleteLater();
    }
    // Showing the form again makes a new window, even while the old one still awaits deletion.
    windows_.erase(it);
}

void QtWindowHost::EndProgram(int exitStatus) {
    if (ended_) {
        return;
    }
    // Set before the windows are hidden, so a handler that runs meanwhile can neither show a form
    // nor end the program twice.
    ended_ = true;
    exitStatus_ = exitStatus;
    for (auto& [form, window] : windows_) {
        if (window) {
            window->hide();
        }
    }
    // QCoreApplication::exit does nothing without a running loop, hence the other route. With one,
    // it leaves nested loops too, such as a message box's.
    if (QThread::currentThread()->loopLevel() > 0) {
        QCoreApplication::exit(exitStatus);
    } else if (ExitOutsideLoop) {
        ExitOutsideLoop(exitStatus);
    }
}

void QtWindowHost::SetApplicationPointer(toolkit::MousePointer pointer) {
    const auto shape = CursorFor(pointer);
    if (!shape) {
        if (pointerOverridden_) {
            QGuiApplication::restoreOverrideCursor();
            pointerOverridden_ = false;
        }
        return;
    }
    if (pointerOverridden_) {
        // Replaces the current override instead of stacking another, so a single restore is enough
        // to undo it.
        QGuiApplication::changeOverrideCursor(QCursor(*shape));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(*shape));
        pointerOverridden_ = true;
    }
}

void QtWindowHost::SyncAll() {
    FormWindow::SyncAll();
}

FormWindow* QtWindowHost::WindowOf(const toolkit::Form& form) const {
    const auto it = windows_.find(&form);
    return it == windows_.end() ? nullptr : it->second.data();
}

} // namespace velmora::qtview
