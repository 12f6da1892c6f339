/*
 * Gives each kind of control its starting look and the side effects of its setters. A label's text
 * change only marks its size pending, and the measure follows when the size is read. A scroll bar
 * pulls its value into range, then runs Change. A picture box sizes its image with itself and
 * draws through it. A timer has its form's scheduler arm or disarm it after each interval or
 * enable call, and the scheduler comes back through Fire.
 */
#include "toolkit/controls.h"

#include "toolkit/form.h"

namespace velmora::toolkit {

Label::Label(Form& owner, std::string name, Control* container, int index)
    : Control(owner, ControlKind::Label, std::move(name), container, index) {}

void Label::SetAutoSize(bool v) {
    if (!v) {
        // The size measured while auto-size was on stays.
        SettleSize();
    }
    if (Assign(autoSize_, v)) {
        TextChanged();
    }
}
bool Label::RemeasuresAtFontSize(float points) const {
    return autoSize_ && Owner().Env().Metrics != nullptr && points != Font().Size;
}
void Label::TextChanged() {
    if (!autoSize_ || Owner().Env().Metrics == nullptr) {
        return;
    }
    // Every change of the caption or the font supersedes the last one, so only the text as it
    // stands when the size is read is measured.
    MarkSizePending();
}
void Label::MeasurePending() {
    const std::uint8_t pending = PendingDimensions();
    // The base call clears the flags, so they are read first. A width set explicitly after the
    // text change, say 900, has already dropped its flag, and only the height is then replaced.
    Control::MeasurePending();
    TextMetrics* metrics = Owner().Env().Metrics;
    if (pending == 0 || metrics == nullptr) {
        return;
    }
    const TextSize size = metrics->Measure(Font(), Caption());
    if ((pending & PendingWidth) != 0) {
        SetWidth(size.Width);
    }
    if ((pending & PendingHeight) != 0) {
        SetHeight(size.Height);
    }
}

TextBox::TextBox(Form& owner, std::string name, Control* container, int index)
    : Control(owner, ControlKind::TextBox, std::move(name), container, index) {
    SetBackColor(WindowWhite);
    SetBorderStyle(1);
}

Button::Button(Form& owner, std::string name, Control* container, int index)
    : Control(owner, ControlKind::Button, std::move(name), container, index) {}

Frame::Frame(Form& owner, std::string name, Control* container, int index)
    : Control(owner, ControlKind::Frame, std::move(name), container, index) {}

ScrollBar::ScrollBar(Form& owner, std::string name, Control* container, int index)
    : Control(owner, ControlKind::ScrollBar, std::move(name), container, index) {}

void ScrollBar::SetMin(std::int16_t v) {
    if (Assign(min_, v)) {
        Clamp();
    }
}
void ScrollBar::SetMax(std::int16_t v) {
    if (Assign(max_, v)) {
        Clamp();
    }
}
void ScrollBar::SetValue(std::int16_t v) {
    // Min may be the larger end: with Min 10 and Max 0, low is 0 and high is 10, so a value of 15
    // becomes 10.
    const std::int16_t low = min_ < max_ ? min_ : max_;
    const std::int16_t high = min_ < max_ ? max_ : min_;
    const std::int16_t clamped = v < low ? low : (v > high ? high : v);
    // Change runs after the new value is stored, so the handler reads it; a value clamped back to
    // the current one runs nothing.
    if (Assign(value_, clamped) && Change) {
        Change();
    }
}
void ScrollBar::Clamp() {
    SetValue(value_);
}

Shape::Shape(Form& owner, std::string name, Control* container, int index)
    : Control(owner, ControlKind::Shape, std::move(name), container, index) {
    SetBackColor(WindowWhite);
    SetBorderStyle(1); // a shape's outline is drawn unless turned off
}

void Shape::CopyFrom(const Shape& other) {
    CopyCommonFrom(other);
    look_ = other.look_;
}

PictureBox::PictureBox(Form& owner, std::string name, Control* container, int index)
    : Control(owner, ControlKind::PictureBox, std::move(name), container, index) {
    SetBorderStyle(1);
}

void PictureBox::SetWidth(float v) {
    Control::SetWidth(v);
    // Move sets the width first, so going from 100 by 100 to 300 by 200 sizes the image to 300 by
    // 100, then to 300 by 200.
    image_.SetSize(Width(), Height());
}
void PictureBox::SetHeight(float v) {
    Control::SetHeight(v);
    image_.SetSize(Width(), Height());
}
void PictureBox::Cls() {
    image_.Clear(BackColor());
    Touch();
}
void PictureBox::Line(float x1, float y1, float x2, float y2, Colour c) {
    image_.Line(x1, y1, x2, y2, c, drawWidth_, drawStyle_);
    Touch();
}
Colour PictureBox::Point(float x, float y) const {
    return image_.Point(x, y);
}

bool PictureBox::ExtFloodFill(int x, int y, Colour surface) {
    const Raster& r = image_.Reference();
    if (!r.Contains(x, y) || r.At(x, y) != surface) {
        return false;
    }
    image_.FloodFillSurface(x, y, fillColor_);
    Touch();
    return true;
}

Timer::Timer(Form& owner, std::string name, Control* container, int index)
    : Control(owner, ControlKind::Timer, std::move(name), container, index) {
    // The base setter is named so that construction does not call Rearm.
    Control::SetEnabled(false);
}
Timer::~Timer() {
    if (Scheduler* s = Owner().Env().Timers) {
        s->Disarm(*this);
    }
}
void Timer::SetInterval(int ms) {
    Assign(interval_, ms);
    // Setting the interval restarts the countdown, even to the same value.
    Rearm();
}
void Timer::SetEnabled(bool v) {
    Control::SetEnabled(v);
    Rearm();
}
void Timer::Rearm() {
    Scheduler* s = Owner().Env().Timers;
    if (s == nullptr) {
        return;
    }
    // The form must be loaded too, so a timer enabled earlier starts only when Show rearms it.
    if (Running() && Owner().Loaded()) {
        s->Arm(*this);
    } else {
        s->Disarm(*this);
    }
}
void Timer::Fire() {
    // The state is tested again here, so a countdown that ends after the timer was stopped does
    // nothing; one that ends while Tick still runs is dropped, not queued.
    if (!Running() || firing_ || !Tick) {
        return;
    }
    firing_ = true;
    Tick();
    firing_ = false;
}

} // namespace velmora::toolkit
