/*
 * Grows a tree of owned menu entries and runs an entry's command only if no entry up to its root
 * is disabled or hidden.
 */
#include "toolkit/menu.h"

namespace velmora::toolkit {

MenuItem::MenuItem(std::string name, std::string caption, MenuItem* parent)
    : name_(std::move(name)), caption_(std::move(caption)), parent_(parent) {}

MenuItem& MenuItem::Add(std::string name, std::string caption) {
    children_.push_back(std::make_unique<MenuItem>(std::move(name), std::move(caption), this));
    Touch();
    // Children are held by pointer, so this reference survives later additions that reallocate the
    // vector.
    return *children_.back();
}

void MenuItem::Choose() {
    for (const MenuItem* m = this; m != nullptr; m = m->parent_) {
        if (!m->enabled_ || !m->visible_) {
            return;
        }
    }
    // Calling an empty std::function throws, so an entry without a handler does nothing.
    if (Click) {
        Click();
    }
}

} // namespace velmora::toolkit
