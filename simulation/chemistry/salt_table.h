#pragma once
// The three potassium halides the crystal can be built of, in one table: every part of the
// program (menu and panel captions, ion sizes, radius labels, solubility curves and panel) and
// the generators of the suite's documents read a salt's data from here.
#include <array>
#include <cassert>
#include <cstdint>

namespace velmora::simulation {

/// The salt a crystal is built of, by the value `SaltType` holds; `None` before the first
/// choice. The values are the salt menu's order.
enum class SaltKind : std::int16_t { None = 0, KCl = 1, KBr = 2, KI = 3 };

/// A salt's solubility at 20 °C and at 100 °C, in one unit (moles or grams per litre of water).
struct SolubilityEnds {
    double At20;
    double At100;
};

/// The potassium ion's radius in ångström, the same in every salt.
inline constexpr double PotassiumRadius = 1.33;

struct Salt {
    SaltKind Kind;
    const char* Formula;     ///< "KCl": the key the documents' placeholders use
    const char* MenuCaption; ///< "Clorur de potassi", as the salt menu and the panel write it
    const char* Name;        ///< "clorur de potassi", the chosen salt's name in running text
    const char* Anion;       ///< "clorur"
    double AnionRadius;      ///< ångström
    double CationRadius;     ///< ångström
    /// Grams per mole. The solubility lines below give grams and moles as separate end points;
    /// their quotient is this mass.
    double MolarMass;
    /// The solubility curve's end points, moles per litre of water: they set the capacity.
    SolubilityEnds Moles;
    /// The solubility panel's grams per litre of water at the same temperatures.
    SolubilityEnds Grams;
};

/// The salts in the salt menu's order: `Salts[i].Kind` is i + 1.
inline constexpr std::array<Salt, 3> Salts{{
    {SaltKind::KCl,
     "KCl",
     "Clorur de potassi",
     "clorur de potassi",
     "clorur",
     1.81,
     PotassiumRadius,
     74.55,
     {4.65, 7.6},
     {347, 567}},
    {SaltKind::KBr,
     "KBr",
     "Bromur de potassi",
     "bromur de potassi",
     "bromur",
     1.95,
     PotassiumRadius,
     119.00,
     {5.31, 8.57},
     {631.8, 1020}},
    {SaltKind::KI,
     "KI",
     "Iodur de potassi",
     "iodur de potassi",
     "iodur",
     2.16,
     PotassiumRadius,
     166.00,
     {8.65, 12.53},
     {1436, 2080}},
}};

static_assert(Salts[0].Kind == SaltKind::KCl && Salts[1].Kind == SaltKind::KBr &&
                  Salts[2].Kind == SaltKind::KI,
              "the table stands in the order of the kinds' values");

/// The table's entry of a salt; `kind` must name one (not `None`).
constexpr const Salt& SaltOf(SaltKind kind) {
    assert(kind != SaltKind::None);
    return Salts[static_cast<std::size_t>(kind) - 1];
}

/// The salt a `SaltType` value names, or null for 0 (no salt chosen yet) and any other value.
constexpr const Salt* FindSalt(std::int16_t saltType) {
    if (saltType < 1 || saltType > static_cast<std::int16_t>(Salts.size())) {
        return nullptr;
    }
    return &Salts[static_cast<std::size_t>(saltType) - 1];
}

} // namespace velmora::simulation
