/*
 * Checks the pixel grid under the pictures: bounds, lines of one or more pixels, and flood fills.
 * Each case draws on a fresh white raster and then reads back either the exact pixels of a colour
 * or just their number. Fill and line tests belong together, because a fill spreads through pixel
 * sides only and a one-pixel diagonal, whose pixels touch at corners, must therefore hold it back.
 */
#include "toolkit/raster.h"

#include "tests/toolkit/raster_counting.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace velmora::toolkit {
namespace {

constexpr Colour Ink = Rgb(150, 0, 255);
constexpr Colour Inside = Rgb(255, 0, 0);
constexpr Colour Outside = Rgb(0, 0, 255);

// Scans row by row, so the result is sorted by y and then x. Expected lists must use that order,
// and the front and back of the result are the first pixel of the top row and the last of the
// bottom row.
std::vector<std::pair<int, int>> PixelsOf(const Raster& r, Colour c) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < r.Height(); ++y) {
        for (int x = 0; x < r.Width(); ++x) {
            if (r.At(x, y) == c) {
                out.emplace_back(x, y);
            }
        }
    }
    return out;
}

TEST(RasterTest, AtOutsideTheGridIsNoColourAndSetThereIsIgnored) {
    Raster r(3, 2, White);
    r.Set(-1, 0, Ink);
    r.Set(3, 1, Ink);
    r.Set(0, 2, Ink);
    EXPECT_EQ(CountOf(r, White), 6);
    EXPECT_EQ(r.At(-1, 0), -1);
    // Each coordinate needs its own bounds check: a bare y * width + x would turn (3, 0) into
    // index 3, which is the valid pixel (0, 1).
    EXPECT_EQ(r.At(3, 0), -1);
    EXPECT_EQ(r.At(0, 2), -1);
    EXPECT_EQ(r.At(2, 1), White);
}

TEST(RasterTest, OnePixelLineFollowsBresenhamWithBothEnds) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        std::vector<std::pair<int, int>> expected; // sorted by y, then x
    };
    // The shallow line climbs 3/7 of a pixel per column: 0.43 at column 1 stays in row 0, 0.86 at
    // column 2 goes to row 1. The steep line is exactly halfway between columns at row 2, and must
    // pick column 1 whichever end it starts from.
    const Case cases[] = {
        {"single point", 4, 4, 4, 4, {{4, 4}}},
        {"horizontal", 1, 2, 4, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"vertical upwards", 3, 3, 3, 0, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}},
        {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"shallow slope",
         0,
         0,
         7,
         3,
         {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 3}}},
        {"steep slope forwards", 0, 0, 1, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}}},
        {"same pixels backwards", 1, 4, 0, 0, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}}},
        {"clipped at the edge", -2, 1, 1, 1, {{0, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Raster r(8, 5, White);
        r.DrawLine(c.x1, c.y1, c.x2, c.y2, Ink, 1);
        EXPECT_EQ(PixelsOf(r, Ink), c.expected);
    }
}

TEST(RasterTest, ThickPenIsASquareLeaningTopLeftForEvenWidths) {
    struct Case {
        const char* name;
        int penWidth;
        int left, top, right, bottom; // covered rectangle of a line from (5, 6) to (8, 6)
    };
    // A pen of width w starts w / 2 pixels, rounded down, left of and above each point. Width 4 on
    // the line from 5 to 8 thus covers columns 3 to 9 and rows 4 to 7.
    const Case cases[] = {
        {"zero counts as one", 0, 5, 6, 8, 6},
        {"two", 2, 4, 5, 8, 6},
        {"three", 3, 4, 5, 9, 7},
        {"four", 4, 3, 4, 9, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Raster r(14, 12, White);
        r.DrawLine(5, 6, 8, 6, Ink, c.penWidth);
        // The pixel count, together with the first and last pixel in row order, stands in for
        // listing the whole rectangle.
        const auto pixels = PixelsOf(r, Ink);
        const long area = static_cast<long>(c.right - c.left + 1) * (c.bottom - c.top + 1);
        ASSERT_EQ(static_cast<long>(pixels.size()), area);
        EXPECT_EQ(pixels.front(), std::make_pair(c.left, c.top));
        EXPECT_EQ(pixels.back(), std::make_pair(c.right, c.bottom));
    }
}

TEST(RasterTest, ThickLinesOutsideOrAcrossTheGridDrawOnlyWhatFallsInside) {
    // A picture box that shrinks replays its older, larger drawing onto the smaller grid.
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        long inked;
    } cases[] = {
        {"wholly right", 20, 3, 30, 3, 0},
        {"wholly below", 2, 20, 2, 40, 0},
        {"wholly left and above", -30, -9, -5, -9, 0},
        {"across the right edge", 6, 5, 30, 5, 4 * 2}, // columns 5 to 8, rows 4 and 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Raster r(9, 9, White);
        // Pixels beyond the grid must vanish; wrapping them onto another row or pushing them to
        // the border would raise the count.
        r.DrawLine(c.x1, c.y1, c.x2, c.y2, Ink, 2);
        EXPECT_EQ(static_cast<long>(PixelsOf(r, Ink).size()), c.inked);
    }
}

// An outline of 1-pixel lines around a seed; the fill must repaint exactly what lies within.
// The check fills the outside from a corner in a second colour: a leak would have reached the
// corner, and a fill that stopped short would leave white pixels.
TEST(RasterTest, FillRepaintsExactlyTheInsideOfAClosedOutline) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> corners;
        std::pair<int, int> seed;
        std::pair<int, int> insidePoint;
    };
    // The inside points sit in tight corners, such as (20, 3) right under the diamond's tip at
    // (20, 2), where a fill that stops short would show first.
    const Case cases[] = {
        {"rectangle", {{3, 3}, {30, 3}, {30, 20}, {3, 20}}, {10, 10}, {29, 19}},
        {"diamond of diagonals", {{20, 2}, {38, 20}, {20, 38}, {2, 20}}, {20, 20}, {20, 3}},
        {"triangle of odd slopes", {{4, 5}, {37, 11}, {13, 36}}, {17, 16}, {34, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Raster r(41, 41, White);
        for (std::size_t i = 0; i < c.corners.size(); ++i) {
            const auto [x1, y1] = c.corners[i];
            // The modulo joins the last corner to the first and so closes the outline.
            const auto [x2, y2] = c.corners[(i + 1) % c.corners.size()];
            r.DrawLine(x1, y1, x2, y2, Ink, 1);
        }
        // Counted before the fill, to show afterwards that no outline pixel was painted over.
        const long outline = CountOf(r, Ink);

        const long painted = r.FloodFillSurface(c.seed.first, c.seed.second, Inside);
        EXPECT_EQ(painted, CountOf(r, Inside));
        EXPECT_EQ(r.At(c.insidePoint.first, c.insidePoint.second), Inside);
        EXPECT_EQ(r.At(0, 0), White);
        EXPECT_EQ(CountOf(r, Ink), outline);

        // One seed can reach all of the outside because each outline stays within 2 to 38 on a
        // grid of 41, leaving a margin all the way round.
        r.FloodFillSurface(0, 0, Outside);
        EXPECT_EQ(CountOf(r, White), 0);
        EXPECT_EQ(CountOf(r, Inside), painted);
    }
}

TEST(RasterTest, FillSpreadsOnlyToTheFourSides) {
    // A white pixel whose four sides are ink touches white pixels only at its corners.
    Raster r(5, 5, White);
    r.Set(2, 1, Ink);
    r.Set(1, 2, Ink);
    r.Set(3, 2, Ink);
    r.Set(2, 3, Ink);
    // The answer of 1 is the seed alone; 20 white pixels remain once it and the four ink pixels
    // are taken off.
    EXPECT_EQ(r.FloodFillSurface(2, 2, Inside), 1);
    EXPECT_EQ(CountOf(r, White), 25 - 5);
}

TEST(RasterTest, FillThatCannotRepaintLeavesTheRasterAlone) {
    struct Case {
        const char* name;
        int x, y;
        Colour fill;
    };
    // In the last row the seed already has the fill colour. A fill that tells finished pixels by
    // their changed colour would find no end there, so this has to return 0 up front.
    const Case cases[] = {
        {"seed left of the grid", -1, 2, Inside},
        {"seed below the grid", 2, 6, Inside},
        {"seed already in the fill colour", 2, 2, White},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Raster r(6, 6, White);
        r.DrawLine(0, 3, 5, 3, Ink, 1);
        const auto before = r.Pixels();
        EXPECT_EQ(r.FloodFillSurface(c.x, c.y, c.fill), 0);
        EXPECT_EQ(r.Pixels(), before);
    }
}

TEST(RasterTest, FillOfAHugeRegionNeedsNoDeepCallStack) {
    Raster r(4000, 4000, White);
    r.DrawLine(0, 3999, 3999, 0, Ink, 1);
    // The diagonal takes 4000 of 16,000,000 pixels and splits the rest evenly, 7,998,000 a side.
    // Recursing once per pixel could nest millions of calls deep.
    const long below = 4000L * 4000L - 4000L - (4000L * 3999L) / 2;
    EXPECT_EQ(r.FloodFillSurface(3999, 3999, Inside), below);
    EXPECT_EQ(r.At(0, 0), White);
    EXPECT_EQ(r.FloodFillSurface(0, 0, Outside), 4000L * 3999L / 2);
}

} // namespace
} // namespace velmora::toolkit
