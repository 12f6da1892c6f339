#pragma once
// The toolkit's kinds of control.
#include "toolkit/control.h"
#include "toolkit/picture_image.h"

#include <cstdint>
#include <functional>
#include <string>

namespace velmora::toolkit {

/// A text label. With AutoSize on, its width and height follow its caption and font: a change
/// of either marks the size pending, and the label measures itself once, when its size is first
/// read (by the program, or by the view as it shows the label).
class Label : public Control {
  public:
    Label(Form& owner, std::string name, Control* container, int index = -1);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    /// Whether setting the font to `points` makes the label measure itself again, so that
    /// the measure replaces whatever width and height it had.
    bool RemeasuresAtFontSize(float points) const;
    Alignment TextAlign() const { return align_; }
    void SetTextAlign(Alignment a) { Assign(align_, a); }
    /// 0 transparent (the container shows through), 1 opaque (painted in BackColor).
    std::int16_t BackStyle() const { return backStyle_; }
    void SetBackStyle(std::int16_t v) { Assign(backStyle_, v); }

  protected:
    void TextChanged() override;
    void MeasurePending() override;

  private:
    bool autoSize_ = false;
    Alignment align_ = Alignment::Left;
    std::int16_t backStyle_ = 1;
};

/// Which scroll bars a multi-line text box shows.
enum class ScrollBarsKind : std::int16_t { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

/// A text box; its text is the Caption. A one-line box shows a value; a multi-line box holds
/// a text that the user may read and edit, its lines separated by CR LF.
class TextBox : public Control {
  public:
    TextBox(Form& owner, std::string name, Control* container, int index = -1);
    const std::string& Text() const { return Caption(); }
    void SetText(const std::string& v) { SetCaption(v); }
    Alignment TextAlign() const { return align_; }
    void SetTextAlign(Alignment a) { Assign(align_, a); }
    /// Set at design time, before the form first shows: the view picks the box's kind once.
    bool MultiLine() const { return multiLine_; }
    void SetMultiLine(bool v) { Assign(multiLine_, v); }
    ScrollBarsKind ScrollBars() const { return scrollBars_; }
    void SetScrollBars(ScrollBarsKind v) { Assign(scrollBars_, v); }

  private:
    Alignment align_ = Alignment::Left;
    bool multiLine_ = false;
    ScrollBarsKind scrollBars_ = ScrollBarsKind::None;
};

class Button : public Control {
  public:
    Button(Form& owner, std::string name, Control* container, int index = -1);
};

/// A frame with a caption; it contains other controls.
class Frame : public Control {
  public:
    Frame(Form& owner, std::string name, Control* container, int index = -1);
};

/// A vertical scroll bar. Its change handler runs synchronously whenever the value moves,
/// whether the user moved it or the program set Min, Max or Value (clamping included).
class ScrollBar : public Control {
  public:
    ScrollBar(Form& owner, std::string name, Control* container, int index = -1);
    std::int16_t Min() const { return min_; }
    std::int16_t Max() const { return max_; }
    std::int16_t Value() const { return value_; }
    std::int16_t SmallChange() const { return small_; }
    std::int16_t LargeChange() const { return large_; }
    /// Min may exceed Max; the value always stays between the two.
    void SetMin(std::int16_t v);
    void SetMax(std::int16_t v);
    void SetValue(std::int16_t v);
    void SetSmallChange(std::int16_t v) { Assign(small_, v); }
    void SetLargeChange(std::int16_t v) { Assign(large_, v); }

    std::function<void()> Change;

  private:
    void Clamp();
    std::int16_t min_ = 0, max_ = 32767, value_ = 0, small_ = 1, large_ = 1;
};

enum class ShapeKind : std::int16_t {
    Rectangle = 0,
    Square = 1,
    Oval = 2,
    Circle = 3,
    RoundedRectangle = 4,
    RoundedSquare = 5
};

/// A drawn shape (circle, oval, rectangle) above its container's persistent image.
class Shape : public Control {
  public:
    Shape(Form& owner, std::string name, Control* container, int index = -1);
    ShapeKind Type() const { return look_.Type; }
    void SetType(ShapeKind k) { Assign(look_.Type, k); }
    /// 0 transparent, 1 opaque (interior painted in BackColor).
    std::int16_t BackStyle() const { return look_.BackStyle; }
    void SetBackStyle(std::int16_t v) { Assign(look_.BackStyle, v); }
    Colour BorderColor() const { return look_.BorderColor; }
    void SetBorderColor(Colour c) { Assign(look_.BorderColor, c); }
    std::int16_t BorderWidth() const { return look_.BorderWidth; }
    void SetBorderWidth(std::int16_t v) { Assign(look_.BorderWidth, v); }
    Colour FillColor() const { return look_.FillColor; }
    void SetFillColor(Colour c) { Assign(look_.FillColor, c); }
    /// 0 solid, 1 transparent.
    std::int16_t FillStyle() const { return look_.FillStyle; }
    void SetFillStyle(std::int16_t v) { Assign(look_.FillStyle, v); }
    /// Copies every property of another shape except its visibility (array element load).
    void CopyFrom(const Shape& other);

  private:
    /// Every property of a shape's own, which an array element copies from element 0.
    struct Look {
        ShapeKind Type = ShapeKind::Rectangle;
        std::int16_t BackStyle = 0;
        Colour BorderColor = Rgb(0, 0, 0);
        std::int16_t BorderWidth = 1;
        Colour FillColor = Rgb(0, 0, 0);
        std::int16_t FillStyle = 1;
    };
    Look look_;
};

/// A picture box: a container with a persistent image drawn by lines and flood fills, an
/// optional picture file drawn from its top-left corner, and the drawing state of its pen.
class PictureBox : public Control {
  public:
    PictureBox(Form& owner, std::string name, Control* container, int index = -1);
    void SetWidth(float v) override;
    void SetHeight(float v) override;

    bool AutoRedraw() const { return autoRedraw_; }
    void SetAutoRedraw(bool v) { Assign(autoRedraw_, v); }
    std::int16_t DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(std::int16_t v) { Assign(drawWidth_, v); }
    std::int16_t DrawStyle() const { return drawStyle_; }
    void SetDrawStyle(std::int16_t v) { Assign(drawStyle_, v); }
    std::int16_t FillStyle() const { return fillStyle_; }
    void SetFillStyle(std::int16_t v) { Assign(fillStyle_, v); }
    Colour FillColor() const { return fillColor_; }
    void SetFillColor(Colour c) { Assign(fillColor_, c); }

    /// Clears the persistent image to the back colour.
    void Cls();
    /// A line in twips with the current pen width and style.
    void Line(float x1, float y1, float x2, float y2, Colour c);
    /// Colour of the persistent image at a point in twips (-1 outside).
    Colour Point(float x, float y) const;
    /// Twips to pixels of the persistent image, horizontally and vertically (not rounded).
    float ScaleX(float twips) const { return twips / TwipsPerPixel; }
    float ScaleY(float twips) const { return twips / TwipsPerPixel; }
    /// Surface flood fill on the persistent image at a pixel position: every pixel of
    /// `surface` colour connected to the seed is repainted with FillColor. Returns false when
    /// the seed is outside the image or not of that colour.
    bool ExtFloodFill(int x, int y, Colour surface);
    /// Ends a drawing that reads its image back (Point, ExtFloodFill): the image's reference
    /// raster is freed until the next read draws it again. What the box shows is unchanged.
    void EndReadBack() { image_.DropReference(); }

    const PictureImage& Image() const { return image_; }

    /// Path of the picture drawn under the persistent image; empty for none.
    const std::string& Picture() const { return picture_; }
    void SetPicture(const std::string& path) { Assign(picture_, path); }

  private:
    PictureImage image_;
    bool autoRedraw_ = false;
    std::int16_t drawWidth_ = 1, drawStyle_ = 0, fillStyle_ = 1;
    Colour fillColor_ = Rgb(0, 0, 0);
    std::string picture_;
};

/// A timer. Enabling it or changing its interval restarts its countdown; an interval of 0
/// keeps it from ticking. A tick never re-enters its own handler.
class Timer : public Control {
  public:
    Timer(Form& owner, std::string name, Control* container = nullptr, int index = -1);
    ~Timer() override;
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    void SetEnabled(bool v) override;
    /// Called by the scheduler when the countdown ends.
    void Fire();
    /// True while it should be ticking (enabled with a positive interval).
    bool Running() const { return Enabled() && interval_ > 0; }

    /// Arms or disarms the timer with its form's scheduler to match its state; the form calls
    /// it when it loads and unloads.
    void Rearm();

    std::function<void()> Tick;

  private:
    int interval_ = 0;
    bool firing_ = false;
};

} // namespace velmora::toolkit
