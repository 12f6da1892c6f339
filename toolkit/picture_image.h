#pragma once
#include "toolkit/colour.h"
#include "toolkit/raster.h"

#include <cstdint>
#include <vector>

namespace velmora::toolkit {

/// Reference resolution of every persistent image: twips per pixel.
inline constexpr float TwipsPerPixel = 15.0f;

/// One drawing operation kept in a persistent image.
struct ImageOp {
    enum class Kind { Clear, Line, FloodFill };
    Kind Type = Kind::Clear;
    Colour Color = 0;
    /// Line: end points in twips. FloodFill: seed in pixels of the reference resolution (X1, Y1).
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    /// Line: pen width in pixels of the reference resolution and pen style code.
    int PenWidth = 1;
    int PenStyle = 0;
};

/// The persistent image of a picture box: the display list of the operations since its last
/// clear, with a raster kept at the reference resolution (15 twips a pixel) for point reads and
/// flood-fill seeds. It can be replayed at any other resolution. The reference raster is drawn
/// from the list when it is first read, and from then on with every operation: a box resized
/// several times before anything reads it is drawn once, at its last size. A drawing that has
/// finished reading back drops it (DropReference), so that a finished picture is held only as
/// its list and the view's copy at screen resolution.
class PictureImage {
  public:
    /// Size in twips; the reference raster is resized (and the list replayed) when it changes.
    void SetSize(float widthTwips, float heightTwips);

    /// Empties the list and paints the whole image in `back`.
    void Clear(Colour back);
    /// A line between two points in twips.
    void Line(float x1, float y1, float x2, float y2, Colour c, int penWidth, int penStyle);
    /// Surface flood fill at a seed given in reference pixels: repaints the connected region of
    /// the seed's colour with `fill`.
    void FloodFillSurface(int seedX, int seedY, Colour fill);
    /// Colour of the reference raster at a point in twips; -1 outside the image.
    Colour Point(float xTwips, float yTwips) const;

    const std::vector<ImageOp>& Ops() const { return ops_; }
    /// The list drawn at the reference resolution, in the image's size.
    const Raster& Reference() const;
    /// Frees the reference raster: the list alone is kept, and the raster is drawn from it again
    /// when next read (Point, a flood fill's seed, Reference). What any read returns is the same.
    void DropReference();
    /// Grows by one with every operation and every resize.
    std::uint64_t Revision() const { return revision_; }

    /// Replays the list onto a raster of the given pixel size at `scale` device pixels per
    /// reference pixel (1 gives the reference raster); pen widths and seeds scale with it.
    Raster Rasterise(int widthPx, int heightPx, double scale) const;

  private:
    static void Apply(Raster& r, const ImageOp& op, double scale);
    /// The list drawn afresh at the reference resolution.
    Raster Replay() const;
    /// Draws an operation just added to the list on the reference raster, if it is drawn yet.
    void Follow(const ImageOp& op);
    std::vector<ImageOp> ops_;
    /// Reference pixels across and down.
    int widthPx_ = 0, heightPx_ = 0;
    /// A cache of the list at the reference resolution: built by Reference() when stale.
    mutable Raster reference_;
    mutable bool referenceDrawn_ = true;
    Colour back_ = Rgb(255, 255, 255);
    float widthTwips_ = 0, heightTwips_ = 0;
    std::uint64_t revision_ = 0;
};

} // namespace velmora::toolkit
