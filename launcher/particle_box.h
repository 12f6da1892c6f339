#pragma once
// A gas of hard spheres in a rectangular box, drawn as circles in oblique projection on a
// picture box. The benchmark window animates a growing number of them to measure the
// computer; the menu window runs a decorative gas whose circles shrink with depth.
#include "toolkit/control_array.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace velmora::launcher {

/// The two settings the box runs with.
enum class GasVariant {
    /// Box 6000 x 6000 x 6000, diameter 256, lower bounds 0, depth shift 1500 x 1500, 50
    /// particles, circles in the canvas colour, always drawn at full size.
    Benchmark,
    /// Box 5000 x 5000 x 5000, diameter 400, lower bounds -1000, -1500, 0, depth shift 0.2 of
    /// the extents, 100 particles of random blues, drawn smaller the deeper they lie.
    Menu
};

/// The kinetic particle box. Coordinates are twips: x to the right, y down, z into the depth.
/// A particle's position is the corner of its circle's bounding square nearest the origin, so
/// it lies inside the box while each coordinate is between its lower bound and the extent
/// minus `Diameter`. Fields are public because the owning window's load step sets them in its
/// own order; call SetUpProjection after changing DepthX or DepthY.
class ParticleBox {
  public:
    /// Most particles that can move.
    static constexpr std::int16_t MaxParticles = 400;
    /// Entries of each per-particle table (indices 0 to 400).
    static constexpr std::size_t TableSize = 401;
    template <class T> using Table = std::array<T, TableSize>;

    /// Creates the 400 circles `Cercle(0)` to `Cercle(399)` inside `canvas` (hidden, opaque)
    /// and takes the variant's settings. The random numbers come from `owner`'s Random
    /// service, which must be set.
    ParticleBox(toolkit::Form& owner, toolkit::PictureBox& canvas, GasVariant variant);

    GasVariant Variant() const { return variant_; }

    /// Extents of the box along x, y and z.
    float BoxWidth = 0, BoxHeight = 0, BoxDepth = 0;
    /// Particle diameter: also the collision distance and the speed given at seeding.
    float Diameter = 0;
    /// Lower bounds of the coordinates; the upper bounds are the extents minus Diameter.
    float LowX = 0, LowY = 0, LowZ = 0;
    /// Horizontal and vertical shift of the back face in the projection.
    float DepthX = 0, DepthY = 0;
    /// Length and angle (radians) of the receding edge, from DepthX and DepthY.
    float DepthLength = 0, DepthAngle = 0;
    /// Speed of every particle at seeding, in twips per tick; set to Diameter by seeding.
    float Speed = 0;
    /// Size of the canvas the box is drawn on; the owning window sizes its picture box to it.
    float CanvasWidth = 0, CanvasHeight = 0;
    /// How many particles move (at most 400), and how many circles seeding hides first.
    std::int16_t ParticleCount = 0;
    std::int16_t CircleCount = 0;

    /// Position and velocity (twips per tick) of each particle.
    Table<float> PosX{}, PosY{}, PosZ{};
    Table<float> VelX{}, VelY{}, VelZ{};
    /// Where each particle's circle is drawn on the canvas, and how wide.
    Table<float> ScreenLeft{}, ScreenTop{};
    Table<float> CircleSize{};

    /// Particle i is drawn by Cercle[i].
    toolkit::ControlArray<toolkit::Shape> Cercle;

    /// DepthLength = sqrt(DepthX² + DepthY²), DepthAngle = atan(DepthY / DepthX).
    void SetUpProjection();
    /// Sets DepthX and DepthY, then the projection from them.
    void SetDepthShift(float depthX, float depthY);
    /// Gives `canvas` the width CanvasWidth and the height CanvasHeight, in that order.
    void SizeCanvas(toolkit::PictureBox& canvas) const;
    /// Seeds `particles` particles (at most 400) after hiding all 400 circles.
    void SeedGas(std::int16_t particles);

    /// Hides every circle, then places ParticleCount particles (each with at most 9 tries at
    /// a place that overlaps none of the earlier ones; after the 9th failed try the last place
    /// stays), colours, sizes and shows their circles, and gives each a random direction at
    /// speed Diameter. Places are drawn from 0 upwards whatever the lower bounds. Reseeds the
    /// generator before the batch and before each particle's velocity.
    void SeedParticles();

    /// Resolves the collisions of particle p with every particle of higher index: when they
    /// are at most one diameter apart (and not at the same place), they exchange velocity
    /// components, p receiving i's rounded half to even to a whole number, and p is moved along
    /// the line of centres to exactly one diameter from i. Particle i is never moved.
    void CollideParticle(std::int16_t p);

    /// One tick of the whole gas: for each particle in order, its collisions, then per axis
    /// the wall reversal, the move and the clamping to the box, then its circle's size and
    /// place. Allocates nothing.
    void StepParticles();

    /// Sets the stacking order of overlapping circles from their drawn sizes: the larger
    /// (nearer) of an overlapping pair comes to the front. Meant for the menu variant with the
    /// animation stopped.
    void OrderOverlaps();

    /// Computes ScreenLeft, ScreenTop and CircleSize of particle i from its position.
    void Project(std::int16_t i);

  private:
    /// The squared distance of particles a and b in single precision, differences taken b - a
    /// in the order x, y, z.
    float SquaredDistance(std::size_t a, std::size_t b) const;
    /// The start of the first block of NearBlock particles from `from` on (the particles
    /// after the last whole block one at a time) that holds one within `skipBeyond` (a squared
    /// distance) of particle p, or `to` when none of [from, to) is.
    int FirstNearBlock(std::size_t p, int from, int to, float skipBeyond) const;
    /// The collision of particle q with particle k > q, when they touch.
    void ExchangeIfTouching(std::size_t q, std::size_t k, float skipBeyond);

    void PlaceParticle(std::int16_t i);
    void LaunchParticle(std::int16_t i);

    toolkit::Form& owner_;
    GasVariant variant_;
    /// The DepthAngle that turnCos_ and turnSin_ were taken of.
    float turnAngle_ = NAN;
    double turnCos_ = 0, turnSin_ = 0;
};

} // namespace velmora::launcher
