#include "toolkit/raster.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <utility>

namespace velmora::toolkit {

Raster::Raster(int width, int height, Colour fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

Colour Raster::At(int x, int y) const {
    if (!Contains(x, y)) {
        return -1;
    }
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Raster::Set(int x, int y, Colour c) {
    if (Contains(x, y)) {
        pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
    }
}

void Raster::FillAll(Colour c) {
    std::fill(pixels_.begin(), pixels_.end(), c);
}

void Raster::DrawLine(int x1, int y1, int x2, int y2, Colour c, int penWidth) {
    const int w = std::max(penWidth, 1);
    // The pen's square covers offsets -(w / 2) .. w - w / 2 - 1 around each point of the line,
    // so an even width leans one pixel to the top-left, as a device pen does.
    const int lo = -(w / 2);
    const int hi = w - w / 2 - 1;
    auto stamp = [&](int x, int y) {
        if (w == 1) {
            Set(x, y, c);
            return;
        }
        const int left = std::max(x + lo, 0);
        const int right = std::min(x + hi, width_ - 1);
        const int top = std::max(y + lo, 0);
        const int bottom = std::min(y + hi, height_ - 1);
        if (left > right || top > bottom) {
            return; // the pen's square lies wholly outside the grid
        }
        for (int py = top; py <= bottom; ++py) {
            Colour* row = pixels_.data() + static_cast<std::size_t>(py) * width_;
            std::fill(row + left, row + right + 1, c);
        }
    };

    // A line whose pen cannot touch the grid draws nothing.
    if (std::max(x1, x2) + hi < 0 || std::min(x1, x2) + lo >= width_ || std::max(y1, y2) + hi < 0 ||
        std::min(y1, y2) + lo >= height_) {
        return;
    }

    // One direction for every line, so that redrawing an edge from its other end covers the
    // same pixels (the error term breaks ties by direction).
    if (x1 > x2 || (x1 == x2 && y1 > y2)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1;
    int y = y1;
    for (;;) {
        stamp(x, y);
        if (x == x2 && y == y2) {
            break;
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

long Raster::FloodFillSurface(int seedX, int seedY, Colour fill) {
    if (!Contains(seedX, seedY)) {
        return 0;
    }
    const Colour target = At(seedX, seedY);
    if (target == fill) {
        return 0;
    }

    // Scanline fill: each popped point grows into the whole run of the target colour on its
    // row, which is painted at once; the rows above and below get one stack entry per run of
    // the target colour that touches it. Every pixel is painted once and looked at a bounded
    // number of times, so the work is linear in the region and the stack stays small.
    auto index = [this](int x, int y) { return static_cast<std::size_t>(y) * width_ + x; };
    std::vector<std::pair<int, int>> stack;
    stack.emplace_back(seedX, seedY);
    long painted = 0;
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        if (pixels_[index(x, y)] != target) {
            continue;
        }
        int left = x;
        while (left > 0 && pixels_[index(left - 1, y)] == target) {
            --left;
        }
        int right = x;
        while (right < width_ - 1 && pixels_[index(right + 1, y)] == target) {
            ++right;
        }
        std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(index(left, y)),
                  pixels_.begin() + static_cast<std::ptrdiff_t>(index(right, y)) + 1, fill);
        painted += right - left + 1;

        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= height_) {
                continue;
            }
            bool inRun = false;
            for (int nx = left; nx <= right; ++nx) {
                const bool match = pixels_[index(nx, ny)] == target;
                if (match && !inRun) {
                    stack.emplace_back(nx, ny);
                }
                inRun = match;
            }
        }
    }
    assert(painted > 0);
    return painted;
}

} // namespace velmora::toolkit
