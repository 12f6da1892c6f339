#pragma once

namespace velmora::simulation {

/// A salt's solubility at 20 °C and at 100 °C, in one unit (moles or grams per litre of water).
struct SolubilityEnds {
    double At20;
    double At100;
};

/// The curves' end points in moles per litre of water; the solubility panel shows the same.
inline constexpr SolubilityEnds KClMoles{4.65, 7.6};
inline constexpr SolubilityEnds KBrMoles{5.31, 8.57};
inline constexpr SolubilityEnds KIMoles{8.65, 12.53};

/// The solubility panel's grams per litre of water at 20 °C and 100 °C; the suite's teaching
/// documents draw their figures and tables from the same values.
inline constexpr SolubilityEnds KClGrams{347, 567};
inline constexpr SolubilityEnds KBrGrams{631.8, 1020};
inline constexpr SolubilityEnds KIGrams{1436, 2080};

/// The straight line through (293.2 K, At20) and (373.2 K, At100) at T kelvin, in double
/// precision. The slope's difference At100 - At20 is taken in double precision as written, so
/// 7.6 - 4.65 is 2.9499999999999997 and not 2.95.
double SolubilityLine(const SolubilityEnds& ends, double T);

/// Solubility curves of the three potassium halides. T is in kelvin; the result is moles of
/// salt per litre of water, rounded once to single precision from the double-precision line.
float SolubilityKCl(double T);
float SolubilityKBr(double T);
float SolubilityKI(double T);

} // namespace velmora::simulation
