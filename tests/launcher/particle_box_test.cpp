/*
 * Checks the particle gas against worked figures: particles are placed by hand or seeded from
 * chosen random numbers, the gas is stepped or one of its operations called, and the tables and
 * circles are compared. Gas joins a form, its canvas and a box of the chosen variant. Tests that
 * seed must supply the draws in the order seeding takes them: a colour for the menu gas, three
 * numbers for each place tried, two angles and an axis order. The other tests write the tables
 * through Put, which leaves the drawn places and circles as they were.
 */
#include "launcher/particle_box.h"
#include "tests/fakes/fake_services.h"
#include "tests/support/allocation_counter.h"
#include "toolkit/seeded_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora {
namespace {

using launcher::GasVariant;
using launcher::ParticleBox;
using Axis = ParticleBox::Table<float> ParticleBox::*;

/// A box on a canvas of its own form.
struct Gas : fakes::FakeForm {
    explicit Gas(GasVariant variant) : box(form, caja, variant) {}
    // Must stay declared before the box: members are built in this order, and the box's
    // constructor takes the canvas.
    toolkit::PictureBox& caja = form.Add<toolkit::PictureBox>("Caja");
    ParticleBox box;

    void Put(int i, float x, float y, float z, float vx = 0, float vy = 0, float vz = 0) {
        const auto k = static_cast<std::size_t>(i);
        box.PosX[k] = x, box.PosY[k] = y, box.PosZ[k] = z;
        box.VelX[k] = vx, box.VelY[k] = vy, box.VelZ[k] = vz;
    }
    /// Scripts enough reproducible numbers from `seed` for seeding and stepping 400 particles.
    void ScriptSeeded(std::uint64_t seed) {
        toolkit::SeededRandom numbers(seed);
        // Enough even when every place is crowded: a menu particle takes at most 1 colour, 9 tries
        // of 3 numbers and 3 for its velocity, so 31, and 400 of them take 12400.
        for (int n = 0; n < 20000; ++n) {
            fx.Rand.Script.push_back(numbers.Next());
        }
    }
    /// Place in the stacking order of the canvas's children, 0 at the back.
    long StackPlace(int i) {
        const auto children = form.Children(&caja);
        return std::find(children.begin(), children.end(), &box.Cercle[i]) - children.begin();
    }
};

// The reversal is split over two steps. From x = 100 at -256 the first step would reach -156, so
// the particle is held at 0 with its velocity still -256; the second turns it to 256 and moves to
// 256. Code that reversed the velocity on the step that meets the wall would fail here.
TEST(ParticleBoxWalls, AParticleCrossingAWallStopsThereThenLeavesWithTheReversedComponent) {
    struct Case {
        const char* name;
        GasVariant variant;
        Axis pos, vel;
        float start, velocity;
        float afterFirst, velocityAfterFirst, afterSecond, velocityAfterSecond;
    };
    // The far limit is the box's extent less one diameter, since a position is the particle's near
    // corner: 6000 - 256 = 5744. The near limit is 0 except in the menu gas, where x goes down to
    // -1000 and y to -1500.
    const Case cases[] = {
        {"towards x = 0 from 100", GasVariant::Benchmark, &ParticleBox::PosX, &ParticleBox::VelX,
         100, -256, 0, -256, 256, 256},
        {"towards the far x wall", GasVariant::Benchmark, &ParticleBox::PosX, &ParticleBox::VelX,
         5644, 256, 5744, 256, 5488, -256},
        {"towards the floor of z", GasVariant::Benchmark, &ParticleBox::PosZ, &ParticleBox::VelZ,
         5700, 100, 5744, 100, 5644, -100},
        {"menu gas goes out of view to x = -1000", GasVariant::Menu, &ParticleBox::PosX,
         &ParticleBox::VelX, -900, -400, -1000, -400, -600, 400},
        {"menu gas goes out of view to y = -1500", GasVariant::Menu, &ParticleBox::PosY,
         &ParticleBox::VelY, -1200, -400, -1500, -400, -1100, 400},
        {"menu gas stops at z = 0", GasVariant::Menu, &ParticleBox::PosZ, &ParticleBox::VelZ, 100,
         -400, 0, -400, 400, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gas gas(c.variant);
        ParticleBox& box = gas.box;
        box.ParticleCount = 1;
        // The other two axes start well inside the box with no velocity, so only the axis under
        // test can meet a wall.
        gas.Put(0, 2000, 2000, 2000);
        (box.*c.pos)[0] = c.start;
        (box.*c.vel)[0] = c.velocity;
        // Beyond ParticleCount: overlapping, but it must not take part.
        gas.Put(1, box.PosX[0], box.PosY[0], box.PosZ[0], 7, 7, 7);

        box.StepParticles();
        EXPECT_EQ((box.*c.pos)[0], c.afterFirst);
        EXPECT_EQ((box.*c.vel)[0], c.velocityAfterFirst);
        box.StepParticles();
        EXPECT_EQ((box.*c.pos)[0], c.afterSecond);
        EXPECT_EQ((box.*c.vel)[0], c.velocityAfterSecond);
        EXPECT_EQ(box.Cercle[0].Left(), box.ScreenLeft[0]);
        EXPECT_EQ(box.Cercle[0].Top(), box.ScreenTop[0]);
        EXPECT_EQ(box.VelX[1], 7) << "a particle beyond the count was touched";
    }
}

// The exchange is not symmetric. Particle p receives i's components rounded to whole numbers, with
// halves to even, while i receives p's components unrounded: in the first row p gets -21, 7, 2
// from -20.75, 7, 2.5, and i gets 10.25 exactly. Only p is moved, and it ends one diameter from i:
// with i at 1128 and p at 1000, p goes to 1128 - 256 = 872. At distance 0 there is no line to push
// along, and both are left alone.
TEST(ParticleBoxCollisions, TouchingParticlesExchangeComponentsAndPIsSetOneDiameterAway) {
    struct Vec {
        float X, Y, Z;
    };
    struct Case {
        const char* name;
        float pX, iX;
        Vec pVel, iVel;
        float pXAfter;
        Vec pVelAfter, iVelAfter;
    };
    // Particle p (index 0) and i (index 1) on a line along x, diameter 256.
    const Case cases[] = {
        {"exactly one diameter apart collide, distance unchanged",
         1000,
         1256,
         {10.25f, -3.5f, 0},
         {-20.75f, 7, 2.5f},
         1000,
         {-21, 7, 2},
         {10.25f, -3.5f, 0}},
        {"halves handed to p round to even",
         1000,
         1256,
         {1, 2, 3},
         {127.5f, 126.5f, -127.5f},
         1000,
         {128, 126, -128},
         {1, 2, 3}},
        {"closer than a diameter: p is pushed back along the line",
         1000,
         1128,
         {5, 0, 0},
         {-5, 0, 0},
         872,
         {-5, 0, 0},
         {5, 0, 0}},
        {"at the same place they do not collide",
         1000,
         1000,
         {5, 6, 7},
         {-5, -6, -7},
         1000,
         {5, 6, 7},
         {-5, -6, -7}},
        {"farther than a diameter they do not collide",
         1000,
         1256.5f,
         {5, 6, 7},
         {-5, -6, -7},
         1000,
         {5, 6, 7},
         {-5, -6, -7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gas gas(GasVariant::Benchmark);
        ParticleBox& box = gas.box;
        box.ParticleCount = 2;
        gas.Put(0, c.pX, 3000, 3000, c.pVel.X, c.pVel.Y, c.pVel.Z);
        gas.Put(1, c.iX, 3000, 3000, c.iVel.X, c.iVel.Y, c.iVel.Z);

        // Called directly rather than through StepParticles, so no movement or wall comes in
        // between and the figures can be compared exactly.
        box.CollideParticle(0);
        EXPECT_EQ(box.PosX[0], c.pXAfter);
        EXPECT_EQ(box.PosY[0], 3000);
        EXPECT_EQ(box.PosX[1], c.iX) << "particle i is never moved";
        EXPECT_EQ(box.VelX[0], c.pVelAfter.X);
        EXPECT_EQ(box.VelY[0], c.pVelAfter.Y);
        EXPECT_EQ(box.VelZ[0], c.pVelAfter.Z);
        EXPECT_EQ(box.VelX[1], c.iVelAfter.X);
        EXPECT_EQ(box.VelY[1], c.iVelAfter.Y);
        EXPECT_EQ(box.VelZ[1], c.iVelAfter.Z);
    }
}

// Partners far apart in the tables, in different blocks of the scan: each sees p where the
// previous collision left it, and a particle past ParticleCount never collides.
TEST(ParticleBoxCollisions, PartnersFarApartInTheTablesSeePWhereTheLastLeftIt) {
    Gas gas(GasVariant::Benchmark);
    ParticleBox& box = gas.box;
    box.ParticleCount = 40;
    // Smaller than the 150 between bystanders, and the pushes below are worked from it: 550 - 100
    // = 450, then 370 + 100 = 470.
    box.Diameter = 100;
    for (int i = 0; i <= 40; ++i) {
        // Bystanders, 150 apart from each other and far from the line.
        gas.Put(i, 4000, 4000, 150.0f * static_cast<float>(i));
    }
    gas.Put(0, 500, 500, 500, 1);
    gas.Put(5, 550, 500, 500, 5);   // puts p at 450
    gas.Put(7, 590, 500, 500, 7);   // 90 away at first, 140 once p is at 450: left alone
    gas.Put(30, 370, 500, 500, 30); // 130 away at first, 80 once p is at 450: puts p at 470
    gas.Put(40, 520, 500, 500, 40); // past the gas

    box.CollideParticle(0);
    // The velocities show the order of the collisions. Particle 5 takes p's first velocity, 1, and
    // gives it 5; p then hands that 5 to particle 30 and ends with 30. Taking the partners in
    // another order, or measuring every distance from p's first place, would give other numbers.
    EXPECT_FLOAT_EQ(box.PosX[0], 470);
    EXPECT_EQ(box.VelX[0], 30);
    EXPECT_EQ(box.VelX[5], 1);
    EXPECT_EQ(box.VelX[30], 5);
    EXPECT_EQ(box.VelX[7], 7);
    EXPECT_EQ(box.VelX[40], 40);
}

TEST(ParticleBoxSeeding, APlaceIsTriedAtMostNineTimesAndTheLastTryStays) {
    struct Case {
        const char* name;
        GasVariant variant;
        std::vector<float> triesX; ///< x draws of particle 1's tries; y and z draw 0
        float expectedX;
    };
    // A place is the whole part of the draw times the room: 9/256 of 5743 is 201.9, so 201, and
    // half of it is 2871.5, so 2871. In the menu gas 9/256 of 4599 is 161.7, so 161, still within
    // its diameter of 400.
    const Case cases[] = {
        // Box 6000 - 256 - 1 = 5743 wide for the draw: k/256 gives 22, 44, ..., 201, all
        // within one diameter of particle 0 at the origin.
        {"crowded: the 9th overlapping place stays",
         GasVariant::Benchmark,
         {1 / 256.f, 2 / 256.f, 3 / 256.f, 4 / 256.f, 5 / 256.f, 6 / 256.f, 7 / 256.f, 8 / 256.f,
          9 / 256.f},
         201},
        {"the first free place is taken",
         GasVariant::Benchmark,
         {1 / 256.f, 2 / 256.f, 0.5f},
         2871},
        // Menu box: 5000 - 400 - 1 = 4599; places start at 0 whatever the lower bounds.
        {"crowded menu gas, drawn from 0 upwards",
         GasVariant::Menu,
         {1 / 256.f, 2 / 256.f, 3 / 256.f, 4 / 256.f, 5 / 256.f, 6 / 256.f, 7 / 256.f, 8 / 256.f,
          9 / 256.f},
         161},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gas gas(c.variant);
        ParticleBox& box = gas.box;
        box.ParticleCount = 2;
        auto& script = gas.fx.Rand.Script;
        const bool menu = c.variant == GasVariant::Menu;
        // Particle 0: colour (menu), place at the origin, then direction theta 90, phi 90 and
        // the first axis order, which puts the whole speed on z.
        if (menu) {
            script.push_back(0.5f);
        }
        script.insert(script.end(), {0, 0, 0, 0.5f, 0.5f, 0});
        if (menu) {
            script.push_back(0.5f);
        }
        for (float x : c.triesX) {
            script.insert(script.end(), {x, 0, 0});
        }
        // These three must be left for the velocity. A tenth try would use them up as a place, and
        // stopping early would turn the remaining tries into angles; either way the checks below
        // fail.
        script.insert(script.end(), {0.5f, 0.5f, 0});

        box.SeedParticles();
        EXPECT_EQ(box.PosX[0], 0);
        EXPECT_EQ(box.PosX[1], c.expectedX);
        EXPECT_EQ(box.PosY[1], 0);
        EXPECT_EQ(box.PosZ[1], 0);
        // The draws after the last try are the velocity's.
        EXPECT_EQ(box.VelZ[1], box.Diameter);
        // Not compared exactly, because the cosine of 90 degrees computed in floating point is
        // tiny rather than 0.
        EXPECT_NEAR(box.VelX[1], 0, 1e-9);
        // An empty script shows that seeding took exactly the numbers given, no draw fewer.
        EXPECT_TRUE(script.empty());
    }
}

TEST(ParticleBoxSeeding, EachAxisOrderPutsTheThreeCosinesOnTheirAxes) {
    // theta = 45 degrees, phi = 67.5: cosines .7071068, .3826834 and the completing .5946036,
    // times the speed 256.
    constexpr float C1 = 181.01933f, C2 = 97.966957f, C3 = 152.21851f;
    struct Case {
        const char* name;
        float orderDraw;
        float x, y, z;
    };
    // The order number fits the whole part of six times the draw, plus 1: .375 gives 2.25, so
    // order 3, and .875 gives 5.25, so order 6. The three cosines differ, so two swapped axes
    // cannot go unnoticed.
    const Case cases[] = {
        {"1: c1 c2 c3", 0, C1, C2, C3},      {"2: c1 c3 c2", 0.25f, C1, C3, C2},
        {"3: c2 c1 c3", 0.375f, C2, C1, C3}, {"4: c2 c3 c1", 0.5f, C2, C3, C1},
        {"5: c3 c1 c2", 0.75f, C3, C1, C2},  {"6: c3 c2 c1", 0.875f, C3, C2, C1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gas gas(GasVariant::Benchmark);
        gas.box.ParticleCount = 1;
        // Three numbers for the place, then theta, phi and the order. The same draw of .25 gives
        // 45 degrees for theta but 67.5 for phi, so the two angles are not scaled alike.
        gas.fx.Rand.Script = {0.5f, 0.5f, 0.5f, 0.25f, 0.25f, c.orderDraw};
        gas.box.SeedParticles();
        EXPECT_NEAR(gas.box.VelX[0], c.x, 1e-3);
        EXPECT_NEAR(gas.box.VelY[0], c.y, 1e-3);
        EXPECT_NEAR(gas.box.VelZ[0], c.z, 1e-3);
    }
}

// The launch direction is a unit vector except where rounding puts the first two cosines on
// the unit circle: the third is then 1, not 0, and that particle starts sqrt(2) times faster
// with one component of exactly one diameter. Among 800 launches from these seeds that edge
// comes up once.
TEST(ParticleBoxSeeding, EveryParticleStartsAtTheSpeedOfOneDiameterInsideTheBox) {
    int onTheEdge = 0;
    for (GasVariant variant : {GasVariant::Benchmark, GasVariant::Menu}) {
        SCOPED_TRACE(variant == GasVariant::Menu ? "menu" : "benchmark");
        Gas gas(variant);
        ParticleBox& box = gas.box;
        box.ParticleCount = 400;
        gas.ScriptSeeded(12345);
        box.SeedParticles();
        for (std::size_t k = 0; k < 400; ++k) {
            const float v[] = {box.VelX[k], box.VelY[k], box.VelZ[k]};
            const double speed =
                std::sqrt(double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2]);
            if (std::abs(speed - box.Diameter) > 1e-3) {
                ++onTheEdge;
                // A particle off the normal speed is accepted only as this one exception: about
                // 362 for the benchmark's diameter of 256 and 566 for the menu's 400. Any other
                // speed fails at once.
                ASSERT_NEAR(speed, std::sqrt(2.0) * box.Diameter, 1e-2) << "particle " << k;
                ASSERT_TRUE(std::count(std::begin(v), std::end(v), box.Diameter) == 1)
                    << "particle " << k << ": no component of one diameter";
            }
            // The bound is 0 for the menu gas too, although its particles may later move to
            // negative x: seeding places them only from 0 upwards.
            ASSERT_GE(box.PosX[k], 0);
            ASSERT_LE(box.PosX[k], box.BoxWidth - box.Diameter);
            ASSERT_LE(box.PosZ[k], box.BoxDepth - box.Diameter);
        }
    }
    EXPECT_LE(onTheEdge, 2) << "the exception has become the rule";
}

TEST(ParticleBoxSeeding, SeedingShowsOneCircleForEachParticleInItsVariantsColours) {
    struct Case {
        const char* name;
        GasVariant variant;
        std::int16_t count;
        float colourDraw;
        toolkit::Colour expected;
    };
    // Blue fits the whole part of 255 times the draw, plus 1, so it runs from 1 to 255 and is
    // never 0: a draw of .5 gives 127 + 1 = 128.
    const Case cases[] = {
        {"benchmark circles in the canvas colour", GasVariant::Benchmark, 50, 0.5f,
         toolkit::Rgb(192, 255, 255)},
        {"menu blue from a draw of 0 is 1", GasVariant::Menu, 100, 0, toolkit::Rgb(75, 175, 1)},
        {"menu blue from a draw of .5 is 128", GasVariant::Menu, 100, 0.5f,
         toolkit::Rgb(75, 175, 128)},
        {"menu blue from the largest draw is 255", GasVariant::Menu, 100, 0.99999994f,
         toolkit::Rgb(75, 175, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gas gas(c.variant);
        ParticleBox& box = gas.box;
        box.ParticleCount = c.count;
        // Every circle is shown first, so those beyond the count end hidden only if seeding hides
        // them.
        for (int i = 0; i < 400; ++i) {
            box.Cercle[i].SetVisible(true);
        }
        // The same number answers the place and angle draws as well, so the particles are not
        // spread out; only visibility and colours are checked here.
        gas.fx.Rand.Fallback = c.colourDraw;
        box.SeedParticles();
        for (int i = 0; i < 400; ++i) {
            ASSERT_EQ(box.Cercle[i].Visible(), i < c.count) << "circle " << i;
        }
        EXPECT_EQ(box.Cercle[c.count - 1].BackColor(), c.expected);
        EXPECT_EQ(box.Cercle[c.count - 1].BorderColor(), c.expected);
        EXPECT_EQ(box.Cercle[0].BackStyle(), 1) << "circles are opaque";
        EXPECT_EQ(box.Cercle[0].Type(), toolkit::ShapeKind::Circle);
    }
}

TEST(ParticleBoxDrawing, CirclesShrinkWithDepthOnlyInTheMenuGas) {
    struct Case {
        const char* name;
        GasVariant variant;
        float z;
        float size;
        float shiftLeft, shiftDown; ///< drawn place minus (x, y)
    };
    // The drawn place slides right and up as z grows, in proportion to the depth reached. In the
    // menu gas z = 2300 is half of 4600, so the shift is 500 each way and the size has lost half
    // of its 20 percent: 400 becomes 360. The benchmark's circles slide by up to 1500 but keep
    // their size.
    const Case cases[] = {
        {"benchmark front", GasVariant::Benchmark, 0, 256, 0, 1500},
        {"benchmark back", GasVariant::Benchmark, 5744, 256, 1500, 0},
        {"menu front", GasVariant::Menu, 0, 400, 0, 1000},
        {"menu middle", GasVariant::Menu, 2300, 360, 500, 500},
        {"menu back", GasVariant::Menu, 4600, 320, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gas gas(c.variant);
        gas.box.ParticleCount = 1;
        gas.Put(0, 2000, 1000, c.z);
        gas.box.StepParticles();
        EXPECT_FLOAT_EQ(gas.box.CircleSize[0], c.size);
        EXPECT_EQ(gas.box.Cercle[0].Width(), gas.box.CircleSize[0]);
        EXPECT_EQ(gas.box.Cercle[0].Height(), gas.box.CircleSize[0]);
        EXPECT_NEAR(gas.box.Cercle[0].Left(), 2000 + c.shiftLeft, 0.01);
        EXPECT_NEAR(gas.box.Cercle[0].Top(), 1000 + c.shiftDown, 0.01);
    }
}

TEST(ParticleBoxDrawing, OverlappingCirclesAreStackedNearerInFront) {
    struct Case {
        const char* name;
        float x1, y1, z0, z1;
        bool overlapping, firstInFront;
    };
    // Particle 0 at (2000, 2000, z0); particle 1 placed so that the two circles overlap on the
    // canvas, or not. Circle 0 starts in front of every other circle.
    const Case cases[] = {
        {"the nearer, larger circle comes to the front", 1000, 3000, 0, 4600, true, true},
        {"the farther, smaller circle goes to the back", 3000, 1000, 4600, 0, true, false},
        {"of two equal circles the first goes to the back", 2100, 2000, 0, 0, true, false},
        {"circles apart keep their order", 4000, 4000, 0, 4600, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gas gas(GasVariant::Menu);
        ParticleBox& box = gas.box;
        box.ParticleCount = 2;
        gas.Put(0, 2000, 2000, c.z0);
        gas.Put(1, c.x1, c.y1, c.z1);
        // Projecting comes first because Put sets only places in the box, while the overlaps
        // depend on the drawn places and sizes.
        box.Project(0);
        box.Project(1);
        gas.form.ZOrder(box.Cercle[0], 0);

        box.OrderOverlaps();
        EXPECT_EQ(gas.StackPlace(0) > gas.StackPlace(1), c.firstInFront);
        // The canvas has 400 circles, so 399 is the very front and 0 the very back: a restacked
        // circle passes all the others, not just the one it overlaps.
        EXPECT_EQ(gas.StackPlace(0), c.firstInFront ? 399 : 0);
        if (c.overlapping) {
            EXPECT_EQ(box.Cercle[0].Left(), box.ScreenLeft[0]) << "a restacked circle is placed";
        }
    }
}

TEST(ParticleBoxStep, AFullTickAllocatesNothingAndKeepsEveryParticleInTheBox) {
    for (GasVariant variant : {GasVariant::Benchmark, GasVariant::Menu}) {
        SCOPED_TRACE(variant == GasVariant::Menu ? "menu" : "benchmark");
        Gas gas(variant);
        ParticleBox& box = gas.box;
        box.ParticleCount = 400;
        gas.ScriptSeeded(7);
        box.SeedParticles();

        {
            // Created after seeding and ended before the range checks, so that only the five steps
            // are counted.
            const support::AllocationCounter counter;
            for (int tick = 0; tick < 5; ++tick) {
                box.StepParticles();
            }
            EXPECT_EQ(counter.Count(), 0);
        }
        for (std::size_t k = 0; k < 400; ++k) {
            // Compared with the box's own lower bounds, not 0 as after seeding, since a menu
            // particle may by now have moved out of view.
            ASSERT_GE(box.PosX[k], box.LowX);
            ASSERT_LE(box.PosX[k], box.BoxWidth - box.Diameter);
            ASSERT_GE(box.PosY[k], box.LowY);
            ASSERT_LE(box.PosY[k], box.BoxHeight - box.Diameter);
            ASSERT_GE(box.PosZ[k], box.LowZ);
            ASSERT_LE(box.PosZ[k], box.BoxDepth - box.Diameter);
        }
    }
}

} // namespace
} // namespace velmora
