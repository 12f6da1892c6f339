#pragma once
// How the toolkit's units, colours, fonts and pointers map onto Qt.
#include "toolkit/colour.h"
#include "toolkit/control.h"
#include "toolkit/picture_image.h"
#include "toolkit/services.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QRect>
#include <QRectF>
#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace velmora::qtview {

/// Twips per device-independent pixel at zoom 1: the toolkit's reference resolution, in
/// double precision for the view's arithmetic.
inline constexpr double TwipsPerPixel = toolkit::TwipsPerPixel;

QColor ToQColor(toolkit::Colour c);
/// The colour as a QImage::Format_RGB32 pixel.
inline unsigned int ToRgb32(toolkit::Colour c) {
    return 0xFF000000u | (static_cast<unsigned>(toolkit::RedOf(c)) << 16) |
           (static_cast<unsigned>(toolkit::GreenOf(c)) << 8) |
           static_cast<unsigned>(toolkit::BlueOf(c));
}

inline QString ToQString(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

/// A box in twips as pixels at a zoom. Edges are rounded, not sizes, so controls that touch
/// in twips still touch on screen; a negative width or height counts as none.
QRect ToPixels(double left, double top, double width, double height, double zoom);
/// The same box unrounded, for painting with antialiasing.
QRectF ToPixelsF(double left, double top, double width, double height, double zoom);

/// Registers the substitutes of the system's font names with Qt; safe to call repeatedly.
void InstallFontSubstitutions();
/// True for the symbol font whose letters draw filled squares.
bool IsGlyphFont(const std::string& name);
/// The installed face for a font name of the system (unknown names pass through).
QString FaceFor(const std::string& name);
/// Pixel size of a font of `points` at a zoom: 20 twips a point, 15 twips a pixel. Fonts come
/// in whole pixel sizes only, so the size at zoom 1 is rounded and a zoomed size never exceeds
/// the zoom times it: a caption measured at zoom 1 fits its label at every zoom.
int FontPixelSize(float points, double zoom);
/// The Qt font that draws a toolkit font at a zoom, FontPixelSize pixels high.
QFont ToQFont(const toolkit::FontSpec& font, double zoom);

/// Geometry of a glyph-font caption: one filled square per character.
struct GlyphSquares {
    double Advance = 0; ///< pixels from one square to the next
    double Side = 0;    ///< side of a square, pixels
    double Height = 0;  ///< height of the line, pixels
};
GlyphSquares GlyphSquaresFor(const QFont& font);

/// The cursor a pointer shows; nothing for Default (the container's pointer shows through).
std::optional<Qt::CursorShape> CursorFor(toolkit::MousePointer p);
/// Gives a widget the pointer's cursor, or the one it inherits for the default pointer.
void SetPointer(QWidget& w, toolkit::MousePointer p);

} // namespace velmora::qtview
