#pragma once
#include "qtview/shape_layer.h"
#include "toolkit/controls.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <cstdint>
#include <vector>

namespace velmora::qtview {

/// The shapes of a layer that stand still, kept drawn over the layer's base picture in one
/// image, so that a repaint copies them with the base instead of drawing each again: a tick of
/// the simulation then draws only the ions that moved, not the crystal they leave behind.
///
/// A shape counts as still once its revision has not moved for StillPaints paints; the image
/// is drawn again (a rebuild) when one of the shapes in it changes, when shapes have newly
/// become still, or when the base, the list (any SetShapes) or the zoom changes. A rebuild draws
/// the same pixels as painting the base and then the shapes in stacking order would, as long as the
/// painter maps to whole device pixels.
///
/// The other shapes are drawn over the image in stacking order. Where one of them meets a
/// still shape that stacks above it, that still shape's pixels are painted again from the base
/// up, every shape that touches them in stacking order, so the picture stays what painting all
/// the shapes in order gives. When that would draw more than drawing every shape over the
/// base, the paint does that instead.
class StillShapes {
  public:
    /// Paints nothing new until a shape has kept its revision over this many paints.
    static constexpr int StillPaints = 10;
    /// What painting a still shape's place again costs, in shapes drawn: the base copied there
    /// and the few shapes that touch it.
    static constexpr std::size_t RedoCost = 12;

    /// Paints `base` (the layer's own picture, at the painter's device pixel ratio) and the
    /// layer's shapes over the part to repaint (the container's pixels; a null rectangle for
    /// all of it).
    void Paint(QPainter& p, const QRect& part, const QImage& base, ShapeLayer& layer);
    /// Forgets the still image and what it knew of the shapes.
    void Clear();
    /// Times the still image was drawn again.
    int Rebuilds() const { return rebuilds_; }
    /// Shapes in the still image now.
    int StillCount() const;

  private:
    struct Seen {
        std::uint64_t Revision = 0;
        int Unchanged = 0; ///< paints since the revision last moved, up to StillPaints
        bool Baked = false;
    };

    /// Follows the shapes' revisions; false when the still image no longer shows them.
    bool Follow(const ShapeLayer& layer, const QImage& base);
    void Rebuild(const QImage& base, ShapeLayer& layer);
    /// Appends the still shapes stacked above `above` whose reach meets a rectangle, each once,
    /// found through the grid of cells they cover.
    void StillNear(const QRectF& r, std::vector<int>& out, int above = -1);

    std::vector<const toolkit::Shape*> shapes_;
    std::vector<Seen> seen_;
    std::vector<QRectF> reach_; ///< the reach of each still shape when it was drawn
    std::uint64_t listRevision_ = 0;
    qint64 baseKey_ = 0;
    double zoom_ = 0;
    bool valid_ = false;
    int pending_ = 0; ///< shapes still for long enough but not in the image yet
    QImage still_;
    /// Still shapes by grid cell (CellSide pixels), to find those a moving one meets.
    static constexpr int CellSide = 16;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::vector<int>> cells_;
    std::vector<int> scratch_;
    std::vector<char> marked_;
    std::vector<char> near_;
    int rebuilds_ = 0;
};

} // namespace velmora::qtview
