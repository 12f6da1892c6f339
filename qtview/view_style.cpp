#include "qtview/view_style.h"

#include "qtview/banded_paint.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QTransform>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace velmora::qtview {

namespace {

/// Everything of a scroll bar's option that its look depends on, and the device's scale. The
/// place of its rectangle is left out: the picture is drawn wherever the rectangle stands.
QByteArray LookOf(const QStyleOptionSlider& o, double scale) {
    QByteArray look;
    const auto add = [&look](auto value) {
        look.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    add(o.rect.width());
    add(o.rect.height());
    add(static_cast<int>(o.state));
    add(static_cast<int>(o.direction));
    add(o.palette.cacheKey());
    add(static_cast<int>(o.subControls));
    add(static_cast<int>(o.activeSubControls));
    add(o.minimum);
    add(o.maximum);
    add(o.sliderPosition);
    add(o.sliderValue);
    add(o.singleStep);
    add(o.pageStep);
    add(static_cast<int>(o.orientation));
    add(o.upsideDown);
    add(scale);
    return look;
}

bool WhollyOpaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) != 255) {
                return false;
            }
        }
    }
    return true;
}

bool Whole(double v) {
    return std::abs(v - std::round(v)) < 1e-9;
}

/// Whether nothing that `p` paints can land outside `rect` (in its coordinates): its own clip
/// or the system clip (a widget's paint region, in device pixels) lies within the rectangle.
bool ClippedTo(const QPainter& p, const QRectF& rect) {
    const QRectF onDevice = p.deviceTransform().mapRect(rect);
    if (p.hasClipping() && rect.contains(p.clipBoundingRect())) {
        return true;
    }
    const QRegion system = p.paintEngine() != nullptr ? p.paintEngine()->systemClip() : QRegion();
    return !system.isEmpty() && onDevice.contains(QRectF(system.boundingRect()));
}

} // namespace

void ViewStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const {
    if (painter == nullptr || option == nullptr) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    if (control == CC_GroupBox) {
        PaintInBands(*painter, option->rect,
                     [&] { QProxyStyle::drawComplexControl(control, option, painter, widget); });
        return;
    }
    if (control == CC_ScrollBar && PaintFromPicture(*option, *painter, widget)) {
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QImage ViewStyle::PictureOf(const QStyleOptionComplex& option, QPainter::RenderHints hints,
                            double scale, const QWidget* widget) const {
    const int width = qRound(option.rect.width() * scale);
    const int height = qRound(option.rect.height() * scale);
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    // Drawn a band of rows at a time, each into an image of its own that is no taller: the
    // image's edge keeps every fill on this thread, whatever clip the style sets itself (a
    // clip of ours would not hold against one it sets). Moved by whole device pixels, each
    // band comes out as the same rows of one drawing would. The bands are lower than
    // BandRows, since Qt counts spans, not rows: a stroked outline makes two a row, and more
    // where it is antialiased.
    constexpr int Rows = BandRows / 4;
    for (int top = 0; top < height; top += Rows) {
        QImage band(width, std::min(Rows, height - top), picture.format());
        band.setDevicePixelRatio(scale);
        band.fill(Qt::transparent);
        QPainter p(&band);
        p.setRenderHints(hints);
        p.translate(-QPointF(option.rect.topLeft()) - QPointF(0, top / scale));
        QProxyStyle::drawComplexControl(CC_ScrollBar, &option, &p, widget);
        p.end();
        for (int y = 0; y < band.height(); ++y) {
            std::memcpy(picture.scanLine(top + y), band.constScanLine(y),
                        static_cast<std::size_t>(band.bytesPerLine()));
        }
    }
    picture.setDevicePixelRatio(scale);
    return picture;
}

bool ViewStyle::PaintFromPicture(const QStyleOptionComplex& option, QPainter& painter,
                                 const QWidget* widget) const {
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(&option);
    const QTransform t = painter.deviceTransform();
    const double scale = t.m11();
    const QPointF at = t.map(QPointF(option.rect.topLeft()));
    // A copy matches only where the picture's pixels fall on whole pixels of the device, and
    // lands as drawn only source over, at full opacity. The style draws a little past the
    // rectangle (the handle's shadow), which the picture leaves out, so the painter must be
    // clipped to the rectangle, as a scroll bar's own paint is.
    if (slider == nullptr || widget == nullptr || t.type() > QTransform::TxScale || scale <= 0 ||
        t.m22() != scale || !Whole(at.x()) || !Whole(at.y()) ||
        !Whole(option.rect.width() * scale) || !Whole(option.rect.height() * scale) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0 || !ClippedTo(painter, QRectF(option.rect))) {
        return false;
    }
    const QByteArray look = LookOf(*slider, scale);
    auto it = pictures_.find(widget);
    if (it == pictures_.end()) {
        it = pictures_.emplace(widget, Picture{}).first;
        // Through the style as context: a style that goes first takes the connection along.
        QObject::connect(widget, &QObject::destroyed, const_cast<ViewStyle*>(this),
                         [this, widget] { pictures_.erase(widget); });
    }
    Picture& picture = it->second;
    if (picture.Look != look) {
        const QImage image = PictureOf(option, painter.renderHints(), scale, widget);
        ++picturesMade_;
        picture.Look = look;
        // Opaque, the picture is kept without its alpha: a copy onto a window's buffer is then
        // a plain copy of rows, not a blend.
        picture.Image =
            WhollyOpaque(image) ? image.convertToFormat(QImage::Format_RGB32) : QImage();
    }
    if (picture.Image.isNull()) {
        return false;
    }
    // In bands: scaled, the copy goes through the fills that Qt would hand to its pool.
    PaintInBands(painter, QRectF(option.rect),
                 [&] { painter.drawImage(QPointF(option.rect.topLeft()), picture.Image); });
    ++copies_;
    return true;
}

void InstallViewStyle() {
    if (dynamic_cast<ViewStyle*>(QApplication::style()) == nullptr) {
        QApplication::setStyle(new ViewStyle);
    }
}

} // namespace velmora::qtview
