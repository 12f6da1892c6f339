#include "simulation/kinetics/ion_motion.h"

#include "simulation/chemistry/ion_sizes.h"
#include "simulation/kinetics/ion_access.h"
#include "suite/launch_direction.h"
#include "toolkit/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace velmora::simulation {

namespace {

/// Int(q) of a lattice coordinate, kept between the first and the last column (or row).
std::int16_t LatticeIndex(float q, std::int16_t perSide) {
    const double i = std::clamp(toolkit::Int(q), 0.0, static_cast<double>(perSide - 1));
    return static_cast<std::int16_t>(i);
}

/// The largest sum of squared differences whose single-precision square root is at most
/// `diameter` (strictly below it when `strict`). The correctly rounded square root never
/// decreases, so a pair's distance d satisfies d <= diameter (d < diameter) exactly when its
/// sum is at most this value; and rho = d / diameter, rounded, lies above 1 exactly when
/// d > diameter, below 1 exactly when d < diameter, and at 0 exactly when d is 0. The pair
/// loops therefore test the sum and take the root and the quotient only for touching pairs.
float LargestSquareWithin(float diameter, bool strict) {
    const auto within = [&](float squares) {
        const float d = std::sqrt(squares);
        return strict ? d < diameter : d <= diameter;
    };
    float squares = diameter * diameter;
    while (squares > 0 && !within(squares)) {
        squares = std::nextafter(squares, 0.0f);
    }
    while (within(std::nextafter(squares, INFINITY))) {
        squares = std::nextafter(squares, INFINITY);
    }
    return squares;
}

/// compute(key), kept for the last key asked about: the values below change only with the
/// scene or the temperature, while every free ion needs them each tick. The first key (NaN
/// compares unequal to every key, itself included) and a NaN key always compute.
template <class Value, Value (*Compute)(float)> const Value& KeptFor(float key) {
    thread_local float lastKey = NAN;
    thread_local Value value{};
    if (!(lastKey == key)) {
        value = Compute(key);
        lastKey = key;
    }
    return value;
}

/// Both limits of LargestSquareWithin for one diameter.
struct SquareLimits {
    float Within = 0, Below = 0;
};

SquareLimits ComputeLimits(float diameter) {
    return {LargestSquareWithin(diameter, false), LargestSquareWithin(diameter, true)};
}

const SquareLimits& LimitsFor(float diameter) {
    return KeptFor<SquareLimits, ComputeLimits>(diameter);
}

/// The cosine and sine of the receding edge's angle, in double precision.
struct DepthTurn {
    double Cos = 0, Sin = 0;
};

DepthTurn ComputeTurn(float angle) {
    const double a = angle;
    return {std::cos(a), std::sin(a)};
}

const DepthTurn& TurnFor(float angle) {
    return KeptFor<DepthTurn, ComputeTurn>(angle);
}

/// The sum of the squared differences between ion n and the point (x, y, z), in the order y,
/// x, z, in single precision.
inline float Squares(const SharedKinetics& s, std::size_t n, float x, float y, float z) {
    const float dy = s.IonY[n] - y;
    const float dx = s.IonX[n] - x;
    const float dz = s.IonZ[n] - z;
    return dy * dy + dx * dx + dz * dz;
}

/// Ions a pair scan tests at once. A loop of a fixed, small length has no branch and is turned
/// into vector code at the project's optimisation level, where a loop of unknown length is not.
constexpr int ScanBlock = 16;

/// How many j of [from, to) have a sum of squares with (x, y, z) that passes `hit`. The blocks
/// have no branch inside, so all of the range but its last few ions goes through vector code.
/// Most scans find nothing.
template <class Hit>
int HitCount(const SharedKinetics& s, int from, int to, float x, float y, float z, Hit hit) {
    const float *ionX = s.IonX.data(), *ionY = s.IonY.data(), *ionZ = s.IonZ.data();
    int hits = 0;
    int j = from;
    for (; j + ScanBlock <= to; j += ScanBlock) {
        int inBlock = 0;
        for (int l = 0; l < ScanBlock; ++l) {
            const float dy = ionY[j + l] - y;
            const float dx = ionX[j + l] - x;
            const float dz = ionZ[j + l] - z;
            inBlock += hit(dy * dy + dx * dx + dz * dz) ? 1 : 0;
        }
        hits += inBlock;
    }
    // The last few ions go through one more block, whose entries from `to` on are read but
    // not counted, while the block lies inside the tables.
    if (j < to && j + ScanBlock <= IonTableSize) {
        const int remaining = to - j;
        int inBlock = 0;
        for (int l = 0; l < ScanBlock; ++l) {
            const float dy = ionY[j + l] - y;
            const float dx = ionX[j + l] - x;
            const float dz = ionZ[j + l] - z;
            inBlock += (hit(dy * dy + dx * dx + dz * dz) & (l < remaining)) ? 1 : 0;
        }
        hits += inBlock;
        j = to;
    }
    for (; j < to; ++j) {
        hits += hit(Squares(s, static_cast<std::size_t>(j), x, y, z)) ? 1 : 0;
    }
    return hits;
}

/// The start of the first block of ScanBlock ions from `from` on (the ions after the last whole
/// block one at a time) that holds a j whose sum of squares with (x, y, z) passes `hit`, or
/// `to` when no j of [from, to) does.
template <class Hit>
int FirstHitBlock(const SharedKinetics& s, int from, int to, float x, float y, float z, Hit hit) {
    int j = from;
    for (; j + ScanBlock <= to; j += ScanBlock) {
        int hits = 0;
        for (int l = 0; l < ScanBlock; ++l) {
            hits |= hit(Squares(s, static_cast<std::size_t>(j + l), x, y, z)) ? 1 : 0;
        }
        if (hits != 0) {
            return j;
        }
    }
    for (; j < to; ++j) {
        if (hit(Squares(s, static_cast<std::size_t>(j), x, y, z))) {
            return j;
        }
    }
    return to;
}

/// Calls act(n, squares) for every j of [from, to), in increasing order, whose sum of squares
/// with the point (x, y, z) passes `hit`; act may move the point. Each j is tested against the
/// point as the earlier partners left it, exactly as a plain loop over every j would: the
/// blocks that the vector scan passes over hold no hit for the point as it stands, and a block
/// that holds one is walked one ion at a time.
template <class Hit, class Act>
void ForEachHit(const SharedKinetics& s, int from, int to, float& x, float& y, float& z, Hit hit,
                Act act) {
    int j = FirstHitBlock(s, from, to, x, y, z, hit);
    while (j < to) {
        const int blockEnd = std::min(j + ScanBlock, to);
        for (; j < blockEnd; ++j) {
            const auto n = static_cast<std::size_t>(j);
            const float squares = Squares(s, n, x, y, z);
            if (hit(squares)) {
                act(n, squares);
            }
        }
        j = FirstHitBlock(s, j, to, x, y, z, hit);
    }
}

/// q kept in [low, low + extent - diameter]: first raised to the lower bound, then lowered to
/// the upper one, so a box narrower than one diameter leaves q at its upper bound.
float ClampInto(float q, float low, float extent, float diameter) {
    const float high = low + extent - diameter;
    if (q < low) {
        q = low;
    }
    if (q > high) {
        q = high;
    }
    return q;
}

} // namespace

void RandomVelocity(Model& model, std::int16_t k) {
    SharedKinetics& s = model.K;
    toolkit::Random& rand = model.Rand();
    rand.Reseed();

    const suite::Direction d = suite::RandomDirection(rand, suite::ThirdCosine::SingleRoot);
    model.S.IonSpeed = 2 * s.Diameter * s.SpacingFactor;
    const float v = model.S.IonSpeed;
    const std::size_t i = At(k);
    s.IonVx[i] = v * d.X;
    s.IonVy[i] = -std::fabs(v * d.Y);
    s.IonVz[i] = v * d.Z;
}

void LaunchIons(Model& m) {
    const int movable = m.K.PerSide * m.K.PerSide;
    for (int k = 0; k < movable; ++k) {
        RandomVelocity(m, static_cast<std::int16_t>(k));
    }
}

namespace {

/// Where the oblique projection puts a point of the box: BoxDepth - Diameter, the receding
/// edge's length and the turn of its angle.
struct Projection {
    float Depth = 0, Length = 0;
    DepthTurn Turn;
};

Projection ProjectionOf(const SharedKinetics& s) {
    return {s.BoxDepth - s.Diameter, s.DepthLength, TurnFor(s.DepthAngle)};
}

void Project(SharedKinetics& s, std::size_t i, const Projection& p) {
    const float alongDepth = s.IonZ[i] / p.Depth * p.Length;
    s.IonLeft[i] = static_cast<float>(alongDepth * p.Turn.Cos + s.IonX[i]);
    s.IonTop[i] = static_cast<float>(s.IonY[i] - alongDepth * p.Turn.Sin);
}

/// What every free ion's step reads besides the per-ion tables: bounds and limits that follow
/// from the scene and the common Diameter, each computed as the step's tests use it. A tick
/// computes them once, and again after a rejoin, which may reset the Diameter.
struct StepBounds {
    float Diameter = 0;
    SquareLimits Limits;
    /// The left and right walls, the liquid's surface and the back wall, as the moves test them.
    float LeftX = 0, RightX = 0, TopY = 0, BackZ = 0;
    /// The crystal's upper surface and its x and z extent.
    float SurfaceY = 0, CrystalLeft = 0, CrystalRight = 0, CrystalFront = 0, CrystalBack = 0;
    /// The box that the confinement keeps a free ion in.
    IonBox Liquid;
    Projection Projected;
};

StepBounds BoundsOf(const Model& m) {
    const SharedKinetics& s = m.K;
    const ModelState& w = m.S;
    StepBounds b;
    b.Diameter = s.Diameter;
    b.Limits = LimitsFor(s.Diameter);
    b.LeftX = 20 * s.WallThickness;
    b.RightX = b.LeftX + s.BoxWidth - s.Diameter;
    b.TopY = 20 * s.WallThickness + w.VesselTop + s.DepthY + w.AirGap;
    b.BackZ = s.BoxDepth - s.Diameter;
    b.SurfaceY = w.CrystalSurfaceY(s);
    b.CrystalLeft = w.CrystalX;
    b.CrystalRight = w.CrystalX + s.BoxWidth;
    b.CrystalFront = w.CrystalZ;
    b.CrystalBack = w.CrystalZ + s.BoxDepth;
    const float liquidHeight = s.BoxHeight - 2 * s.Diameter * s.SpacingFactor;
    b.Liquid = {s.BoxWidth, liquidHeight, s.BoxDepth, b.LeftX, b.TopY, 0};
    b.Projected = ProjectionOf(s);
    return b;
}

void Collide(SharedKinetics& s, std::size_t i, float diameter, float within) {
    // Not touching when rho > 1 or rho <= 0.
    const auto touches = [within](float squares) { return !((squares > within) | (squares <= 0)); };
    float xk = s.IonX[i], yk = s.IonY[i], zk = s.IonZ[i];
    // The scan for a partner needs only the test against the limit: a pair it lets through
    // that does not touch is passed over by the walk, which tests each pair in full.
    const auto near = [within](float squares) { return !(squares > within); };
    const int after = static_cast<int>(i) + 1;
    if (HitCount(s, after, s.IonCount, xk, yk, zk, near) == 0) {
        return;
    }
    ForEachHit(s, after, s.IonCount, xk, yk, zk, touches, [&](std::size_t n, float squares) {
        const float rho = std::sqrt(squares) / diameter;
        std::swap(s.IonVx[i], s.IonVx[n]);
        xk = s.IonX[n] - (s.IonX[n] - xk) / rho;
        std::swap(s.IonVy[i], s.IonVy[n]);
        yk = s.IonY[n] - (s.IonY[n] - yk) / rho;
        std::swap(s.IonVz[i], s.IonVz[n]);
        zk = s.IonZ[n] - (s.IonZ[n] - zk) / rho;
    });
    s.IonX[i] = xk;
    s.IonY[i] = yk;
    s.IonZ[i] = zk;
}

void Confine(SharedKinetics& s, std::size_t i, const IonBox& box, float diameter, float below) {
    // Only 0 < rho < 1 counts as an overlap.
    const auto overlaps = [below](float squares) { return (squares <= below) & (squares > 0); };
    float xk = s.IonX[i], yk = s.IonY[i], zk = s.IonZ[i];
    const auto pushOut = [&](std::size_t n, float squares) {
        const float rho = std::sqrt(squares) / diameter;
        xk = s.IonX[n] - (s.IonX[n] - xk) / rho;
        yk = s.IonY[n] - (s.IonY[n] - yk) / rho;
        zk = s.IonZ[n] - (s.IonZ[n] - zk) / rho;
    };
    // The scan needs only the test against the limit: a pair it lets through that does not
    // overlap is passed over by the walk, which tests each pair in full. It runs over the whole
    // layer in one go, ion k included: k stands where the point is, at a sum of 0, which passes
    // the limit, so k counts once and any further count is another ion. The walk skips k.
    const auto near = [below](float squares) { return squares <= below; };
    if (HitCount(s, 0, s.IonCount, xk, yk, zk, near) > 1) {
        const int k = static_cast<int>(i);
        ForEachHit(s, 0, k, xk, yk, zk, overlaps, pushOut);
        ForEachHit(s, k + 1, s.IonCount, xk, yk, zk, overlaps, pushOut);
    }

    s.IonX[i] = ClampInto(xk, box.X0, box.Width, diameter);
    s.IonY[i] = ClampInto(yk, box.Y0, box.Height, diameter);
    s.IonZ[i] = ClampInto(zk, box.Z0, box.Depth, diameter);
}

} // namespace

void CollideIon(Model& m, std::int16_t k) {
    Collide(m.K, At(k), m.K.Diameter, LimitsFor(m.K.Diameter).Within);
}

void ConfineIon(Model& m, std::int16_t k, const IonBox& box) {
    Confine(m.K, At(k), box, m.K.Diameter, LimitsFor(m.K.Diameter).Below);
}

namespace {

/// A velocity component that is exactly 0 would never change by reflection; it gets a push of
/// 10 twips per tick either way (Round(0.5) is 0, so 0.5 pushes backwards).
void PushStillComponents(Model& m, std::size_t i) {
    SharedKinetics& s = m.K;
    for (float* v : {&s.IonVx[i], &s.IonVy[i], &s.IonVz[i]}) {
        if (*v == 0) {
            *v = static_cast<float>(20 * (toolkit::RoundHalfEven(m.Rand().Next()) - 0.5));
        }
    }
}

/// The left and right walls turn the x velocity; then the ion moves along x.
void MoveAlongX(SharedKinetics& s, std::size_t i, const StepBounds& b) {
    if (b.LeftX >= s.IonX[i]) {
        s.IonVx[i] = -s.IonVx[i];
    }
    if (b.RightX <= s.IonX[i]) {
        s.IonVx[i] = -s.IonVx[i];
    }
    s.IonX[i] += s.IonVx[i];
}

/// The front and back walls turn the z velocity; then the ion moves along z.
void MoveAlongZ(SharedKinetics& s, std::size_t i, const StepBounds& b) {
    if (s.IonZ[i] <= 0) {
        s.IonVz[i] = -s.IonVz[i];
    }
    if (b.BackZ <= s.IonZ[i]) {
        s.IonVz[i] = -s.IonVz[i];
    }
    s.IonZ[i] += s.IonVz[i];
}

/// Whether ion i lies on the crystal's upper surface, within the crystal's x and z extent.
bool OverCrystal(const SharedKinetics& s, std::size_t i, const StepBounds& b) {
    return s.IonY[i] >= b.SurfaceY && s.IonX[i] > b.CrystalLeft && s.IonX[i] < b.CrystalRight &&
           s.IonZ[i] > b.CrystalFront && s.IonZ[i] < b.CrystalBack;
}

/// Ion k of `kind` goes onto the vacated lattice site (column u, depth row `row`) and swaps
/// places with the ion that stands there.
void PlaceOnSite(Model& m, std::int16_t k, std::int16_t kind, std::int16_t u, std::int16_t row) {
    SharedKinetics& s = m.K;
    const LatticeAnchor& lattice = m.S.UpperAnchor;
    const std::size_t i = At(k);
    float offsetX = 0, offsetY = 0;
    if (kind == 2) {
        // The diameters may have been fine-tuned since the lattice was built.
        SetIonDiameters(m);
        offsetX = m.S.CationOffsetX;
        offsetY = m.S.CationOffsetY;
    }
    const float columnAt = u * s.SpacingFactor * s.Diameter;
    const float rowAt = row * s.SpacingFactor * s.Diameter;
    s.IonX[i] = static_cast<float>(columnAt * 1.9 / 2 + lattice.XB + offsetX);
    s.IonY[i] = lattice.YB + offsetY;
    s.IonZ[i] = static_cast<float>(rowAt * 1.9 / 2 + lattice.ZB + offsetX);
    RejoinCrystal(m, static_cast<std::int16_t>(s.PerSide * row + u), k);
}

/// Free ions whose steps are done and whose projections wait for the end of the tick's moves,
/// in the order of their steps. Nothing in the moves reads a projection, and no step moves an
/// ion other than its own but a rejoin, which first has the waiting ones projected and then
/// projects anew the two ions it moves.
struct PendingProjections {
    std::array<std::int16_t, IonTableSize> Ions{};
    int Count = 0;

    void Add(std::int16_t k) { Ions[At(Count++)] = k; }
    void Flush(SharedKinetics& s, const Projection& p) {
        for (int n = 0; n < Count; ++n) {
            Project(s, At(Ions[At(n)]), p);
        }
        Count = 0;
    }
};

/// Ion k has reached the crystal's surface: it rejoins at the site below it when an ion of its
/// kind vacated that site and a rejoin is allowed (true: the step ends), else it bounces. The
/// waiting projections, if any, are made before a rejoin changes the Diameter or a position.
bool MeetCrystal(Model& m, std::int16_t k, const StepBounds& b, PendingProjections* pending) {
    SharedKinetics& s = m.K;
    ModelState& w = m.S;
    const std::size_t i = At(k);
    const std::int16_t kind = s.IonKind[i];
    if ((w.CrystalAnionCount - w.CrystalCationCount > 2 && kind == 1) ||
        (w.CrystalCationCount - w.CrystalAnionCount > 2 && kind == 2)) {
        // The crystal already holds a surplus of this kind: nothing rejoins this tick.
        w.CrystalAllowed = False;
    }
    const float cell = s.SpacingFactor * s.Diameter;
    const std::int16_t u = LatticeIndex((s.IonX[i] - w.UpperAnchor.XB) / cell, s.PerSide);
    const std::int16_t row = LatticeIndex((s.IonZ[i] - w.UpperAnchor.ZB) / cell, s.PerSide);
    const auto site = static_cast<std::int16_t>(s.PerSide * row + u);
    if (s.SiteVacancy[At(site)] == kind && w.CrystalAllowed != False) {
        if (pending != nullptr) {
            pending->Flush(s, b.Projected);
        }
        w.CrystalAllowed = False;
        PlaceOnSite(m, k, kind, u, row);
        return true;
    }
    s.IonVy[i] = -s.IonVy[i];
    return false;
}

/// StepFreeIon up to the projection, with the tick's bounds; false when k rejoined the crystal,
/// which ends its step and projects the ions it moved.
bool MoveFreeIon(Model& m, std::int16_t k, const StepBounds& b, PendingProjections* pending) {
    SharedKinetics& s = m.K;
    const std::size_t i = At(k);

    Collide(s, i, b.Diameter, b.Limits.Within);
    PushStillComponents(m, i);
    MoveAlongX(s, i, b);
    if (b.TopY >= s.IonY[i]) {
        s.IonVy[i] = -s.IonVy[i];
    }
    if (OverCrystal(s, i, b) && MeetCrystal(m, k, b, pending)) {
        return false;
    }
    s.IonY[i] += s.IonVy[i];
    MoveAlongZ(s, i, b);
    Confine(s, i, b.Liquid, b.Diameter, b.Limits.Below);
    return true;
}

} // namespace

void StepFreeIon(Model& m, std::int16_t& k) {
    const StepBounds b = BoundsOf(m);
    if (MoveFreeIon(m, k, b, nullptr)) {
        Project(m.K, At(k), b.Projected);
    }
}

void MoveFreeIons(Model& m) {
    ModelState& w = m.S;
    StepBounds b = BoundsOf(m);
    PendingProjections pending;
    for (w.CurrentIon = 0; w.CurrentIon < m.K.IonCount; ++w.CurrentIon) {
        if (m.K.IonState[At(w.CurrentIon)] != False) {
            continue;
        }
        if (MoveFreeIon(m, w.CurrentIon, b, &pending)) {
            pending.Add(w.CurrentIon);
        } else {
            // A rejoining cation resets the Diameter from the ion sizes.
            b = BoundsOf(m);
        }
    }
    pending.Flush(m.K, b.Projected);
}

void RejoinCrystal(Model& m, std::int16_t s, std::int16_t k) {
    SharedKinetics& t = m.K;
    const std::size_t site = At(s), ion = At(k);
    const float x = t.IonX[ion], y = t.IonY[ion], z = t.IonZ[ion];
    t.IonX[ion] = t.IonX[site];
    t.IonY[ion] = t.IonY[site];
    t.IonZ[ion] = t.IonZ[site];
    t.IonX[site] = x;
    t.IonY[site] = y;
    t.IonZ[site] = z;
    t.IonState[site] = True;
    t.SiteVacancy[site] = 0;
    ProjectIon(m, s);
    ProjectIon(m, k);
    ++m.S.RejoinedIons;
}

void ProjectIon(Model& m, std::int16_t k) {
    Project(m.K, At(k), ProjectionOf(m.K));
}

} // namespace velmora::simulation
