#pragma once
#include "simulation/scene/scene_setup.h"
#include "simulation/state/shared_kinetics.h"
#include "simulation/ui/layout.h"
#include "simulation/ui/solubilitat.h"
#include "tests/fakes/fake_services.h"
#include "toolkit/seeded_random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora::simulation {

/// How far the fixture brings the main window before the test takes over.
enum class SceneStage {
    /// As the start-up window hands it over: display scale and crystal edge set, nothing of
    /// the load step run. The window is as designed.
    Started,
    /// The load step's layout only: the scene's background (which the layout reads), the
    /// scene constants, and the controls placed and scaled. Nothing is drawn, the thermometer
    /// and the clock are untouched.
    LaidOut,
    /// The whole load step has run (the first Show), then the salt and the water if asked.
    Shown,
};

/// What a test asks of the main window; every field defaults to what a plain start gives.
struct SceneOptions {
    /// Display scale: 1, 1.125 or 0.78125.
    float Scale = 1.0f;
    /// Ions along the crystal's edge chosen at start-up (the budget is its square).
    std::int16_t PerSide = 7;
    SceneStage Stage = SceneStage::Shown;
    /// When set, every random number comes from a SeededRandom of this seed (from the load
    /// step on) instead of the scripted fake.
    std::optional<std::uint64_t> Seed;
    /// A salt command run after the load step, e.g. SolidKCl_Click; none when null. The salt
    /// and the water need the Shown stage and are left out at the others.
    void (*Salt)(Solubilitat&) = nullptr;
    /// Adds the water after the salt ("Afegir l'aigua"), which starts the clock.
    bool Water = false;
    /// Without an instance guard every copy of the program counts as the first.
    bool InstanceGuard = true;

    /// Chained setters: SceneOptions().AtScale(1.125f).Until(SceneStage::LaidOut).
    SceneOptions& AtScale(float scale) { return Set(&SceneOptions::Scale, scale); }
    SceneOptions& Edge(std::int16_t perSide) { return Set(&SceneOptions::PerSide, perSide); }
    SceneOptions& Until(SceneStage stage) { return Set(&SceneOptions::Stage, stage); }
    SceneOptions& Seeded(std::uint64_t seed) { return Set(&SceneOptions::Seed, {seed}); }
    SceneOptions& WithSalt(void (*salt)(Solubilitat&)) { return Set(&SceneOptions::Salt, salt); }
    SceneOptions& WithWater() { return Set(&SceneOptions::Water, true); }
    SceneOptions& WithoutInstanceGuard() { return Set(&SceneOptions::InstanceGuard, false); }

  private:
    template <class T> SceneOptions& Set(T SceneOptions::*field, T value) {
        this->*field = value;
        return *this;
    }
};

/// The one main-window fixture of the simulation's tests: fake services, the shared state and
/// the window, brought as far as the options say.
struct SceneWindow {
    fakes::FakeEnvironment fx;
    SharedKinetics k;
    Solubilitat w{fx.Env, k};
    /// The random source when SceneOptions::Seed is set.
    std::optional<toolkit::SeededRandom> seeded;

    /// The main window after its whole load step, at a crystal edge and a display scale.
    explicit SceneWindow(std::int16_t perSide = 7, float scale = 1.0f)
        : SceneWindow(SceneOptions().AtScale(scale).Edge(perSide)) {}

    explicit SceneWindow(const SceneOptions& o) {
        k.ScaleFactor = o.Scale;
        k.ScaledLayout = o.Scale != 1.0f ? True : False;
        k.PerSide = o.PerSide;
        k.BudgetCount = static_cast<std::int16_t>(o.PerSide * o.PerSide);
        if (o.Seed) {
            seeded.emplace(*o.Seed);
            fx.Env.Rand = &*seeded;
        }
        if (!o.InstanceGuard) {
            fx.Env.Instance = nullptr;
        }
        switch (o.Stage) {
        case SceneStage::Started:
            break;
        case SceneStage::LaidOut:
            LayOut();
            break;
        case SceneStage::Shown:
            w.Show();
            if (o.Salt != nullptr) {
                o.Salt(w);
            }
            if (o.Water) {
                AccionsLiquid_Click(w);
            }
            break;
        }
    }

    SceneWindow(const SceneWindow&) = delete;
    SceneWindow& operator=(const SceneWindow&) = delete;

    /// The control of that name; a missing one fails the test.
    toolkit::Control& Get(const std::string& name) {
        toolkit::Control* c = w.Find(name);
        if (c == nullptr) {
            ADD_FAILURE() << "no control " << name;
            throw std::out_of_range(name);
        }
        return *c;
    }

  private:
    /// What the load step does to lay the window out, in its order. Should the load step ever
    /// name this part as a routine of its own, this is where to call it.
    void LayOut() {
        w.SceneBackRGB = {255, 255, 200};
        SetSceneConstants(k);
        PlaceControls(w);
        if (k.ScaledLayout != False) {
            ScaleControls(w);
        }
    }
};

/// The solubility panel's six boxes in reading order: grams then moles of KCl, KBr and KI.
inline std::vector<std::string> SolubilityPanel(const Solubilitat& w) {
    std::vector<std::string> texts;
    for (const toolkit::TextBox* box :
         {&w.txtAg, &w.txtAmol, &w.txtBg, &w.txtBmol, &w.txtCg, &w.txtCmol}) {
        texts.push_back(box->Text());
    }
    return texts;
}

} // namespace velmora::simulation
