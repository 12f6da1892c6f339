#include "toolkit/menu.h"

namespace velmora::toolkit {

MenuItem::MenuItem(std::string name, std::string caption, MenuItem* parent)
    : name_(std::move(name)), caption_(std::move(caption)), parent_(parent) {}

void MenuItem::SetCaption(const std::string& v) {
    caption_ = v;
    ++revision_;
}
void MenuItem::SetChecked(bool v) {
    if (checked_ != v) {
        checked_ = v;
        ++revision_;
    }
}
void MenuItem::SetCheckable(bool v) {
    if (checkable_ != v) {
        checkable_ = v;
        ++revision_;
    }
}
void MenuItem::SetEnabled(bool v) {
    if (enabled_ != v) {
        enabled_ = v;
        ++revision_;
    }
}
void MenuItem::SetVisible(bool v) {
    if (visible_ != v) {
        visible_ = v;
        ++revision_;
    }
}
void MenuItem::SetShortcut(Shortcut s) {
    shortcut_ = s;
    ++revision_;
}

MenuItem& MenuItem::Add(std::string name, std::string caption) {
    children_.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption), this));
    ++revision_;
    return *children_.back();
}

void MenuItem::Choose() {
    for (const MenuItem* m = this; m != nullptr; m = m->parent_) {
        if (!m->enabled_ || !m->visible_) {
            return;
        }
    }
    if (Click) {
        Click();
    }
}

} // namespace velmora::toolkit
