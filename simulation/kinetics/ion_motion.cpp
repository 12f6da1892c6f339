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

void CollideIon(Model& m, std::int16_t k) {
    SharedKinetics& s = m.K;
    const std::size_t i = At(k);
    const float diameter = s.Diameter;
    const float within = LimitsFor(diameter).Within;
    // Not touching when rho > 1 or rho <= 0.
    const auto touches = [within](float squares) { return !((squares > within) | (squares <= 0)); };
    float xk = s.IonX[i], yk = s.IonY[i], zk = s.IonZ[i];
    // The scan for a partner needs only the test against the limit: a pair it lets through
    // that does not touch is passed over by the walk, which tests each pair in full.
    const auto near = [within](float squares) { return !(squares > within); };
    if (HitCount(s, k + 1, s.IonCount, xk, yk, zk, near) == 0) {
        return;
    }
    ForEachHit(s, k + 1, s.IonCount, xk, yk, zk, touches, [&](std::size_t n, float squares) {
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

void ConfineIon(Model& m, std::int16_t k, const IonBox& box) {
    SharedKinetics& s = m.K;
    const std::size_t i = At(k);
    const float diameter = s.Diameter;
    const float below = LimitsFor(diameter).Below;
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
        ForEachHit(s, 0, k, xk, yk, zk, overlaps, pushOut);
        ForEachHit(s, k + 1, s.IonCount, xk, yk, zk, overlaps, pushOut);
    }

    s.IonX[i] = ClampInto(xk, box.X0, box.Width, diameter);
    s.IonY[i] = ClampInto(yk, box.Y0, box.Height, diameter);
    s.IonZ[i] = ClampInto(zk, box.Z0, box.Depth, diameter);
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
void MoveAlongX(SharedKinetics& s, std::size_t i, float leftX) {
    const float rightX = leftX + s.BoxWidth - s.Diameter;
    if (leftX >= s.IonX[i]) {
        s.IonVx[i] = -s.IonVx[i];
    }
    if (rightX <= s.IonX[i]) {
        s.IonVx[i] = -s.IonVx[i];
    }
    s.IonX[i] += s.IonVx[i];
}

/// The front and back walls turn the z velocity; then the ion moves along z.
void MoveAlongZ(SharedKinetics& s, std::size_t i) {
    const float backZ = s.BoxDepth - s.Diameter;
    if (s.IonZ[i] <= 0) {
        s.IonVz[i] = -s.IonVz[i];
    }
    if (backZ <= s.IonZ[i]) {
        s.IonVz[i] = -s.IonVz[i];
    }
    s.IonZ[i] += s.IonVz[i];
}

/// Whether ion i lies on the crystal's upper surface, within the crystal's x and z extent.
bool OverCrystal(const Model& m, std::size_t i) {
    const SharedKinetics& s = m.K;
    const ModelState& w = m.S;
    const float crystalRight = w.CrystalX + s.BoxWidth;
    const float crystalBack = w.CrystalZ + s.BoxDepth;
    return s.IonY[i] >= w.CrystalSurfaceY(s) && s.IonX[i] > w.CrystalX &&
           s.IonX[i] < crystalRight && s.IonZ[i] > w.CrystalZ && s.IonZ[i] < crystalBack;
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

/// Ion k has reached the crystal's surface: it rejoins at the site below it when an ion of its
/// kind vacated that site and a rejoin is allowed (true: the step ends), else it bounces.
bool MeetCrystal(Model& m, std::int16_t k) {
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
        w.CrystalAllowed = False;
        PlaceOnSite(m, k, kind, u, row);
        return true;
    }
    s.IonVy[i] = -s.IonVy[i];
    return false;
}

} // namespace

void StepFreeIon(Model& m, std::int16_t& k) {
    SharedKinetics& s = m.K;
    const std::size_t i = At(k);

    CollideIon(m, k);
    PushStillComponents(m, i);

    const float leftX = 20 * s.WallThickness;
    MoveAlongX(s, i, leftX);

    const float topY = 20 * s.WallThickness + m.S.VesselTop + s.DepthY + m.S.AirGap;
    if (topY >= s.IonY[i]) {
        s.IonVy[i] = -s.IonVy[i];
    }
    if (OverCrystal(m, i) && MeetCrystal(m, k)) {
        return;
    }
    s.IonY[i] += s.IonVy[i];

    MoveAlongZ(s, i);

    const float liquidHeight = s.BoxHeight - 2 * s.Diameter * s.SpacingFactor;
    ConfineIon(m, k, {s.BoxWidth, liquidHeight, s.BoxDepth, leftX, topY, 0});

    ProjectIon(m, k);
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
    SharedKinetics& s = m.K;
    const std::size_t i = At(k);
    const float alongDepth = s.IonZ[i] / (s.BoxDepth - s.Diameter) * s.DepthLength;
    const DepthTurn& turn = TurnFor(s.DepthAngle);
    s.IonLeft[i] = static_cast<float>(alongDepth * turn.Cos + s.IonX[i]);
    s.IonTop[i] = static_cast<float>(s.IonY[i] - alongDepth * turn.Sin);
}

} // namespace velmora::simulation
