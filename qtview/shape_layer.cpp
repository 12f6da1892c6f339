#include "qtview/shape_layer.h"

#include "qtview/banded_paint.h"
#include "qtview/coverage_blend.h"
#include "qtview/qt_mapping.h"

#include <QPaintEngine>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <utility>

namespace velmora::qtview {

namespace {

using toolkit::ShapeKind;

bool IsEquilateral(ShapeKind k) {
    return k == ShapeKind::Square || k == ShapeKind::Circle || k == ShapeKind::RoundedSquare;
}
bool IsRound(ShapeKind k) {
    return k == ShapeKind::Oval || k == ShapeKind::Circle;
}
bool IsRounded(ShapeKind k) {
    return k == ShapeKind::RoundedRectangle || k == ShapeKind::RoundedSquare;
}

/// The entry of a style table for a style code; `fallback` outside the table.
template <class Style, std::size_t N>
Style StyleOf(const std::array<Style, N>& table, std::int16_t code, Style fallback) {
    return code >= 0 && static_cast<std::size_t>(code) < N ? table[static_cast<std::size_t>(code)]
                                                           : fallback;
}

/// Border styles 2 to 5: dash, dot, dash-dot, dash-dot-dot; every other one draws solid.
Qt::PenStyle PenStyleFor(std::int16_t borderStyle) {
    static constexpr std::array<Qt::PenStyle, 6> Pens{Qt::SolidLine,   Qt::SolidLine,
                                                      Qt::DashLine,    Qt::DotLine,
                                                      Qt::DashDotLine, Qt::DashDotDotLine};
    return StyleOf(Pens, borderStyle, Qt::SolidLine);
}

/// Fill styles 2 to 7: horizontal, vertical, upward and downward diagonal, cross, diagonal cross.
Qt::BrushStyle HatchFor(std::int16_t fillStyle) {
    static constexpr std::array<Qt::BrushStyle, 8> Hatches{
        Qt::NoBrush,      Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
        Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    return StyleOf(Hatches, fillStyle, Qt::NoBrush);
}

void Draw(QPainter& p, ShapeKind kind, const QRectF& r, double radius) {
    if (IsRound(kind)) {
        p.drawEllipse(r);
    } else if (IsRounded(kind)) {
        p.drawRoundedRect(r, radius, radius);
    } else {
        p.drawRect(r);
    }
}

/// What a shape paints over its box, in order: an opaque back under a hatch, then the last
/// brush (solid fill, back or hatch) with the border's pen.
struct Look {
    QBrush Under{Qt::NoBrush};
    QBrush Last{Qt::NoBrush};
    QPen Pen{Qt::NoPen};
};

Look LookOf(const toolkit::Shape& shape, double penWidth) {
    Look look;
    const Qt::BrushStyle hatch = HatchFor(shape.FillStyle());
    if (shape.FillStyle() == 0) {
        look.Last = QBrush(ToQColor(shape.FillColor()));
    } else {
        if (shape.BackStyle() == 1) {
            look.Last = QBrush(ToQColor(shape.BackColor()));
        }
        if (hatch != Qt::NoBrush) {
            look.Under = look.Last;
            look.Last = QBrush(ToQColor(shape.FillColor()), hatch);
        }
    }
    if (shape.BorderStyle() != 0) {
        look.Pen = QPen(ToQColor(shape.BorderColor()), penWidth, PenStyleFor(shape.BorderStyle()));
        look.Pen.setJoinStyle(Qt::MiterJoin);
    }
    return look;
}

/// The shape's box in the painter's coordinates, squared for the equilateral kinds; empty for
/// a shape with nothing to show.
QRectF BoxOf(const toolkit::Shape& shape, double zoom, bool squared) {
    QRectF box = ToPixelsF(shape.Left(), shape.Top(), shape.Width(), shape.Height(), zoom);
    if (squared) {
        const double side = std::min(box.width(), box.height());
        box = QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    }
    return box;
}
QRectF BoxOf(const toolkit::Shape& shape, double zoom) {
    return BoxOf(shape, zoom, IsEquilateral(shape.Type()));
}

double PenWidthOf(const toolkit::Shape& shape, double zoom) {
    return shape.BorderStyle() != 0 ? std::max<double>(1, shape.BorderWidth()) * zoom : 0.0;
}

/// Paints a look over a box, the border penWidth wide and kept inside the box.
void PaintLook(QPainter& p, ShapeKind kind, const QRectF& box, double penWidth, const Look& look) {
    // The border stays inside the box: the outline runs half a pen inside its edge.
    const double inset = std::min(penWidth / 2, std::min(box.width(), box.height()) / 2);
    const QRectF outline = box.adjusted(inset, inset, -inset, -inset);
    const double radius = std::min(box.width(), box.height()) / 6;

    p.save();
    p.setRenderHint(QPainter::Antialiasing, IsRound(kind) || IsRounded(kind));
    p.setPen(Qt::NoPen);
    if (look.Under.style() != Qt::NoBrush) {
        p.setBrush(look.Under);
        Draw(p, kind, outline, radius);
    }
    p.setPen(look.Pen);
    p.setBrush(look.Last);
    if (look.Pen.style() != Qt::NoPen || look.Last.style() != Qt::NoBrush) {
        Draw(p, kind, outline, radius);
    }
    p.restore();
}

/// The painter's scale from its coordinates to device pixels when it maps them by one scale and
/// a shift into memory; 0 when sprites cannot stand in for direct drawing.
double SpriteScale(const QPainter& p) {
    const QPaintEngine* engine = p.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster) {
        return 0;
    }
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != t.m22() || t.m11() <= 0) {
        return 0;
    }
    return t.m11();
}

/// std::lround without its library call, which a scene of hundreds of moving shapes makes some
/// thousand times a frame: halves away from zero, the same result for every value a shape's
/// place or size in quarter pixels takes (well inside 2^52, where v - r is exact).
long RoundHalfAway(double v) {
    // Without branches: where a shape falls within a pixel is anybody's guess, and a guessed
    // branch that goes wrong half the time costs more than the rounding itself.
    const long r = static_cast<long>(v);
    const double rest = v - static_cast<double>(r);
    return r + static_cast<long>(rest >= 0.5) - static_cast<long>(rest <= -0.5);
}

/// Floor division by 4 of a position in quarter pixels: the whole pixel.
constexpr long WholePixel(long quarters) {
    return quarters >= 0 ? quarters / 4 : -((-quarters + 3) / 4);
}

} // namespace

void PaintShape(QPainter& p, const toolkit::Shape& shape, double zoom) {
    if (!shape.Visible()) {
        return;
    }
    const QRectF box = BoxOf(shape, zoom);
    if (box.isEmpty()) {
        return;
    }
    const double penWidth = PenWidthOf(shape, zoom);
    PaintLook(p, shape.Type(), box, penWidth, LookOf(shape, penWidth));
}

std::size_t ShapeSprites::KeyHash::operator()(const Key& k) const noexcept {
    // Three words of the key, each folded in by a multiply: cheaper than hashing the fields
    // one by one, which a scene of hundreds of shapes does on every frame.
    const auto word = [](std::uint32_t high, std::uint32_t low) {
        return (std::uint64_t{high} << 32) | low;
    };
    std::uint64_t h = std::bit_cast<std::uint64_t>(k.Scale);
    for (const std::uint64_t v :
         {word(static_cast<std::uint32_t>(k.Width4), static_cast<std::uint32_t>(k.Height4)),
          word(k.Interior, k.Border),
          word(static_cast<std::uint32_t>(k.PenWidth64),
               static_cast<std::uint32_t>(k.PenStyle * 16 + k.PhaseX * 4 + k.PhaseY))}) {
        h = (h ^ v) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
    }
    return static_cast<std::size_t>(h);
}

void ShapeSprites::Clear() {
    images_.clear();
    families_.clear();
    std::fill(recent_.begin(), recent_.end(), Recent{});
    bytes_ = 0;
    ++generation_;
}

namespace {

/// Whether a shape may come from a pre-drawn image: a visible round shape, filled solid or
/// hollow, with a solid border or none.
bool FitsSprite(const toolkit::Shape& shape) {
    // Dashes are laid along the outline, so rounding its size would move the far ones.
    return shape.Visible() && IsRound(shape.Type()) &&
           (shape.FillStyle() == 0 || shape.FillStyle() == 1) &&
           (shape.BorderStyle() == 0 || PenStyleFor(shape.BorderStyle()) == Qt::SolidLine);
}

/// The image's top-left corner in device quarter pixels for a shape of the key's size.
std::pair<long, long> Corner4(const QRectF& device, int width4, int height4) {
    // The centre keeps its place within an eighth of a pixel; the size rounds on its own, so
    // a circle of one size needs the same images wherever it goes.
    return {RoundHalfAway(device.center().x() * 4 - width4 / 2.0),
            RoundHalfAway(device.center().y() * 4 - height4 / 2.0)};
}

/// A device size in quarter pixels, at least one.
int Quarters(double side) {
    return std::max(1, static_cast<int>(RoundHalfAway(side * 4)));
}

/// Where the image lands for a shape of `device` box: the image's corner in whole device pixels,
/// and the place within the pixel in quarters (across + 4 x down).
struct Landing {
    QPoint Device;
    int PhaseX = 0, PhaseY = 0;
};
Landing LandingOf(const QRectF& device, int width4, int height4) {
    const auto [left4, top4] = Corner4(device, width4, height4);
    const long x = WholePixel(left4);
    const long y = WholePixel(top4);
    return {QPoint(static_cast<int>(x), static_cast<int>(y)), static_cast<int>(left4 - x * 4),
            static_cast<int>(top4 - y * 4)};
}

/// Back from device pixels to the painter's coordinates: whole device pixels, so the copy needs
/// no resampling.
QPointF OriginOf(QPoint device, const QTransform& t, double scale) {
    return {(device.x() - t.dx()) / scale, (device.y() - t.dy()) / scale};
}

} // namespace

ShapeSprites::Key ShapeSprites::KeyOf(const toolkit::Shape& shape, const QRectF& device,
                                      double zoom, double scale) {
    Key key;
    key.Width4 = Quarters(device.width());
    key.Height4 = Quarters(device.height());
    const Landing landing = LandingOf(device, key.Width4, key.Height4);
    key.PhaseX = landing.PhaseX;
    key.PhaseY = landing.PhaseY;
    key.PenWidth64 = static_cast<int>(std::lround(PenWidthOf(shape, zoom) * scale * 64));
    // The key reads the colours LookOf paints with, without building a pen and brush on every
    // paint; only a new image needs them.
    const bool bordered = shape.BorderStyle() != 0;
    if (shape.FillStyle() == 0) {
        key.Interior = ToRgb32(shape.FillColor());
    } else if (shape.BackStyle() == 1) {
        key.Interior = ToRgb32(shape.BackColor());
    }
    key.Border = bordered ? ToRgb32(shape.BorderColor()) : 0;
    key.PenStyle = static_cast<int>(bordered ? PenStyleFor(shape.BorderStyle()) : Qt::NoPen);
    key.Scale = scale;
    // One colour: the coverage decides everything, so every colour shares one mask.
    if (!bordered || key.Interior == 0 || key.Interior == key.Border) {
        key.Interior = key.Interior == 0 ? 0 : MaskWhite;
        key.Border = bordered ? MaskWhite : 0;
    }
    return key;
}

bool ShapeSprites::IsMask(const Key& key) {
    return (key.Interior == 0 || key.Interior == MaskWhite) &&
           (key.Border == 0 || key.Border == MaskWhite);
}

/// The colour a mask key stands for: the one colour the shape shows.
std::uint32_t ShapeSprites::MaskColour(const toolkit::Shape& shape) {
    if (shape.BorderStyle() != 0) {
        return ToRgb32(shape.BorderColor());
    }
    return ToRgb32(shape.FillStyle() == 0 ? shape.FillColor() : shape.BackColor());
}

const QImage& ShapeSprites::Tinted(const QImage& mask, std::uint32_t colour) {
    if (tinted_.size() != mask.size()) {
        tinted_ = QImage(mask.size(), QImage::Format_ARGB32_Premultiplied);
    }
    tinted_.setDevicePixelRatio(mask.devicePixelRatio());
    const int width = mask.width();
    const int height = mask.height();
    const qsizetype inLine = mask.bytesPerLine();
    const qsizetype outLine = tinted_.bytesPerLine();
    const uchar* in = mask.constBits();
    uchar* out = tinted_.bits();
    for (int y = 0; y < height; ++y, in += inLine, out += outLine) {
        auto* pixel = reinterpret_cast<QRgb*>(out);
        for (int x = 0; x < width; ++x) {
            pixel[x] = TintedCoverage(colour, in[x]);
        }
    }
    return tinted_;
}

const ShapeSprites::Sprite& ShapeSprites::ImageFor(const Key& key, const toolkit::Shape& shape) {
    const std::size_t hash = KeyHash{}(key);
    if (const Sprite* found = Find(key, hash)) {
        return *found;
    }
    const double scale = key.Scale;
    const QRectF at(key.PhaseX / 4.0, key.PhaseY / 4.0, key.Width4 / 4.0, key.Height4 / 4.0);
    // One pixel beyond the shape's last covered one, for the rasteriser's rounding.
    QImage image(static_cast<int>(std::ceil(at.right())) + 1,
                 static_cast<int>(std::ceil(at.bottom())) + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Drawn through the painter's own scale: a thick outline strokes slightly differently
    // in device pixels than in the painter's coordinates.
    image.setDevicePixelRatio(scale);
    {
        QPainter q(&image);
        const double penWidth = key.PenWidth64 / 64.0 / scale;
        const QRectF logical(at.x() / scale, at.y() / scale, at.width() / scale,
                             at.height() / scale);
        Look look = LookOf(shape, penWidth);
        if (IsMask(key)) {
            // The same drawing in white: its alpha is the shape's coverage in any one colour.
            const QColor white(Qt::white);
            look.Last.setColor(white);
            look.Pen.setColor(white);
        }
        PaintLook(q, shape.Type(), logical, penWidth, look);
    }
    Sprite sprite;
    if (IsMask(key)) {
        sprite.Image = image.convertToFormat(QImage::Format_Alpha8);
        sprite.Runs = CoverageRunsOf(sprite.Image);
    } else {
        sprite.Image = std::move(image);
    }
    bytes_ += static_cast<std::size_t>(sprite.Image.sizeInBytes()) + sprite.Runs.Bytes();
    ++drawn_;
    const auto made = images_.emplace(key, std::move(sprite)).first;
    recent_[hash & (RecentSlots - 1)] = {hash, &*made};
    return made->second;
}

ShapeSprites::PhaseImages& ShapeSprites::FamilyOf(const Key& key) {
    Key family = key;
    family.PhaseX = 0;
    family.PhaseY = 0;
    return families_[family]; // a new family finds none of its images yet
}

const ShapeSprites::Sprite* ShapeSprites::Find(const Key& key, std::size_t hash) {
    static_assert((RecentSlots & (RecentSlots - 1)) == 0);
    if (recent_.empty()) {
        recent_.resize(RecentSlots); // only once a shape paints from an image
    }
    Recent& slot = recent_[hash & (RecentSlots - 1)];
    if (slot.Entry != nullptr && slot.Hash == hash && slot.Entry->first == key) {
        return &slot.Entry->second;
    }
    const auto it = images_.find(key);
    if (it == images_.end()) {
        return nullptr;
    }
    slot = {hash, &*it};
    return &it->second;
}

ShapeSprites::Placement ShapeSprites::Place(const QPainter& p, const toolkit::Shape& shape,
                                            double zoom) {
    Placement at;
    if (!shape.Visible()) {
        return at;
    }
    at.Squared = IsEquilateral(shape.Type());
    at.Box = BoxOf(shape, zoom, at.Squared);
    if (at.Box.isEmpty()) {
        return at;
    }
    at.How = Way::Direct;
    const double scale = FitsSprite(shape) ? SpriteScale(p) : 0;
    if (scale == 0) {
        return at;
    }
    const QTransform& t = p.deviceTransform();
    const QRectF device = t.mapRect(at.Box);
    if (device.width() > MaxSide || device.height() > MaxSide) {
        return at;
    }
    const Key key = KeyOf(shape, device, zoom, scale);
    if (key.Interior == 0 && shape.BorderStyle() == 0) {
        at.How = Way::Nothing; // neither an interior nor a border: nothing shows
        return at;
    }
    at.Image = &ImageFor(key, shape);
    at.Device = LandingOf(device, key.Width4, key.Height4).Device;
    at.Origin = OriginOf(at.Device, t, scale);
    at.How = IsMask(key) ? Way::Mask : Way::Picture;
    at.Colour = MaskColour(shape);
    at.Which = key;
    return at;
}

bool ShapeSprites::Move(const QPainter& p, const toolkit::Shape& shape, double zoom,
                        Placement& at) {
    // Everything Place reads but the place is as it was, so the key differs at most in its
    // place within a pixel, unless rounding the moved box gives another size. Its kind is as it
    // was too, so the box is squared as it was (the kind lies apart from the place and size).
    const QRectF box = BoxOf(shape, zoom, at.Squared);
    const QTransform& t = p.deviceTransform();
    const QRectF device = t.mapRect(box);
    Key key = at.Which;
    if (device.width() > MaxSide || device.height() > MaxSide ||
        Quarters(device.width()) != key.Width4 || Quarters(device.height()) != key.Height4) {
        return false;
    }
    const Landing landing = LandingOf(device, key.Width4, key.Height4);
    key.PhaseX = landing.PhaseX;
    key.PhaseY = landing.PhaseY;
    if (at.Family == nullptr) {
        // Looked up at the first move only: shapes placed afresh on every paint (the gas's,
        // resized by their depth) never need it.
        at.Family = &FamilyOf(at.Which);
        (*at.Family)[PhaseOf(at.Which)] = at.Image;
    }
    const Sprite*& image = (*at.Family)[PhaseOf(key)];
    if (image == nullptr) {
        // The cache forgets images only between paints (Trim), so the others found stay.
        image = &ImageFor(key, shape);
    }
    at.Box = box;
    at.Image = image;
    at.Device = landing.Device;
    at.Origin = OriginOf(at.Device, t, key.Scale);
    at.Which = key;
    return true;
}

void ShapeSprites::Draw(QPainter& p, const Stamp& at, const toolkit::Shape& shape, double zoom) {
    switch (at.How) {
    case Way::Nothing:
        return;
    case Way::Direct:
        PaintShape(p, shape, zoom);
        return;
    case Way::Picture:
        p.drawImage(at.Origin, at.Image->Image);
        return;
    case Way::Mask:
        // Straight into the painter's image in the shape's colour when it can; a tinted copy
        // costs a second pass over every pixel.
        if (!BlendCoverage(p, at.Image->Image, at.Image->Runs, at.Device, at.Colour)) {
            p.drawImage(at.Origin, Tinted(at.Image->Image, at.Colour));
        }
        return;
    }
}

namespace {

/// Most pixels a still shape's picture may hold: a larger one costs more memory than drawing.
constexpr qsizetype MaxPicturePixels = 256 * 256;

/// The pixels a shape drawn directly leaves, for a copy at the same device pixels on later paints
/// while it stands still: a rectangle's border through the stroker costs far more than copying
/// its pixels. Only shapes drawn without antialiasing and without a hatch qualify: their pixels
/// are each wholly the shape's colour or untouched, so a copy gives exactly what drawing gives
/// (a hatch follows the device's origin, and an antialiased edge blended twice differs in the last
/// bit). Null for every other shape, and for a painter that does not map by one scale and a shift.
QImage StillPictureOf(const QPainter& p, const toolkit::Shape& shape, double zoom,
                      const QRectF& box, QPointF& at) {
    const double scale = SpriteScale(p);
    const bool plain =
        !IsRound(shape.Type()) && !IsRounded(shape.Type()) &&
        (shape.FillStyle() == 0 || shape.FillStyle() == 1) &&
        (shape.BorderStyle() == 0 || PenStyleFor(shape.BorderStyle()) == Qt::SolidLine);
    if (scale == 0 || !plain) {
        return {};
    }
    const QTransform t = p.deviceTransform();
    const QRect area = t.mapRect(box).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (static_cast<qsizetype>(area.width()) * area.height() > MaxPicturePixels) {
        return {};
    }
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The painter's own mapping shifted by whole device pixels: the shape falls on the same
        // pixels, in the same place within them.
        QPainter q(&picture);
        q.setTransform(QTransform(t.m11(), 0, 0, t.m22(), t.dx() - area.x(), t.dy() - area.y()));
        PaintShape(q, shape, zoom);
    }
    picture.setDevicePixelRatio(scale);
    at = QPointF((area.x() - t.dx()) / scale, (area.y() - t.dy()) / scale);
    return picture;
}

} // namespace

void ShapeLayer::SetShapes(std::vector<const toolkit::Shape*> shapes) {
    shapes_ = std::move(shapes);
    placed_.assign(shapes_.size(), Placed{});
    ++listRevision_;
}

std::uint64_t ShapeLayer::ContextOf(const QPainter& p) {
    const QPaintEngine* engine = p.paintEngine();
    const int type = engine != nullptr ? static_cast<int>(engine->type()) : -1;
    const QTransform& t = p.deviceTransform();
    for (const PaintContext& c : contexts_) {
        if (c.Serial != 0 && c.Zoom == zoom_ && c.Engine == type && c.Transform == t) {
            return c.Serial;
        }
    }
    // The older of the two gives way.
    PaintContext& slot = contexts_[0].Serial < contexts_[1].Serial ? contexts_[0] : contexts_[1];
    slot = {zoom_, t, type, ++lastSerial_};
    return slot.Serial;
}

bool ShapeLayer::Placed::OnlyMoved(const toolkit::Shape& shape) const {
    return (Where.How == ShapeSprites::Way::Picture || Where.How == ShapeSprites::Way::Mask) &&
           LookRevision == LookRevisionOf(shape);
}

bool ShapeLayer::SettleOne(const QPainter& p, std::uint64_t context, std::size_t i,
                           const QRectF& reach, bool whole) {
    const toolkit::Shape& s = *shapes_[i];
    Placed& placed = placed_[i];
    // A shape that has not changed since the last paint, painted the same way, goes where it
    // went then: most shapes of a scene stand still while a few move.
    const bool alike = placed.PaintedAlike(s, context, sprites_.Generation());
    const bool held = alike && placed.Revision == s.Revision();
    if (!held && alike && placed.OnlyMoved(s) && sprites_.Move(p, s, zoom_, placed.Where)) {
        // Only moved: the same look lands elsewhere, its image for the new place within a pixel.
        placed.Revision = s.Revision();
        placed.Generation = sprites_.Generation();
    } else if (!held) {
        PlaceAfresh(placed, s, p, context);
    }
    if (placed.Where.How == ShapeSprites::Way::Nothing ||
        (!whole && !reach.intersects(placed.Where.Box))) {
        return false;
    }
    if (held && placed.Where.How == ShapeSprites::Way::Direct && !placed.PictureTried) {
        // Drawn directly once already and unchanged since: it is worth keeping its pixels.
        placed.PictureTried = true;
        placed.Picture = StillPictureOf(p, s, zoom_, placed.Where.Box, placed.At);
        placed.HasPicture = !placed.Picture.isNull();
    }
    return true;
}

ShapeLayer::Settled ShapeLayer::SettledOf(std::size_t i) const {
    const Placed& placed = placed_[i];
    return {placed.Where, static_cast<std::uint32_t>(i), placed.HasPicture};
}

void ShapeLayer::DrawOne(QPainter& p, const Settled& shape) {
    if (shape.Picture) {
        const Placed& placed = placed_[shape.Index];
        PaintInBands(p, QRectF(placed.At, placed.Picture.deviceIndependentSize()),
                     [&] { p.drawImage(placed.At, placed.Picture); });
        return;
    }
    sprites_.Draw(p, shape.Stamp, *shapes_[shape.Index], zoom_);
}

void ShapeLayer::PlaceAfresh(Placed& placed, const toolkit::Shape& s, const QPainter& p,
                             std::uint64_t context) {
    placed.Picture = QImage();
    placed.PictureTried = false;
    placed.HasPicture = false;
    placed.Where = sprites_.Place(p, s, zoom_);
    placed.Shape = &s;
    placed.Revision = s.Revision();
    placed.Generation = sprites_.Generation();
    placed.Context = context;
    placed.LookRevision = Placed::LookRevisionOf(s);
}

void ShapeLayer::SettleShapes(QPainter& p, const QRect& part, std::size_t first) {
    // The margin covers antialiased edges and a sprite's placement within an eighth of a pixel.
    const QRectF reach = QRectF(part).adjusted(-2, -2, 2, 2);
    sprites_.Trim();
    const std::uint64_t context = ContextOf(p);
    settled_.clear();
    for (std::size_t i = first; i < shapes_.size(); ++i) {
        if (SettleOne(p, context, i, reach, part.isNull())) {
            settled_.push_back(SettledOf(i));
        }
    }
}

void ShapeLayer::DrawSettled(QPainter& p) {
    for (const Settled& shape : settled_) {
        DrawOne(p, shape);
    }
    settled_.clear();
}

void ShapeLayer::PaintRange(QPainter& p, std::size_t first, std::size_t last) {
    sprites_.Trim();
    const std::uint64_t context = ContextOf(p);
    for (std::size_t i = first; i < std::min(last, shapes_.size()); ++i) {
        if (SettleOne(p, context, i, QRectF(), true)) {
            DrawOne(p, SettledOf(i));
        }
    }
}

} // namespace velmora::qtview
