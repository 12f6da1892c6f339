#pragma once

namespace velmora::simulation {

class Solubilitat;

// Every command below ends by rebuilding the scene in one fixed sequence: ClearScene,
// BuildCrystal, LaunchIons, UpdateCapacity. The rebuild leaves the program in its "crystal
// built" phase (salt menu as the command left it, actions and tools menus enabled, freeze
// command disabled, clock stopped) and with no ion marked, so the three marking entries lose
// their check marks together with their flags.

/// "Clorur de potassi", "Bromur de potassi", "Iodur de potassi": choose the salt (SaltType 1,
/// 2, 3 and SaltName), size its ions at diameter ratio 1 from the ionic radii (BaseDiameter * r
/// / 2) and build its crystal. The salt menu is disabled until the next reset; DiameterScale
/// and the ratio menu's check marks stay as they are.
void SolidKCl_Click(Solubilitat& w);
void SolidKBr_Click(Solubilitat& w);
void SolidKI_Click(Solubilitat& w);

/// "Predeterminat": PerSide back to the square root of BudgetCount (rounded, halves to even);
/// both "Augmentar" and "Disminuir" become available whatever PerSide is.
void EinesPCPre_Click(Solubilitat& w);
/// "Augmentar": two more ions a side, at most 15; disables itself at 15.
void EinesPCA_Click(Solubilitat& w);
/// "Disminuir": two fewer ions a side, at least 7; disables itself at 7.
void EinesPCD_Click(Solubilitat& w);

/// Diameter ratios 1, 1.5 and 2: DiameterScale and both ion sizes from the salt's base
/// diameters, then the lattice Diameter and cation shifts; checks the command's own entry.
void EinesDiamPre_Click(Solubilitat& w);
void EinesDiam15_Click(Solubilitat& w);
void EinesDiam2_Click(Solubilitat& w);

/// "(+)" (Ctrl+A): Diameter and both ion sizes times 1.01 while Diameter is below 2.01 *
/// BaseDiameter; "(-)" (Ctrl+D): times 0.99 while it is above 0.98 * BaseDiameter. The cation
/// shifts keep their values, and the scene is rebuilt also when the size stays. A later salt
/// or ratio command sizes everything afresh.
void EinesDiamAfAu_Click(Solubilitat& w);
void EinesDiamAfDi_Click(Solubilitat& w);

} // namespace velmora::simulation
