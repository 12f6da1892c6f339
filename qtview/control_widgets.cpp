#include "qtview/control_widgets.h"

#include "qtview/picture_box_widget.h"
#include "qtview/qt_mapping.h"

#include <QPainter>

#include <algorithm>

namespace velmora::qtview {

FormCanvas::FormCanvas(const toolkit::Form& form, QWidget* parent) : QWidget(parent), form_(form) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(form_.BackColor()));
    if (!form_.Picture().empty()) {
        const QImage& picture = PictureFile(form_.Picture());
        if (!picture.isNull()) {
            // The picture is the window's backdrop: drawn from the top-left corner at the
            // window's zoom, and enlarged further when that would leave the screen's right or
            // bottom edge bare (a wide screen), keeping its proportions.
            const double cover = std::max(
                {Zoom(), width() / double(picture.width()), height() / double(picture.height())});
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRectF(0, 0, picture.width() * cover, picture.height() * cover), picture);
        }
    }
    PaintShapes(p);
}

void FormCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (Resized) {
        Resized();
    }
}

LabelWidget::LabelWidget(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // The text goes where the label's place and alignment say: a framed QLabel would indent
    // it by half a letter from its aligned edges (and cut off what no longer fits).
    setIndent(0);
    setMargin(0);
}

void LabelWidget::SetGlyphSquares(bool on) {
    if (glyphs_ != on) {
        glyphs_ = on;
        update();
    }
}

void LabelWidget::SetOpaqueBack(bool on) {
    if (on != opaqueBack_) {
        opaqueBack_ = on;
        update();
    }
}

void LabelWidget::paintEvent(QPaintEvent* event) {
    if (opaqueBack_) {
        QPainter back(this);
        back.fillRect(rect(), palette().brush(backgroundRole()));
    }
    if (!glyphs_) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    const GlyphSquares g = GlyphSquaresFor(font());
    const QString caption = text();
    const QRect area = contentsRect();
    const double lineWidth = caption.size() * g.Advance;
    double x = area.left();
    if (alignment() & Qt::AlignRight) {
        x = area.right() + 1 - lineWidth;
    } else if (alignment() & Qt::AlignHCenter) {
        x = area.left() + (area.width() - lineWidth) / 2;
    }
    // Squares of whole pixels, all alike, each placed at the nearest pixel of its pitch.
    const int side = static_cast<int>(g.Side);
    const int y = qRound(area.top() + (g.Height - side) / 2);
    const QColor ink =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (const QChar ch : caption) {
        if (!ch.isSpace()) {
            p.drawRect(QRect(qRound(x + (g.Advance - side) / 2), y, side, side));
        }
        x += g.Advance;
    }
}

FrameWidget::FrameWidget(QWidget* parent) : QGroupBox(parent) {}

void FrameWidget::paintEvent(QPaintEvent* event) {
    QGroupBox::paintEvent(event);
    if (!Shapes().empty()) {
        QPainter p(this);
        PaintShapes(p);
    }
}

} // namespace velmora::qtview
