#include "simulation/chemistry/corbes_solubilitat.h"
#include "simulation/chemistry/salt_table.h"
#include "simulation/scene/scene_setup.h"
#include "tests/simulation/scene_window.h"
#include "toolkit/number_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace velmora::simulation {
namespace {

// The panel gives grams and moles of the same saturated solution from separate end points, so
// at each end their quotient must be the salt's molar mass: a slip in any of the four numbers
// shows here.
TEST(SaltTable, GramsAndMolesMeetAtTheMolarMass) {
    for (const Salt& salt : Salts) {
        SCOPED_TRACE(salt.Formula);
        for (auto [grams, moles] : {std::pair{salt.Grams.At20, salt.Moles.At20},
                                    std::pair{salt.Grams.At100, salt.Moles.At100}}) {
            EXPECT_NEAR(grams / moles / salt.MolarMass, 1, 0.002) << grams << " g, " << moles;
        }
    }
}

// Every place of the window that names or uses a salt agrees with the table entry of the kind
// its menu entry sets: the entry's caption, the panel's row, the anion's radius label, the
// chosen name and the curve that sets the capacity.
TEST(SaltTable, EveryPartOfTheWindowReadsTheSaltOfItsKind) {
    SceneWindow s(11);
    Solubilitat& w = s.w;
    struct Case {
        SaltKind Kind;
        toolkit::MenuItem& Entry;
        toolkit::Label& PanelRow;
        toolkit::Label& RadiusLabel;
    };
    const Case cases[] = {
        {SaltKind::KCl, w.SolidKCl, w.lblA, w.lblCl},
        {SaltKind::KBr, w.SolidKBr, w.lblB, w.lblBr},
        {SaltKind::KI, w.SolidKI, w.lblC, w.lblI},
    };
    for (const Case& c : cases) {
        const Salt& salt = SaltOf(c.Kind);
        SCOPED_TRACE(salt.Formula);
        AccionsInici_Click(w);
        c.Entry.Click();
        EXPECT_EQ(c.Entry.Caption(), salt.MenuCaption);
        EXPECT_EQ(c.PanelRow.Caption(), std::string(salt.MenuCaption) + ":");
        const std::string radius = toolkit::NumberText(static_cast<float>(salt.AnionRadius));
        EXPECT_TRUE(c.RadiusLabel.Caption().ends_with(radius)) << c.RadiusLabel.Caption();
        EXPECT_EQ(FindSalt(w.SaltType), &salt);
        EXPECT_EQ(w.SaltName, salt.Name);
        EXPECT_EQ(w.Solubility, SolubilityOf(salt, w.Temperature));
    }
    EXPECT_TRUE(
        w.lblK.Caption().ends_with(toolkit::NumberText(static_cast<float>(PotassiumRadius))));
}

} // namespace
} // namespace velmora::simulation
