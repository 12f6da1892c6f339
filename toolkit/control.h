#pragma once
#include "toolkit/colour.h"
#include "toolkit/revisioned.h"
#include "toolkit/services.h"

#include <cstdint>
#include <functional>
#include <string>

namespace velmora::toolkit {

class Form;

/// A font as the system names it; the view maps names to installed faces.
struct FontSpec {
    std::string Name = "MS Sans Serif";
    float Size = 8.25f; ///< points
    bool Bold = false;
    bool Italic = false;
    bool operator==(const FontSpec&) const = default;
};

enum class ControlKind { Label, TextBox, Button, Frame, ScrollBar, Shape, PictureBox, Timer };
enum class Alignment : std::int16_t { Left = 0, Right = 1, Center = 2 };

/// Mouse handler arguments: button (1 left, 2 right, 4 middle), shift state, and the point
/// in twips relative to the control's top-left corner.
using MouseHandler = std::function<void(int button, int shift, float x, float y)>;

/// A control: a named set of properties. Setting a property stores it and marks the control
/// changed (its revision grows) when the value moves; nothing else happens unless the toolkit
/// defines an effect. Positions are twips in the container's coordinates.
class Control : public Revisioned {
  public:
    Control(Form& owner, ControlKind kind, std::string name, Control* container, int index);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& Owner() const { return owner_; }
    ControlKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    /// Index inside a control array; -1 for a control that is not an array element.
    int Index() const { return index_; }
    /// The frame or picture box that holds the control; null for the form's client area.
    Control* Container() const { return container_; }

    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    void SetLeft(float v) { Assign(left_, v); }
    void SetTop(float v) { Assign(top_, v); }
    virtual void SetWidth(float v) { Assign(width_, v); }
    virtual void SetHeight(float v) { Assign(height_, v); }
    /// The one-call move; width and height stay when not given (negative).
    void Move(float left, float top, float width = -1, float height = -1);

    bool Visible() const { return visible_; }
    void SetVisible(bool v) { Assign(visible_, v); }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v) { Assign(enabled_, v); }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v);

    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& f);
    void SetFontName(const std::string& v) { SetFontPart(&FontSpec::Name, v); }
    void SetFontSize(float v) { SetFontPart(&FontSpec::Size, v); }
    void SetFontBold(bool v) { SetFontPart(&FontSpec::Bold, v); }
    void SetFontItalic(bool v) { SetFontPart(&FontSpec::Italic, v); }

    Colour BackColor() const { return backColor_; }
    void SetBackColor(Colour c) { Assign(backColor_, c); }
    Colour ForeColor() const { return foreColor_; }
    void SetForeColor(Colour c) { Assign(foreColor_, c); }
    /// 0 none, 1 fixed single line (other kinds give the code their own meaning).
    std::int16_t BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(std::int16_t v) { Assign(borderStyle_, v); }
    MousePointer Pointer() const { return pointer_; }
    void SetPointer(MousePointer p) { Assign(pointer_, p); }

    std::function<void()> Click;
    MouseHandler MouseDown;
    MouseHandler MouseMove;
    MouseHandler MouseUp;

  protected:
    /// Sets one part of the font, as SetFont does for the whole.
    template <class T> void SetFontPart(T FontSpec::*part, const T& v) {
        FontSpec f = font_;
        f.*part = v;
        SetFont(f);
    }
    /// Called after the caption or the font changed (auto-size labels measure themselves).
    virtual void TextChanged() {}
    /// Copies the common properties of another control (used when an array element loads).
    void CopyCommonFrom(const Control& other);

  private:
    Form& owner_;
    ControlKind kind_;
    std::string name_;
    Control* container_;
    int index_;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    std::string caption_;
    FontSpec font_;
    Colour backColor_ = ButtonFace;
    Colour foreColor_ = Rgb(0, 0, 0);
    std::int16_t borderStyle_ = 0;
    MousePointer pointer_ = MousePointer::Default;
};

} // namespace velmora::toolkit
