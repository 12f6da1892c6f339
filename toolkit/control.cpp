#include "toolkit/control.h"

namespace velmora::toolkit {

Control::Control(Form& owner, ControlKind kind, std::string name, Control* container, int index)
    : owner_(owner), kind_(kind), name_(std::move(name)), container_(container), index_(index) {}

Control::~Control() = default;

// Every setter stores the value and marks the control changed only when the value moves, so
// the view's sync after an event touches only what really changed.
template <class T> static bool Store(T& field, const T& value) {
    if (field == value) {
        return false;
    }
    field = value;
    return true;
}

void Control::SetLeft(float v) {
    if (Store(left_, v)) {
        Touch();
    }
}
void Control::SetTop(float v) {
    if (Store(top_, v)) {
        Touch();
    }
}
void Control::SetWidth(float v) {
    if (Store(width_, v)) {
        Touch();
    }
}
void Control::SetHeight(float v) {
    if (Store(height_, v)) {
        Touch();
    }
}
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
void Control::SetVisible(bool v) {
    if (Store(visible_, v)) {
        Touch();
    }
}
void Control::SetEnabled(bool v) {
    if (Store(enabled_, v)) {
        Touch();
    }
}
void Control::SetCaption(const std::string& v) {
    if (Store(caption_, v)) {
        Touch();
        TextChanged();
    }
}
void Control::SetFont(const FontSpec& f) {
    if (Store(font_, f)) {
        Touch();
        TextChanged();
    }
}
void Control::SetFontName(const std::string& v) {
    FontSpec f = font_;
    f.Name = v;
    SetFont(f);
}
void Control::SetFontSize(float v) {
    FontSpec f = font_;
    f.Size = v;
    SetFont(f);
}
void Control::SetFontBold(bool v) {
    FontSpec f = font_;
    f.Bold = v;
    SetFont(f);
}
void Control::SetFontItalic(bool v) {
    FontSpec f = font_;
    f.Italic = v;
    SetFont(f);
}
void Control::SetBackColor(Colour c) {
    if (Store(backColor_, c)) {
        Touch();
    }
}
void Control::SetForeColor(Colour c) {
    if (Store(foreColor_, c)) {
        Touch();
    }
}
void Control::SetBorderStyle(std::int16_t v) {
    if (Store(borderStyle_, v)) {
        Touch();
    }
}
void Control::SetPointer(MousePointer p) {
    if (Store(pointer_, p)) {
        Touch();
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
