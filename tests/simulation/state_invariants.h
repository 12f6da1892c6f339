#pragma once
// What the simulation's state must satisfy at every moment the user can see it, and what a
// clock tick must keep. Computed from the state alone (the base layer, which nothing moves,
// holds the shifts the crystal was built with), so a soak and an interface fuzzer can check
// it after anything they did.
#include "simulation/chemistry/temperature.h"
#include "simulation/scene/c_solido.h"
#include "simulation/state/model_state.h"
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/solubilitat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace velmora::simulation {

/// The ion counts of one moment, by phase and kind, over both layers.
struct PhaseCounts {
    int BoundAnions = 0, BoundCations = 0, FreeAnions = 0, FreeCations = 0;
    int MovableFree = 0;

    static PhaseCounts Of(const SharedKinetics& k) {
        PhaseCounts c;
        for (int i = 0; i < 2 * k.IonCount; ++i) {
            const auto a = static_cast<std::size_t>(i);
            const bool bound = k.IonState[a] == True;
            const bool anion = k.IonKind[a] == 1;
            (bound ? (anion ? c.BoundAnions : c.BoundCations)
                   : (anion ? c.FreeAnions : c.FreeCations)) += 1;
            c.MovableFree += !bound && i < k.IonCount ? 1 : 0;
        }
        return c;
    }
};

/// The counts that a tick's classification leaves; empty when they add up, else what does not.
inline std::string TickCountsBroken(const SharedKinetics& k, const ModelState& m) {
    if (m.CrystalCount + m.FreeCount != k.IonCount) {
        return "CrystalCount + FreeCount != IonCount";
    }
    if (m.CrystalCount != m.CrystalAnionCount + m.CrystalCationCount) {
        return "CrystalCount is not the sum of the kinds";
    }
    return {};
}

/// Checks the simulation's invariants. Each check returns an empty text when everything holds,
/// else a description of the first broken invariant.
class StateInvariants {
  public:
    /// Largest distance, in twips, between a bound ion and its site: rounding only. A wrong
    /// site lies at least one lattice step (about 100 twips) away.
    static constexpr double SiteTolerance = 0.01;
    /// How far, in twips, a free ion may lie beyond the far walls. A cation that rejoins has
    /// Diameter recomputed from the two ion sizes; after fine-tuning, which scaled the three
    /// separately, that moves the far walls (extent - Diameter) by a few rounding steps, and
    /// an ion clamped against them before lies beyond them until its next step.
    static constexpr float WallTolerance = 0.01f;

    StateInvariants(const SharedKinetics& k, const Solubilitat& w) : k_(k), w_(w) {}

    /// The invariants of any moment between two events.
    std::string Check() const {
        if (const std::string broken = Window(); !broken.empty()) {
            return broken;
        }
        if (w_.Capacity < 0 || w_.Capacity > k_.IonCount) {
            return "the capacity " + std::to_string(w_.Capacity) + " lies outside 0.." +
                   std::to_string(k_.IonCount);
        }
        if (w_.TargetCrystalCount != k_.IonCount - w_.Capacity) {
            return "TargetCrystalCount != IonCount - Capacity";
        }
        if (w_.UpperLattice == nullptr || w_.BaseLattice == nullptr) {
            if (w_.Cercle.UBound() != 0 || w_.Cercle[0].Visible()) {
                return "circles are left over without a crystal";
            }
            return {};
        }
        const int n = k_.IonCount;
        if (k_.PerSide < 7 || k_.PerSide > 15 || k_.PerSide % 2 == 0 ||
            n != k_.PerSide * k_.PerSide) {
            return "the crystal's size is not an odd square of 7 to 15 a side";
        }
        for (float v : {k_.Diameter, k_.BoxWidth, k_.BoxHeight, k_.BoxDepth, k_.DepthLength,
                        k_.DepthAngle, w_.AnionDiameter, w_.CationDiameter, w_.CationOffsetX,
                        w_.CationOffsetY, w_.Temperature}) {
            if (!std::isfinite(v)) {
                return "a scene value is not finite";
            }
        }

        const Box box = Bounds();
        const double step = static_cast<double>(k_.SpacingFactor * k_.Diameter) * 1.9 / 2;
        // The base layer starts with a cation (IonCount is odd), which still holds the shifts
        // of the build; fine-tuning changes the sizes without recomputing them.
        const auto firstBaseCation = static_cast<std::size_t>(n);
        const double builtX = k_.IonX[firstBaseCation] - w_.BaseLattice->XB;
        const double builtY = k_.IonY[firstBaseCation] - w_.BaseLattice->YB;
        // The shifts that the current sizes give, which a rejoining cation takes.
        const float minimum = static_cast<float>(w_.AnionDiameter * 0.414);
        const double tunedX = minimum > w_.CationDiameter
                                  ? (w_.AnionDiameter - minimum) / 2
                                  : (w_.AnionDiameter - w_.CationDiameter) / 2;
        const double tunedY = (w_.AnionDiameter - w_.CationDiameter) / 2;

        for (int i = 0; i < 2 * n; ++i) {
            const auto a = static_cast<std::size_t>(i);
            const auto ion = [i] { return " (ion " + std::to_string(i) + ")"; };
            for (float v : {k_.IonX[a], k_.IonY[a], k_.IonZ[a], k_.IonVx[a], k_.IonVy[a],
                            k_.IonVz[a], k_.IonLeft[a], k_.IonTop[a]}) {
                if (!std::isfinite(v)) {
                    return "not finite" + ion();
                }
            }
            const std::int16_t kind = k_.IonKind[a];
            if (kind != (i % 2 == 0 ? 1 : 2)) {
                return "the kinds do not alternate" + ion();
            }
            if (!w_.Cercle.Exists(i)) {
                return "no circle" + ion();
            }
            const toolkit::Shape& circle = w_.Cercle[i];
            if (circle.Left() != k_.IonLeft[a] || circle.Top() != k_.IonTop[a]) {
                return "the circle is not where the ion is drawn" + ion();
            }
            if (circle.Width() != (kind == 1 ? w_.AnionDiameter : w_.CationDiameter)) {
                return "the circle is not the size of its kind" + ion();
            }

            const int site = i < n ? i : i - n;
            const CSolido& layer = i < n ? *w_.UpperLattice : *w_.BaseLattice;
            const double siteX = (site % k_.PerSide) * step + layer.XB;
            const double siteZ = (site / k_.PerSide) * step + layer.ZB;
            const double siteY = layer.YB;
            const auto at = [&](double offsetX, double offsetY) {
                return std::fabs(k_.IonX[a] - (siteX + offsetX)) <= SiteTolerance &&
                       std::fabs(k_.IonY[a] - (siteY + offsetY)) <= SiteTolerance &&
                       std::fabs(k_.IonZ[a] - (siteZ + offsetX)) <= SiteTolerance;
            };
            if (i >= n) {
                if (k_.IonState[a] != True || !at(kind == 2 ? builtX : 0, kind == 2 ? builtY : 0)) {
                    return "the base layer moved" + ion();
                }
                continue;
            }

            const std::int16_t vacancy = k_.SiteVacancy[a];
            if (vacancy != 0 && vacancy != kind) {
                return "SiteVacancy is neither 0 nor the ion's kind" + ion();
            }
            if ((vacancy != 0) != (k_.IonState[a] == False)) {
                return "a site is vacant while its ion is bound, or taken while it is free" + ion();
            }
            if (k_.IonState[a] == False) {
                if (!(k_.IonX[a] >= box.LeftX && k_.IonX[a] <= box.RightX + WallTolerance &&
                      k_.IonY[a] >= box.TopY && k_.IonY[a] <= box.LowY + WallTolerance &&
                      k_.IonZ[a] >= 0 && k_.IonZ[a] <= box.BackZ + WallTolerance)) {
                    return "a free ion outside the box" + ion() + " at " + Point(a) + ", the box " +
                           box.Describe();
                }
                continue;
            }
            // A bound ion sits at its own site, so no two bound ions share one. A cation may
            // carry the shifts of the build or, once it has rejoined, those of the current sizes.
            const bool placed = kind == 1 ? at(0, 0) : at(builtX, builtY) || at(tunedX, tunedY);
            if (!placed) {
                return "a bound ion away from its own site" + ion() + " at " + Point(a);
            }
        }
        return {};
    }

    /// Remembers the counts that the next tick's classification must find.
    void BeforeTick() { before_ = PhaseCounts::Of(k_); }

    /// The invariants of a moment, and what the tick since BeforeTick had to keep: its
    /// classification counted the states it started from, the count boxes show them (base layer
    /// included), at most one ion rejoined, at most one pair was released, and only while fewer
    /// ions were free than the capacity allows, so the free count passes the capacity by one at
    /// most, unless it was already above it.
    std::string AfterTick() const {
        const std::string broken = Check();
        if (!broken.empty()) {
            return broken;
        }
        const PhaseCounts& b = before_;
        const int n = k_.IonCount;
        if (std::string counts = TickCountsBroken(k_, w_); !counts.empty()) {
            return counts;
        }
        const int baseAnions = n / 2, baseCations = n / 2 + 1;
        if (w_.CrystalAnionCount != b.BoundAnions - baseAnions ||
            w_.CrystalCationCount != b.BoundCations - baseCations ||
            w_.FreeCount != b.MovableFree) {
            return "the tick did not count the states it started from";
        }
        struct Shown {
            const toolkit::TextBox& Box;
            int Expected;
        };
        for (const Shown& s :
             {Shown{w_.txtNombreP, 2 * n}, Shown{w_.txtNombreSNeg, b.BoundAnions},
              Shown{w_.txtNombreSPos, b.BoundCations}, Shown{w_.txtNombreLNeg, b.FreeAnions},
              Shown{w_.txtNombreLPos, b.FreeCations}}) {
            if (ShownNumber(s.Box.Text()) != s.Expected) {
                return s.Box.Name() + " shows \"" + s.Box.Text() + "\", not " +
                       std::to_string(s.Expected);
            }
        }
        const int free = PhaseCounts::Of(k_).MovableFree;
        if (free < b.MovableFree - 1) {
            return "more than one ion rejoined in one tick";
        }
        if (free > b.MovableFree + 2) {
            return "more than one pair left the crystal in one tick";
        }
        if (free > w_.Capacity + 1 && free > b.MovableFree) {
            return "ions left the crystal while " + std::to_string(b.MovableFree) +
                   " were free, beyond the capacity " + std::to_string(w_.Capacity);
        }
        return {};
    }

  private:
    /// The menus of the phase the scene is in (no salt, crystal built, dissolving) and the
    /// thermometer as its scroll bar sets it.
    std::string Window() const {
        const bool crystal = w_.UpperLattice != nullptr;
        const bool water = w_.WaterAdded != False;
        struct Expect {
            const char* What;
            bool Holds;
        };
        const Expect phase[] = {
            {"water without a crystal", crystal || !water},
            {"the salt menu is open only without a crystal", w_.mnuSolid.Enabled() == !crystal},
            {"the actions menu is open only with a crystal", w_.mnuAccions.Enabled() == crystal},
            {"the tools menu is open only for a crystal without water",
             w_.mnuEines.Enabled() == (crystal && !water)},
            {"water can be added only before it was", !water || !w_.AccionsLiquid.Enabled()},
            {"the picture can be frozen only with water",
             water || !w_.AccionsCongelar.Enabled() || !crystal},
            {"the clock runs only with water", water || !w_.tmrRellotge.Enabled()},
        };
        for (const Expect& e : phase) {
            if (!e.Holds) {
                return e.What;
            }
        }
        if (w_.Temperature != ScrollTemperature(w_.VScrollTemp.Value())) {
            return "the temperature is not the thermometer's";
        }
        // The liquid column and the empty tube share twice the tube's height, so the column's
        // bottom stays where the layout put it.
        const float bottom = w_.shpTermo1.Top() + w_.shpTermo1.Height();
        const float expected = w_.shpTermo2.Top() + 2 * w_.ThermoTubeHeight - 10 * k_.ScaleFactor;
        if (std::fabs(bottom - expected) > 0.5f) {
            return "the thermometer's column left its bottom";
        }
        return {};
    }

    struct Box {
        float LeftX, RightX, TopY, LowY, BackZ;
        std::string Describe() const {
            return Exact(LeftX) + ".." + Exact(RightX) + " x " + Exact(TopY) + ".." + Exact(LowY) +
                   " x 0.." + Exact(BackZ);
        }
    };
    /// A coordinate to the last bit.
    static std::string Exact(float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
        return text;
    }
    std::string Point(std::size_t a) const {
        return "(" + Exact(k_.IonX[a]) + ", " + Exact(k_.IonY[a]) + ", " + Exact(k_.IonZ[a]) + ")";
    }
    /// The box as the motion clamps a free ion into it, with the same single-precision sums.
    Box Bounds() const {
        const float d = k_.Diameter;
        const float leftX = 20 * k_.WallThickness;
        const float topY = 20 * k_.WallThickness + w_.VesselTop + k_.DepthY + w_.AirGap;
        const float liquid = k_.BoxHeight - 2 * d * k_.SpacingFactor;
        return {leftX, leftX + k_.BoxWidth - d, topY, topY + liquid - d, 0 + k_.BoxDepth - d};
    }

    /// The whole number at the end of a count box's text; -1 when there is none.
    static int ShownNumber(std::string_view text) {
        const std::size_t blank = text.rfind(' ');
        if (blank == std::string_view::npos) {
            return -1;
        }
        int v = -1;
        const char* end = text.data() + text.size();
        const auto [last, error] = std::from_chars(text.data() + blank + 1, end, v);
        return error == std::errc{} && last == end ? v : -1;
    }

    const SharedKinetics& k_;
    const Solubilitat& w_;
    PhaseCounts before_;
};

} // namespace velmora::simulation
