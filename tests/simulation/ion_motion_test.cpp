#include "simulation/kinetics/ion_motion.h"

#include "simulation/kinetics/clock.h"
#include "simulation/state/shared_kinetics.h"
#include "tests/fakes/fake_services.h"
#include "tests/simulation/scene_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace velmora::simulation {
namespace {

struct Vec {
    float X, Y, Z;
};

/// A model scene whose ions a test places by hand.
struct Ions : ModelScene {
    explicit Ions(const ScenePlan& plan = {}) : ModelScene(plan) {}

    void Place(int i, Vec p, Vec v = {0, 0, 0}) {
        const auto n = static_cast<std::size_t>(i);
        k.IonX[n] = p.X, k.IonY[n] = p.Y, k.IonZ[n] = p.Z;
        k.IonVx[n] = v.X, k.IonVy[n] = v.Y, k.IonVz[n] = v.Z;
    }
    Vec Position(int i) const {
        const auto n = static_cast<std::size_t>(i);
        return {k.IonX[n], k.IonY[n], k.IonZ[n]};
    }
    Vec Velocity(int i) const {
        const auto n = static_cast<std::size_t>(i);
        return {k.IonVx[n], k.IonVy[n], k.IonVz[n]};
    }
};

void ExpectVec(Vec actual, Vec expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_FLOAT_EQ(actual.X, expected.X);
    EXPECT_FLOAT_EQ(actual.Y, expected.Y);
    EXPECT_FLOAT_EQ(actual.Z, expected.Z);
}

/// A potassium chloride crystal of 7 ions a side, dry; ion k is freed and parked in the middle
/// of the liquid (far from the crystal and from the walls) when asked.
struct ChlorideScene : Ions {
    explicit ChlorideScene(const ScenePlan& plan = ScenePlan::Of(1).Dry()) : Ions(plan) {}

    float LeftX() const { return 20 * k.WallThickness; }
    /// A point of the liquid well away from everything; `slot` spreads parked ions apart.
    Vec Parking(int slot) const {
        return {LeftX() + k.BoxWidth / 2, TopY() + 600 + 300 * static_cast<float>(slot),
                k.BoxDepth / 2};
    }
    void Free(int i, Vec p, Vec v) {
        k.IonState[static_cast<std::size_t>(i)] = False;
        Place(i, p, v);
    }
    /// Just above lattice site s, moving down onto it: inside the crystal-contact region, in
    /// the column and row that the site's number gives.
    Vec AboveSite(int s) const {
        const LatticeAnchor& lattice = state.UpperAnchor;
        const float column = static_cast<float>(s % k.PerSide) + 0.5f;
        const float row = static_cast<float>(s / k.PerSide) + 0.5f;
        return {lattice.XB + column * k.Diameter, state.CrystalSurfaceY(k),
                lattice.ZB + row * k.Diameter};
    }
};

// Pairs at exactly one diameter still exchange (rho = 1 counts as touching) but are not
// pushed apart; coincident ions (rho = 0) are left alone by both; only partners above k
// take part in the exchange, while the push-out looks at every other ion.
TEST(IonCollision, ExchangeAndPushOutFollowTheDistanceRatio) {
    constexpr float D = 100;
    const Vec kAt{500, 500, 500};
    const Vec kV{1, 2, 3}, jV{4, 5, 6};
    struct Case {
        const char* Name;
        Vec Partner;
        int Mover; ///< 0: ion 0 moves against ion 1; 1: ion 1 moves against ion 0
        bool Exchanged;
        Vec AfterCollide;
        Vec AfterConfine;
    };
    const Case cases[] = {
        {"one diameter apart (rho = 1)", {600, 500, 500}, 0, true, kAt, kAt},
        {"half a diameter apart on a diagonal (rho = 0.5)",
         {530, 540, 500},
         0,
         true,
         {470, 460, 500},
         {470, 460, 500}},
        {"same position (rho = 0)", kAt, 0, false, kAt, kAt},
        {"just beyond one diameter",
         {std::nextafter(600.0f, 700.0f), 500, 500},
         0,
         false,
         kAt,
         kAt},
        {"overlapping partner below k", {530, 540, 500}, 1, false, kAt, {470, 460, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (bool confine : {false, true}) {
            Ions m;
            m.k.IonCount = 2;
            m.k.Diameter = D;
            const int mover = c.Mover, partner = 1 - c.Mover;
            m.Place(mover, kAt, kV);
            m.Place(partner, c.Partner, jV);
            if (confine) {
                ConfineIon(m.sim, static_cast<std::int16_t>(mover), {5000, 5000, 5000, 0, 0, 0});
                ExpectVec(m.Position(mover), c.AfterConfine, "confined ion");
                ExpectVec(m.Velocity(mover), kV, "the push-out keeps velocities");
            } else {
                CollideIon(m.sim, static_cast<std::int16_t>(mover));
                ExpectVec(m.Position(mover), c.AfterCollide, "colliding ion");
                ExpectVec(m.Velocity(mover), c.Exchanged ? jV : kV, "its velocity");
                ExpectVec(m.Velocity(partner), c.Exchanged ? kV : jV, "partner's velocity");
            }
            ExpectVec(m.Position(partner), c.Partner, "the partner never moves");
        }
    }
}

// Each partner sees the colliding ion where the previous one left it.
TEST(IonCollision, SeveralPartnersActInIndexOrder) {
    Ions m;
    m.k.IonCount = 3;
    m.k.Diameter = 100;
    m.Place(0, {500, 500, 500}, {1, 0, 0});
    m.Place(1, {550, 500, 500}, {2, 0, 0});
    m.Place(2, {380, 500, 500}, {3, 0, 0});
    CollideIon(m.sim, 0);
    // Ion 1 puts ion 0 at 450, which ion 2 (70 away) then puts at 480; the velocities rotate.
    ExpectVec(m.Position(0), {480, 500, 500}, "ion 0");
    EXPECT_EQ(m.k.IonVx[0], 3);
    EXPECT_EQ(m.k.IonVx[1], 1);
    EXPECT_EQ(m.k.IonVx[2], 2);
}

// The partners lie far apart in the tables, in different blocks of the scans: a pair that
// touches only once an earlier partner has moved the ion still acts, one that no longer
// touches does not, and an ion just past the movable layer's end never takes part.
TEST(IonCollision, PartnersFarApartInTheTablesSeeTheIonWhereTheLastLeftIt) {
    struct Partner {
        int Index;
        float X;
    };
    struct Case {
        const char* name;
        int mover;
        Partner partners[4];
        float xAfter;
        bool collide;
    };
    // Diameter 100, all on one line along x; 40 movable ions, ion 40 beyond them.
    const Case cases[] = {
        {"collision: 5 puts ion 0 at 450, so 7 (now 140 away) is left and 30 (now 80) acts",
         0,
         {{5, 550}, {7, 590}, {30, 370}, {40, 520}},
         470,
         true},
        {"push-out: 3 below the ion puts it at 1950, so 33 (now 70 away) pushes it to 1980",
         20,
         {{3, 2050}, {21, 2200}, {33, 1880}, {40, 1940}},
         1980,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ions m;
        m.k.IonCount = 40;
        m.k.Diameter = 100;
        for (int i = 0; i <= 40; ++i) {
            // Bystanders, 150 apart from each other and far from the line.
            m.Place(i, {4000, 4000, 150.0f * static_cast<float>(i)}, {0, 0, 0});
        }
        const float start = c.collide ? 500 : 2000;
        m.Place(c.mover, {start, 500, 500}, {1, 0, 0});
        for (const Partner& p : c.partners) {
            m.Place(p.Index, {p.X, 500, 500}, {static_cast<float>(p.Index), 0, 0});
        }
        if (c.collide) {
            CollideIon(m.sim, static_cast<std::int16_t>(c.mover));
        } else {
            ConfineIon(m.sim, static_cast<std::int16_t>(c.mover), {5000, 5000, 5000, 0, 0, 0});
        }
        ExpectVec(m.Position(c.mover), {c.xAfter, 500, 500}, "moved ion");
        EXPECT_EQ(m.Position(40).X, c.partners[3].X) << "the ion past the layer stays";
        if (c.collide) {
            // The velocities pass round the partners that acted: 0 -> 5 -> 30.
            EXPECT_EQ(m.k.IonVx[0], 30);
            EXPECT_EQ(m.k.IonVx[5], 1);
            EXPECT_EQ(m.k.IonVx[30], 5);
            EXPECT_EQ(m.k.IonVx[7], 7) << "no longer touching";
            EXPECT_EQ(m.k.IonVx[40], 40) << "past the layer";
        }
    }
}

TEST(IonConfinement, ClampsEachAxisIntoTheBoxLessOneDiameter) {
    // Box x 200..1100, y 300..2200, z 0..700 for the ion's corner.
    struct Case {
        const char* Name;
        Vec At;
        Vec Expected;
    };
    const Case cases[] = {
        {"below every lower bound", {199, -5, -0.5f}, {200, 300, 0}},
        {"above every upper bound", {1100.5f, 2300, 701}, {1100, 2200, 700}},
        {"exactly on the bounds", {200, 2200, 0}, {200, 2200, 0}},
        {"inside", {600, 1000, 350}, {600, 1000, 350}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ions m;
        m.k.IonCount = 1;
        m.k.Diameter = 100;
        m.Place(0, c.At, {7, 8, 9});
        ConfineIon(m.sim, 0, {1000, 2000, 800, 200, 300, 0});
        ExpectVec(m.Position(0), c.Expected, "clamped");
        ExpectVec(m.Velocity(0), {7, 8, 9}, "velocity");
    }
}

// Each wall test looks at the position only: an ion exactly on a wall has that velocity
// component reversed even when it already moves inwards, and ends inside the clamped box.
TEST(IonStep, WallTestsLookAtThePositionOnly) {
    struct Case {
        const char* Name;
        int Axis; ///< 0 x, 1 y, 2 z; -1 none
        float Wall(const ChlorideScene& s) const {
            switch (Axis) {
            case 0:
                return Right ? s.LeftX() + s.k.BoxWidth - s.k.Diameter : s.LeftX();
            case 1:
                return s.TopY();
            default:
                return Right ? s.k.BoxDepth - s.k.Diameter : 0;
            }
        }
        bool Right;      ///< the far wall of the axis
        float Component; ///< inwards
    };
    const Case cases[] = {
        {"left wall, moving right", 0, false, 5},
        {"right limit, moving left", 0, true, -5},
        {"liquid surface, moving down", 1, false, 5},
        {"front, moving back", 2, false, 5},
        {"back limit, moving forward", 2, true, -5},
        {"inside, away from every wall", -1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ChlorideScene s;
        Vec p = s.Parking(0);
        Vec v{3, -3, 3};
        if (c.Axis >= 0) {
            float* at[] = {&p.X, &p.Y, &p.Z};
            float* speed[] = {&v.X, &v.Y, &v.Z};
            *at[c.Axis] = c.Wall(s);
            *speed[c.Axis] = c.Component;
        }
        s.Free(0, p, v);
        std::int16_t ion = 0;
        StepFreeIon(s.sim, ion);

        Vec expectedV = v;
        float* reversed[] = {&expectedV.X, &expectedV.Y, &expectedV.Z};
        if (c.Axis >= 0) {
            *reversed[c.Axis] = -c.Component;
        }
        ExpectVec(s.Velocity(0), expectedV, "velocity");
        const Vec after = s.Position(0);
        EXPECT_GE(after.X, s.LeftX());
        EXPECT_LE(after.X, s.LeftX() + s.k.BoxWidth - s.k.Diameter);
        EXPECT_GE(after.Y, s.TopY());
        EXPECT_GE(after.Z, 0);
        EXPECT_LE(after.Z, s.k.BoxDepth - s.k.Diameter);
        if (c.Axis < 0) {
            ExpectVec(after, {p.X + v.X, p.Y + v.Y, p.Z + v.Z}, "a free flight");
        }
        // The projected position, where the circle goes after the tick, follows the new one.
        const float along = after.Z / (s.k.BoxDepth - s.k.Diameter) * s.k.DepthLength;
        EXPECT_NEAR(s.k.IonLeft[0], after.X + along * std::cos(s.k.DepthAngle), 1e-3);
        EXPECT_NEAR(s.k.IonTop[0], after.Y - along * std::sin(s.k.DepthAngle), 1e-3);
    }
}

// A component that is exactly 0 gets 10 twips per tick, backwards for r <= 0.5 (Round(0.5)
// is 0) and forwards above; the components draw in the order x, y, z.
TEST(IonStep, AStillComponentGetsAPushOfTen) {
    struct Case {
        const char* Name;
        Vec Velocity;
        std::initializer_list<float> Script;
        Vec Expected;
    };
    const Case cases[] = {
        {"x at r = 0.5", {0, -3, 3}, {0.5f}, {-10, -3, 3}},
        {"x at r = 0.7", {0, -3, 3}, {0.7f}, {10, -3, 3}},
        {"z at r = 0.2", {3, -3, 0}, {0.2f}, {3, -3, -10}},
        {"all three", {0, 0, 0}, {0.9f, 0.1f, 0.6f}, {10, -10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ChlorideScene s;
        s.Free(0, s.Parking(0), c.Velocity);
        s.UseScripted();
        s.Scripted.Script.assign(c.Script);
        s.Scripted.Fallback = 0.99f;
        std::int16_t ion = 0;
        StepFreeIon(s.sim, ion);
        ExpectVec(s.Velocity(0), c.Expected, "velocity");
        EXPECT_TRUE(s.Scripted.Script.empty());
    }
}

// The launch velocity has the magnitude IonSpeed (except where rounding leaves no room for
// the third cosine, which then becomes 1), points upwards, and places the three direction
// cosines in the order that the third number picks.
TEST(IonLaunch, RandomVelocityOrdersTheCosinesAndPointsUp) {
    struct Case {
        const char* Name;
        float Theta, Phi; ///< the first two numbers
        int Order;        ///< 1 to 6
        bool UnitLength;
    };
    const Case cases[] = {
        {"theta 18, order 1", 0.1f, 0.5f, 1, true},
        {"theta 18, order 2", 0.1f, 0.5f, 2, true},
        {"theta 18, order 3", 0.1f, 0.5f, 3, true},
        {"theta 18, order 4", 0.1f, 0.5f, 4, true},
        {"theta 18, order 5", 0.1f, 0.5f, 5, true},
        {"theta 18, order 6", 0.1f, 0.5f, 6, true},
        {"theta 162, order 2", 0.9f, 0.3f, 2, true},
        {"theta 0 leaves no third cosine", 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ChlorideScene s;
        s.UseScripted();
        s.Scripted.Script = {c.Theta, c.Phi, (static_cast<float>(c.Order) - 0.5f) / 6};
        RandomVelocity(s.sim, 3);
        EXPECT_EQ(s.Scripted.Reseeds, 1) << "reseeded once, before drawing";
        EXPECT_TRUE(s.Scripted.Script.empty());
        const float speed = 2 * s.k.Diameter * s.k.SpacingFactor;
        EXPECT_EQ(s.state.IonSpeed, speed);

        const double theta = 180.0 * c.Theta;
        const double lo = theta > 90 ? theta - 90 : 90 - theta;
        const double hi = theta > 90 ? 270 - theta : theta + 90;
        const double phi = lo + (hi - lo) * c.Phi;
        const double c1 = std::cos(theta * std::numbers::pi / 180),
                     c2 = std::cos(phi * std::numbers::pi / 180);
        const double c3 = c.UnitLength ? std::sqrt(1 - c1 * c1 - c2 * c2) : 1.0;
        const double orders[6][3] = {{c1, c2, c3}, {c1, c3, c2}, {c2, c1, c3},
                                     {c2, c3, c1}, {c3, c1, c2}, {c3, c2, c1}};
        const double* o = orders[c.Order - 1];
        const Vec v = s.Velocity(3);
        EXPECT_NEAR(v.X, speed * o[0], 1e-3);
        EXPECT_NEAR(v.Y, -std::fabs(speed * o[1]), 1e-3);
        EXPECT_NEAR(v.Z, speed * o[2], 1e-3);
        EXPECT_LE(v.Y, 0);
        const double length = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
        EXPECT_NEAR(length, c.UnitLength ? speed : speed * std::sqrt(2.0), 1e-3);
    }
}

TEST(IonLaunch, EveryMovableIonStartsUpwardsAndTheBaseLayerStill) {
    Ions m(ScenePlan::Of(2));
    const int movable = m.k.IonCount;
    for (int i = 0; i < 2 * movable; ++i) {
        SCOPED_TRACE(i);
        const Vec v = m.Velocity(i);
        if (i < movable) {
            const double length = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
            EXPECT_LE(v.Y, 0);
            EXPECT_GE(length, m.state.IonSpeed * 0.9999);
            EXPECT_LE(length, m.state.IonSpeed * std::sqrt(2.0) * 1.0001);
        } else {
            ExpectVec(v, {0, 0, 0}, "base layer");
        }
    }
}

// A free ion that comes down on the crystal rejoins it only at a site vacated by an ion of its
// own kind, and only while the clock allows one rejoin; then the ion registered at the site is
// bound there and the landing ion goes on from where that one was. Otherwise it bounces.
TEST(IonRejoin, OnlyAMatchingVacatedSiteTakesTheIon) {
    struct Case {
        const char* Name;
        int Landing; ///< the free ion coming down
        int Site;    ///< the site it comes down on
        bool Vacate; ///< the site's ion has left it
        bool Allowed;
        bool Rejoins;
    };
    const Case cases[] = {
        {"anion on an anion's vacated site", 0, 24, true, true, true},
        {"cation on a cation's vacated site", 1, 25, true, true, true},
        {"anion on a cation's vacated site", 0, 25, true, true, false},
        {"cation on an anion's vacated site", 1, 24, true, true, false},
        {"anion on a matching site while no rejoin is allowed", 0, 24, true, false, false},
        {"anion on a site that was never vacated", 0, 24, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ChlorideScene s;
        const Vec site = s.Position(c.Site);
        const Vec parked = s.Parking(1);
        if (c.Vacate) {
            ReleaseIon(s.sim, static_cast<std::int16_t>(c.Site));
            s.Place(c.Site, parked, s.Velocity(c.Site));
        }
        const Vec landing = s.AboveSite(c.Site);
        const Vec down{0.25f, 5, 0.25f};
        s.Free(c.Landing, landing, down);
        s.state.CrystalAllowed = c.Allowed ? True : False;

        std::int16_t ion = static_cast<std::int16_t>(c.Landing);
        StepFreeIon(s.sim, ion);

        const auto at = static_cast<std::size_t>(c.Site);
        const auto landed = static_cast<std::size_t>(c.Landing);
        EXPECT_EQ(s.k.IonState[landed], False) << "the landing ion stays free";
        if (c.Rejoins) {
            EXPECT_EQ(s.k.IonState[at], True);
            EXPECT_EQ(s.k.SiteVacancy[at], 0) << "the refilled site is no longer vacant";
            EXPECT_EQ(s.state.CrystalAllowed, False) << "one rejoin per tick";
            EXPECT_NEAR(s.k.IonX[at], site.X, 1e-3);
            EXPECT_NEAR(s.k.IonY[at], site.Y, 1e-3);
            EXPECT_NEAR(s.k.IonZ[at], site.Z, 1e-3);
            ExpectVec(s.Position(c.Landing), parked, "the landing ion takes the site ion's place");
            ExpectVec(s.Velocity(c.Landing), down, "and keeps its own velocity");
        } else {
            EXPECT_EQ(s.k.IonState[at], c.Vacate ? False : True);
            EXPECT_EQ(s.state.CrystalAllowed, c.Allowed ? True : False);
            EXPECT_EQ(s.k.IonVy[landed], -5) << "it bounces off the crystal";
            EXPECT_FLOAT_EQ(s.k.IonY[landed], landing.Y - 5);
        }
    }
}

// Once a site has been refilled it is occupied again, so a second free ion of the same kind
// coming down on it bounces instead of being exchanged with the ion that is bound there.
TEST(IonRejoin, ARefilledSiteTakesNoSecondIon) {
    ChlorideScene s;
    const Vec site = s.Position(24);
    ReleaseIon(s.sim, 24);
    s.Place(24, s.Parking(1), s.Velocity(24));
    s.Free(0, s.AboveSite(24), {0.25f, 5, 0.25f});
    s.state.CrystalAllowed = True;
    std::int16_t first = 0;
    StepFreeIon(s.sim, first);
    ASSERT_EQ(s.k.IonState[24], True);

    const Vec landing = s.AboveSite(24);
    s.Free(2, landing, {0.25f, 5, 0.25f});
    s.state.CrystalAllowed = True;
    std::int16_t second = 2;
    StepFreeIon(s.sim, second);

    EXPECT_EQ(s.k.IonState[24], True);
    EXPECT_NEAR(s.k.IonX[24], site.X, 1e-3);
    EXPECT_NEAR(s.k.IonY[24], site.Y, 1e-3);
    EXPECT_EQ(s.k.IonState[2], False);
    EXPECT_EQ(s.k.IonVy[2], -5) << "bounced";
    EXPECT_FLOAT_EQ(s.k.IonY[2], landing.Y - 5) << "not moved onto the occupied site";
    EXPECT_EQ(s.state.CrystalAllowed, True) << "the rejoin is still available";
}

// When the crystal already holds more than two extra ions of one kind, an ion of that kind
// touching it withdraws the permission to rejoin for the rest of the tick.
TEST(IonRejoin, ASurplusKindTouchingTheCrystalStopsRejoins) {
    struct Case {
        const char* Name;
        std::int16_t Anions, Cations; ///< crystal counts of this tick
        int Toucher;
        bool Clears;
    };
    const Case cases[] = {
        {"three more anions, an anion touches", 24, 21, 0, true},
        {"two more anions, an anion touches", 24, 22, 0, false},
        {"three more anions, a cation touches", 24, 21, 1, false},
        {"three more cations, a cation touches", 21, 24, 1, true},
        {"three more cations, an anion touches", 21, 24, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ChlorideScene s;
        s.state.CrystalAnionCount = c.Anions;
        s.state.CrystalCationCount = c.Cations;
        s.state.CrystalAllowed = True;
        // Over an occupied site: the toucher bounces in any case.
        s.Free(c.Toucher, s.AboveSite(24), {0.25f, 5, 0.25f});
        std::int16_t ion = static_cast<std::int16_t>(c.Toucher);
        StepFreeIon(s.sim, ion);
        EXPECT_EQ(s.state.CrystalAllowed, c.Clears ? False : True);
    }

    // The anion touches first; the cation that then lands on a cation's vacated site bounces.
    ChlorideScene s;
    ReleaseIon(s.sim, 25);
    s.Place(25, s.Parking(1), s.Velocity(25));
    s.state.CrystalAnionCount = 24;
    s.state.CrystalCationCount = 21;
    s.state.CrystalAllowed = True;
    s.Free(0, s.AboveSite(10), {0.25f, 5, 0.25f});
    s.Free(1, s.AboveSite(25), {0.25f, 5, 0.25f});
    for (std::int16_t ion : {0, 1}) {
        StepFreeIon(s.sim, ion);
    }
    EXPECT_EQ(s.k.IonState[25], False);
    EXPECT_EQ(s.k.IonVy[1], -5);
}

// A cation that rejoins takes the shifts that the current diameters give, not those its
// lattice was built with: fine-tuning scales the sizes without recomputing the shifts, so
// after "(+)" the rejoined cation sits off its built place, in each axis, by the growth of
// (anion - cation) / 2 since the last salt or ratio command: up to about 9.4 twips. This is
// meant; the soak allows exactly this difference. An anion has no shift and lands exactly on
// its built place.
TEST(IonRejoin, AfterFineTuningACationTakesTheShiftOfTheCurrentSizes) {
    struct Case {
        const char* Name;
        std::int16_t Salt; ///< 1 chloride, 3 iodide
        float Ratio;
        int Presses; ///< of "(+)"; it stops changing the sizes at 2.01 x BaseDiameter
        int Site;
        float Off; ///< twips in each axis
    };
    const Case cases[] = {
        {"potassium chloride 1:1, no fine-tuning", 1, 1, 0, 25, 0},
        {"potassium chloride 1:1, (+) once", 1, 1, 1, 25, 0.168f},
        {"potassium iodide 2:1, (+) to the limit", 3, 2, 20, 25, 9.35f},
        {"potassium iodide 2:1, (+) to the limit, an anion", 3, 2, 20, 24, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ChlorideScene s(ScenePlan::Of(c.Salt).Ratio(c.Ratio, c.Presses).Dry());
        const Vec built = s.Position(c.Site);
        ReleaseIon(s.sim, static_cast<std::int16_t>(c.Site));
        s.Place(c.Site, s.Parking(1), s.Velocity(c.Site));
        const int landing = c.Site % 2 == 0 ? 0 : 1;
        s.Free(landing, s.AboveSite(c.Site), {0.25f, 5, 0.25f});
        s.state.CrystalAllowed = True;
        std::int16_t ion = static_cast<std::int16_t>(landing);
        StepFreeIon(s.sim, ion);

        const auto at = static_cast<std::size_t>(c.Site);
        ASSERT_EQ(s.k.IonState[at], True);
        EXPECT_NEAR(s.k.IonX[at] - built.X, c.Off, 0.01);
        EXPECT_NEAR(s.k.IonY[at] - built.Y, c.Off, 0.01);
        EXPECT_NEAR(s.k.IonZ[at] - built.Z, c.Off, 0.01);
    }
}

// The clock's moves project every ion after all the steps, from bounds computed once; each
// projection must come out as when every step projects its own ion at its end. The hard case is
// a cation that rejoins after the ion sizes have grown since the lattice was built: the rejoin
// resets the Diameter, which the ions that stepped before it must not be projected with (nor
// the site's ion, which has stepped already and goes back onto its site), while the ions after
// it step with the new one.
TEST(IonStep, TheClocksMovesLeaveWhatStepAfterStepLeaves) {
    struct Case {
        const char* Name;
        ScenePlan Plan;
        int Site, Landing; ///< -1: nothing lands
        float SizesGrown;  ///< the factor on both ion sizes after the lattice was built
    };
    const Case cases[] = {
        {"free ions only", ScenePlan::Of(1).Dry(), -1, -1, 1},
        {"an anion rejoins", ScenePlan::Of(1).Dry(), 24, 26, 1},
        {"a cation rejoins and resets the Diameter", ScenePlan::Of(3).Ratio(2).Dry(), 25, 27,
         1.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ChlorideScene byStep(c.Plan), byClock(c.Plan);
        for (ChlorideScene* s : {&byStep, &byClock}) {
            s->Free(3, s->Parking(0), {3, -3, 3});
            s->Free(40, s->Parking(2), {-3, 3, -3});
            if (c.Site >= 0) {
                ReleaseIon(s->sim, static_cast<std::int16_t>(c.Site));
                s->Place(c.Site, s->Parking(1), s->Velocity(c.Site));
                s->Free(c.Landing, s->AboveSite(c.Site), {0.25f, 5, 0.25f});
            }
            s->state.AnionDiameter *= c.SizesGrown;
            s->state.CationDiameter *= c.SizesGrown;
            s->state.CrystalAllowed = True;
        }
        const float diameter = byClock.k.Diameter;

        for (std::int16_t ion = 0; ion < byStep.k.IonCount; ++ion) {
            if (byStep.k.IonState[static_cast<std::size_t>(ion)] == False) {
                StepFreeIon(byStep.sim, ion);
            }
        }
        MoveFreeIons(byClock.sim);

        if (c.Site >= 0) {
            ASSERT_EQ(byClock.k.IonState[static_cast<std::size_t>(c.Site)], True) << "rejoined";
        }
        ASSERT_EQ(byClock.k.Diameter != diameter, c.SizesGrown != 1) << "the Diameter reset";
        EXPECT_EQ(byClock.k.Diameter, byStep.k.Diameter);
        EXPECT_EQ(byClock.k.IonLeft, byStep.k.IonLeft);
        EXPECT_EQ(byClock.k.IonTop, byStep.k.IonTop);
        EXPECT_EQ(byClock.k.IonX, byStep.k.IonX);
        EXPECT_EQ(byClock.k.IonY, byStep.k.IonY);
        EXPECT_EQ(byClock.k.IonZ, byStep.k.IonZ);
        EXPECT_EQ(byClock.k.IonState, byStep.k.IonState);
    }
}

} // namespace
} // namespace velmora::simulation
