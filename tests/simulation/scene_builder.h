#pragma once
// Model scenes without a window: the state that the main window's load step, a salt command,
// a diameter ratio and the water would leave, built by the model's own routines, so that the
// physics runs and is tested on plain state.
#include "simulation/chemistry/ion_sizes.h"
#include "simulation/chemistry/temperature.h"
#include "simulation/kinetics/clock.h"
#include "simulation/kinetics/ion_motion.h"
#include "simulation/kinetics/lattice.h"
#include "simulation/kinetics/scene_geometry.h"
#include "simulation/state/model.h"
#include "tests/fakes/fake_services.h"
#include "toolkit/number_text.h"
#include "toolkit/seeded_random.h"

#include <cmath>
#include <cstdint>

namespace velmora::simulation {

/// What a model scene holds. The defaults are the program's first potassium chloride scene.
struct ScenePlan {
    /// Ions along one edge of the crystal (odd, 7 to 15).
    std::int16_t PerSide = 7;
    /// The display scale: 1, 1.125 or 0.78125.
    float Scale = 1;
    /// 1 potassium chloride, 2 potassium bromide, 3 potassium iodide, with the anion's radius
    /// in ångström (1.81, 1.95, 2.16); the cation is potassium's, 1.33.
    std::int16_t SaltType = 1;
    double AnionRadius = 1.81;
    /// The diameter ratio command: 1, 1.5 or 2.
    float DiameterRatio = 1;
    /// How often the "(+)" fine-tuning followed it: each time Diameter and both drawn sizes
    /// grow by 1 %, while Diameter stays below 2.01 x BaseDiameter.
    int Enlarged = 0;
    /// Whether water is in the vessel, and the thermometer's value (1000 is 20 °C, 200 is
    /// 100 °C), which sets the capacity.
    bool Water = true;
    std::int16_t Thermometer = 1000;
    std::uint64_t Seed = 20261222;

    /// The scene of salt `type` (1 chloride, 2 bromide, 3 iodide) at `perSide` ions a side.
    static ScenePlan Of(std::int16_t type, std::int16_t perSide = 7) {
        constexpr double AnionRadii[] = {1.81, 1.95, 2.16};
        ScenePlan plan;
        plan.SaltType = type;
        plan.AnionRadius = AnionRadii[type - 1];
        plan.PerSide = perSide;
        return plan;
    }
    /// The same scene with one thing changed.
    template <class T> ScenePlan With(T ScenePlan::*field, T value) const {
        ScenePlan changed = *this;
        changed.*field = value;
        return changed;
    }
    ScenePlan Ratio(float r, int enlarged = 0) const {
        return With(&ScenePlan::DiameterRatio, r).With(&ScenePlan::Enlarged, enlarged);
    }
    ScenePlan Scaled(float scale) const { return With(&ScenePlan::Scale, scale); }
    ScenePlan At(std::int16_t thermometer) const {
        return With(&ScenePlan::Thermometer, thermometer);
    }
    ScenePlan Dry() const { return With(&ScenePlan::Water, false); }
    ScenePlan Seeded(std::uint64_t seed) const { return With(&ScenePlan::Seed, seed); }
};

/// The model's state, all zero as at program start, with a seeded random source. Not copyable:
/// the model refers to the state's own members.
struct BareModel {
    explicit BareModel(std::uint64_t seed = 20261222) : random(seed) {}
    BareModel(const BareModel&) = delete;
    BareModel& operator=(const BareModel&) = delete;

    SharedKinetics k;
    ModelState state;
    toolkit::SeededRandom random;
    /// Scripted numbers for a test that needs exact draws; UseScripted wires them.
    fakes::FakeRandom Scripted;
    toolkit::Random* source = &random;
    Model sim{k, state, source};

    void UseScripted() { source = &Scripted; }
};

/// A crystal of two layers in a vessel, with launch velocities and the capacity at the
/// thermometer's temperature, as the window's commands leave it.
class ModelScene : public BareModel {
  public:
    explicit ModelScene(const ScenePlan& plan = {}) : BareModel(plan.Seed) {
        Load(plan);
        ChooseSalt(plan);
        if (plan.Water) {
            state.WaterAdded = True;
            SetSceneGeometry(sim);
        }
        state.Temperature = ScrollTemperature(plan.Thermometer);
        UpdateCapacity(sim);
    }

    /// The base layer's anchor; the movable layer's is state.UpperAnchor.
    LatticeAnchor base;

    /// Frees ion i and puts it at p with velocity v.
    void Free(int i, float x, float y, float z, float vx, float vy, float vz) {
        const auto n = static_cast<std::size_t>(i);
        k.IonState[n] = False;
        k.IonX[n] = x, k.IonY[n] = y, k.IonZ[n] = z;
        k.IonVx[n] = vx, k.IonVy[n] = vy, k.IonVz[n] = vz;
    }
    /// The y of the liquid's surface, where a free ion's box begins.
    float TopY() const { return 20 * k.WallThickness + state.VesselTop + k.DepthY + state.AirGap; }
    /// How many ions of the movable layer are free.
    int FreeIons() const {
        int n = 0;
        for (int i = 0; i < k.IonCount; ++i) {
            n += k.IonState[static_cast<std::size_t>(i)] == False ? 1 : 0;
        }
        return n;
    }

    /// `n` clock ticks of the model.
    void Tick(int n = 1) {
        for (int t = 0; t < n; ++t) {
            ClockTick(sim);
        }
    }

  private:
    /// The load step and the reset: scene constants at the display scale, 20 °C, no crystal.
    void Load(const ScenePlan& plan) {
        k.ScaleFactor = plan.Scale;
        k.ScaledLayout = plan.Scale != 1 ? True : False;
        k.BudgetCount = static_cast<std::int16_t>(plan.PerSide * plan.PerSide);
        k.DiameterScale = 1;
        SetSceneConstants(k);
        k.SceneHeight = 10000;
        if (k.ScaledLayout != False) {
            k.BaseDiameter *= plan.Scale;
            k.SceneHeight *= plan.Scale;
            k.WallThickness *= plan.Scale;
        }
        k.SpacingFactor = 1;
        k.SceneIonCount = k.BudgetCount;
        k.PerSide = toolkit::ToInt16(std::sqrt(static_cast<double>(k.SceneIonCount)));
        k.IonCount = k.SceneIonCount;
        k.Diameter = k.BaseDiameter;
        state.LayerCount = 1;
        state.Temperature = ScrollTemperature(1000);
    }

    /// The salt command and the diameter ratio: ion sizes, the vessel's geometry, both layers
    /// of the crystal and the launch velocities.
    void ChooseSalt(const ScenePlan& plan) {
        state.SaltType = plan.SaltType;
        state.AnionBaseDiameter = static_cast<float>(k.BaseDiameter * plan.AnionRadius / 2);
        state.CationBaseDiameter = static_cast<float>(k.BaseDiameter * 1.33 / 2);
        k.DiameterScale = plan.DiameterRatio;
        state.AnionDiameter = state.AnionBaseDiameter * plan.DiameterRatio;
        state.CationDiameter = plan.DiameterRatio * state.CationBaseDiameter;
        SetIonDiameters(sim);
        for (int i = 0; i < plan.Enlarged; ++i) {
            if (static_cast<float>(2.01 * k.BaseDiameter) > k.Diameter) {
                k.Diameter = static_cast<float>(k.Diameter * 1.01);
                state.AnionDiameter = static_cast<float>(state.AnionDiameter * 1.01);
                state.CationDiameter = static_cast<float>(state.CationDiameter * 1.01);
            }
        }

        k.IonCount = k.SceneIonCount;
        state.TargetCrystalCount = k.IonCount;
        state.Capacity = 0;
        SetSceneGeometry(sim);
        for (int i = 0; i < 2 * k.IonCount; ++i) {
            k.IonState[static_cast<std::size_t>(i)] = True;
        }
        state.UpperAnchor = {state.CrystalX, state.CrystalY - k.Diameter * k.SpacingFactor,
                             state.CrystalZ};
        base = {state.CrystalX, state.CrystalY, state.CrystalZ};
        const LatticeCells cells{
            state.CationOffsetX, state.CationOffsetY, 0, k.PerSide, 1, k.PerSide};
        PlaceLattice(sim, state.UpperAnchor, cells);
        LatticeCells lower = cells;
        lower.NB0 = k.IonCount;
        PlaceLattice(sim, base, lower);
        LaunchIons(sim);
        UpdateCapacity(sim);
    }
};

} // namespace velmora::simulation
