#pragma once
#include "qtview/shape_layer.h"
#include "qtview/trimmed_image.h"

#include <QImage>
#include <QTransform>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmora::qtview {

/// A container's persistent image with the shapes at the back of its stack drawn over it once,
/// for as long as they stand still: a repaint copies that image and paints only the shapes after
/// them. In a saturated solution the crystal's ions, loaded first, stand still at the back while
/// the dissolved ones move in front of them, so half the circles cost nothing per frame.
///
/// Only a run from the back of the stack is kept: painting goes in stacking order, source over,
/// so the image holds exactly what painting those shapes over the base gives, and the shapes
/// after them paint over it as they would over the run. A shape of the run that changes throws
/// the image away; the run is drawn again once its shapes have stood still for StillPaints
/// paints, at most once per StillPaints paints. While nothing after the run moves, no image is
/// kept: a still picture is repainted seldom, and the image would cost memory for nothing.
class StillPrefix {
  public:
    /// Paints before a shape counts as still.
    static constexpr int StillPaints = 10;
    /// The fewest shapes worth an image of their own.
    static constexpr std::size_t FewestShapes = 16;

    /// Follows the layer's shapes at one paint over `base` through a painter that maps by
    /// `device`, and returns how many shapes from the back the image holds now (0: none, paint
    /// the base and every shape).
    std::size_t Follow(ShapeLayer& layer, const TrimmedImage& base, const QTransform& device);
    /// The base with the run drawn over it; null while Follow returns 0.
    const QImage& Image() const { return image_; }
    /// Shapes from the back the image holds.
    std::size_t Held() const { return held_; }
    /// Times the run was drawn.
    int Rebuilds() const { return rebuilds_; }
    /// Forgets everything (the container was unloaded).
    void Clear();

  private:
    /// Whether the image still fits the layer, the base and the painter.
    bool Fits(const ShapeLayer& layer, const TrimmedImage& base, const QTransform& device) const;
    /// Counts, for each shape, the paints since it last changed; returns the run of still shapes
    /// from the back, and whether any shape after that run moves.
    std::size_t Watch(const ShapeLayer& layer, bool& movingBehind);
    void Rebuild(ShapeLayer& layer, const TrimmedImage& base, std::size_t count);

    std::vector<std::uint64_t> revisions_;
    std::vector<int> unchanged_;
    std::uint64_t listRevision_ = 0;
    std::uint64_t baseKey_ = 0;
    double zoom_ = 0;
    double scale_ = 0;
    std::size_t held_ = 0;
    int sinceRebuild_ = StillPaints;
    int rebuilds_ = 0;
    QImage image_;
};

} // namespace velmora::qtview
