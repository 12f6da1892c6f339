#include "simulation/kinetics/clock.h"
#include "simulation/scene/c_solido.h"
#include "simulation/scene/scene_setup.h"
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/solubilitat.h"
#include "simulation/ui/substance_commands.h"
#include "tests/fakes/fake_services.h"
#include "toolkit/system_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

namespace velmora::simulation {
namespace {

constexpr int SoakTicks = 20000;
/// Ticks that the free count may take to reach the capacity after a step of 5 °C. Over 457
/// soaks (90 580 steps) half the steps took at most 5 ticks, 99 % at most 161, 99.9 % at most
/// 303 and the slowest 586: the slow ones are cooling steps near 20 °C, where few sites are
/// vacant and an ion must come down on one of its own kind. Beyond 200 ticks the share falls
/// about fivefold every 100 ticks, so 1000 ticks (50 s of simulation) leaves a soak a few
/// chances in a million to fail by bad luck.
constexpr int TicksToCapacityBound = 1000;

/// The thermometer's values of the sweep: 20 °C to 100 °C and back in steps of 5 °C.
std::vector<std::int16_t> Sweep() {
    std::vector<std::int16_t> values;
    for (int v = 1000; v >= 200; v -= 50) {
        values.push_back(static_cast<std::int16_t>(v));
    }
    for (int v = 250; v <= 1000; v += 50) {
        values.push_back(static_cast<std::int16_t>(v));
    }
    return values;
}

struct Soak {
    fakes::FakeEnvironment fx;
    toolkit::SystemRandom real;
    SharedKinetics k;
    Solubilitat w{fx.Env, k};
    std::array<std::int16_t, IonTableSize> kinds{};
    std::array<float, IonTableSize> baseX{}, baseY{}, baseZ{};

    Soak(void (*salt)(Solubilitat&), std::int16_t perSide) {
        fx.Env.Rand = &real;
        k.ScaleFactor = 1;
        k.ScaledLayout = False;
        k.PerSide = perSide;
        k.BudgetCount = static_cast<std::int16_t>(perSide * perSide);
        w.Show();
        salt(w);
        AccionsLiquid_Click(w);
        kinds = k.IonKind;
        baseX = k.IonX, baseY = k.IonY, baseZ = k.IonZ;
    }

    int Free() const {
        int n = 0;
        for (int i = 0; i < k.IonCount; ++i) {
            n += k.IonState[static_cast<std::size_t>(i)] == False ? 1 : 0;
        }
        return n;
    }

    /// Every invariant of the state after a tick; empty when all hold, else the first broken.
    std::string Broken() const {
        const int n = k.IonCount;
        if (w.CrystalCount + w.FreeCount != n) {
            return "CrystalCount + FreeCount != IonCount";
        }
        if (w.CrystalCount != w.CrystalAnionCount + w.CrystalCationCount) {
            return "CrystalCount is not the sum of the kinds";
        }
        if (k.IonKind != kinds) {
            return "a kind changed";
        }
        const float d = k.Diameter;
        const float leftX = 20 * k.WallThickness;
        const float topY = 20 * k.WallThickness + w.VesselTop + k.DepthY + w.AirGap;
        const float liquid = k.BoxHeight - 2 * d * k.SpacingFactor;
        const float rightX = leftX + k.BoxWidth - d;
        const float lowY = topY + liquid - d;
        const float backZ = 0 + k.BoxDepth - d;
        const CSolido& lattice = *w.UpperLattice;
        const double step = static_cast<double>(k.SpacingFactor * d) * 1.9 / 2;
        for (int i = 0; i < 2 * n; ++i) {
            const auto a = static_cast<std::size_t>(i);
            const auto ion = [i] { return " (ion " + std::to_string(i) + ")"; };
            for (float v : {k.IonX[a], k.IonY[a], k.IonZ[a], k.IonVx[a], k.IonVy[a], k.IonVz[a],
                            k.IonLeft[a], k.IonTop[a]}) {
                if (!std::isfinite(v)) {
                    return "not finite" + ion();
                }
            }
            if (i >= n) {
                if (k.IonState[a] != True || k.IonX[a] != baseX[a] || k.IonY[a] != baseY[a] ||
                    k.IonZ[a] != baseZ[a]) {
                    return "the base layer moved" + ion();
                }
                continue;
            }
            const std::int16_t vacancy = k.SiteVacancy[a];
            if (vacancy != 0 && vacancy != k.IonKind[a]) {
                return "SiteVacancy is neither 0 nor the ion's kind" + ion();
            }
            if ((vacancy != 0) != (k.IonState[a] == False)) {
                return "a site is vacant while its ion is bound, or taken while it is free" + ion();
            }
            if (k.IonState[a] == False) {
                if (k.IonX[a] < leftX || k.IonX[a] > rightX || k.IonY[a] < topY ||
                    k.IonY[a] > lowY || k.IonZ[a] < 0 || k.IonZ[a] > backZ) {
                    return "a free ion outside the box" + ion();
                }
                continue;
            }
            // A bound ion sits at its own site, so no two bound ions share one.
            const bool cation = k.IonKind[a] == 2;
            const double offsetX = cation ? w.CationOffsetX : 0;
            const double offsetY = cation ? w.CationOffsetY : 0;
            const double siteX = (i % k.PerSide) * step + lattice.XB + offsetX;
            const double siteZ = (i / k.PerSide) * step + lattice.ZB + offsetX;
            const double siteY = lattice.YB + offsetY;
            if (std::fabs(k.IonX[a] - siteX) > 0.01 || std::fabs(k.IonY[a] - siteY) > 0.01 ||
                std::fabs(k.IonZ[a] - siteZ) > 0.01) {
                return "a bound ion away from its own site" + ion();
            }
        }
        return {};
    }
};

// Every salt at 7 and 15 ions a side, through 20 000 ticks of real random numbers while the
// temperature sweeps from 20 °C to 100 °C and back: every tick keeps the state whole, and after
// every temperature step the free count reaches the new capacity within a bounded time and then
// stays there until the next step.
TEST(SoakRun, EverySaltHoldsItsInvariantsAndFollowsTheTemperature) {
    struct Case {
        const char* Name;
        void (*Salt)(Solubilitat&);
        std::int16_t PerSide;
    };
    const Case cases[] = {
        {"potassium chloride, 7 a side", SolidKCl_Click, 7},
        {"potassium bromide, 7 a side", SolidKBr_Click, 7},
        {"potassium iodide, 7 a side", SolidKI_Click, 7},
        {"potassium chloride, 15 a side", SolidKCl_Click, 15},
        {"potassium bromide, 15 a side", SolidKBr_Click, 15},
        {"potassium iodide, 15 a side", SolidKI_Click, 15},
    };
    const std::vector<std::int16_t> sweep = Sweep();
    const auto stages = static_cast<int>(sweep.size());
    const auto started = std::chrono::steady_clock::now();
    int slowest = 0;
    double total = 0;
    int steps = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Soak s(c.Salt, c.PerSide);
        int tick = 0, slowestHere = 0;
        for (int stage = 0; stage < stages; ++stage) {
            const std::int16_t value = sweep[static_cast<std::size_t>(stage)];
            s.w.VScrollTemp.SetValue(value);
            const int end = stage + 1 == stages ? SoakTicks : (stage + 1) * (SoakTicks / stages);
            int reached = -1;
            for (int t = 0; tick < end; ++t, ++tick) {
                tmrRellotge_Timer(s.w);
                const std::string broken = s.Broken();
                ASSERT_TRUE(broken.empty()) << broken << " after tick " << tick + 1;
                const int free = s.Free();
                if (reached < 0 && free == s.w.Capacity) {
                    reached = t + 1;
                }
                ASSERT_TRUE(reached < 0 || free == s.w.Capacity)
                    << "the free count left the capacity " << s.w.Capacity << " at value " << value
                    << ", tick " << tick + 1;
            }
            ASSERT_GE(reached, 0) << "capacity " << s.w.Capacity << " never reached at value "
                                  << value;
            EXPECT_LE(reached, TicksToCapacityBound) << "at value " << value;
            slowestHere = std::max(slowestHere, reached);
            total += reached;
            ++steps;
        }
        slowest = std::max(slowest, slowestHere);
        std::cout << "[ soak     ] " << c.Name << ": capacity reached within " << slowestHere
                  << " ticks of each temperature step\n";
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    std::cout << "[ soak     ] slowest step " << slowest << " ticks, mean " << total / steps << "; "
              << took.count() << " s\n";
}

} // namespace
} // namespace velmora::simulation
