#include "qtview/still_prefix.h"

#include <QPainter>

#include <cmath>

namespace velmora::qtview {

namespace {

/// The painter's scale from the container's coordinates to device pixels, when it maps by that
/// scale and a shift of whole device pixels (a widget in its window); 0 otherwise. Only then does
/// a shape land on the same pixels, in the same place within them, in the image and on screen.
double WholePixelScale(const QTransform& t) {
    if (t.type() > QTransform::TxScale || t.m11() != t.m22() || t.m11() <= 0 ||
        t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())) {
        return 0;
    }
    return t.m11();
}

} // namespace

void StillPrefix::Clear() {
    revisions_.clear();
    unchanged_.clear();
    held_ = 0;
    image_ = QImage();
}

bool StillPrefix::Fits(const ShapeLayer& layer, const TrimmedImage& base,
                       const QTransform& device) const {
    return layer.ListRevision() == listRevision_ && layer.Shapes().size() == revisions_.size() &&
           base.Key() == baseKey_ && layer.Zoom() == zoom_ && WholePixelScale(device) == scale_;
}

std::size_t StillPrefix::Watch(const ShapeLayer& layer, bool& movingBehind) {
    const std::vector<const toolkit::Shape*>& shapes = layer.Shapes();
    std::size_t run = 0;
    bool inRun = true;
    movingBehind = false;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const std::uint64_t revision = shapes[i]->Revision();
        if (revision != revisions_[i]) {
            revisions_[i] = revision;
            unchanged_[i] = 0;
            if (i < held_) {
                // Its old look is in the image.
                held_ = 0;
                image_ = QImage();
            }
        } else if (unchanged_[i] < StillPaints) {
            ++unchanged_[i];
        }
        const bool still = unchanged_[i] >= StillPaints;
        inRun = inRun && still;
        if (inRun) {
            run = i + 1;
        } else if (!still) {
            movingBehind = true;
        }
    }
    return run;
}

std::size_t StillPrefix::Follow(ShapeLayer& layer, const TrimmedImage& base,
                                const QTransform& device) {
    if (!Fits(layer, base, device)) {
        Clear();
        listRevision_ = layer.ListRevision();
        baseKey_ = base.Key();
        zoom_ = layer.Zoom();
        scale_ = WholePixelScale(device);
        for (const toolkit::Shape* s : layer.Shapes()) {
            revisions_.push_back(s->Revision());
        }
        unchanged_.assign(revisions_.size(), 0);
        return 0;
    }
    if (scale_ == 0) {
        return 0;
    }
    bool movingBehind = false;
    const std::size_t run = Watch(layer, movingBehind);
    ++sinceRebuild_;
    if (!movingBehind) {
        // Nothing moves: the picture is repainted seldom, and an image would only hold memory.
        held_ = 0;
        image_ = QImage();
    } else if (run >= held_ + FewestShapes && sinceRebuild_ >= StillPaints) {
        Rebuild(layer, base, run);
    }
    return held_;
}

void StillPrefix::Rebuild(ShapeLayer& layer, const TrimmedImage& base, std::size_t count) {
    image_ = base.Whole();
    {
        QPainter q(&image_);
        layer.PaintRange(q, 0, count);
    }
    held_ = count;
    sinceRebuild_ = 0;
    ++rebuilds_;
}

} // namespace velmora::qtview
