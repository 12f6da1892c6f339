#pragma once
// The programs' style: the application's own, with changes that keep the repaints of tall
// controls on the GUI thread (see banded_paint.h for why that matters) and that spare a whole
// window's repaint the line edits' antialiased frames, a third of its time.
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>

#include <cstddef>
#include <vector>

namespace velmora::qtview {

/// The application's style, except that
/// - a group box is drawn in bands of rows (PaintInBands);
/// - a scroll bar is drawn once for each look into a picture, which every later paint in the
///   same look copies. A look whose picture is not wholly opaque would blend
///   differently when copied, so such a scroll bar is drawn as the style draws it; so is one
///   painted where it could reach past its rectangle;
/// - a line edit's panel (its frame and back) is drawn once for each look and each ground below
///   it into a picture of both, which every later paint in the same look on the same ground
///   copies.
/// Every pixel comes out as the style itself would paint it.
class ViewStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    /// Pictures made so far: a paint in a look already seen makes none.
    int PicturesMade() const { return picturesMade_; }
    /// Paints that copied a picture instead of drawing.
    int Copies() const { return copies_; }

  private:
    struct Picture {
        QByteArray Look;
        QImage Image; ///< null when the look's picture was not opaque
    };
    /// The picture of a look among the recent ones; null if there is none.
    Picture* Recent(const QByteArray& look) const;
    /// Keeps the picture of a look among the recent ones, in place of the oldest.
    Picture& Keep(QByteArray look, QImage image) const;
    /// The scroll bar drawn by the style in the look of `option`, at `scale` device pixels a
    /// pixel, on a transparent ground.
    QImage PictureOf(const QStyleOptionComplex& option, QPainter::RenderHints hints, double scale,
                     const QWidget* widget) const;
    /// Copies the scroll bar's picture for the look; false when it must be drawn directly.
    bool PaintFromPicture(const QStyleOptionComplex& option, QPainter& painter,
                          const QWidget* widget) const;

    /// Copies the line edit's panel from its picture; false when it must be drawn directly.
    bool PaintPanelFromPicture(const QStyleOption& option, QPainter& painter,
                               const QWidget* widget) const;

    /// Pictures of the looks drawn last, the oldest first: enough for every scroll bar and
    /// line edit of a window (controls of the same size on the same ground share one).
    static constexpr std::size_t KeptPictures = 24;
    mutable std::vector<Picture> recent_;
    mutable int picturesMade_ = 0;
    mutable int copies_ = 0;
};

/// Sets ViewStyle over the application's style, once; a later call leaves it as it is.
void InstallViewStyle();

} // namespace velmora::qtview
