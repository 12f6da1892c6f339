/*
 * Carries out the control operations that do more than store one value: caption and font changes
 * reach subclasses through TextChanged, and Move sizes through the virtual setters.
 */
#include "toolkit/control.h"

namespace velmora::toolkit {

Control::Control(Form& owner, ControlKind kind, std::string name, Control* container, int index)
    : kind_(kind), container_(container), owner_(owner), name_(std::move(name)), index_(index) {}

Control::~Control() = default;

void Control::Move(float left, float top, float width, float height) {
    SetLeft(left);
    SetTop(top);
    if (width >= 0) {
        SetWidth(width);
    }
    if (height >= 0) {
        SetHeight(height);
    }
}
void Control::SetCaption(const std::string& v) {
    if (Assign(common_.Caption, v)) {
        TextChanged();
    }
}
void Control::SetFont(const FontSpec& f) {
    if (Assign(common_.Font, f)) {
        TextChanged();
    }
}

void Control::CopyCommonFrom(const Control& other) {
    // Measured first because the pending flags are not copied; this control would otherwise
    // receive a stale size.
    other.SettleSize();
    common_ = other.common_;
    Touch();
}

} // namespace velmora::toolkit
