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

enum class ControlKind {
    Label,
    TextBox,
    Button,
    Frame,
    ScrollBar,
    Shape,
    PictureBox,
    Timer,
    Chart
};
enum class Alignment : std::int16_t { Left = 0, Right = 1, Center = 2 };

/// Mouse handler arguments: button (1 left, 2 right, 4 middle), shift state, and the point
/// in twips relative to the control's top-left corner.
using MouseHandler = std::function<void(int button, int shift, float x, float y)>;

/// A control: a named set of properties. Setting a property stores it and marks the control
/// changed (its revision grows) when the value moves; nothing else happens unless the toolkit
/// defines an effect. Positions are twips in the container's coordinates.
class Control : public Revisioned {
  private:
    // The fields that the view reads of every control on every frame come before every other
    // member (the handlers below hold 32 bytes each), within the object's first 64 bytes: a
    // scene of hundreds of moving circles reads them all each frame.
    std::uint64_t placeChanges_ = 0;
    /// PendingWidth and PendingHeight: the dimensions an auto-size measure still owes.
    std::uint8_t pendingSize_ = 0;
    ControlKind kind_;
    Control* container_;
    /// What an array element copies from element 0 when it loads.
    struct Common {
        float Left = 0, Top = 0, Width = 0, Height = 0;
        bool Visible = true;
        bool Enabled = true;
        std::string Caption;
        FontSpec Font;
        Colour BackColor = ButtonFace;
        Colour ForeColor = Rgb(0, 0, 0);
        std::int16_t BorderStyle = 0;
        MousePointer Pointer = MousePointer::Default;
    };
    Common common_;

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

    float Left() const { return common_.Left; }
    float Top() const { return common_.Top; }
    /// The width and height; a size that waits for a measure is measured on this first read.
    float Width() const {
        SettleSize();
        return common_.Width;
    }
    float Height() const {
        SettleSize();
        return common_.Height;
    }
    /// The width and height as they stand, without taking a waiting measure: what was last set
    /// or measured.
    float StoredWidth() const { return common_.Width; }
    float StoredHeight() const { return common_.Height; }
    void SetLeft(float v) {
        if (Assign(common_.Left, v)) {
            ++placeChanges_;
        }
    }
    void SetTop(float v) {
        if (Assign(common_.Top, v)) {
            ++placeChanges_;
        }
    }
    /// How many of the revision's changes moved the control (its Left or Top): the revision less
    /// this grows only with the other changes, so the view tells a control that only moved.
    std::uint64_t PlaceChanges() const { return placeChanges_; }
    /// An explicit width or height replaces a measure still waiting for that dimension.
    virtual void SetWidth(float v) {
        pendingSize_ &= static_cast<std::uint8_t>(~PendingWidth);
        Assign(common_.Width, v);
    }
    virtual void SetHeight(float v) {
        pendingSize_ &= static_cast<std::uint8_t>(~PendingHeight);
        Assign(common_.Height, v);
    }
    /// Whether the width or the height waits for a measure (an auto-size label's text changed
    /// since it was last measured). The measure is taken when the size is first read, so a
    /// label that is never shown and never read loads no font face; the view reads no pending
    /// size of a control that is not shown.
    bool SizePending() const { return pendingSize_ != 0; }
    /// Takes a waiting measure now; the size is then what an immediate measure would have
    /// given, with every explicit width or height set since kept.
    void SettleSize() const {
        if (pendingSize_ != 0) {
            // The measure is a cache of what the font and caption already decide: reading the
            // size of a control is still a read, and no control is ever a const object.
            const_cast<Control*>(this)->MeasurePending();
        }
    }
    /// The one-call move; width and height stay when not given (negative).
    void Move(float left, float top, float width = -1, float height = -1);

    bool Visible() const { return common_.Visible; }
    void SetVisible(bool v) { Assign(common_.Visible, v); }
    bool Enabled() const { return common_.Enabled; }
    virtual void SetEnabled(bool v) { Assign(common_.Enabled, v); }

    const std::string& Caption() const { return common_.Caption; }
    void SetCaption(const std::string& v);

    const FontSpec& Font() const { return common_.Font; }
    void SetFont(const FontSpec& f);
    void SetFontName(const std::string& v) { SetFontPart(&FontSpec::Name, v); }
    void SetFontSize(float v) { SetFontPart(&FontSpec::Size, v); }
    void SetFontBold(bool v) { SetFontPart(&FontSpec::Bold, v); }
    void SetFontItalic(bool v) { SetFontPart(&FontSpec::Italic, v); }

    Colour BackColor() const { return common_.BackColor; }
    void SetBackColor(Colour c) { Assign(common_.BackColor, c); }
    Colour ForeColor() const { return common_.ForeColor; }
    void SetForeColor(Colour c) { Assign(common_.ForeColor, c); }
    /// 0 none, 1 fixed single line (other kinds give the code their own meaning).
    std::int16_t BorderStyle() const { return common_.BorderStyle; }
    void SetBorderStyle(std::int16_t v) { Assign(common_.BorderStyle, v); }
    MousePointer Pointer() const { return common_.Pointer; }
    void SetPointer(MousePointer p) { Assign(common_.Pointer, p); }
    /// What a screen reader says for the control, in Catalan; empty: the view derives it from
    /// what the control shows (a label's caption, a text box's text, a button's caption).
    const std::string& AccessibleName() const { return accessibleName_; }
    void SetAccessibleName(const std::string& v) { Assign(accessibleName_, v); }

    std::function<void()> Click;
    MouseHandler MouseDown;
    MouseHandler MouseMove;
    MouseHandler MouseUp;

  protected:
    /// Sets one part of the font, as SetFont does for the whole.
    template <class T> void SetFontPart(T FontSpec::*part, const T& v) {
        FontSpec f = common_.Font;
        f.*part = v;
        SetFont(f);
    }
    /// Called after the caption or the font changed (auto-size labels measure themselves).
    virtual void TextChanged() {}
    static constexpr std::uint8_t PendingWidth = 1;
    static constexpr std::uint8_t PendingHeight = 2;
    /// Both dimensions wait for a measure, taken by MeasurePending when first read.
    void MarkSizePending() { pendingSize_ = PendingWidth | PendingHeight; }
    /// The dimensions still waiting; MeasurePending clears them.
    std::uint8_t PendingDimensions() const { return pendingSize_; }
    /// Measures the pending dimensions and stores them (through SetWidth and SetHeight).
    virtual void MeasurePending() { pendingSize_ = 0; }
    /// Copies the common properties of another control (used when an array element loads).
    void CopyCommonFrom(const Control& other);

  private:
    Form& owner_;
    std::string name_;
    int index_;
    /// Not copied to array elements: each element names itself.
    std::string accessibleName_;
};

} // namespace velmora::toolkit
