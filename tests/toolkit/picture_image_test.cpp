/*
 * Checks a picture that keeps its drawing as a list of operations and can turn that list into
 * pixels at any size and scale. Lines and point reads take twips, while fill seeds take pixels of
 * the reference raster, which has one pixel per fifteen twips. The usual path is size, clear,
 * outline, fill, then a read of the reference or a fresh Rasterise, compared pixel by pixel or by
 * colour counts. Since a fill depends on what was drawn before it, the tests look hardest at
 * replay: after a resize, after the reference is dropped, and at scale two.
 */
#include "toolkit/picture_image.h"

#include "tests/toolkit/raster_counting.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora::toolkit {
namespace {

// The three colours differ from each other and from White, so a pixel's value tells which step
// painted it last.
constexpr Colour Back = Rgb(255, 255, 200);
constexpr Colour Edge = Rgb(150, 0, 255);
constexpr Colour Water = Rgb(225, 255, 200);

// Converts pixels to the twips that sizes, lines and point reads expect; Px(4.6f) is 69. Fill
// seeds must not go through it, as they are pixels already.
constexpr float Px(float pixels) {
    return pixels * TwipsPerPixel;
}

/// A closed outline through the given twips corners, drawn with one pen.
void Outline(PictureImage& image, std::initializer_list<std::pair<float, float>> corners,
             int penWidth) {
    const auto* first = corners.begin();
    for (const auto* p = corners.begin(); p != corners.end(); ++p) {
        // The last corner joins back to the first; a gap there would let a later fill run out of
        // the shape.
        const auto* next = p + 1 == corners.end() ? first : p + 1;
        image.Line(p->first, p->second, next->first, next->second, Edge, penWidth, 0);
    }
}

/// An image of `width` x `height` pixels on the background, with one closed outline (corners
/// in pixels, pen 1) filled with water from the seed pixel.
PictureImage FilledOutline(float width, float height,
                           std::initializer_list<std::pair<float, float>> pixelCorners, int seedX,
                           int seedY) {
    PictureImage image;
    image.SetSize(Px(width), Px(height));
    // The order matters: the clear comes before the outline because it covers everything, and the
    // fill comes last because it needs the finished outline to stop at.
    image.Clear(Back);
    const auto* first = pixelCorners.begin();
    for (const auto* p = pixelCorners.begin(); p != pixelCorners.end(); ++p) {
        const auto* next = p + 1 == pixelCorners.end() ? first : p + 1;
        image.Line(Px(p->first), Px(p->second), Px(next->first), Px(next->second), Edge, 1, 0);
    }
    image.FloodFillSurface(seedX, seedY, Water);
    return image;
}

TEST(PictureImageTest, ReferenceRasterCoversTheSizeAtFifteenTwipsAPixel) {
    struct Case {
        const char* name;
        float width, height;
        int pixelsWide, pixelsHigh;
    };
    // Part pixels round up: 301 / 15 is 20.07 and gives 21 columns, 149.5 / 15 is 9.97 and gives
    // 10 rows.
    const Case cases[] = {
        {"whole pixels", 300, 150, 20, 10},
        {"a part pixel counts", 301, 149.5f, 21, 10},
        {"empty", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureImage image;
        image.SetSize(c.width, c.height);
        EXPECT_EQ(image.Reference().Width(), c.pixelsWide);
        EXPECT_EQ(image.Reference().Height(), c.pixelsHigh);
    }
}

TEST(PictureImageTest, PointReadsTheNearestPixelHalvesToEven) {
    PictureImage image;
    image.SetSize(Px(10), Px(10));
    // Nothing has been drawn yet, so this reads the colour a sized but uncleared image starts
    // with.
    EXPECT_EQ(image.Point(Px(3), Px(3)), White);
    image.Clear(Back);
    // A vertical line through pixel column 2, given at 1.5 pixels: the end points round to
    // even just as the reads do.
    image.Line(22.5f, Px(0), 22.5f, Px(9), Edge, 1, 0);
    struct Case {
        const char* name;
        float x, y;
        Colour expected;
    };
    // Rounding comes before the bounds check: -8 twips is -0.53 pixels and becomes column -1, and
    // 9.6 pixels becomes column 10 of an image whose last column is 9. Both give -1, the value for
    // no pixel.
    const Case cases[] = {
        {"on the line", Px(2), Px(4), Edge},           {"1.5 rounds up to 2", 22.5f, Px(4), Edge},
        {"2.5 rounds down to 2", 37.5f, Px(4), Edge},  {"3.5 rounds up to 4", 52.5f, Px(4), Back},
        {"just below half a pixel", 7.4f, 7.4f, Back}, {"left of the image", -8, Px(4), -1},
        {"right of the image", Px(9.6f), Px(4), -1},   {"below the image", Px(4), Px(10), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(image.Point(c.x, c.y), c.expected);
    }
}

TEST(PictureImageTest, ListHoldsTheOperationsSinceTheLastClear) {
    PictureImage image;
    image.SetSize(Px(20), Px(20));
    std::uint64_t revision = image.Revision();
    // Each call compares with the revision seen by the previous call and then moves that baseline
    // on, so every step has to raise the number by itself.
    auto grew = [&] {
        const bool g = image.Revision() > revision;
        revision = image.Revision();
        return g;
    };
    image.Clear(White);
    EXPECT_TRUE(grew());
    image.Line(0, 0, Px(5), Px(5), Edge, 1, 0);
    EXPECT_TRUE(grew());
    image.FloodFillSurface(10, 2, Water);
    EXPECT_TRUE(grew());
    EXPECT_EQ(image.Ops().size(), 3u);

    // A clear covers all earlier drawing, so the three operations before it leave the list and it
    // stands alone. The revision must still rise although the list got shorter, so the list's
    // length could not serve as the revision.
    image.Clear(Back);
    EXPECT_TRUE(grew());
    ASSERT_EQ(image.Ops().size(), 1u);
    EXPECT_EQ(image.Ops()[0].Type, ImageOp::Kind::Clear);
    EXPECT_EQ(image.Ops()[0].Color, Back);
    EXPECT_EQ(CountOf(image.Reference(), Back), 400);

    // The same list gives a different raster at another size, so a resize counts as a change too.
    image.SetSize(Px(30), Px(20));
    EXPECT_TRUE(grew());
}

TEST(PictureImageTest, FillRepaintsTheFaceInsideItsOutline) {
    const PictureImage image = FilledOutline(40, 30, {{5, 5}, {30, 5}, {30, 25}, {5, 25}}, 10, 10);

    EXPECT_EQ(image.Point(Px(6), Px(6)), Water);
    EXPECT_EQ(image.Point(Px(29), Px(24)), Water);
    EXPECT_EQ(image.Point(Px(5), Px(10)), Edge);
    EXPECT_EQ(image.Point(Px(4), Px(10)), Back);
    EXPECT_EQ(image.Point(Px(35), Px(28)), Back);
    // The outline occupies columns 5 and 30 and rows 5 and 25, which leaves columns 6 to 29 and
    // rows 6 to 24: 24 x 19 pixels.
    EXPECT_EQ(CountOf(image.Reference(), Water), 24 * 19);
    EXPECT_EQ(image.Ops().back().Type, ImageOp::Kind::FloodFill);
}

TEST(PictureImageTest, ResizeReplaysTheListOntoTheNewRaster) {
    auto draw = [](PictureImage& image) {
        image.Clear(Back);
        Outline(image, {{Px(2), Px(2)}, {Px(12), Px(2)}, {Px(12), Px(8)}, {Px(2), Px(8)}}, 2);
        image.FloodFillSurface(5, 5, Water);
        // This second fill takes the area around the outline. On the larger raster it has to
        // spread into the added columns and rows, which copying the old pixels across would leave
        // unfilled.
        image.FloodFillSurface(0, 0, Edge);
    };
    PictureImage grown;
    grown.SetSize(Px(15), Px(10));
    draw(grown);
    grown.SetSize(Px(25), Px(18));

    PictureImage direct;
    direct.SetSize(Px(25), Px(18));
    draw(direct);

    EXPECT_EQ(grown.Reference().Width(), 25);
    EXPECT_EQ(grown.Reference().Pixels(), direct.Reference().Pixels());
    // Column 24, row 17 does not exist at the first size, so its colour can come only from the
    // replayed outer fill.
    EXPECT_EQ(grown.Point(Px(24), Px(17)), Edge);
    EXPECT_EQ(grown.Point(Px(5), Px(5)), Water);
}

// The reference raster is drawn when first read and followed from then on, until it is dropped:
// wherever the reads and the drops fall among the resizes and the drawing, it is the list drawn
// at the last size.
TEST(PictureImageTest, ReferenceReadAnywhereIsTheListAtTheLastSize) {
    // The steps capture nothing, so each lambda converts to the plain function pointer the table
    // stores.
    auto outline = [](PictureImage& image) {
        image.Clear(Back);
        Outline(image, {{Px(2), Px(2)}, {Px(12), Px(2)}, {Px(12), Px(8)}, {Px(2), Px(8)}}, 1);
    };
    auto fill = [](PictureImage& image) { image.FloodFillSurface(5, 5, Water); };
    // The colour is thrown away; the read is made for its side effect of having the reference
    // raster drawn at that moment.
    auto read = [](PictureImage& image) { (void)image.Point(Px(5), Px(5)); };
    auto small = [](PictureImage& image) { image.SetSize(Px(15), Px(10)); };
    auto large = [](PictureImage& image) { image.SetSize(Px(25), Px(18)); };
    auto drop = [](PictureImage& image) { image.DropReference(); };
    auto copy = [](PictureImage& image) { (void)image.Rasterise(25, 18, 1.0); };
    using Step = void (*)(PictureImage&);
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
    };
    const Case cases[] = {
        {"resized twice, read only at the end", {small, large, outline, fill}},
        {"read between the outline and the fill", {large, outline, read, fill}},
        {"read, then resized and drawn on", {small, outline, read, large, fill}},
        {"read after every step", {read, small, read, outline, read, large, read, fill}},
        {"read, dropped, then filled", {large, outline, read, drop, fill}},
        {"dropped before it was ever drawn", {drop, large, outline, fill}},
        {"dropped at the end, then copied", {large, outline, read, fill, drop, copy}},
    };
    // The yardstick is sized once and drawn without reads or drops in between.
    PictureImage direct;
    large(direct);
    outline(direct);
    fill(direct);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PictureImage image;
        for (Step step : c.Steps) {
            step(image);
        }
        // Rasterise goes first so that it meets the image just as the steps left it, perhaps with
        // no reference raster; the Reference calls after it bring one into being.
        EXPECT_EQ(image.Rasterise(25, 18, 1.0).Pixels(), direct.Reference().Pixels());
        EXPECT_EQ(image.Reference().Width(), 25);
        EXPECT_EQ(image.Reference().Pixels(), direct.Reference().Pixels());
        EXPECT_EQ(image.Point(Px(5), Px(5)), Water);
    }
}

TEST(PictureImageTest, RasteriseAtScaleOneRepeatsTheReference) {
    const PictureImage image =
        FilledOutline(20, 20, {{10, 1}, {18, 10}, {10, 18}, {1, 10}}, 10, 10);

    EXPECT_EQ(image.Rasterise(20, 20, 1.0).Pixels(), image.Reference().Pixels());
    // The four extra columns lie beyond the picture's own size. The replayed clear covers the
    // whole target, so they show the background.
    const Raster wider = image.Rasterise(24, 20, 1.0);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 24; ++x) {
            // ASSERT stops at the first wrong pixel; EXPECT could report up to 480 of them.
            ASSERT_EQ(wider.At(x, y), x < 20 ? image.Reference().At(x, y) : Back)
                << "at " << x << ", " << y;
        }
    }
}

TEST(PictureImageTest, RasteriseAtScaleTwoKeepsEachFillInsideItsOutline) {
    const PictureImage image =
        FilledOutline(40, 40, {{20, 2}, {37, 20}, {20, 37}, {3, 20}}, 20, 20);

    const Raster r = image.Rasterise(80, 80, 2.0);
    EXPECT_EQ(r.At(40, 40), Water);
    // Just below the top corner the diamond is only a few pixels wide, so this shows that the fill
    // reaches into the tip.
    EXPECT_EQ(r.At(40, 8), Water);
    EXPECT_EQ(r.At(0, 0), Back);
    EXPECT_EQ(r.At(79, 79), Back);
    EXPECT_EQ(r.At(70, 10), Back);
    // Pens scale too: the outline is two device pixels wide.
    EXPECT_EQ(r.At(40, 4), Edge);
    EXPECT_EQ(r.At(40, 3), Edge);
    EXPECT_EQ(r.At(40, 2), Back);
    // Four times the face, less what the wider outline takes.
    const long face = CountOf(image.Reference(), Water);
    EXPECT_GT(CountOf(r, Water), 3 * face);
    EXPECT_LT(CountOf(r, Water), 4 * face);
}

TEST(PictureImageTest, RasteriseSeedsBesideAnOutlineThatScalingMovedOntoThem) {
    // The right edge lies at 4.6 pixels: pixel 5 at the reference resolution, but 9.2, so
    // device pixels 8 and 9, at scale 2, which covers the seed's own device pixel (4 x 2 = 8).
    const PictureImage image = FilledOutline(10, 10, {{1, 1}, {4.6f, 1}, {4.6f, 8}, {1, 8}}, 4, 4);
    // The case needs a fill that did paint at the reference resolution, where the edge in column 5
    // leaves the seed in column 4 free.
    ASSERT_EQ(image.Point(Px(4), Px(4)), Water);

    const Raster r = image.Rasterise(20, 20, 2.0);
    // The seed's device pixel is now ink, so the fill has to start from a neighbour on the inner
    // side. Column 5 shows that it did; column 12 would be water had it started on the far side of
    // the edge.
    EXPECT_EQ(r.At(8, 8), Edge);
    EXPECT_EQ(r.At(5, 8), Water);
    EXPECT_EQ(r.At(0, 0), Back);
    EXPECT_EQ(r.At(12, 8), Back);
}

TEST(PictureImageTest, RasteriseSkipsAFillThatRepaintedNothing) {
    PictureImage image;
    image.SetSize(Px(10), Px(10));
    image.Clear(Back);
    image.FloodFillSurface(12, 3, Water); // outside the reference image
    image.FloodFillSurface(3, 3, Back);   // already the fill colour

    // The seed (12, 3) would scale to (24, 6), which lies inside this 30 x 30 raster. Replaying it
    // blindly would flood the picture with water, so the fill's result on the reference decides
    // whether it is drawn here.
    const Raster r = image.Rasterise(30, 30, 2.0);
    EXPECT_EQ(CountOf(r, Back), 900);
}

} // namespace
} // namespace velmora::toolkit
