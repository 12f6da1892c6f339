#pragma once
#include "qtview/shape_layer.h"
#include "qtview/still_prefix.h"
#include "qtview/trimmed_image.h"
#include "toolkit/controls.h"
#include "toolkit/raster.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <string>

namespace velmora::qtview {

/// The picture file at a path, loaded once and kept; a null image when the file is missing or
/// unreadable.
const QImage& PictureFile(const std::string& path);

/// Renders a widget and its children as they would show on screen, at the widget's device
/// pixel ratio (for tests and benchmarks; works for hidden widgets too).
QImage RenderToImage(QWidget& widget);

/// A picture box: one paint draws its back colour, its picture file, its persistent image
/// replayed at device resolution (kept without its plain margins) and its shapes in stacking order
/// (those at the back that stand still kept drawn over the image, StillPrefix); child controls
/// other than shapes are child widgets above all of it.
class PictureBoxWidget : public QWidget, public ShapeLayer {
    Q_OBJECT
  public:
    explicit PictureBoxWidget(const toolkit::PictureBox& box, QWidget* parent = nullptr);

    const toolkit::PictureBox* Model() const { return box_; }
    /// Forgets the model once it has been unloaded: the widget paints nothing from then on.
    void Detach();
    /// How many times the persistent image was replayed (a cache miss); a repaint with no
    /// drawing change costs none.
    int Rasterisations() const { return rasterisations_; }
    /// The shapes at the back of the stack kept drawn over the persistent image.
    const StillPrefix& Still() const { return still_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const TrimmedImage& PersistentImage(double dpr);

    const toolkit::PictureBox* box_;
    TrimmedImage cached_;
    std::uint64_t cachedRevision_ = 0;
    double cachedScale_ = 0;
    int rasterisations_ = 0;
    StillPrefix still_;
};

} // namespace velmora::qtview
