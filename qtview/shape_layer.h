#pragma once
#include "toolkit/controls.h"

#include <QPainter>

#include <vector>

namespace velmora::qtview {

/// Paints one shape at a zoom: opaque back in BackColor, solid or hatched fill in FillColor over
/// it, then the border in BorderColor, BorderWidth pixels times the zoom (none for BorderStyle
/// 0), kept inside the shape's box. Squares and circles take the shorter side of the box and sit
/// centred in it. Hidden shapes paint nothing.
void PaintShape(QPainter& p, const toolkit::Shape& shape, double zoom);

/// The shapes of one container, painted by the container itself in one pass, below its child
/// widgets, so hundreds of shapes cost one paint.
class ShapeLayer {
  public:
    virtual ~ShapeLayer() = default;
    /// The container's shapes in stacking order, back to front. The window replaces the list
    /// whenever the form's structure changes, before the next paint, so the pointers stay valid.
    void SetShapes(std::vector<const toolkit::Shape*> shapes) { shapes_ = std::move(shapes); }
    const std::vector<const toolkit::Shape*>& Shapes() const { return shapes_; }
    void SetZoom(double zoom) { zoom_ = zoom; }
    double Zoom() const { return zoom_; }

  protected:
    void PaintShapes(QPainter& p) const;

  private:
    std::vector<const toolkit::Shape*> shapes_;
    double zoom_ = 1.0;
};

} // namespace velmora::qtview
