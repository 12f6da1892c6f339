#include "toolkit/control.h"

namespace velmora::toolkit {

Control::Control(Form& owner, ControlKind kind, std::string name, Control* container, int index)
    : owner_(owner), kind_(kind), name_(std::move(name)), container_(container), index_(index) {}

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
    if (Assign(caption_, v)) {
        TextChanged();
    }
}
void Control::SetFont(const FontSpec& f) {
    if (Assign(font_, f)) {
        TextChanged();
    }
}

void Control::CopyCommonFrom(const Control& other) {
    left_ = other.left_;
    top_ = other.top_;
    width_ = other.width_;
    height_ = other.height_;
    visible_ = other.visible_;
    enabled_ = other.enabled_;
    caption_ = other.caption_;
    font_ = other.font_;
    backColor_ = other.backColor_;
    foreColor_ = other.foreColor_;
    borderStyle_ = other.borderStyle_;
    pointer_ = other.pointer_;
    Touch();
}

} // namespace velmora::toolkit
