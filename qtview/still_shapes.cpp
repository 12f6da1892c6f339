/*
 * Paints a layer by copying an image of its base with the unchanging shapes already drawn in, then
 * drawing the moving shapes over it. Each Paint first runs Follow, which compares the shapes'
 * revisions with those of the last paint, and then Rebuild if the image no longer holds. Rebuild
 * also fills a grid of cells, which StillNear searches for the still shapes that a moving one
 * passes under. The per-shape vectors share one index, the shape's place in the stacking order, so
 * sorting indices gives the drawing order.
 */
#include "qtview/still_shapes.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace velmora::qtview {

void StillShapes::Clear() {
    shapes_.clear();
    seen_.clear();
    reach_.clear();
    cells_.clear();
    still_ = QImage();
    // The list revision, base key and zoom keep their old values, so for a layer without shapes
    // Follow may see no difference; this flag is what still makes the next Paint rebuild.
    valid_ = false;
    pending_ = 0;
}

int StillShapes::StillCount() const {
    return static_cast<int>(
        std::count_if(seen_.begin(), seen_.end(), [](const Seen& s) { return s.Baked; }));
}

bool StillShapes::Follow(const ShapeLayer& layer, const QImage& base) {
    const std::vector<const toolkit::Shape*>& shapes = layer.Shapes();
    const double zoom = layer.Zoom();
    // A QImage's cacheKey moves when its pixels are altered, so a base redrawn in place is noticed
    // as well as a replaced one.
    if (layer.ListRevision() != listRevision_ || shapes.size() != shapes_.size() ||
        base.cacheKey() != baseKey_ || zoom != zoom_) {
        listRevision_ = layer.ListRevision();
        shapes_ = shapes;
        baseKey_ = base.cacheKey();
        zoom_ = zoom;
        // Each shape starts again with a count of 0, so the Rebuild that follows bakes none of
        // them, and the image is the bare base until shapes have passed StillPaints further paints
        // unchanged.
        seen_.assign(shapes.size(), Seen{});
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            seen_[i].Revision = shapes[i]->Revision();
        }
        pending_ = 0;
        return false;
    }
    bool shown = valid_;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        Seen& s = seen_[i];
        const std::uint64_t revision = shapes[i]->Revision();
        if (revision != s.Revision) {
            s.Revision = revision;
            if (s.Unchanged >= StillPaints && !s.Baked) {
                --pending_;
            }
            s.Unchanged = 0;
            // Its old look is in the image.
            shown = shown && !s.Baked;
        } else if (s.Unchanged < StillPaints && ++s.Unchanged == StillPaints && !s.Baked) {
            // Reached once per still period, on the paint that takes the count from 9 to 10. A
            // single such shape makes Follow return false, and Rebuild then bakes it.
            ++pending_;
        }
    }
    return shown && pending_ == 0;
}

void StillShapes::Rebuild(const QImage& base, ShapeLayer& layer) {
    still_ = base.copy();
    still_.setDevicePixelRatio(base.devicePixelRatio());
    const QSizeF size = still_.deviceIndependentSize();
    // A partly used cell at the edge counts as a whole one: a width of 100 gives 100 / 16 = 6.25,
    // so 7 columns.
    columns_ = std::max(1, static_cast<int>(std::ceil(size.width() / CellSide)));
    rows_ = std::max(1, static_cast<int>(std::ceil(size.height() / CellSide)));
    cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), {});
    reach_.assign(shapes_.size(), QRectF());
    marked_.assign(shapes_.size(), 0);
    near_.assign(shapes_.size(), 0);
    QPainter q(&still_);
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        Seen& s = seen_[i];
        // A shape that has changed is back at a low count and drops out of the image here; Paint
        // then draws it separately.
        s.Baked = s.Unchanged >= StillPaints;
        if (!s.Baked) {
            continue;
        }
        layer.PaintOne(q, *shapes_[i]);
        // An invisible still shape stays baked but enters no cell, so StillNear does not find it.
        if (!shapes_[i]->Visible()) {
            continue;
        }
        reach_[i] = layer.ReachOf(*shapes_[i]);
        // The reach in cells, rounded outwards: x from 20 to 30 becomes 1.25 to 1.875, which is
        // column 1 alone. The intersection keeps the indices within cells_ when a reach extends
        // past the picture.
        const QRect cells = QRectF(reach_[i].x() / CellSide, reach_[i].y() / CellSide,
                                   reach_[i].width() / CellSide, reach_[i].height() / CellSide)
                                .toAlignedRect()
                                .intersected(QRect(0, 0, columns_, rows_));
        for (int y = cells.top(); y <= cells.bottom(); ++y) {
            for (int x = cells.left(); x <= cells.right(); ++x) {
                cells_[static_cast<std::size_t>(y * columns_ + x)].push_back(static_cast<int>(i));
            }
        }
    }
    pending_ = 0;
    valid_ = true;
    ++rebuilds_;
}

void StillShapes::StillNear(const QRectF& r, std::vector<int>& out, int above) {
    const QRect cells =
        QRectF(r.x() / CellSide, r.y() / CellSide, r.width() / CellSide, r.height() / CellSide)
            .toAlignedRect()
            .intersected(QRect(0, 0, columns_, rows_));
    const std::size_t first = out.size();
    for (int y = cells.top(); y <= cells.bottom(); ++y) {
        for (int x = cells.left(); x <= cells.right(); ++x) {
            const std::vector<int>& cell = cells_[static_cast<std::size_t>(y * columns_ + x)];
            // A cell's shapes are in stacking order: its last one is its highest.
            if (cell.empty() || cell.back() <= above) {
                continue;
            }
            for (const int i : cell) {
                // A shape that spans several cells turns up in each of them; the flag lets it be
                // appended once.
                char& seen = near_[static_cast<std::size_t>(i)];
                if (i > above && seen == 0 && reach_[static_cast<std::size_t>(i)].intersects(r)) {
                    seen = 1;
                    out.push_back(i);
                }
            }
        }
    }
    // Clears just the flags this call set, found through what it appended, so the work follows the
    // result and not the number of shapes. The next call relies on near_ being all 0.
    for (std::size_t k = first; k < out.size(); ++k) {
        near_[static_cast<std::size_t>(out[k])] = 0;
    }
}

void StillShapes::Paint(QPainter& p, const QRect& part, const QImage& base, ShapeLayer& layer) {
    valid_ = Follow(layer, base);
    if (!valid_) {
        Rebuild(base, layer);
    }
    const QRectF area =
        part.isNull() ? QRectF(QPointF(0, 0), still_.deviceIndependentSize()) : QRectF(part);
    // The moving shapes to draw over the still image, and the still ones above them that they
    // meet, whose places are painted again from the base up.
    std::vector<int> drawn;
    std::vector<QRectF> drawnReach;
    std::vector<QRect> redo;
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        const toolkit::Shape& shape = *shapes_[i];
        if (seen_[i].Baked || !shape.Visible()) {
            continue;
        }
        const QRectF reach = layer.ReachOf(shape);
        if (!reach.intersects(area)) {
            continue;
        }
        drawn.push_back(static_cast<int>(i));
        drawnReach.push_back(reach);
        scratch_.clear();
        StillNear(reach, scratch_, static_cast<int>(i));
        for (const int j : scratch_) {
            // Several moving shapes may pass under the same still one, whose place needs painting
            // again just once.
            if (marked_[static_cast<std::size_t>(j)] == 0) {
                marked_[static_cast<std::size_t>(j)] = 1;
                redo.push_back(reach_[static_cast<std::size_t>(j)].toAlignedRect() &
                               area.toAlignedRect());
            }
        }
    }
    std::fill(marked_.begin(), marked_.end(), 0);
    // Where moving shapes pass under many still ones (ions crowding the crystal), drawing every
    // shape over the base costs less than drawing those places again.
    scratch_.clear();
    if (!redo.empty()) {
        StillNear(area, scratch_);
    }
    const std::size_t direct = drawn.size() + scratch_.size();
    // With 5 moving shapes and 3 places to redo, the still image costs 5 + 3 * 12 = 41. If 30
    // still shapes meet the area, direct drawing costs 35 and is chosen; if 40 do, it costs 45 and
    // the still image is used.
    if (!redo.empty() && drawn.size() + redo.size() * RedoCost > direct) {
        p.drawImage(QPointF(0, 0), base);
        // StillNear appends cell by cell, while the merge needs both lists ascending; drawn
        // already is, from the loop that filled it.
        std::sort(scratch_.begin(), scratch_.end());
        std::vector<int> all;
        all.reserve(direct);
        std::merge(drawn.begin(), drawn.end(), scratch_.begin(), scratch_.end(),
                   std::back_inserter(all));
        for (const int i : all) {
            layer.PaintOne(p, *shapes_[static_cast<std::size_t>(i)]);
        }
        return;
    }
    p.drawImage(QPointF(0, 0), still_);
    for (const int i : drawn) {
        layer.PaintOne(p, *shapes_[static_cast<std::size_t>(i)]);
    }
    // Each such place again from the base up: every shape that touches it, in stacking order.
    for (const QRect& zone : redo) {
        // A still shape can lie outside the part to repaint although the moving shape under it
        // reaches in.
        if (zone.isEmpty()) {
            continue;
        }
        scratch_.clear();
        StillNear(zone, scratch_);
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            if (drawnReach[k].intersects(zone)) {
                scratch_.push_back(drawn[k]);
            }
        }
        std::sort(scratch_.begin(), scratch_.end());
        p.save();
        p.setClipRect(zone, Qt::IntersectClip);
        // The base first covers what the zone already shows, moving shapes included, so no
        // translucent edge is blended twice.
        p.drawImage(QPointF(0, 0), base);
        for (const int i : scratch_) {
            layer.PaintOne(p, *shapes_[static_cast<std::size_t>(i)]);
        }
        p.restore();
    }
}

} // namespace velmora::qtview
