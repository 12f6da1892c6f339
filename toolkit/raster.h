#pragma once
#include "toolkit/colour.h"

#include <vector>

namespace velmora::toolkit {

/// A grid of pixels, each a toolkit colour; (0, 0) is the top-left pixel.
class Raster {
  public:
    Raster() = default;
    Raster(int width, int height, Colour fill);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    /// The pixel's colour; outside the grid, -1 (no colour).
    Colour At(int x, int y) const;
    /// Sets one pixel; points outside the grid are ignored.
    void Set(int x, int y, Colour c);
    void FillAll(Colour c);
    const std::vector<Colour>& Pixels() const { return pixels_; }

    /// A straight line between two pixel centres, both ends included, drawn with a square
    /// pen of penWidth pixels (at least 1). A 1-pixel line is 8-connected, so a closed outline
    /// of such lines holds a 4-connected fill. Both directions give the same pixels.
    void DrawLine(int x1, int y1, int x2, int y2, Colour c, int penWidth);

    /// Surface flood fill: repaints with `fill` every pixel of the seed's colour that is
    /// 4-connected to the seed. A seed outside the grid does nothing. Runs in time linear in
    /// the repainted region, with an explicit stack (no recursion). Returns the pixels repainted.
    long FloodFillSurface(int seedX, int seedY, Colour fill);

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Colour> pixels_;
};

} // namespace velmora::toolkit
