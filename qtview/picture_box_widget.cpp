#include "qtview/picture_box_widget.h"

#include "qtview/qt_mapping.h"

#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace velmora::qtview {

const QImage& PictureFile(const std::string& path) {
    static QHash<QString, QImage> loaded;
    const QString key = ToQString(path);
    auto it = loaded.find(key);
    if (it == loaded.end()) {
        it = loaded.insert(key, QImage(key));
    }
    return *it;
}

QImage RenderToImage(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

PictureBoxWidget::PictureBoxWidget(const toolkit::PictureBox& box, QWidget* parent)
    : QWidget(parent), box_(&box) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBoxWidget::Detach() {
    box_ = nullptr;
    SetShapes({});
    cached_ = TrimmedImage();
    still_.Clear();
}

const TrimmedImage& PictureBoxWidget::PersistentImage(double dpr) {
    const toolkit::PictureImage& image = box_->Image();
    const int w = static_cast<int>(std::ceil(width() * dpr));
    const int h = static_cast<int>(std::ceil(height() * dpr));
    const double scale = Zoom() * dpr;
    if (cached_.IsNull() || cachedRevision_ != image.Revision() || cached_.Size() != QSize(w, h) ||
        cachedScale_ != scale) {
        cached_ = TrimmedImage::Of(image.Rasterise(w, h, scale), dpr);
        cachedRevision_ = image.Revision();
        cachedScale_ = scale;
        ++rasterisations_;
    }
    return cached_;
}

void PictureBoxWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (box_ == nullptr) {
        return;
    }
    const std::vector<toolkit::ImageOp>& ops = box_->Image().Ops();
    // A list that starts with a clear covers the whole box with its image, back colour and
    // picture file included, so only that image is copied.
    const bool covered = !ops.empty() && ops.front().Type == toolkit::ImageOp::Kind::Clear &&
                         width() > 0 && height() > 0;
    if (!covered) {
        p.fillRect(rect(), ToQColor(box_->BackColor()));
    }
    if (!covered && !box_->Picture().empty()) {
        const QImage& picture = PictureFile(box_->Picture());
        if (!picture.isNull()) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRectF(0, 0, picture.width() * Zoom(), picture.height() * Zoom()), picture);
        }
    }
    // A never-cleared image has nothing to show; a cleared one shows at least its clear colour,
    // and one that holds nothing else is that colour alone, filled without a copy.
    if (covered && ops.size() == 1) {
        p.fillRect(rect(), ToQColor(ops.front().Color));
        PaintShapes(p, event->rect());
    } else if (!ops.empty() && width() > 0 && height() > 0) {
        // Clipped to the part to repaint: a tick copies only the surroundings of what moved.
        const TrimmedImage& base = PersistentImage(devicePixelRatioF());
        const std::size_t held = still_.Follow(*this, base, p.deviceTransform());
        // The shapes are settled before the image's copy, while they are still in the caches.
        SettleShapes(p, event->rect(), held);
        if (held > 0) {
            p.drawImage(QPointF(0, 0), still_.Image());
        } else {
            base.Paint(p);
        }
        DrawSettled(p);
    } else {
        PaintShapes(p, event->rect());
    }
    if (box_->BorderStyle() != 0) {
        // The outermost ring of pixels, as four fills: stroking the outline costs far more.
        const QColor border(105, 105, 105);
        const QRect r = rect();
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), border);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), border);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), border);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), border);
    }
}

} // namespace velmora::qtview
