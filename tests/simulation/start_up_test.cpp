/*
 * Checks how the ion budget and the screen width become the shared start values. One test covers
 * the mapping from budget to edge alone. The other runs the start-up: it prepares the budget file,
 * shows ControlPantalla and lets one tick pass, after which the shared values must have been set
 * before the main window's load step read them.
 */
#include "simulation/startup/start_up.h"

#include "suite/budget_file.h"
#include "suite/control_pantalla.h"
#include "tests/fakes/fake_services.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

namespace velmora::simulation {
namespace {

namespace fs = std::filesystem;

TEST(PerSideFromBudget, OddEdgeFrom7To15) {
    struct Case {
        std::int16_t budget;
        std::int16_t perSide;
    };
    // The pairs 56/57, 90/91, 132/133 and 182/183 lie on both sides of a step. The edge squared
    // may exceed the budget: 57 gives 9, so 81 ions.
    const Case cases[] = {{0, 7},    {56, 7},   {57, 9},   {90, 9},   {91, 11},  {100, 11},
                          {132, 11}, {133, 13}, {182, 13}, {183, 15}, {400, 15}, {32767, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budget);
        EXPECT_EQ(PerSideFromBudget(c.budget), c.perSide);
    }
}

/// A budget path in a fresh folder.
struct StartUp : ::testing::Test {
    support::ScratchFolder scratch{"velmora_startup"};
    fs::path folder = scratch.Path();
    std::string budgetPath = scratch.File("Optim_boles.txt");
};

TEST_F(StartUp, FirstTickSetsScaleAndCrystalBeforeTheMainWindowLoads) {
    struct Case {
        const char* name;
        float screenWidth;
        std::optional<std::int16_t> budget; ///< none: no budget file
        float scale;
        Flag scaled;
        std::int16_t perSide;
        std::int16_t budgetCount;
    };
    // The scale is the width / 15360 for 12000 and 17280, but 16000 must stay at 1. budgetCount is
    // perSide squared, not the number in the file: 150 gives 13 and hence 169.
    const Case cases[] = {
        {"800 px screen, no budget file", 12000, std::nullopt, 0.78125f, True, 7, 49},
        {"1024 px screen, budget 150", 15360, 150, 1, False, 13, 169},
        {"16000 twips, budget 100", 16000, 100, 1, False, 11, 121},
        {"1152 px screen, budget 400", 17280, 400, 1.125f, True, 15, 225},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::FakeEnvironment env;
        env.Display.Width = c.screenWidth;
        SharedKinetics k;
        toolkit::Form mainWindow{env.Env, "Solubilitat"};
        SharedKinetics atMainLoad;
        // Copies the values at the moment of loading, since k read afterwards could not show the
        // order.
        mainWindow.Load = [&] { atMainLoad = k; };
        // The rows share one folder, so a file left by the previous row must go first.
        fs::remove(budgetPath);
        if (c.budget) {
            ASSERT_TRUE(suite::WriteBudgetFile(budgetPath, 0.07f, *c.budget).Ok);
        }

        suite::ControlPantalla window(env.Env, mainWindow, StartUpStep(k, budgetPath),
                                      suite::ControlPantalla::Frame::TitleBar);
        window.Show();
        env.Scheduler.Advance(1);

        EXPECT_EQ(k.ScaleFactor, c.scale);
        EXPECT_EQ(k.ScaledLayout, c.scaled);
        EXPECT_EQ(k.PerSide, c.perSide);
        EXPECT_EQ(k.BudgetCount, c.budgetCount);
        EXPECT_EQ(atMainLoad.ScaleFactor, c.scale) << "the main window's load step reads it";
        EXPECT_EQ(atMainLoad.PerSide, c.perSide);
        EXPECT_EQ(atMainLoad.BudgetCount, c.budgetCount);
        EXPECT_TRUE(mainWindow.Visible());
        EXPECT_FALSE(window.Loaded());
    }
}

} // namespace
} // namespace velmora::simulation
