#pragma once
// The Qt widgets that stand for the form's client area, its labels and its frames.
#include "qtview/shape_layer.h"
#include "toolkit/form.h"

#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <functional>

namespace velmora::qtview {

/// The form's client area: its back colour, its picture drawn from the top-left corner at the
/// zoom, and the shapes placed directly on the form, below every control widget.
class FormCanvas : public QWidget, public ShapeLayer {
    Q_OBJECT
  public:
    explicit FormCanvas(const toolkit::Form& form, QWidget* parent = nullptr);
    /// Runs after every resize (the window refits its zoom).
    std::function<void()> Resized;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    const toolkit::Form& form_;
};

/// A label. Captions in the symbol font are drawn as one filled square per character, in the
/// fore colour, since no installed face holds those glyphs.
class LabelWidget : public QLabel {
    Q_OBJECT
  public:
    explicit LabelWidget(QWidget* parent = nullptr);
    void SetGlyphSquares(bool on);
    bool ShowsGlyphSquares() const { return glyphs_; }
    /// An opaque label paints its back colour (the palette's window colour) itself instead of
    /// having Qt fill it: Qt then keeps it out of the region of the container below, so a
    /// container repainted under labels (the circles under the scene's labels) would paint a
    /// region of many rectangles; this way the region stays one rectangle.
    void SetOpaqueBack(bool on);
    bool OpaqueBack() const { return opaqueBack_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool glyphs_ = false;
    bool opaqueBack_ = false;
};

/// A frame: a group box with its caption, which also paints the shapes placed inside it.
class FrameWidget : public QGroupBox, public ShapeLayer {
    Q_OBJECT
  public:
    explicit FrameWidget(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velmora::qtview
