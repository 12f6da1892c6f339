#pragma once
// A picture box's frames beside those of a box that paints for the first time, for the tests of
// what the view keeps from one frame to the next.
#include "qtview/picture_box_widget.h"

#include <QImage>
#include <QRegion>

#include <memory>

namespace velmora::support {

/// The widget painted into an image of its own size, as a repaint of `part` (all of it when
/// empty) draws it.
inline QImage Painted(QWidget& widget, const QRegion& part = QRegion()) {
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    widget.render(&image, QPoint(), part);
    return image;
}

/// A new widget for the same box, with the same shapes, zoom and size as `like`, and nothing
/// kept from earlier frames.
inline std::unique_ptr<qtview::PictureBoxWidget> FreshBox(const qtview::PictureBoxWidget& like,
                                                          const toolkit::PictureBox& model) {
    auto w = std::make_unique<qtview::PictureBoxWidget>(model);
    w->SetShapes(like.Shapes());
    w->SetZoom(like.Zoom());
    w->resize(like.size());
    return w;
}

} // namespace velmora::support
