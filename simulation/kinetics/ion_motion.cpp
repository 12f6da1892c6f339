#include "simulation/kinetics/ion_motion.h"

#include "simulation/kinetics/ion_access.h"
#include "simulation/scene/crystal.h"
#include "simulation/ui/solubilitat.h"
#include "suite/launch_direction.h"
#include "toolkit/number_text.h"

#include <algorithm>
#include <cassert>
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

/// The sum of the squared differences between ion n and the point (x, y, z), in the order y,
/// x, z, in single precision.
inline float Squares(const SharedKinetics& s, std::size_t n, float x, float y, float z) {
    const float dy = s.IonY[n] - y;
    const float dx = s.IonX[n] - x;
    const float dz = s.IonZ[n] - z;
    return dy * dy + dx * dx + dz * dz;
}

/// Whether any j of [from, to) has a sum of squares with (x, y, z) that passes `hit`. The loop
/// has no branch, so the compiler turns it into vector code; most scans find nothing, and
/// only those that do are run again one ion at a time. The sums are the same either way.
template <class Hit>
bool AnyHit(const SharedKinetics& s, int from, int to, float x, float y, float z, Hit hit) {
    int hits = 0;
    for (int j = from; j < to; ++j) {
        hits |= hit(Squares(s, static_cast<std::size_t>(j), x, y, z)) ? 1 : 0;
    }
    return hits != 0;
}

} // namespace

void RandomVelocity(Solubilitat& w, std::int16_t k) {
    SharedKinetics& s = w.K;
    toolkit::Random& rand = Rand(w);
    rand.Reseed();

    const suite::Direction d = suite::RandomDirection(rand, suite::ThirdCosine::SingleRoot);
    w.IonSpeed = 2 * s.Diameter * s.SpacingFactor;
    const float v = w.IonSpeed;
    const std::size_t i = At(k);
    s.IonVx[i] = v * d.X;
    s.IonVy[i] = -std::fabs(v * d.Y);
    s.IonVz[i] = v * d.Z;
}

void LaunchIons(Solubilitat& w) {
    const int movable = w.K.PerSide * w.K.PerSide;
    for (int k = 0; k < movable; ++k) {
        RandomVelocity(w, static_cast<std::int16_t>(k));
    }
}

void CollideIon(Solubilitat& w, std::int16_t k) {
    SharedKinetics& s = w.K;
    const std::size_t i = At(k);
    const float diameter = s.Diameter;
    const float within = LargestSquareWithin(diameter, false);
    // Not touching when rho > 1 or rho <= 0.
    const auto touches = [within](float squares) { return !((squares > within) | (squares <= 0)); };
    float xk = s.IonX[i], yk = s.IonY[i], zk = s.IonZ[i];
    if (!AnyHit(s, k + 1, s.IonCount, xk, yk, zk, touches)) {
        return;
    }
    for (int j = k + 1; j < s.IonCount; ++j) {
        const auto n = static_cast<std::size_t>(j);
        const float squares = Squares(s, n, xk, yk, zk);
        if (!touches(squares)) {
            continue;
        }
        const float rho = std::sqrt(squares) / diameter;
        std::swap(s.IonVx[i], s.IonVx[n]);
        xk = s.IonX[n] - (s.IonX[n] - xk) / rho;
        std::swap(s.IonVy[i], s.IonVy[n]);
        yk = s.IonY[n] - (s.IonY[n] - yk) / rho;
        std::swap(s.IonVz[i], s.IonVz[n]);
        zk = s.IonZ[n] - (s.IonZ[n] - zk) / rho;
    }
    s.IonX[i] = xk;
    s.IonY[i] = yk;
    s.IonZ[i] = zk;
}

void ConfineIon(Solubilitat& w, std::int16_t k, float width, float height, float depth, float x0,
                float y0, float z0) {
    SharedKinetics& s = w.K;
    const std::size_t i = At(k);
    const float diameter = s.Diameter;
    const float below = LargestSquareWithin(diameter, true);
    // Only 0 < rho < 1 counts as an overlap.
    const auto overlaps = [below](float squares) { return (squares <= below) & (squares > 0); };
    float xk = s.IonX[i], yk = s.IonY[i], zk = s.IonZ[i];
    // Ion k itself is skipped.
    if (AnyHit(s, 0, k, xk, yk, zk, overlaps) ||
        AnyHit(s, k + 1, s.IonCount, xk, yk, zk, overlaps)) {
        for (int j = 0; j < s.IonCount; ++j) {
            const auto n = static_cast<std::size_t>(j);
            const float squares = Squares(s, n, xk, yk, zk);
            if (j == k || !overlaps(squares)) {
                continue;
            }
            const float rho = std::sqrt(squares) / diameter;
            xk = s.IonX[n] - (s.IonX[n] - xk) / rho;
            yk = s.IonY[n] - (s.IonY[n] - yk) / rho;
            zk = s.IonZ[n] - (s.IonZ[n] - zk) / rho;
        }
    }

    const float xMax = x0 + width - diameter;
    const float yMax = y0 + height - diameter;
    const float zMax = z0 + depth - diameter;
    if (xk < x0) {
        xk = x0;
    }
    if (xk > xMax) {
        xk = xMax;
    }
    if (yk < y0) {
        yk = y0;
    }
    if (yk > yMax) {
        yk = yMax;
    }
    if (zk < z0) {
        zk = z0;
    }
    if (zk > zMax) {
        zk = zMax;
    }
    s.IonX[i] = xk;
    s.IonY[i] = yk;
    s.IonZ[i] = zk;
}

void StepFreeIon(Solubilitat& w, std::int16_t& k) {
    SharedKinetics& s = w.K;
    const std::size_t i = At(k);

    CollideIon(w, k);

    // A component that is exactly 0 would never change by reflection; it gets a push of 10
    // twips per tick either way (Round(0.5) is 0, so 0.5 pushes backwards).
    for (float* v : {&s.IonVx[i], &s.IonVy[i], &s.IonVz[i]}) {
        if (*v == 0) {
            *v = static_cast<float>(20 * (toolkit::RoundHalfEven(Rand(w).Next()) - 0.5));
        }
    }

    const float leftX = 20 * s.WallThickness;
    const float rightX = leftX + s.BoxWidth - s.Diameter;
    if (leftX >= s.IonX[i]) {
        s.IonVx[i] = -s.IonVx[i];
    }
    if (rightX <= s.IonX[i]) {
        s.IonVx[i] = -s.IonVx[i];
    }
    s.IonX[i] += s.IonVx[i];

    const float topY = 20 * s.WallThickness + w.VesselTop + s.DepthY + w.AirGap;
    if (topY >= s.IonY[i]) {
        s.IonVy[i] = -s.IonVy[i];
    }

    assert(w.UpperLattice != nullptr);
    const CSolido& lattice = *w.UpperLattice;
    const float crystalRight = w.CrystalX + s.BoxWidth;
    const float crystalBack = w.CrystalZ + s.BoxDepth;
    if (s.IonY[i] >= w.CrystalSurfaceY(s) && s.IonX[i] > w.CrystalX && s.IonX[i] < crystalRight &&
        s.IonZ[i] > w.CrystalZ && s.IonZ[i] < crystalBack) {
        const std::int16_t kind = s.IonKind[i];
        if ((w.CrystalAnionCount - w.CrystalCationCount > 2 && kind == 1) ||
            (w.CrystalCationCount - w.CrystalAnionCount > 2 && kind == 2)) {
            // The crystal already holds a surplus of this kind: nothing rejoins this tick.
            w.CrystalAllowed = False;
        }
        const float cell = s.SpacingFactor * s.Diameter;
        const std::int16_t u = LatticeIndex((s.IonX[i] - lattice.XB) / cell, s.PerSide);
        const std::int16_t row = LatticeIndex((s.IonZ[i] - lattice.ZB) / cell, s.PerSide);
        const auto site = static_cast<std::int16_t>(s.PerSide * row + u);
        if (s.SiteVacancy[At(site)] == kind && w.CrystalAllowed != False) {
            w.CrystalAllowed = False;
            float offsetX = 0, offsetY = 0;
            if (kind == 2) {
                // The diameters may have been fine-tuned since the lattice was built.
                SetIonDiameters(w);
                offsetX = w.CationOffsetX;
                offsetY = w.CationOffsetY;
            }
            const float columnAt = u * s.SpacingFactor * s.Diameter;
            const float rowAt = row * s.SpacingFactor * s.Diameter;
            s.IonX[i] = static_cast<float>(columnAt * 1.9 / 2 + lattice.XB + offsetX);
            s.IonY[i] = lattice.YB + offsetY;
            s.IonZ[i] = static_cast<float>(rowAt * 1.9 / 2 + lattice.ZB + offsetX);
            RejoinCrystal(w, site, k);
            return;
        }
        s.IonVy[i] = -s.IonVy[i];
    }

    s.IonY[i] += s.IonVy[i];

    const float backZ = s.BoxDepth - s.Diameter;
    if (s.IonZ[i] <= 0) {
        s.IonVz[i] = -s.IonVz[i];
    }
    if (backZ <= s.IonZ[i]) {
        s.IonVz[i] = -s.IonVz[i];
    }
    s.IonZ[i] += s.IonVz[i];

    const float liquidHeight = s.BoxHeight - 2 * s.Diameter * s.SpacingFactor;
    ConfineIon(w, k, s.BoxWidth, liquidHeight, s.BoxDepth, leftX, topY, 0);

    ProjectIon(w, k);
}

void RejoinCrystal(Solubilitat& w, std::int16_t s, std::int16_t k) {
    SharedKinetics& t = w.K;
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
    ProjectIon(w, s);
    ProjectIon(w, k);
}

void ProjectIon(Solubilitat& w, std::int16_t k) {
    SharedKinetics& s = w.K;
    const std::size_t i = At(k);
    const float alongDepth = s.IonZ[i] / (s.BoxDepth - s.Diameter) * s.DepthLength;
    const double angle = s.DepthAngle;
    s.IonLeft[i] = static_cast<float>(alongDepth * std::cos(angle) + s.IonX[i]);
    s.IonTop[i] = static_cast<float>(s.IonY[i] - alongDepth * std::sin(angle));
    w.Cercle[k].Move(s.IonLeft[i], s.IonTop[i]);
}

} // namespace velmora::simulation
