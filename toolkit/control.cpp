#include "toolkit/control.h"

namespace velmora::toolkit {

Control::Control(Form& owner, ControlKind kind, std::string name, Control* container, int index)
    : owner_(owner), kind_(kind), name_(std::move(name)), container_(container), index_(index) {}

Control::~Control() = default;

void Control::SetLeft(float v) {
    Assign(left_, v);
}
void Control::SetTop(float v) {
    Assign(top_, v);
}
void Control::SetWidth(float v) {
    Assign(width_, v);
}
void Control::SetHeight(float v) {
    Assign(height_, v);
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
    Assign(visible_, v);
}
void Control::SetEnabled(bool v) {
    Assign(enabled_, v);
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
    Assign(backColor_, c);
}
void Control::SetForeColor(Colour c) {
    Assign(foreColor_, c);
}
void Control::SetBorderStyle(std::int16_t v) {
    Assign(borderStyle_, v);
}
void Control::SetPointer(MousePointer p) {
    Assign(pointer_, p);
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
