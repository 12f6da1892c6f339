#pragma once
// The main window in real Qt windows, for the QtTest programs that drive it as a user does.
#include "qtview/form_window.h"
#include "qtview/qt_environment.h"
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/solubilitat.h"

#include <QAccessible>
#include <QtTest>

#include <functional>
#include <memory>

namespace velmora::support {

/// The main window after its load step, shown maximised on the real services, at a display
/// scale, with a 7-a-side crystal edge. Its documents are looked for under /opt/velmora.
struct ShownMainWindow {
    qtview::QtEnvironment env;
    simulation::SharedKinetics k;
    std::unique_ptr<simulation::Solubilitat> w;

    explicit ShownMainWindow(float scale = 1.0f) {
        // No single-instance rule here: other tests of this user may run a main window too.
        env.Env.Instance = nullptr;
        k.ScaleFactor = scale;
        k.ScaledLayout = scale != 1.0f ? simulation::True : simulation::False;
        k.PerSide = 7;
        k.BudgetCount = 49;
        w = std::make_unique<simulation::Solubilitat>(env.Env, k);
        w->SuiteRoot = "/opt/velmora";
        w->Show();
    }
    ~ShownMainWindow() {
        w->HelpWindow.Unload();
        w->Unload();
    }
    ShownMainWindow(const ShownMainWindow&) = delete;
    ShownMainWindow& operator=(const ShownMainWindow&) = delete;

    qtview::FormWindow* Main() const { return env.Windows.WindowOf(*w); }
    qtview::FormWindow* Help() const { return env.Windows.WindowOf(w->HelpWindow); }
    /// Runs a model handler as the view runs an event's: the changed controls are applied after.
    static void Run(const std::function<void()>& handler) { qtview::FormWindow::Dispatch(handler); }
    /// Whether the main window is exposed and has become the active window.
    bool Ready() const {
        qtview::FormWindow* main = Main();
        if (main == nullptr || !QTest::qWaitForWindowExposed(main)) {
            return false;
        }
        main->activateWindow();
        return QTest::qWaitForWindowActive(main);
    }
    QWidget* Widget(const toolkit::Control& c) const { return Main()->WidgetFor(c); }
    /// What a screen reader hears as the control's name.
    QString SpokenName(const toolkit::Control& c) const {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Widget(c));
        return face != nullptr ? face->text(QAccessible::Name) : QStringLiteral("(none)");
    }
};

} // namespace velmora::support
