/*
 * Converts toolkit values into Qt ones: boxes in twips become pixel rectangles, and colours, font
 * specs and pointers become their Qt counterparts. Font conversion is the longest path: ToQFont
 * registers the substitutes, resolves the face through FaceFor, sizes it with FontPixelSize and
 * then picks the weight. One substitute table feeds both Qt's own registry and FaceFor, and a
 * once-flag is the only mutable state.
 */
#include "qtview/qt_mapping.h"

#include <QFontMetricsF>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace velmora::qtview {

namespace {

/// Font names of the system and the installed faces that stand in for them: metric-compatible
/// where one exists.
struct FaceSubstitute {
    const char* Name;
    const char* Face;
};
constexpr FaceSubstitute Substitutes[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Arial Black", "Liberation Sans"},
    {"Monotype Corsiva", "Z003"},
};

// Halves go up whatever the sign (-0.5 gives 0, where std::round gives -1), so an edge rounds the
// same way on both sides of zero.
int RoundEdge(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

} // namespace

QColor ToQColor(toolkit::Colour c) {
    return QColor(toolkit::RedOf(c), toolkit::GreenOf(c), toolkit::BlueOf(c));
}

QRect ToPixels(double left, double top, double width, double height, double zoom) {
    const double k = zoom / TwipsPerPixel;
    const int x0 = RoundEdge(left * k);
    const int y0 = RoundEdge(top * k);
    // The far edge is rounded from its own position, so sizes may differ by a pixel: at zoom 1 and
    // 15 twips a pixel, boxes 0-100 and 100-200 become 0-7 and 7-13.
    const int x1 = RoundEdge((left + std::max(width, 0.0)) * k);
    const int y1 = RoundEdge((top + std::max(height, 0.0)) * k);
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

QRectF ToPixelsF(double left, double top, double width, double height, double zoom) {
    const double k = zoom / TwipsPerPixel;
    return QRectF(left * k, top * k, std::max(width, 0.0) * k, std::max(height, 0.0) * k);
}

void InstallFontSubstitutions() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const FaceSubstitute& s : Substitutes) {
            QFont::insertSubstitution(QString::fromLatin1(s.Name), QString::fromLatin1(s.Face));
        }
    });
}

bool IsGlyphFont(const std::string& name) {
    return QString::fromStdString(name).compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) ==
           0;
}

QString FaceFor(const std::string& name) {
    const QString n = ToQString(name);
    // Whole names are compared, ignoring case: "arial" is replaced, while "Arial Narrow" passes
    // through.
    for (const FaceSubstitute& s : Substitutes) {
        if (n.compare(QLatin1String(s.Name), Qt::CaseInsensitive) == 0) {
            return QString::fromLatin1(s.Face);
        }
    }
    if (IsGlyphFont(name)) {
        return QStringLiteral("Liberation Sans");
    }
    return n;
}

int FontPixelSize(float points, double zoom) {
    const double atZoom1 =
        std::max(1.0, std::round(static_cast<double>(points) * 20.0 / TwipsPerPixel));
    // At zoom 1.5, 8 points give 10.67, rounded to 11, then 16.5, floored to 16. The small addend
    // keeps a product that lands just under a whole number from losing a pixel.
    return std::max(1, static_cast<int>(std::floor(atZoom1 * zoom + 1e-9)));
}

QFont ToQFont(const toolkit::FontSpec& font, double zoom) {
    InstallFontSubstitutions();
    QFont f(FaceFor(font.Name));
    f.setPixelSize(FontPixelSize(font.Size, zoom));
    // Arial Black shares its face with Arial, so only the weight tells them apart; it overrides
    // the Bold flag.
    const bool black = QString::fromStdString(font.Name).compare(QLatin1String("Arial Black"),
                                                                 Qt::CaseInsensitive) == 0;
    f.setWeight(black ? QFont::Black : (font.Bold ? QFont::Bold : QFont::Normal));
    f.setItalic(font.Italic);
    return f;
}

GlyphSquares GlyphSquaresFor(const QFont& font) {
    // pixelSize() is -1 for a font sized in points; the line height then stands in for the em.
    const double em = font.pixelSize() > 0 ? font.pixelSize() : QFontMetricsF(font).height();
    // The symbol font's filled square is 0.6 em wide with a bearing of 0.04 em on each side.
    // The pitch stays unrounded: a row measured at zoom 1 then still holds its squares at any
    // zoom, since the pixel size never grows faster than the zoom.
    GlyphSquares g;
    g.Advance = em * 0.68;
    g.Side = em * 0.6;
    g.Height = QFontMetricsF(font).height();
    return g;
}

std::optional<Qt::CursorShape> CursorFor(toolkit::MousePointer p) {
    switch (p) {
    case toolkit::MousePointer::Default:
        return std::nullopt;
    case toolkit::MousePointer::Arrow:
        return Qt::ArrowCursor;
    case toolkit::MousePointer::Cross:
        return Qt::CrossCursor;
    case toolkit::MousePointer::Hourglass:
        return Qt::WaitCursor;
    case toolkit::MousePointer::Custom:
        return Qt::PointingHandCursor;
    }
    return std::nullopt;
}

void SetPointer(QWidget& w, toolkit::MousePointer p) {
    if (const auto shape = CursorFor(p)) {
        w.setCursor(*shape);
    } else {
        // Drops any cursor set earlier, so the parent's shows again.
        w.unsetCursor();
    }
}

} // namespace velmora::qtview
