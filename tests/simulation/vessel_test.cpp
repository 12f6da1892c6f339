#include "simulation/scene/c_cubo.h"
#include "simulation/scene/scene_setup.h"
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/solubilitat.h"
#include "tests/fakes/fake_services.h"
#include "tests/simulation/scene_window.h"
#include "toolkit/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::simulation {
namespace {

using toolkit::Colour;
using toolkit::ImageOp;
using toolkit::Rgb;
using toolkit::RgbTriplet;

constexpr Colour Back = Rgb(255, 255, 200);

/// Pixel of the reference raster under a point in twips, as Point reads it.
int Px(float twips) {
    return static_cast<int>(toolkit::RoundHalfEven(twips / toolkit::TwipsPerPixel));
}

/// A free-standing box on a large cleared picture, with six distinct colours.
struct BoxDrawing {
    float Lx = 3075, Ly = 3000, Ix = 300, Iy = 1500, Ax = 600, Ay = 600;
    std::int16_t Lext = 3, Lint = 1;
    RgbTriplet R[6] = {{200, 0, 0},   {0, 0, 200},   {0, 150, 0},
                       {150, 150, 0}, {0, 150, 150}, {150, 0, 150}};

    Colour C(int i) const { return R[i - 1].Value(); }

    void Draw(SceneWindow& s) const {
        s.w.Caja.SetWidth(6000);
        s.w.Caja.SetHeight(6000);
        s.w.Caja.Cls();
        DrawAgain(s);
    }
    void DrawAgain(SceneWindow& s) const {
        s.w.VesselBox.Cubo(
            s.w.Scene, s.w.Caja,
            {Lx, Ly, Ix, Iy, Ax, Ay, Lext, Lint, R[0], R[1], R[2], R[3], R[4], R[5]});
    }
};

// The display list of one box: the twelve edges in their order, colours, pen widths and pen
// styles, then the seven fills with their seeds in reference pixels and their fill colours.
// The first seed lies at x = 80.5 pixels and rounds to the even 80.
TEST(VesselBox, DrawsTwelveEdgesThenSevenFaceFills) {
    SceneWindow s;
    const BoxDrawing b;
    b.Draw(s);

    const float lx = b.Lx, ly = b.Ly, ix = b.Ix, iy = b.Iy, ax = b.Ax, ay = b.Ay;
    struct Line {
        const char* Edge;
        float X1, Y1, X2, Y2;
        int Colour, Pen, Style;
    };
    const Line lines[] = {
        {"front top", ix, iy + ay, ix + lx, iy + ay, 2, 3, 0},
        {"front left", ix, iy + ay, ix, iy + ay + ly, 1, 3, 0},
        {"front bottom", ix, iy + ay + ly, ix + lx, iy + ay + ly, 1, 3, 0},
        {"front right", ix + lx, iy + ay, ix + lx, iy + ay + ly, 1, 3, 0},
        {"top-left receding", ix, iy + ay, ix + ax, iy, 2, 3, 0},
        {"back top", ix + ax, iy, ix + ax + lx, iy, 2, 3, 0},
        {"top-right receding", ix + lx, iy + ay, ix + ax + lx, iy, 2, 3, 0},
        {"back right", ix + ax + lx, iy, ix + ax + lx, iy + ly, 1, 3, 0},
        {"bottom-right receding", ix + lx, iy + ay + ly, ix + ax + lx, iy + ly, 1, 3, 0},
        {"bottom-left receding", ix, iy + ay + ly, ix + ax, iy + ly, 1, 1, 6},
        {"back left", ix + ax, iy + ly, ix + ax, iy, 1, 1, 6},
        {"back bottom", ix + ax, iy + ly, ix + ax + lx, iy + ly, 1, 1, 6},
    };
    struct Fill {
        const char* Face;
        int X, Y, Colour;
    };
    const Fill fills[] = {
        {"back wall", 80, 290, 3},   {"top face right", 101, 120, 3}, {"top face left", 48, 128, 3},
        {"right face", 245, 290, 4}, {"bottom right", 245, 308, 5},   {"left face", 40, 300, 6},
        {"bottom face", 60, 320, 6},
    };

    const std::vector<ImageOp>& ops = s.w.Caja.Image().Ops();
    ASSERT_EQ(ops.size(), 1 + std::size(lines) + std::size(fills));
    EXPECT_EQ(ops[0].Type, ImageOp::Kind::Clear);
    std::size_t i = 1;
    for (const Line& l : lines) {
        SCOPED_TRACE(l.Edge);
        const ImageOp& op = ops[i++];
        ASSERT_EQ(op.Type, ImageOp::Kind::Line);
        EXPECT_EQ(op.X1, l.X1);
        EXPECT_EQ(op.Y1, l.Y1);
        EXPECT_EQ(op.X2, l.X2);
        EXPECT_EQ(op.Y2, l.Y2);
        EXPECT_EQ(op.Color, b.C(l.Colour));
        EXPECT_EQ(op.PenWidth, l.Pen);
        EXPECT_EQ(op.PenStyle, l.Style);
    }
    for (const Fill& f : fills) {
        SCOPED_TRACE(f.Face);
        const ImageOp& op = ops[i++];
        ASSERT_EQ(op.Type, ImageOp::Kind::FloodFill);
        EXPECT_EQ(op.X1, f.X);
        EXPECT_EQ(op.Y1, f.Y);
        EXPECT_EQ(op.Color, b.C(f.Colour));
    }

    const toolkit::PictureBox& caja = s.w.Caja;
    EXPECT_EQ(caja.DrawWidth(), b.Lint);
    EXPECT_EQ(caja.DrawStyle(), 6);
    EXPECT_EQ(caja.FillStyle(), 0);
    EXPECT_EQ(caja.FillColor(), b.C(6));
}

// Every face takes its own colour and the surroundings keep the background: the outline holds
// each fill inside its face.
TEST(VesselBox, FillsEachFaceInsideItsEdges) {
    SceneWindow s;
    const BoxDrawing b;
    b.Draw(s);
    const toolkit::Raster& r = s.w.Caja.Image().Reference();
    struct Case {
        const char* Where;
        int X, Y;
        Colour Expected;
    };
    const Case cases[] = {
        {"back wall", 150, 250, b.C(3)},
        {"top face right of the back-left edge", 150, 120, b.C(3)},
        {"top face left of the back-left edge", 50, 130, b.C(3)},
        {"right face", 240, 200, b.C(4)},
        {"bottom face right of the front right edge", 240, 310, b.C(5)},
        {"left face", 40, 200, b.C(6)},
        {"bottom face", 150, 320, b.C(6)},
        {"above the box", 150, 90, Back},
        {"left of the box", 15, 200, Back},
        {"right of the box", 275, 200, Back},
        {"below the box", 150, 350, Back},
        {"above the top-left receding edge", 25, 110, Back},
        {"below the bottom-right receding edge", 260, 335, Back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Where);
        EXPECT_EQ(r.At(c.X, c.Y), c.Expected);
    }
}

// Below 40 twips of depth the back top edge and the top ends of the two top receding edges
// rise by 4 * WallThickness; the hidden back-left edge still stops at Iy, leaving a gap under
// the raised edge. (So shallow a box puts the fill seeds within a pixel of its edges, so the
// lines are read from the display list rather than from pixels.)
TEST(VesselBox, ShallowBoxLiftsItsBackTopEdge) {
    struct Case {
        float Ay;
        bool Lifted;
    };
    for (const Case c : {Case{39.9f, true}, Case{40.0f, false}}) {
        SCOPED_TRACE(c.Ay);
        SceneWindow s;
        BoxDrawing b;
        b.Ay = c.Ay;
        b.Draw(s);
        const float top = b.Iy - (c.Lifted ? 4 * s.k.WallThickness : 0);
        const std::vector<ImageOp>& ops = s.w.Caja.Image().Ops();
        ASSERT_GE(ops.size(), 13u);
        const auto edge = [&ops](int n) { return ops[static_cast<std::size_t>(n)]; };
        EXPECT_EQ(edge(5).Y2, top) << "top-left receding";
        EXPECT_EQ(edge(6).Y1, top) << "back top";
        EXPECT_EQ(edge(6).Y2, top) << "back top";
        EXPECT_EQ(edge(7).Y2, top) << "top-right receding";
        EXPECT_EQ(edge(8).Y1, top) << "back right";
        EXPECT_EQ(edge(11).Y2, b.Iy) << "hidden back left";
        EXPECT_EQ(edge(1).Y1, b.Iy + b.Ay) << "front top";
    }
}

// Each call moves the marker beside its own front right edge; the last call's place stays.
TEST(VesselBox, EachCallMovesTheMarkerBesideItsFrontRightEdge) {
    SceneWindow s;
    BoxDrawing first;
    BoxDrawing second;
    second.Lx = 2000;
    second.Ly = 1200;
    second.Ix = 450;
    second.Iy = 4500;
    second.Ay = 300;
    second.R[0] = {10, 20, 30};
    const auto expectMarkerBeside = [&s](const BoxDrawing& b) {
        const toolkit::Shape& marker = s.w.shpCara;
        const float wall = s.k.WallThickness;
        EXPECT_EQ(marker.Left(), b.Ix + b.Lx);
        EXPECT_EQ(marker.Top(), b.Iy + b.Ay + 2 * wall);
        EXPECT_EQ(marker.Height(), b.Ly - 2 * wall);
        EXPECT_EQ(marker.Width(), wall);
        EXPECT_EQ(marker.BorderColor(), b.C(1));
        EXPECT_EQ(marker.BorderStyle(), 1);
        EXPECT_EQ(marker.BorderWidth(), 1);
        EXPECT_EQ(marker.BackStyle(), 0);
    };
    first.Draw(s);
    expectMarkerBeside(first);
    second.DrawAgain(s);
    expectMarkerBeside(second);
}

/// Where the two boxes of the drawn vessel lie, from the geometry the drawing stored.
struct Vessel {
    float Ix, Lx, Ax, Ay, Top, Junction, AirGap, Depth;
    explicit Vessel(const SceneWindow& s)
        : Ix(16 * s.k.WallThickness), Lx(s.k.BoxWidth + 4 * s.k.WallThickness), Ax(s.k.DepthX),
          Ay(s.k.DepthY), Top(s.w.VesselTop), Junction(s.w.VesselTop + s.w.AirGap),
          AirGap(s.w.AirGap), Depth(s.k.BoxHeight) {}
};

struct VesselScene {
    const char* Name;
    float Scale;
    std::int16_t PerSide;
    float DiameterScale;
    float DiameterPerBase; ///< Diameter as a multiple of BaseDiameter
};
const VesselScene vesselScenes[] = {
    {"empty scene at scale 1", 1.0f, 7, 1, 1},
    {"15 per side at 2:1, scale 0.78125", 0.78125f, 15, 2, 244.3f / 140},
    {"11 per side at 1.5:1, scale 1.125", 1.125f, 11, 1.5f, 114.8f / 140},
};

void DrawScene(SceneWindow& s, const VesselScene& v, bool water) {
    s.k.PerSide = v.PerSide;
    s.k.DiameterScale = v.DiameterScale;
    s.k.Diameter = s.k.BaseDiameter * v.DiameterPerBase;
    s.w.WaterAdded = water ? True : False;
    DrawVessel(s.w.Scene);
}

/// Pixels of a rectangle of the reference raster that differ from the background, leaving out
/// the given columns (vertical edges that legitimately cross it).
int ForeignPixels(const toolkit::Raster& r, int x0, int y0, int x1, int y1,
                  const std::vector<int>& skipColumns = {}) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            bool skip = false;
            for (int c : skipColumns) {
                skip = skip || (x >= c - 1 && x <= c + 1);
            }
            if (!skip && r.At(x, y) != Back) {
                ++n;
            }
        }
    }
    return n;
}

// Without water the solution part is drawn in the background's colours over the air part's
// bottom edges: the whole junction strip shows only background and the two vertical edges
// that cross it.
TEST(Vessel, WithoutWaterTheJunctionOfTheTwoPartsIsInvisible) {
    for (const VesselScene& v : vesselScenes) {
        SCOPED_TRACE(v.Name);
        SceneWindow s(7, v.Scale);
        DrawScene(s, v, false);
        const Vessel g(s);
        const toolkit::Raster& r = s.w.Caja.Image().Reference();
        EXPECT_EQ(s.w.WaterRGB, s.w.SceneBackRGB);
        EXPECT_EQ(s.w.WaterTopRGB, s.w.SceneBackRGB);
        EXPECT_EQ(ForeignPixels(r, Px(g.Ix) + 3, Px(g.Junction) - 3, Px(g.Ix + g.Ax + g.Lx) - 3,
                                Px(g.Junction + g.Ay) + 3, {Px(g.Ix + g.Ax), Px(g.Ix + g.Lx)}),
                  0);
        EXPECT_EQ(r.At(Px(g.Ix + g.Lx / 2), Px(g.Junction + g.Depth / 2)), Back);
    }
}

// With water the solution part, its right face and the strip of the liquid surface take the
// water's colours; the air part above and everything around the vessel keep the background.
TEST(Vessel, WaterFillsTheSolutionPartAndNothingOutsideIt) {
    const Colour water = Rgb(225, 255, 200);
    const Colour surface = Rgb(170, 255, 185);
    for (const VesselScene& v : vesselScenes) {
        SCOPED_TRACE(v.Name);
        SceneWindow s(7, v.Scale);
        DrawScene(s, v, true);
        const Vessel g(s);
        const toolkit::PictureBox& caja = s.w.Caja;
        struct Case {
            const char* Where;
            float X, Y;
            Colour Expected;
        };
        const Case cases[] = {
            {"front edge of the surface", g.Ix + g.Ax + g.Lx / 3, g.Junction + g.Ay, surface},
            {"back edge of the surface", g.Ix + g.Ax + g.Lx / 2, g.Junction, surface},
            {"surface between the hidden edge and the front right edge", g.Ix + g.Ax + 0.2f * g.Lx,
             g.Junction + 0.5f * g.Ay, water},
            {"surface left of the hidden edge", g.Ix + 0.7f * g.Ax, g.Junction + 0.7f * g.Ay,
             water},
            {"surface right of the front right edge", g.Ix + g.Lx + 0.5f * g.Ax,
             g.Junction + 0.2f * g.Ay, water},
            {"solution seen through the front", g.Ix + g.Lx / 2, g.Junction + g.Depth / 2, water},
            {"solution's left face", g.Ix + 0.5f * g.Ax, g.Junction + g.Depth / 2, water},
            {"solution's right face", g.Ix + g.Lx + 0.5f * g.Ax, g.Junction + g.Depth / 2, water},
            {"solution's floor", g.Ix + g.Lx / 2, g.Junction + g.Depth + 0.5f * g.Ay, water},
            {"air part seen through the front", g.Ix + g.Lx / 2, g.Top + g.AirGap / 2, Back},
            {"air part's right face", g.Ix + g.Lx + 0.5f * g.Ax, g.Top + g.AirGap / 2, Back},
            {"air part's top face", g.Ix + g.Ax + 0.2f * g.Lx, g.Top + 0.5f * g.Ay, Back},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Where);
            EXPECT_EQ(caja.Point(c.X, c.Y), c.Expected);
        }

        const toolkit::Raster& r = caja.Image().Reference();
        const int right = Px(g.Ix + g.Ax + g.Lx);
        const int bottom = Px(g.Junction + g.Ay + g.Depth);
        EXPECT_EQ(ForeignPixels(r, 0, 0, Px(g.Ix) - 3, r.Height() - 1), 0) << "left";
        EXPECT_EQ(ForeignPixels(r, right + 3, 0, r.Width() - 1, r.Height() - 1), 0) << "right";
        EXPECT_EQ(ForeignPixels(r, 0, 0, r.Width() - 1, Px(g.Top) - 3), 0) << "above";
        EXPECT_EQ(ForeignPixels(r, 0, bottom + 3, r.Width() - 1, r.Height() - 1), 0) << "below";
    }
}

// The two right-hand edges run unbroken over both parts, also across the junction where the
// solution part's surface edges were drawn over them.
TEST(Vessel, RightHandEdgesRunOverTheWholeHeight) {
    for (bool water : {false, true}) {
        SCOPED_TRACE(water ? "water" : "no water");
        SceneWindow s;
        DrawScene(s, vesselScenes[0], water);
        const Vessel g(s);
        const toolkit::Raster& r = s.w.Caja.Image().Reference();
        const Colour edge = s.w.EdgeRGB.Value();
        const int front = Px(20 * s.k.WallThickness + s.k.BoxWidth);
        const int back = Px(20 * s.k.WallThickness + s.k.BoxWidth + s.k.DepthX);
        for (int y = Px(g.Top + g.Ay); y <= Px(g.Junction + g.Ay + g.Depth); ++y) {
            ASSERT_EQ(r.At(front, y), edge) << "front, row " << y;
        }
        for (int y = Px(g.Top); y <= Px(g.Junction + g.Depth); ++y) {
            ASSERT_EQ(r.At(back, y), edge) << "back, row " << y;
        }
    }
}

/// The reference raster of a display list replayed without its last `dropped` operations.
toolkit::Raster ReplayWithout(const toolkit::PictureBox& box, std::size_t dropped) {
    const std::vector<ImageOp>& ops = box.Image().Ops();
    toolkit::PictureImage image;
    image.SetSize(box.Width(), box.Height());
    for (std::size_t i = 0; i + dropped < ops.size(); ++i) {
        const ImageOp& op = ops[i];
        switch (op.Type) {
        case ImageOp::Kind::Clear:
            image.Clear(op.Color);
            break;
        case ImageOp::Kind::Line:
            image.Line(op.X1, op.Y1, op.X2, op.Y2, op.Color, op.PenWidth, op.PenStyle);
            break;
        case ImageOp::Kind::FloodFill:
            image.FloodFillSurface(static_cast<int>(op.X1), static_cast<int>(op.Y1), op.Color);
            break;
        }
    }
    return image.Reference();
}

// The square ends of the solution part's thick top-left receding edge cover the front left
// edge at the liquid's front corner and the hidden back left edge just above the junction. The
// vessel ends by drawing both left-hand edges again over the whole height: compared with the
// drawing before those two lines, the covered pixels (a few at each edge, with and without
// water) turn edge-coloured and no other pixel changes, and both edges then run unbroken.
TEST(Vessel, LeftHandEdgesRunUnbrokenAcrossTheJunction) {
    for (const VesselScene& v : vesselScenes) {
        for (bool water : {false, true}) {
            SCOPED_TRACE(std::string(v.Name) + (water ? ", water" : ", no water"));
            SceneWindow s(7, v.Scale);
            DrawScene(s, v, water);
            const Vessel g(s);
            const toolkit::Raster& after = s.w.Caja.Image().Reference();
            const toolkit::Raster before = ReplayWithout(s.w.Caja, 2);
            const Colour edge = s.w.EdgeRGB.Value();
            const int front = Px(g.Ix);
            const int back = Px(g.Ix + g.Ax);

            ASSERT_EQ(before.Width(), after.Width());
            ASSERT_EQ(before.Height(), after.Height());
            int frontMended = 0, backMended = 0, elsewhere = 0;
            for (int y = 0; y < after.Height(); ++y) {
                for (int x = 0; x < after.Width(); ++x) {
                    if (before.At(x, y) == after.At(x, y)) {
                        continue;
                    }
                    const bool onFront = x == front - 1 || x == front;
                    frontMended += onFront ? 1 : 0;
                    backMended += x == back ? 1 : 0;
                    elsewhere += (!onFront && x != back) || after.At(x, y) != edge ? 1 : 0;
                }
            }
            EXPECT_GE(frontMended, 2) << "the front left edge had a gap";
            EXPECT_LE(frontMended, 6);
            EXPECT_GE(backMended, 1) << "the back left edge had a gap";
            EXPECT_LE(backMended, 3);
            EXPECT_EQ(elsewhere, 0) << "pixels changed off the left-hand edges";

            for (int y = Px(g.Top + g.Ay); y <= Px(g.Junction + g.Ay + g.Depth); ++y) {
                ASSERT_EQ(after.At(front - 1, y), edge) << "front, row " << y;
                ASSERT_EQ(after.At(front, y), edge) << "front, row " << y;
            }
            for (int y = Px(g.Top); y <= Px(g.Junction + g.Depth); ++y) {
                ASSERT_EQ(after.At(back, y), edge) << "back, row " << y;
            }
        }
    }
}

} // namespace
} // namespace velmora::simulation
