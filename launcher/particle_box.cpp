/*
 * Simulates equal spheres bouncing in a box and draws them as circles. SeedParticles places,
 * projects, shows and launches them; StepParticles then takes them in index order and finishes
 * collisions, walls and drawing for one before starting the next, so later particles meet
 * positions already moved in the same tick. One index ties together the position, velocity and
 * screen tables and the circle. Box, diameter and depth shift must be set before seeding, because
 * placing and projecting read them.
 */
#include "launcher/particle_box.h"

#include "launcher/near_block.h"
#include "suite/launch_direction.h"
#include "suite/palette.h"
#include "toolkit/colour.h"
#include "toolkit/number_text.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace velmora::launcher {

namespace {

/// The benchmark canvas's background: its circles do not stand out.
constexpr toolkit::Colour BenchmarkCircle = suite::PaleWater;

// Widening before multiplying makes the square exact: two 24-bit significands fit in the 53 bits
// of a double.
double Square(float v) {
    return static_cast<double>(v) * static_cast<double>(v);
}

/// Wall handling of one axis: reverse at or beyond a bound, move, then clamp into the box, so
/// a particle crossing a wall stops at it for this tick and leaves it on the next.
void MoveAlong(float& pos, float& vel, float low, float high) {
    if (pos <= low) {
        vel = -vel;
    }
    if (pos >= high) {
        vel = -vel;
    }
    // With an upper bound of 5744, a particle at 5700 with velocity 100 reaches 5800 and is
    // clamped to 5744; on the next tick it is at the bound, turns round and ends at 5644.
    pos += vel;
    if (pos < low) {
        pos = low;
    }
    if (pos > high) {
        pos = high;
    }
}

} // namespace

ParticleBox::ParticleBox(toolkit::Form& owner, toolkit::PictureBox& canvas, GasVariant variant)
    : Cercle(owner, "Cercle", &canvas), owner_(owner), variant_(variant) {
    assert(owner.Env().Rand != nullptr);
    toolkit::Shape& first = Cercle[0];
    first.SetType(toolkit::ShapeKind::Circle);
    first.SetBackStyle(1);
    first.SetFillStyle(1);
    first.SetVisible(false);
    for (int i = 1; i < MaxParticles; ++i) {
        Cercle.Load(i);
    }
    CircleCount = MaxParticles;
    if (variant == GasVariant::Benchmark) {
        BoxWidth = BoxHeight = BoxDepth = 6000;
        Diameter = 256;
        DepthX = DepthY = 1500;
        CanvasWidth = CanvasHeight = 8000;
        ParticleCount = 50;
    } else {
        BoxWidth = BoxHeight = BoxDepth = 5000;
        Diameter = 400;
        LowX = -1000;
        LowY = -1500;
        DepthX = static_cast<float>(0.2 * BoxWidth);
        DepthY = static_cast<float>(0.2 * BoxHeight);
        CanvasWidth = CanvasHeight = 3400;
        ParticleCount = 100;
    }
    Speed = Diameter;
    // Comes last, since it reads the depth shifts that the chosen variant has just set.
    SetUpProjection();
}

void ParticleBox::SetUpProjection() {
    // Shifts of 1500 and 1500 give a length of about 2121.3 and an angle of pi/4. The two shifts
    // must not both be zero, as 0 / 0 yields no angle.
    DepthLength = static_cast<float>(std::sqrt(Square(DepthX) + Square(DepthY)));
    DepthAngle = static_cast<float>(std::atan(static_cast<double>(DepthY / DepthX)));
}

void ParticleBox::SetDepthShift(float depthX, float depthY) {
    DepthX = depthX;
    DepthY = depthY;
    SetUpProjection();
}

void ParticleBox::SizeCanvas(toolkit::PictureBox& canvas) const {
    canvas.SetWidth(CanvasWidth);
    canvas.SetHeight(CanvasHeight);
}

void ParticleBox::SeedGas(std::int16_t particles) {
    ParticleCount = particles;
    // The full 400 circles are hidden, so none stays visible from an earlier, larger gas.
    CircleCount = MaxParticles;
    SeedParticles();
}

void ParticleBox::Project(std::int16_t i) {
    const auto k = static_cast<std::size_t>(i);
    // Depth runs from 0 at the front to 1 at the furthest place a particle may take, so BoxDepth
    // must exceed Diameter. In the benchmark box, z = 2872 gives 2872 / 5744 = 0.5: the circle
    // shifts 750 to the right and lies 750 below PosY, where at the front it would lie 1500 below.
    const float depth = PosZ[k] / (BoxDepth - Diameter);
    const float along = depth * DepthLength;
    // The angle changes only with the depth shift, while every particle is projected each
    // tick: its cosine and sine are kept for the last angle used (NaN at first, which
    // compares unequal to every angle).
    if (!(turnAngle_ == DepthAngle)) {
        const double angle = DepthAngle;
        turnAngle_ = DepthAngle;
        turnCos_ = std::cos(angle);
        turnSin_ = std::sin(angle);
    }
    ScreenLeft[k] = static_cast<float>(along * turnCos_ + PosX[k]);
    ScreenTop[k] = static_cast<float>(PosY[k] + DepthY - along * turnSin_);
    if (variant_ == GasVariant::Menu) {
        // A diameter of 400 is drawn as 400 at depth 0 and as 320 at depth 1.
        CircleSize[k] = static_cast<float>(Diameter * std::fabs(1.0 - depth * 0.2));
    } else {
        CircleSize[k] = Diameter;
    }
}

void ParticleBox::SeedParticles() {
    assert(ParticleCount >= 0 && ParticleCount <= MaxParticles);
    assert(CircleCount >= 0 && CircleCount <= MaxParticles);
    toolkit::Random& rnd = *owner_.Env().Rand;
    for (int i = 0; i < CircleCount; ++i) {
        Cercle[i].SetVisible(false);
    }
    rnd.Reseed();
    for (std::int16_t i = 0; i < ParticleCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        toolkit::Shape& circle = Cercle[i];
        if (variant_ == GasVariant::Benchmark) {
            circle.SetBackColor(BenchmarkCircle);
            circle.SetBorderColor(BenchmarkCircle);
            circle.SetWidth(Diameter);
            circle.SetHeight(Diameter);
        } else {
            const auto blue = static_cast<int>(toolkit::Int(rnd.Next() * 255.0f + 1.0f));
            circle.SetBackColor(toolkit::Rgb(75, 175, blue));
            circle.SetBorderColor(toolkit::Rgb(75, 175, blue));
        }
        // Project reads the place chosen here and fills the screen tables that the circle calls
        // below read, so this order must hold.
        PlaceParticle(i);
        Project(i);
        circle.SetWidth(CircleSize[k]);
        circle.SetHeight(CircleSize[k]);
        circle.Move(ScreenLeft[k], ScreenTop[k]);
        circle.SetVisible(true);
        // LaunchParticle multiplies by Speed; setting it here lets a Diameter changed since
        // construction take effect.
        Speed = Diameter;
        rnd.Reseed();
        LaunchParticle(i);
    }
}

void ParticleBox::PlaceParticle(std::int16_t i) {
    constexpr int MaxFailedTries = 9;
    toolkit::Random& rnd = *owner_.Env().Rand;
    const auto k = static_cast<std::size_t>(i);
    // The extra 1 keeps the whole-number places below the upper bound: 6000 - 256 - 1 = 5743,
    // against a bound of 5744.
    const float rangeX = BoxWidth - Diameter - 1.0f;
    const float rangeY = BoxHeight - Diameter - 1.0f;
    const float rangeZ = BoxDepth - Diameter - 1.0f;
    const auto diameterSquared = static_cast<float>(Square(Diameter));
    int failed = 0;
    bool overlaps = false;
    do {
        PosX[k] = static_cast<float>(toolkit::Int(rangeX * rnd.Next()));
        PosY[k] = static_cast<float>(toolkit::Int(rangeY * rnd.Next()));
        PosZ[k] = static_cast<float>(toolkit::Int(rangeZ * rnd.Next()));
        overlaps = false;
        // Compares with earlier particles only, since later ones have no place yet in this batch;
        // particle 0 is therefore accepted at once.
        for (std::size_t other = 0; other < k; ++other) {
            const auto distanceSquared =
                static_cast<float>(Square(PosX[k] - PosX[other]) + Square(PosY[k] - PosY[other]) +
                                   Square(PosZ[k] - PosZ[other]));
            // Strict, so spheres exactly one diameter apart, which merely touch, are accepted.
            if (diameterSquared > distanceSquared) {
                overlaps = true;
                break;
            }
        }
        if (overlaps) {
            ++failed;
        }
    } while (overlaps && failed < MaxFailedTries);
}

void ParticleBox::LaunchParticle(std::int16_t i) {
    toolkit::Random& rnd = *owner_.Env().Rand;
    const auto k = static_cast<std::size_t>(i);
    const suite::Direction d = suite::RandomDirection(rnd, suite::ThirdCosine::DoubleRoot);
    VelX[k] = Speed * d.X;
    VelY[k] = Speed * d.Y;
    VelZ[k] = Speed * d.Z;
}

float ParticleBox::SquaredDistance(std::size_t a, std::size_t b) const {
    const float dx = PosX[b] - PosX[a];
    const float dy = PosY[b] - PosY[a];
    const float dz = PosZ[b] - PosZ[a];
    return dx * dx + dy * dy + dz * dz;
}

int ParticleBox::FirstNearBlock(std::size_t p, int from, int to, float skipBeyond) const {
    const float *x = PosX.data(), *y = PosY.data(), *z = PosZ.data();
    const float px = x[p], py = y[p], pz = z[p];
    int k = from;
    // Takes whole blocks only, so NearInBlock never reads at or beyond `to`. From 1 to 50 the
    // blocks start at 1, 17 and 33, and particle 49 is left to the loop below. A hit returns the
    // block's start, not the near particle, so the caller must test each one.
    for (; k + NearBlock <= to; k += NearBlock) {
        if (NearInBlock(x, y, z, k, px, py, pz, skipBeyond) != 0) {
            return k;
        }
    }
    for (; k < to; ++k) {
        if (SquaredDistance(p, static_cast<std::size_t>(k)) <= skipBeyond) {
            return k;
        }
    }
    return to;
}

void ParticleBox::ExchangeIfTouching(std::size_t q, std::size_t k, float skipBeyond) {
    const float dx = PosX[k] - PosX[q];
    const float dy = PosY[k] - PosY[q];
    const float dz = PosZ[k] - PosZ[q];
    if (dx * dx + dy * dy + dz * dz > skipBeyond) {
        return;
    }
    const double d2 = Square(dx) + Square(dy) + Square(dz);
    const double dist = std::sqrt(d2);
    const auto v = static_cast<float>(dist / Diameter);
    // v is the distance in diameters. Zero means the same place: there is no line of centres to
    // move along, and the divisions by v below would fail.
    if (v > 1 || v <= 0) {
        return;
    }
    // q receives k's component as a whole number: the exchange goes through a 16-bit
    // integer, which is why speeds drift to whole twips after the first collisions.
    const auto swap = [](float& mine, float& theirs) {
        const std::int16_t handed = toolkit::ToInt16(theirs);
        theirs = mine;
        mine = handed;
    };
    swap(VelX[q], VelX[k]);
    // Stretches the gap to one diameter. With q at 108, k at 300, the other axes equal and a
    // diameter of 256, v = 192 / 256 = 0.75 and q goes to 300 - 192 / 0.75 = 44, which is 256
    // away. v was taken before any axis moved, so all three are stretched by the same factor.
    PosX[q] = PosX[k] - (PosX[k] - PosX[q]) / v;
    swap(VelY[q], VelY[k]);
    PosY[q] = PosY[k] - (PosY[k] - PosY[q]) / v;
    swap(VelZ[q], VelZ[k]);
    PosZ[q] = PosZ[k] - (PosZ[k] - PosZ[q]) / v;
}

void ParticleBox::CollideParticle(std::int16_t p) {
    const auto q = static_cast<std::size_t>(p);
    // Pairs clearly farther apart than one diameter always give v > 1. A single-precision
    // test with a margin far above its rounding error skips them before the double-precision
    // square root and division, which changes no result and saves most of the work.
    const float skipBeyond = Diameter * Diameter * 1.00001f;
    const int count = ParticleCount;
    // Starting at p + 1 handles each pair once per tick, with the lower index as the one that
    // moves.
    int k = FirstNearBlock(q, p + 1, count, skipBeyond);
    while (k < count) {
        const int blockEnd = std::min(k + NearBlock, count);
        for (; k < blockEnd; ++k) {
            ExchangeIfTouching(q, static_cast<std::size_t>(k), skipBeyond);
        }
        // An exchange may have moved q, so the search resumes from its new place over the
        // particles still ahead. Blocks are skipped only while q stands still, which keeps the
        // skipping valid; particles already passed are not tested again.
        k = FirstNearBlock(q, k, count, skipBeyond);
    }
}

void ParticleBox::StepParticles() {
    assert(ParticleCount >= 0 && ParticleCount <= MaxParticles);
    const float highX = BoxWidth - Diameter;
    const float highY = BoxHeight - Diameter;
    const float highZ = BoxDepth - Diameter;
    for (std::int16_t p = 0; p < ParticleCount; ++p) {
        const auto k = static_cast<std::size_t>(p);
        // Collisions come before the walls because pushing a particle out to one diameter can
        // carry it beyond a bound; the clamping in MoveAlong then brings it back.
        CollideParticle(p);
        MoveAlong(PosX[k], VelX[k], LowX, highX);
        MoveAlong(PosY[k], VelY[k], LowY, highY);
        MoveAlong(PosZ[k], VelZ[k], LowZ, highZ);
        Project(p);
        toolkit::Shape& circle = Cercle[p];
        circle.SetHeight(CircleSize[k]);
        circle.SetWidth(CircleSize[k]);
        circle.Move(ScreenLeft[k], ScreenTop[k]);
    }
}

// Works from the screen tables, so the particles must have been projected first, by seeding or by
// a step.
void ParticleBox::OrderOverlaps() {
    for (std::int16_t i = 0; i < ParticleCount; ++i) {
        const auto a = static_cast<std::size_t>(i);
        for (auto b = a + 1; b < static_cast<std::size_t>(ParticleCount); ++b) {
            const auto dist = static_cast<float>(std::sqrt(Square(ScreenTop[b] - ScreenTop[a]) +
                                                           Square(ScreenLeft[b] - ScreenLeft[a])));
            if ((CircleSize[a] + CircleSize[b]) / 2.0f > dist) {
                // 0 (front) when circle i is the larger, 1 (back) otherwise.
                const auto position = static_cast<int>(toolkit::Int(CircleSize[b] / CircleSize[a]));
                // Sizes 400 and 320 give Int(0.8) = 0, so circle i goes to the front; 320 and 400
                // give Int(1.25) = 1, the back. Equal sizes also give 1.
                owner_.ZOrder(Cercle[i], position);
                Cercle[i].Move(ScreenLeft[a], ScreenTop[a]);
            }
        }
    }
}

} // namespace velmora::launcher
