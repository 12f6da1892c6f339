#include "qtview/form_window.h"

#include "qtview/qt_mapping.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

// The menu bar of a form's window: built from the form's menu entries, rebuilt when entries
// come or go, and each entry's caption, state and shortcut applied when its revision moves.

namespace velmora::qtview {

namespace {

QKeySequence ShortcutFor(toolkit::Shortcut s) {
    if (s.FunctionKey >= 1 && s.FunctionKey <= 12) {
        return QKeySequence(Qt::Key_F1 + (s.FunctionKey - 1));
    }
    if (s.CtrlKey == 0) {
        return {};
    }
    return QKeySequence(QStringLiteral("Ctrl+") + QChar::fromLatin1(s.CtrlKey));
}

/// The key that opens the menu bar from anywhere in the window, so that a menu bar whose
/// entries have no access key (commands on the bar itself) is reachable without a mouse;
/// the arrows then move along the bar and Enter chooses.
constexpr Qt::Key OpenMenuBarKey = Qt::Key_F10;

} // namespace

QAction* FormWindow::ActionFor(const toolkit::MenuItem& item) const {
    for (const MenuView& m : menus_) {
        if (m.Item == &item) {
            return m.Action.data();
        }
    }
    return nullptr;
}

QMenu* FormWindow::MenuFor(const toolkit::MenuItem& item) const {
    for (const MenuView& m : menus_) {
        if (m.Item == &item) {
            return m.Menu.data();
        }
    }
    return nullptr;
}

void FormWindow::RebuildMenus() {
    menus_.clear();
    seenTopMenus_ = form_.MenuBar().size();
    if (form_.MenuBar().empty()) {
        return;
    }
    auto* bar = new QMenuBar;
    bar->setNativeMenuBar(false);
    for (const auto& top : form_.MenuBar()) {
        if (top->Children().empty()) {
            AddCommand(*bar, *top);
        } else {
            QMenu* menu = bar->addMenu(ToQString(top->Caption()));
            menus_.push_back({top.get(), menu->menuAction(), menu, 0, top->Children().size()});
            BuildMenu(*menu, *top);
        }
    }
    setMenuBar(bar); // the previous bar, if any, is deleted later
    // Owned by the bar, so it goes with it; held by the window, so it needs no focus on the bar.
    auto* open = new QAction(bar);
    open->setShortcut(QKeySequence(OpenMenuBarKey));
    addAction(open);
    connect(open, &QAction::triggered, bar, [bar] {
        for (QAction* first : bar->actions()) {
            if (first->isVisible() && first->isEnabled()) {
                bar->setFocus(Qt::ShortcutFocusReason);
                bar->setActiveAction(first);
                return;
            }
        }
    });
    for (MenuView& m : menus_) {
        m.Seen = m.Item->Revision();
        ApplyMenu(m);
    }
}

void FormWindow::BuildMenu(QMenu& menu, toolkit::MenuItem& item) {
    for (const auto& child : item.Children()) {
        if (child->Children().empty()) {
            AddCommand(menu, *child);
        } else {
            QMenu* sub = menu.addMenu(ToQString(child->Caption()));
            menus_.push_back({child.get(), sub->menuAction(), sub, 0, child->Children().size()});
            BuildMenu(*sub, *child);
        }
    }
}

QAction* FormWindow::AddCommand(QWidget& owner, toolkit::MenuItem& item) {
    auto* action = new QAction(ToQString(item.Caption()), &owner);
    // Only an entry whose check mark the program uses shows a check box.
    action->setCheckable(item.Checkable());
    owner.addAction(action);
    connect(action, &QAction::triggered, this, [&item, guard = QPointer<QAction>(action)] {
        Dispatch([&item] { item.Choose(); });
        // Qt toggles a checkable action by itself; the model decides its mark.
        if (guard && guard->isCheckable() && guard->isChecked() != item.Checked()) {
            const QSignalBlocker blocker(guard.data());
            guard->setChecked(item.Checked());
        }
    });
    menus_.push_back({&item, action, nullptr, 0, 0});
    return action;
}

void FormWindow::ApplyMenu(const MenuView& m) {
    if (!m.Action) {
        return;
    }
    const toolkit::MenuItem& item = *m.Item;
    const QSignalBlocker blocker(m.Action.data());
    if (m.Menu) {
        m.Menu->setTitle(ToQString(item.Caption()));
    } else {
        m.Action->setText(ToQString(item.Caption()));
    }
    m.Action->setEnabled(item.Enabled());
    m.Action->setVisible(item.Visible());
    if (!m.Menu) {
        m.Action->setCheckable(item.Checkable());
        m.Action->setChecked(item.Checkable() && item.Checked());
    }
    m.Action->setShortcut(ShortcutFor(item.Keys()));
}

void FormWindow::SyncMenus() {
    if (form_.MenuBar().size() != seenTopMenus_) {
        RebuildMenus();
        return;
    }
    for (MenuView& m : menus_) {
        const std::uint64_t revision = m.Item->Revision();
        if (revision == m.Seen) {
            continue;
        }
        // An entry that gained children (or its first) needs a new menu: build the bar anew.
        if (m.Item->Children().size() != m.Children) {
            RebuildMenus();
            return;
        }
        m.Seen = revision;
        ApplyMenu(m);
    }
}

} // namespace velmora::qtview
