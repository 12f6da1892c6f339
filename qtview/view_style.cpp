#include "qtview/view_style.h"

#include "qtview/banded_paint.h"
#include "qtview/coverage_blend.h"
#include "qtview/deferred_icon.h"

#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>
#include <QTransform>
#include <QWidget>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

namespace velmora::qtview {

namespace {

/// The bytes of a look, value after value.
struct LookBytes {
    QByteArray Bytes;
    template <typename T> void Add(T value) {
        Bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    /// What every control's look depends on: its kind, what its drawing takes from its widget
    /// beyond the option (the style skips a line edit's panel inside a spin box or a combo
    /// box, for one), the option's common part and the device's scale. The place of the
    /// rectangle is left out: a picture is drawn wherever the rectangle stands.
    LookBytes(char kind, const QStyleOption& o, double scale, const QWidget& widget) {
        Add(kind);
        const QWidget* parent = widget.parentWidget();
        Add(reinterpret_cast<quintptr>(widget.metaObject()));
        Add(reinterpret_cast<quintptr>(parent != nullptr ? parent->metaObject() : nullptr));
        Add(o.rect.width());
        Add(o.rect.height());
        Add(static_cast<int>(o.state));
        Add(static_cast<int>(o.direction));
        Add(o.palette.cacheKey());
        Add(scale);
    }
};

/// Everything of a scroll bar's option that its look depends on, and the device's scale.
QByteArray LookOf(const QStyleOptionSlider& o, double scale, const QWidget& widget) {
    LookBytes look('S', o, scale, widget);
    look.Add(static_cast<int>(o.subControls));
    look.Add(static_cast<int>(o.activeSubControls));
    look.Add(o.minimum);
    look.Add(o.maximum);
    look.Add(o.sliderPosition);
    look.Add(o.sliderValue);
    look.Add(o.singleStep);
    look.Add(o.pageStep);
    look.Add(static_cast<int>(o.orientation));
    look.Add(o.upsideDown);
    return look.Bytes;
}

/// Whether the first `rows` rows of a 32-bit image are wholly opaque.
bool WhollyOpaque(const QImage& image, int rows) {
    for (int y = 0; y < rows; ++y) {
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

/// The device pixels a picture of `rect` covers when `p` copies it, and their scale; nothing
/// when a copy could not match the drawing: a copy matches only where the picture's pixels
/// fall on whole pixels of the device, and lands as drawn only source over, at full opacity.
/// The styles draw a little past a control's rectangle (a scroll bar's handle casts a shadow),
/// which the picture leaves out, so the painter must be clipped to the rectangle, as a
/// control's own paint is.
std::optional<std::pair<QRect, double>> CopyArea(const QPainter& p, const QRect& rect) {
    const QTransform t = p.deviceTransform();
    const double scale = t.m11();
    const QRectF onDevice = t.mapRect(QRectF(rect));
    if (t.type() > QTransform::TxScale || scale <= 0 || t.m22() != scale ||
        !Whole(onDevice.left()) || !Whole(onDevice.top()) || !Whole(onDevice.width()) ||
        !Whole(onDevice.height()) || p.compositionMode() != QPainter::CompositionMode_SourceOver ||
        p.opacity() != 1.0 || !ClippedTo(p, QRectF(rect))) {
        return std::nullopt;
    }
    return std::pair{onDevice.toRect(), scale};
}

/// Everything of a line edit's panel option that its look depends on, the scale, and a hash
/// of the ground below it, `pixels` of `target`: its antialiased corners blend with that.
QByteArray LookOf(const QStyleOptionFrame& o, double scale, const QWidget& widget,
                  const QImage& target, const QRect& pixels) {
    LookBytes look('L', o, scale, widget);
    look.Add(o.lineWidth);
    look.Add(o.midLineWidth);
    look.Add(static_cast<int>(o.features));
    look.Add(static_cast<int>(o.frameShape));
    std::size_t ground = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        ground = qHashBits(target.constScanLine(y) + pixels.left() * 4,
                           static_cast<std::size_t>(pixels.width()) * 4, ground);
    }
    look.Add(ground);
    return look.Bytes;
}

/// The image that `p` paints into, when it is one of 32 bits a pixel; null otherwise.
const QImage* TargetOf(const QPainter& p) {
    const QImage* image = ImageOf(p);
    return image != nullptr && image->depth() == 32 ? image : nullptr;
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

void ViewStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    if (element == PE_PanelLineEdit && option != nullptr && painter != nullptr &&
        PaintPanelFromPicture(*option, *painter, widget)) {
        return;
    }
    if (element == PE_FrameGroupBox && option != nullptr && painter != nullptr &&
        PaintGroupBoxFrame(*option, *painter, widget)) {
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

bool ViewStyle::PaintGroupBoxFrame(const QStyleOption& option, QPainter& painter,
                                   const QWidget* widget) const {
    if (baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        return false;
    }
    // Fusion's own picture of the frame, read as the PNG it is: left to find its format, Qt
    // would ask every image-format plugin first, and so load them all.
    if (groupBoxFrame_.isNull()) {
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/"
                                           "fusion_groupbox.png"),
                            "png");
        reader.setAutoDetectImageFormat(false);
        groupBoxFrame_ = QPixmap::fromImage(reader.read());
    }
    if (groupBoxFrame_.isNull()) {
        return false;
    }
    // Fusion's geometry: the frame starts below the title (or the check box), 3 px lower.
    constexpr int GroupBoxTopMargin = 3;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const int top = box != nullptr && !box->isCheckable() && box->title().isEmpty()
                        ? GroupBoxTopMargin
                        : std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight),
                                   option.fontMetrics.height()) +
                              GroupBoxTopMargin;
    qDrawBorderPixmap(&painter, option.rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                      groupBoxFrame_);
    return true;
}

QIcon ViewStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                              const QWidget* widget) const {
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton) {
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    // The option and the widget may be gone by the time the icon is made: only the direction
    // of the layout, which picks the arrow's way, is kept.
    QStyleOption kept;
    kept.direction = option != nullptr   ? option->direction
                     : widget != nullptr ? widget->layoutDirection()
                                         : QGuiApplication::layoutDirection();
    QPointer<const ViewStyle> self(this);
    return QIcon(new DeferredIconEngine([self, icon, kept] {
        return self ? self->QProxyStyle::standardIcon(icon, &kept, nullptr) : QIcon();
    }));
}

const ViewStyle::Picture& ViewStyle::PictureFor(const QWidget* widget, QByteArray look,
                                                const std::function<QImage()>& make) const {
    const auto shown = shown_.find(widget);
    if (shown != shown_.end() && shown->second->Look == look) {
        return *shown->second;
    }
    auto it = std::find_if(pictures_.begin(), pictures_.end(),
                           [&look](const Picture& p) { return p.Look == look; });
    if (it == pictures_.end()) {
        ++picturesMade_;
        QImage image = make();
        it = pictures_.insert(pictures_.end(), Picture{std::move(look), std::move(image), 0});
    }
    ++it->Users;
    if (shown != shown_.end()) {
        Release(shown->second);
        shown->second = it;
    } else {
        shown_.emplace(widget, it);
        // Through the style as context: a style that goes first takes the connection along.
        QObject::connect(widget, &QObject::destroyed, const_cast<ViewStyle*>(this), [this, widget] {
            const auto gone = shown_.find(widget);
            if (gone != shown_.end()) {
                Release(gone->second);
                shown_.erase(gone);
            }
        });
    }
    return *it;
}

void ViewStyle::Release(std::list<Picture>::iterator picture) const {
    if (--picture->Users == 0) {
        pictures_.erase(picture);
    }
}

QImage ViewStyle::PictureOf(const QStyleOptionComplex& option, QPainter::RenderHints hints,
                            double scale, const QWidget* widget) const {
    const int width = qRound(option.rect.width() * scale);
    const int height = qRound(option.rect.height() * scale);
    // Opaque, a premultiplied pixel holds the same bits as one without alpha, so the bands go
    // straight into a picture without it: a copy onto a window's buffer is then a plain copy of
    // rows, not a blend. A band that is not opaque ends it: such a look is drawn directly.
    QImage picture(width, height, QImage::Format_RGB32);
    // Drawn a band of rows at a time, each into an image of its own that is no taller: the
    // image's edge keeps every fill on this thread, whatever clip the style sets itself (a
    // clip of ours would not hold against one it sets). Moved by whole device pixels, each
    // band comes out as the same rows of one drawing would. The bands are lower than
    // BandRows, since Qt counts spans, not rows: a stroked outline makes two a row, and more
    // where it is antialiased.
    constexpr int Rows = BandRows / 4;
    QImage band(width, Rows, QImage::Format_ARGB32_Premultiplied);
    band.setDevicePixelRatio(scale);
    for (int top = 0; top < height; top += Rows) {
        band.fill(Qt::transparent);
        QPainter p(&band);
        p.setRenderHints(hints);
        p.translate(-QPointF(option.rect.topLeft()) - QPointF(0, top / scale));
        QProxyStyle::drawComplexControl(CC_ScrollBar, &option, &p, widget);
        p.end();
        const int rows = std::min(Rows, height - top);
        if (!WhollyOpaque(band, rows)) {
            return QImage();
        }
        for (int y = 0; y < rows; ++y) {
            std::memcpy(picture.scanLine(top + y), band.constScanLine(y),
                        static_cast<std::size_t>(width) * 4);
        }
    }
    picture.setDevicePixelRatio(scale);
    return picture;
}

bool ViewStyle::PaintFromPicture(const QStyleOptionComplex& option, QPainter& painter,
                                 const QWidget* widget) const {
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(&option);
    const auto area = CopyArea(painter, option.rect);
    if (slider == nullptr || widget == nullptr || !area) {
        return false;
    }
    const double scale = area->second;
    const Picture& picture = PictureFor(widget, LookOf(*slider, scale, *widget), [&] {
        return PictureOf(option, painter.renderHints(), scale, widget);
    });
    if (picture.Image.isNull()) {
        return false;
    }
    // In bands: scaled, the copy goes through the fills that Qt would hand to its pool.
    PaintInBands(painter, QRectF(option.rect),
                 [&] { painter.drawImage(QPointF(option.rect.topLeft()), picture.Image); });
    ++copies_;
    return true;
}

bool ViewStyle::PaintPanelFromPicture(const QStyleOption& option, QPainter& painter,
                                      const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option);
    const QImage* target = TargetOf(painter);
    const auto area = CopyArea(painter, option.rect);
    if (frame == nullptr || widget == nullptr || target == nullptr || !area ||
        !target->rect().contains(area->first)) {
        return false;
    }
    const QRect& pixels = area->first;
    const Picture& picture =
        PictureFor(widget, LookOf(*frame, area->second, *widget, *target, pixels), [&] {
            // The panel drawn on a copy of its ground, as it would be drawn there.
            QImage image = target->copy(pixels);
            image.setDevicePixelRatio(area->second);
            QPainter p(&image);
            p.setRenderHints(painter.renderHints());
            p.translate(-QPointF(option.rect.topLeft()));
            QProxyStyle::drawPrimitive(PE_PanelLineEdit, &option, &p, widget);
            return image;
        });
    // The picture holds the ground too: it replaces what is there.
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(option.rect.topLeft()), picture.Image);
    painter.restore();
    ++copies_;
    return true;
}

void InstallViewStyle() {
    if (dynamic_cast<ViewStyle*>(QApplication::style()) == nullptr) {
        QApplication::setStyle(new ViewStyle);
    }
}

} // namespace velmora::qtview
