#pragma once
// The programs' style: the application's own, with changes that keep the repaints of tall
// controls on the GUI thread (see banded_paint.h for why that matters) and that spare a whole
// window's repaint the line edits' antialiased frames, a third of its time.
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>

#include <functional>
#include <list>
#include <unordered_map>

namespace velmora::qtview {

/// The application's style, except that
/// - a group box is drawn in bands of rows (PaintInBands);
/// - a scroll bar is drawn once for each look into a picture, which every later paint in the
///   same look copies. A look whose picture is not wholly opaque would blend
///   differently when copied, so such a scroll bar is drawn as the style draws it; so is one
///   painted where it could reach past its rectangle;
/// - a line edit's panel (its frame and back) is drawn once for each look and each ground below
///   it into a picture of both, which every later paint in the same look on the same ground
///   copies;
/// - the extension buttons' icons (a menu bar's, shown only when its menus do not fit) are made
///   when first drawn (deferred_icon.h), and a group box's frame is read from Fusion's picture
///   of it as a PNG: Qt would load every image-format plugin to find either file's format.
/// Every pixel comes out as the style itself would paint it.
class ViewStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
    /// Pictures made so far: a paint in a look already seen makes none.
    int PicturesMade() const { return picturesMade_; }
    /// Pictures held now: those that widgets show.
    int PicturesHeld() const { return static_cast<int>(pictures_.size()); }
    /// Paints that copied a picture instead of drawing.
    int Copies() const { return copies_; }

  private:
    struct Picture {
        QByteArray Look;
        QImage Image; ///< null when the look's picture was not opaque
        int Users;    ///< widgets showing it now
    };
    /// The picture of `look` for `widget`, made by `make` unless a widget shows it already. The
    /// widget's earlier picture goes when no widget shows it any more.
    const Picture& PictureFor(const QWidget* widget, QByteArray look,
                              const std::function<QImage()>& make) const;
    void Release(std::list<Picture>::iterator picture) const;
    /// The scroll bar drawn by the style in the look of `option`, at `scale` device pixels a
    /// pixel; null when it is not wholly opaque.
    QImage PictureOf(const QStyleOptionComplex& option, QPainter::RenderHints hints, double scale,
                     const QWidget* widget) const;
    /// Copies the scroll bar's picture for the look; false when it must be drawn directly.
    bool PaintFromPicture(const QStyleOptionComplex& option, QPainter& painter,
                          const QWidget* widget) const;

    /// Draws a group box's frame as Fusion does, from Fusion's picture of it read without
    /// loading an image-format plugin; false for another style, which draws it itself.
    bool PaintGroupBoxFrame(const QStyleOption& option, QPainter& painter,
                            const QWidget* widget) const;

    /// Copies the line edit's panel from its picture; false when it must be drawn directly.
    bool PaintPanelFromPicture(const QStyleOption& option, QPainter& painter,
                               const QWidget* widget) const;

    /// The pictures that widgets show now, and which each widget shows: a window holds one for
    /// each scroll bar and line edit at most (those of one size on one ground share one).
    mutable std::list<Picture> pictures_;
    mutable std::unordered_map<const QWidget*, std::list<Picture>::iterator> shown_;
    /// Fusion's picture of a group box's frame, read when the first frame is drawn.
    mutable QPixmap groupBoxFrame_;
    mutable int picturesMade_ = 0;
    mutable int copies_ = 0;
};

/// Sets ViewStyle over the application's style, once; a later call leaves it as it is.
void InstallViewStyle();

} // namespace velmora::qtview
