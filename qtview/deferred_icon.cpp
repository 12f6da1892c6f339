/*
 * Puts off making an icon until a picture, a size or a name is asked of it. Those calls go through
 * Icon(), which runs the maker on first use and keeps the result for the later ones.
 */
#include "qtview/deferred_icon.h"

#include <QPainter>

#include <utility>

namespace velmora::qtview {

DeferredIconEngine::DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

QIcon& DeferredIconEngine::Icon() {
    // Tests whether the maker has run, not what it returned: even a null icon is kept and not made
    // again.
    if (!made_) {
        made_ = make_();
    }
    return *made_;
}

void DeferredIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                               QIcon::State state) {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QPixmap DeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return Icon().pixmap(size, mode, state);
}

QPixmap DeferredIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                         qreal scale) {
    return Icon().pixmap(size, scale, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return Icon().actualSize(size, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return Icon().availableSizes(mode, state);
}

QString DeferredIconEngine::iconName() {
    return Icon().name();
}

QIconEngine* DeferredIconEngine::clone() const {
    auto* copy = new DeferredIconEngine(make_);
    // A clone taken before first use stays unmade and later runs the maker for itself.
    copy->made_ = made_;
    return copy;
}

} // namespace velmora::qtview
