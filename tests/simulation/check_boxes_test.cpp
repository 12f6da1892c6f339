#include "simulation/ui/solubilitat.h"
#include "tests/simulation/scene_window.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace velmora::simulation {
namespace {

void Collect(const std::vector<std::unique_ptr<toolkit::MenuItem>>& items,
             std::vector<const toolkit::MenuItem*>& out) {
    for (const auto& m : items) {
        out.push_back(m.get());
        Collect(m->Children(), out);
    }
}

// Only the entries whose check mark the program uses show a check box: the marking modes, the
// salts, the particle counts and the diameter ratios. Every other entry is a plain command.
TEST(MenuCheckBoxes, OnlyEntriesWithACheckMarkAreCheckable) {
    SceneWindow s;
    const std::set<std::string> checkable = {"AccionsMarcarUna", "AccionsMarcarS", "AccionsMarcarL",
                                             "EinesPCPre",       "EinesPCA",       "EinesPCD",
                                             "EinesDiamPre",     "EinesDiam15",    "EinesDiam2",
                                             "SolidKCl",         "SolidKBr",       "SolidKI"};
    std::vector<const toolkit::MenuItem*> all;
    Collect(s.w.MenuBar(), all);
    Solubilitat& w = s.w;
    // After the load step, then with every kind of check mark in use.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "after load" : "after the commands");
        for (const toolkit::MenuItem* m : all) {
            SCOPED_TRACE(m->Name());
            EXPECT_EQ(m->Checkable(), checkable.count(m->Name()) != 0);
            if (!m->Checkable()) {
                EXPECT_FALSE(m->Checked()) << "a check mark that no box would show";
            }
        }
        for (toolkit::MenuItem* m :
             {&w.SolidKBr, &w.EinesPCA, &w.EinesDiam15, &w.AccionsMarcarS, &w.AccionsMarcarL,
              &w.AccionsMarcarUna, &w.EinesCrono, &w.AccionsLiquid, &w.AccionsCongelar}) {
            m->Choose();
        }
    }
}

} // namespace
} // namespace velmora::simulation
