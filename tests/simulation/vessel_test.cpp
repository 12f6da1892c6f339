#include "simulation/scene/c_cubo.h"
#include "simulation/scene/scene_setup.h"
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/solubilitat.h"
#include "tests/fakes/fake_services.h"
#include "tests/simulation/scene_window.h"
#include "toolkit/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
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

/// A point of the drawing in twips.
struct Corner {
    float X, Y;
    bool operator==(const Corner&) const = default;
};

/// The line operations of a picture's display list.
std::vector<ImageOp> LinesOf(const toolkit::PictureBox& box) {
    std::vector<ImageOp> lines;
    for (const ImageOp& op : box.Image().Ops()) {
        if (op.Type == ImageOp::Kind::Line) {
            lines.push_back(op);
        }
    }
    return lines;
}

bool Ends(const ImageOp& line, const Corner& c) {
    return Corner{line.X1, line.Y1} == c || Corner{line.X2, line.Y2} == c;
}

// The twelve edges close into the box the call describes: the front face from (Ix, Iy + Ay)
// to (Ix + Lx, Iy + Ay + Ly), the back face the same moved by (+Ax, -Ay). Every edge runs
// from corner to corner and three edges meet at each of the eight corners. The three edges of
// the hidden back-bottom-left corner take the thin inside-solid pen, the others the visible
// pen; the four round the top face take the top-edge colour, the others the outline colour.
// Then every fill repaints the face its seed lies in, and the call leaves the box's pen and
// fill colour behind.
TEST(VesselBox, EdgesCloseIntoTheBoxAndEachFillColoursItsFace) {
    SceneWindow s;
    const BoxDrawing b;
    b.Draw(s);

    const Corner frontTopLeft{b.Ix, b.Iy + b.Ay}, frontTopRight{b.Ix + b.Lx, b.Iy + b.Ay};
    const Corner frontBottomLeft{b.Ix, b.Iy + b.Ay + b.Ly};
    const Corner frontBottomRight{b.Ix + b.Lx, b.Iy + b.Ay + b.Ly};
    const auto back = [&b](Corner c) { return Corner{c.X + b.Ax, c.Y - b.Ay}; };
    const Corner hidden = back(frontBottomLeft);
    const Corner corners[] = {frontTopLeft,          frontTopRight,         frontBottomLeft,
                              frontBottomRight,      back(frontTopLeft),    back(frontTopRight),
                              back(frontBottomLeft), back(frontBottomRight)};
    const Corner topFace[] = {frontTopLeft, frontTopRight, back(frontTopLeft), back(frontTopRight)};
    const auto onTopFace = [&topFace](const Corner& c) {
        return std::find(std::begin(topFace), std::end(topFace), c) != std::end(topFace);
    };

    const std::vector<ImageOp> lines = LinesOf(s.w.Caja);
    ASSERT_EQ(lines.size(), 12u);
    for (const Corner& c : corners) {
        SCOPED_TRACE(testing::Message() << "corner " << c.X << ", " << c.Y);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&c](const ImageOp& l) { return Ends(l, c); }),
                  3);
    }
    for (const ImageOp& l : lines) {
        const Corner a{l.X1, l.Y1}, z{l.X2, l.Y2};
        SCOPED_TRACE(testing::Message()
                     << "edge " << a.X << ", " << a.Y << " to " << z.X << ", " << z.Y);
        EXPECT_NE(std::find(std::begin(corners), std::end(corners), a), std::end(corners));
        EXPECT_NE(std::find(std::begin(corners), std::end(corners), z), std::end(corners));
        const bool isHidden = Ends(l, hidden);
        EXPECT_EQ(l.PenWidth, isHidden ? b.Lint : b.Lext);
        EXPECT_EQ(l.PenStyle, isHidden ? 6 : 0);
        EXPECT_EQ(l.Color, onTopFace(a) && onTopFace(z) ? b.C(2) : b.C(1));
    }

    const toolkit::Raster& r = s.w.Caja.Image().Reference();
    int fills = 0;
    for (const ImageOp& op : s.w.Caja.Image().Ops()) {
        if (op.Type == ImageOp::Kind::FloodFill) {
            ++fills;
            SCOPED_TRACE(testing::Message() << "fill seeded at " << op.X1 << ", " << op.Y1);
            EXPECT_EQ(r.At(static_cast<int>(op.X1), static_cast<int>(op.Y1)), op.Color);
            EXPECT_NE(op.Color, b.C(1)) << "faces are never the outline's colour";
        }
    }
    EXPECT_EQ(fills, 7);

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

/// Whether the picture holds a line between the two points, drawn in either direction.
bool HasLine(const std::vector<ImageOp>& lines, const Corner& a, const Corner& z) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const ImageOp& l) { return Ends(l, a) && Ends(l, z) && !(a == z); });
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
        const Corner frontLeft{b.Ix, b.Iy + b.Ay}, frontRight{b.Ix + b.Lx, b.Iy + b.Ay};
        const Corner backLeft{b.Ix + b.Ax, top}, backRight{b.Ix + b.Ax + b.Lx, top};
        const std::vector<ImageOp> lines = LinesOf(s.w.Caja);
        EXPECT_TRUE(HasLine(lines, frontLeft, frontRight)) << "front top";
        EXPECT_TRUE(HasLine(lines, frontLeft, backLeft)) << "top-left receding";
        EXPECT_TRUE(HasLine(lines, backLeft, backRight)) << "back top";
        EXPECT_TRUE(HasLine(lines, frontRight, backRight)) << "top-right receding";
        EXPECT_TRUE(HasLine(lines, backRight, {b.Ix + b.Ax + b.Lx, b.Iy + b.Ly})) << "back right";
        EXPECT_TRUE(HasLine(lines, {b.Ix + b.Ax, b.Iy + b.Ly}, {b.Ix + b.Ax, b.Iy}))
            << "hidden back left";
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

/// Draws the vessel of a scene on a loaded window. The crystal edge, ratio and diameter are set
/// directly, as the tools and salt menus would leave them, but no crystal is built: only the
/// vessel is under test.
void DrawScene(SceneWindow& s, const VesselScene& v, bool water) {
    s.k.PerSide = v.PerSide;
    s.k.DiameterScale = v.DiameterScale;
    s.k.Diameter = s.k.BaseDiameter * v.DiameterPerBase;
    s.w.WaterAdded = water ? True : False;
    DrawVessel(s.w.Scene);
}

/// The distinct values of a list, those less than a twip apart taken as one, in order.
std::vector<float> Levels(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    std::vector<float> levels;
    for (float v : values) {
        if (levels.empty() || v - levels.back() >= 1) {
            levels.push_back(v);
        }
    }
    return levels;
}

/// Where the two boxes of the drawn vessel lie, read from the lines of the picture: its
/// vertical edges stand at four places across (front left, back left, front right, back
/// right), its horizontal edges at six heights (the air part's back and front top, the
/// junction's back and front, the solution's back and front bottom).
struct Vessel {
    float Ix = 0, Lx = 0, Ax = 0, Ay = 0, Top = 0, Junction = 0, AirGap = 0, Depth = 0;
    explicit Vessel(const SceneWindow& s) {
        std::vector<float> across, heights;
        for (const ImageOp& l : LinesOf(s.w.Caja)) {
            if (l.X1 == l.X2) {
                across.push_back(l.X1);
            }
            if (l.Y1 == l.Y2) {
                heights.push_back(l.Y1);
            }
        }
        const std::vector<float> x = Levels(across), y = Levels(heights);
        EXPECT_EQ(x.size(), 4u) << "vertical edges";
        EXPECT_EQ(y.size(), 6u) << "horizontal edges";
        if (x.size() != 4 || y.size() != 6) {
            return;
        }
        Ix = x[0], Ax = x[1] - x[0], Lx = x[2] - x[0];
        EXPECT_NEAR(x[3], Ix + Ax + Lx, 1) << "the back face is the front moved across";
        Top = y[0], Ay = y[1] - y[0], Junction = y[2], AirGap = Junction - Top;
        EXPECT_NEAR(y[3], Junction + Ay, 1) << "the parts meet along one edge";
        Depth = y[4] - Junction;
        EXPECT_NEAR(y[5], Junction + Ay + Depth, 1) << "the back face is the front moved up";
    }
};

/// Draws every vessel scene afresh with and/or without water, as `waters` lists, and runs
/// `check` on the window and the vessel read from its picture.
template <class Check> void ForEachVessel(std::initializer_list<bool> waters, Check check) {
    for (const VesselScene& v : vesselScenes) {
        for (bool water : waters) {
            SCOPED_TRACE(std::string(v.Name) + (water ? ", water" : ", no water"));
            SceneWindow s(7, v.Scale);
            DrawScene(s, v, water);
            const Vessel g(s);
            check(s, g);
        }
    }
}

// The vessel stands inside its picture with a margin on every side, its two parts of one
// width and depth; the air part above the solution.
TEST(Vessel, StandsInsideThePictureWithTheAirPartAboveTheSolution) {
    ForEachVessel({false, true}, [](SceneWindow& s, const Vessel& g) {
        const toolkit::PictureBox& caja = s.w.Caja;
        EXPECT_GT(g.Ix, 0);
        EXPECT_LT(g.Ix + g.Ax + g.Lx, caja.Width());
        EXPECT_GT(g.Top, 0);
        EXPECT_LT(g.Junction + g.Ay + g.Depth, caja.Height());
        EXPECT_GT(g.Ax, 0);
        EXPECT_LT(g.Ax, g.Lx);
        EXPECT_GT(g.Ay, 0);
        EXPECT_LT(g.Ay, g.AirGap) << "the air part shows a front";
        EXPECT_GT(g.Depth, g.AirGap) << "the solution is the deeper part";
        for (const ImageOp& l : LinesOf(caja)) {
            EXPECT_GE(std::min(l.X1, l.X2), 0);
            EXPECT_LE(std::max(l.X1, l.X2), caja.Width());
            EXPECT_GE(std::min(l.Y1, l.Y2), 0);
            EXPECT_LE(std::max(l.Y1, l.Y2), caja.Height());
        }
    });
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
    ForEachVessel({false}, [](SceneWindow& s, const Vessel& g) {
        const toolkit::Raster& r = s.w.Caja.Image().Reference();
        EXPECT_EQ(s.w.WaterRGB, s.w.SceneBackRGB);
        EXPECT_EQ(s.w.WaterTopRGB, s.w.SceneBackRGB);
        EXPECT_EQ(ForeignPixels(r, Px(g.Ix) + 3, Px(g.Junction) - 3, Px(g.Ix + g.Ax + g.Lx) - 3,
                                Px(g.Junction + g.Ay) + 3, {Px(g.Ix + g.Ax), Px(g.Ix + g.Lx)}),
                  0);
        EXPECT_EQ(r.At(Px(g.Ix + g.Lx / 2), Px(g.Junction + g.Depth / 2)), Back);
    });
}

// With water the solution part, its right face and the strip of the liquid surface take the
// water's colours; the air part above and everything around the vessel keep the background.
TEST(Vessel, WaterFillsTheSolutionPartAndNothingOutsideIt) {
    const Colour water = Rgb(225, 255, 200);
    const Colour surface = Rgb(170, 255, 185);
    ForEachVessel({true}, [&](SceneWindow& s, const Vessel& g) {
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
    });
}

// The two right-hand edges run unbroken over both parts, also across the junction where the
// solution part's surface edges were drawn over them.
TEST(Vessel, RightHandEdgesRunOverTheWholeHeight) {
    ForEachVessel({false, true}, [](SceneWindow& s, const Vessel& g) {
        const toolkit::Raster& r = s.w.Caja.Image().Reference();
        const Colour edge = s.w.EdgeRGB.Value();
        const int front = Px(g.Ix + g.Lx);
        const int back = Px(g.Ix + g.Ax + g.Lx);
        for (int y = Px(g.Top + g.Ay); y <= Px(g.Junction + g.Ay + g.Depth); ++y) {
            ASSERT_EQ(r.At(front, y), edge) << "front, row " << y;
        }
        for (int y = Px(g.Top); y <= Px(g.Junction + g.Depth); ++y) {
            ASSERT_EQ(r.At(back, y), edge) << "back, row " << y;
        }
    });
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
    ForEachVessel({false, true}, [](SceneWindow& s, const Vessel& g) {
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
    });
}

} // namespace
} // namespace velmora::simulation
