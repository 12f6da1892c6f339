#pragma once
#include "qtview/coverage_blend.h"
#include "toolkit/controls.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace velmora::qtview {

/// Paints one shape at a zoom: opaque back in BackColor, solid or hatched fill in FillColor over
/// it, then the border in BorderColor, BorderWidth pixels times the zoom (none for BorderStyle
/// 0), kept inside the shape's box. Squares and circles take the shorter side of the box and sit
/// centred in it. Hidden shapes paint nothing.
void PaintShape(QPainter& p, const toolkit::Shape& shape, double zoom);

/// Paints shapes as PaintShape does, but circles and ovals with a solid or no fill (the ions and
/// the gas particles) come from images drawn once by PaintShape's own drawing and then copied:
/// stroking an antialiased outline costs some twenty times more than copying its pixels.
///
/// An image is kept per look in device pixels: size, interior and border colour, border style and
/// width, device pixel ratio, and where the shape falls within its pixel in quarters of a pixel
/// across and down. A shape therefore sits within an eighth of a pixel of where PaintShape puts
/// it, and its size is rounded to a quarter of a pixel; edge pixels may differ from PaintShape's
/// by that much coverage, inner ones by a rounding step.
///
/// A shape of one colour (interior and border alike, or only one of them) needs no image of its
/// own colour: its image is a coverage mask, shared by every colour, which a paint lays in the
/// shape's colour straight into the painter's image where it can (BlendCoverage), else through a
/// tinted copy. So the gas of a hundred particles, each of its own colour and resized by its
/// depth on every frame, needs only one mask per size (quarter pixels) and phase. Hatched fills
/// (whose pattern follows the device, not the shape), other kinds, shapes larger than MaxSide
/// device pixels, and painters that rotate, shear or do not paint into memory take PaintShape's
/// direct path.
class ShapeSprites {
  public:
    /// Largest sprite side in device pixels; larger shapes cost more to copy than to stroke.
    static constexpr int MaxSide = 256;
    /// The cache forgets every image when it holds more than this many, or more than MaxBytes,
    /// at the start of a paint (Trim): the images a paint's shapes were placed with stay until
    /// they are drawn, so one paint may go beyond the bounds by the new looks it needs.
    /// The menu's gas at 1920 x 1080 needs about 600 masks (sizes of 36 to 46 pixels in quarter
    /// pixels, times 16 phases), twice as many at two device pixels a pixel: a cache smaller than
    /// that would forget and redraw them on every frame.
    static constexpr std::size_t MaxImages = 2048;
    static constexpr std::size_t MaxBytes = std::size_t{16} << 20;

    /// A cached image: premultiplied colour, or for a mask key (white) the coverage alone, one
    /// byte a pixel, with its runs.
    struct Sprite {
        QImage Image;
        CoverageRuns Runs;
    };
    /// What one image draws: a look at a size, a place within a pixel and a device scale.
    struct Key {
        int Width4 = 0, Height4 = 0; ///< device size in quarter pixels
        int PhaseX = 0, PhaseY = 0;  ///< position within the pixel, quarter pixels 0 to 3
        std::uint32_t Interior = 0;  ///< ARGB of the interior; 0 for none; white in a mask
        std::uint32_t Border = 0;    ///< ARGB of the border; white in a mask
        int PenStyle = 0;            ///< Qt::PenStyle; Qt::NoPen for no border
        int PenWidth64 = 0;          ///< border width in 64ths of a device pixel
        double Scale = 1;            ///< device pixels per logical pixel
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept;
    };

    /// How a shape paints.
    enum class Way {
        Nothing, ///< hidden, empty, or with neither an interior nor a border
        Direct,  ///< PaintShape's own drawing
        Picture, ///< a premultiplied image copied
        Mask     ///< a coverage mask laid in the shape's colour
    };
    /// What drawing a placed shape reads, and nothing else: a paint that settles its shapes
    /// first keeps these in a short list of its own, which it reads in order once the pixels
    /// under the shapes are copied (those copies drive the placements out of the caches).
    struct Stamp {
        const Sprite* Image = nullptr; ///< the image for Picture and Mask
        QPointF Origin;                ///< the image's top-left corner in the painter's coordinates
        QPoint Device;                 ///< the same in device pixels
        QRgb Colour = 0;               ///< a mask's colour
        Way How = Way::Nothing;
    };
    /// Images of one look and size at each of the 16 places within a pixel (quarter pixels,
    /// across + 4 x down), as the shapes of that look find them when they move; null until found.
    using PhaseImages = std::array<const Sprite*, 16>;
    /// Where and how a shape paints for one look, place and painter mapping: worked out once,
    /// it paints again without a lookup for as long as they hold and the cache keeps its images
    /// (Generation).
    struct Placement : Stamp {
        QRectF Box;           ///< the shape's box in the painter's coordinates
        bool Squared = false; ///< the box squared for an equilateral kind
        Key Which;            ///< the image's key, for Picture and Mask
        /// The images of its look, shared by every shape of it; found at its first move.
        PhaseImages* Family = nullptr;
    };
    /// A key's place within a pixel as an index of PhaseImages.
    static std::size_t PhaseOf(const Key& key) {
        return static_cast<std::size_t>(key.PhaseX + 4 * key.PhaseY);
    }
    Placement Place(const QPainter& p, const toolkit::Shape& shape, double zoom);
    /// Places again a shape that has only moved since `at` was worked out for it (the same look,
    /// size, zoom, painter mapping and generation, drawn as a Picture or a Mask): only where it
    /// lands and the image for its new place within a pixel, from its look's family or else the
    /// cache. Gives what Place gives, or false, with `at` unchanged, where the move rounds the
    /// shape to another size, so that Place is needed.
    bool Move(const QPainter& p, const toolkit::Shape& shape, double zoom, Placement& at);
    void Draw(QPainter& p, const Stamp& at, const toolkit::Shape& shape, double zoom);
    void Paint(QPainter& p, const toolkit::Shape& shape, double zoom) {
        Trim();
        Draw(p, Place(p, shape, zoom), shape, zoom);
    }
    /// Forgets every image (the window's zoom changed, say).
    void Clear();
    /// Forgets every image if the cache holds more than its bounds; a paint calls it before it
    /// places any shape.
    void Trim() {
        if (images_.size() >= MaxImages || bytes_ >= MaxBytes) {
            Clear();
        }
    }
    /// Moves with every Clear: a Placement of an earlier generation points at a forgotten image.
    std::uint64_t Generation() const { return generation_; }
    /// Images held now.
    std::size_t Count() const { return images_.size(); }
    /// Images drawn since construction: a paint served from the cache draws none.
    int Drawn() const { return drawn_; }

  private:
    /// The interior or border colour of a mask key.
    static constexpr std::uint32_t MaskWhite = 0xffffffffu;
    static bool IsMask(const Key& key);
    static std::uint32_t MaskColour(const toolkit::Shape& shape);
    /// The image that paints a shape of `device` size and place (device pixels).
    static Key KeyOf(const toolkit::Shape& shape, const QRectF& device, double zoom, double scale);

    /// The key's image from the cache, drawn first if it is not there.
    const Sprite& ImageFor(const Key& key, const toolkit::Shape& shape);
    /// The images found so far of the key's look and size, at every place within a pixel.
    PhaseImages& FamilyOf(const Key& key);
    /// The mask in `colour` (RGB32), in the scratch image, which the next tint overwrites.
    const QImage& Tinted(const QImage& mask, std::uint32_t colour);

    using Images = std::unordered_map<Key, Sprite, KeyHash>;
    /// A key's entry of images_ where it was last found or made, in a slot of recent_ by its hash:
    /// the gas's particles change size on every frame, so each paints from a lookup, and a
    /// direct slot costs one read where the map walks its nodes.
    struct Recent {
        std::size_t Hash = 0;
        const Images::value_type* Entry = nullptr;
    };
    static constexpr std::size_t RecentSlots = 2 * MaxImages; ///< a power of two
    /// The entry for a key and its hash, from its slot or the map; null if the cache lacks it.
    const Sprite* Find(const Key& key, std::size_t hash);

    Images images_;
    /// By key at place 0; forgotten with the images.
    std::unordered_map<Key, PhaseImages, KeyHash> families_;
    std::vector<Recent> recent_; ///< RecentSlots slots once an image is looked up
    QImage tinted_;
    std::size_t bytes_ = 0;
    int drawn_ = 0;
    std::uint64_t generation_ = 0;
};

/// The shapes of one container, painted by the container itself in one pass, below its child
/// widgets, so hundreds of shapes cost one paint. Each shape's placement (ShapeSprites::Place) is
/// kept from one paint to the next while the shape, the zoom, the painter's mapping and the
/// cache's images stay the same.
class ShapeLayer {
  public:
    virtual ~ShapeLayer() = default;
    /// The container's shapes in stacking order, back to front. The window replaces the list
    /// whenever the form's structure changes, before the next paint, so the pointers stay valid.
    void SetShapes(std::vector<const toolkit::Shape*> shapes);
    /// Moves with every SetShapes, even of the same pointers: a shape unloaded and another
    /// loaded at its address is a new shape, whatever its revision says.
    std::uint64_t ListRevision() const { return listRevision_; }
    const std::vector<const toolkit::Shape*>& Shapes() const { return shapes_; }
    /// A new zoom makes every pre-drawn circle the wrong size, so they go.
    void SetZoom(double zoom) {
        if (zoom != zoom_) {
            sprites_.Clear();
        }
        zoom_ = zoom;
    }
    double Zoom() const { return zoom_; }

    /// Paints the shapes from `first` up to (not including) `last` in stacking order, whole.
    void PaintRange(QPainter& p, std::size_t first, std::size_t last);

  protected:
    /// Paints the shapes in stacking order from `first` (the back one unless given); with a
    /// rectangle to repaint (the container's pixels), only those whose box meets it.
    void PaintShapes(QPainter& p, const QRect& part = QRect(), std::size_t first = 0) {
        SettleShapes(p, part, first);
        DrawSettled(p);
    }
    /// PaintShapes in two halves. The first works out where each shape to paint goes and what
    /// it paints with, and touches no pixel; the second draws that through the same painter. A
    /// container that copies a large image of its own under its shapes settles them before the
    /// copy: the copy drives hundreds of shapes out of the processor's caches, and each would
    /// then cost a read from memory.
    void SettleShapes(QPainter& p, const QRect& part = QRect(), std::size_t first = 0);
    void DrawSettled(QPainter& p);

  private:
    /// A shape's placement, and what it was worked out for. What a paint reads of a shape that
    /// moved comes first; the still picture, which only shapes drawn directly have, last.
    struct Placed {
        const toolkit::Shape* Shape = nullptr;
        std::uint64_t Revision = 0;
        std::uint64_t Generation = 0;
        std::uint64_t Context = 0; ///< the painting's PaintContext serial
        /// The shape's revision less its moves when Where was worked out: while it stays, the
        /// shape differs only in its place and is moved (ShapeSprites::Move), not placed afresh.
        std::uint64_t LookRevision = 0;
        bool PictureTried = false;
        /// Picture is not null; kept with the fields above, so that settling a shape reads
        /// nothing of its picture.
        bool HasPicture = false;
        ShapeSprites::Placement Where;
        /// A shape drawn directly that stood still for a paint: its pixels, to copy at `At` in
        /// the painter's coordinates (null when it does not qualify, see StillPictureOf).
        QImage Picture;
        QPointF At;
        /// Whether it was worked out for this shape painted in `context`, with the cache's
        /// images of `generation`; with the shape's revision unchanged, it holds.
        bool PaintedAlike(const toolkit::Shape& shape, std::uint64_t context,
                          std::uint64_t generation) const {
            return Shape == &shape && Context == context && Generation == generation;
        }
        /// Whether the shape differs from what it was worked out for only in its place, drawn
        /// from an image that a move can follow.
        bool OnlyMoved(const toolkit::Shape& shape) const;
        static std::uint64_t LookRevisionOf(const toolkit::Shape& shape) {
            return shape.Revision() - shape.PlaceChanges();
        }
    };

    /// A shape SettleShapes left to draw: what drawing it reads, so that drawing reads this list
    /// in order and not the placements.
    struct Settled {
        ShapeSprites::Stamp Stamp;
        std::uint32_t Index = 0; ///< in the stacking order
        bool Picture = false;    ///< drawn from its still picture (Placed::Picture)
    };
    /// What a placement depends on besides the shape: the zoom and how the painter maps to its
    /// device. Each differing one gets a serial of its own, so that a shape compares one number
    /// on every paint instead of a whole mapping.
    struct PaintContext {
        double Zoom = 0;
        QTransform Transform;
        int Engine = -1; ///< QPaintEngine::Type of the painter
        std::uint64_t Serial = 0;
    };
    /// The serial of the painting through `p` at the layer's zoom. Two are kept: a container's
    /// own paints and the still image's rebuilds alternate without placing every shape anew.
    std::uint64_t ContextOf(const QPainter& p);
    /// Brings shape i's placement up to date for a paint in `context`; returns whether it is to
    /// be drawn: whole, or only when its box meets `reach`.
    bool SettleOne(const QPainter& p, std::uint64_t context, std::size_t i, const QRectF& reach,
                   bool whole);
    /// What drawing shape i reads, as SettleOne left it.
    Settled SettledOf(std::size_t i) const;
    /// Draws a shape as SettleOne left it.
    void DrawOne(QPainter& p, const Settled& shape);
    /// Works out a shape's placement anew, and notes what it was worked out for.
    void PlaceAfresh(Placed& placed, const toolkit::Shape& s, const QPainter& p,
                     std::uint64_t context);

    std::vector<const toolkit::Shape*> shapes_;
    std::vector<Placed> placed_; ///< one per shape, in the same order
    std::uint64_t listRevision_ = 0;
    double zoom_ = 1.0;
    std::array<PaintContext, 2> contexts_{};
    std::uint64_t lastSerial_ = 0;
    std::vector<Settled> settled_; ///< in stacking order
    ShapeSprites sprites_;
};

} // namespace velmora::qtview
