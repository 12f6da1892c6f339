#include "qtview/shape_layer.h"

#include "qtview/qt_mapping.h"

#include <algorithm>

namespace velmora::qtview {

namespace {

using toolkit::ShapeKind;

bool IsEquilateral(ShapeKind k) {
    return k == ShapeKind::Square || k == ShapeKind::Circle || k == ShapeKind::RoundedSquare;
}
bool IsRound(ShapeKind k) {
    return k == ShapeKind::Oval || k == ShapeKind::Circle;
}
bool IsRounded(ShapeKind k) {
    return k == ShapeKind::RoundedRectangle || k == ShapeKind::RoundedSquare;
}

Qt::PenStyle PenStyleFor(std::int16_t borderStyle) {
    switch (borderStyle) {
    case 2:
        return Qt::DashLine;
    case 3:
        return Qt::DotLine;
    case 4:
        return Qt::DashDotLine;
    case 5:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

/// Fill styles 2 to 7: horizontal, vertical, upward and downward diagonal, cross, diagonal cross.
Qt::BrushStyle HatchFor(std::int16_t fillStyle) {
    switch (fillStyle) {
    case 2:
        return Qt::HorPattern;
    case 3:
        return Qt::VerPattern;
    case 4:
        return Qt::BDiagPattern;
    case 5:
        return Qt::FDiagPattern;
    case 6:
        return Qt::CrossPattern;
    case 7:
        return Qt::DiagCrossPattern;
    default:
        return Qt::NoBrush;
    }
}

void Draw(QPainter& p, ShapeKind kind, const QRectF& r, double radius) {
    if (IsRound(kind)) {
        p.drawEllipse(r);
    } else if (IsRounded(kind)) {
        p.drawRoundedRect(r, radius, radius);
    } else {
        p.drawRect(r);
    }
}

} // namespace

void PaintShape(QPainter& p, const toolkit::Shape& shape, double zoom) {
    if (!shape.Visible()) {
        return;
    }
    QRectF box = ToPixelsF(shape.Left(), shape.Top(), shape.Width(), shape.Height(), zoom);
    const ShapeKind kind = shape.Type();
    if (IsEquilateral(kind)) {
        const double side = std::min(box.width(), box.height());
        box = QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    }
    if (box.isEmpty()) {
        return;
    }
    const bool bordered = shape.BorderStyle() != 0;
    const double penWidth = bordered ? std::max<double>(1, shape.BorderWidth()) * zoom : 0.0;
    // The border stays inside the box: the outline runs half a pen inside its edge.
    const double inset = std::min(penWidth / 2, std::min(box.width(), box.height()) / 2);
    const QRectF outline = box.adjusted(inset, inset, -inset, -inset);
    const double radius = std::min(box.width(), box.height()) / 6;

    p.save();
    p.setRenderHint(QPainter::Antialiasing, IsRound(kind) || IsRounded(kind));
    p.setPen(Qt::NoPen);
    const bool solidFill = shape.FillStyle() == 0;
    const Qt::BrushStyle hatch = HatchFor(shape.FillStyle());
    QBrush last(Qt::NoBrush);
    if (solidFill) {
        last = QBrush(ToQColor(shape.FillColor()));
    } else {
        if (shape.BackStyle() == 1) {
            last = QBrush(ToQColor(shape.BackColor()));
        }
        if (hatch != Qt::NoBrush) {
            if (last.style() != Qt::NoBrush) {
                p.setBrush(last);
                Draw(p, kind, outline, radius);
            }
            last = QBrush(ToQColor(shape.FillColor()), hatch);
        }
    }
    if (bordered) {
        QPen pen(ToQColor(shape.BorderColor()), penWidth, PenStyleFor(shape.BorderStyle()));
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
    }
    p.setBrush(last);
    if (bordered || last.style() != Qt::NoBrush) {
        Draw(p, kind, outline, radius);
    }
    p.restore();
}

void ShapeLayer::PaintShapes(QPainter& p) const {
    for (const toolkit::Shape* s : shapes_) {
        PaintShape(p, *s, zoom_);
    }
}

} // namespace velmora::qtview
