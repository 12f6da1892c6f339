#include "launcher/velmora.h"
#include "tests/fakes/fake_services.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

void ExpectNoneCheckable(const std::vector<std::unique_ptr<toolkit::MenuItem>>& items) {
    for (const auto& m : items) {
        EXPECT_FALSE(m->Checkable()) << m->Name();
        ExpectNoneCheckable(m->Children());
    }
}

// The launcher uses no check mark, so none of its menu entries shows a check box.
TEST(LauncherMenus, NoEntryShowsACheckBox) {
    fakes::FakeEnvironment fx;
    launcher::LauncherScale scale{1, false};
    launcher::Velmora menu(fx.Env, scale, "/suite", "/nonexistent/Optim_boles.txt");
    menu.Show();
    ASSERT_FALSE(menu.MenuBar().empty());
    ExpectNoneCheckable(menu.MenuBar());
}

} // namespace
} // namespace velmora
