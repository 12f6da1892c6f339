// Pins the launcher's gas: from a fixed seed, the menu window's animated gas and a benchmark
// gas end in states whose hashes are written below. A change meant to keep behaviour keeps
// them; one meant to alter it updates them in the same commit, saying why.
#include "launcher/particle_box.h"
#include "launcher/velmora.h"
#include "tests/fakes/fake_services.h"
#include "tests/support/fnv1a.h"
#include "toolkit/seeded_random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace velmora {
namespace {

using launcher::GasVariant;
using launcher::ParticleBox;

/// Every per-particle table of the box, then its counts and geometry.
std::uint64_t HashGas(const ParticleBox& box) {
    support::Fnv1a h;
    h.Add(box.PosX), h.Add(box.PosY), h.Add(box.PosZ);
    h.Add(box.VelX), h.Add(box.VelY), h.Add(box.VelZ);
    h.Add(box.ScreenLeft), h.Add(box.ScreenTop), h.Add(box.CircleSize);
    h.Add(box.ParticleCount), h.Add(box.CircleCount);
    for (float v : {box.BoxWidth, box.BoxHeight, box.BoxDepth, box.Diameter, box.LowX, box.LowY,
                    box.LowZ, box.DepthX, box.DepthY, box.DepthLength, box.DepthAngle, box.Speed,
                    box.CanvasWidth, box.CanvasHeight}) {
        h.Add(v);
    }
    return h.Value();
}

/// The menu window shown (its load step seeds the gas) and then 600 ticks of its clock.
std::uint64_t MenuRun(std::uint64_t seed) {
    fakes::FakeEnvironment fx;
    toolkit::SeededRandom random(seed);
    fx.Env.Rand = &random;
    const launcher::LauncherScale scale;
    launcher::Velmora menu(fx.Env, scale, "/nonexistent/Arxius_velmora", "/nonexistent/budget");
    menu.Show();
    for (int t = 0; t < 600; ++t) {
        menu.tmrRellotge_Timer();
    }
    return HashGas(menu.Gas);
}

/// A benchmark gas of `count` particles seeded and run for 600 steps.
std::uint64_t BenchmarkRun(std::int16_t count, std::uint64_t seed) {
    fakes::FakeEnvironment fx;
    toolkit::SeededRandom random(seed);
    fx.Env.Rand = &random;
    toolkit::Form form(fx.Env, "frm");
    auto& canvas = form.Add<toolkit::PictureBox>("Caja");
    ParticleBox box(form, canvas, GasVariant::Benchmark);
    box.ParticleCount = count;
    box.SeedParticles();
    for (int t = 0; t < 600; ++t) {
        box.StepParticles();
    }
    return HashGas(box);
}

TEST(GasState, RunsFromAFixedSeedEndInThePinnedState) {
    struct Case {
        const char* Name;
        std::uint64_t (*Run)(std::uint64_t);
        std::uint64_t Expected;
    };
    const Case cases[] = {
        {"the menu window's gas", MenuRun, 0x52c81a3b22cb0f73},
        {"a benchmark gas of 50", [](std::uint64_t seed) { return BenchmarkRun(50, seed); },
         0xbc373208d428eb88},
        {"a benchmark gas of 400", [](std::uint64_t seed) { return BenchmarkRun(400, seed); },
         0x272528678507a600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::uint64_t first = c.Run(20261224);
        EXPECT_EQ(first, c.Run(20261224)) << "not reproducible";
        EXPECT_EQ(first, c.Expected) << std::hex << "0x" << first;
    }
}

} // namespace
} // namespace velmora
