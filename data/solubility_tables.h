#pragma once
// The program's solubility lines beside the values of the usual solubility tables, in the
// units the documents use.
#include "data/model_readings.h"

#include <vector>

namespace velmora::documents {

/// The temperatures at which the documents compare the program with the tables (°C).
inline constexpr double ComparedCelsius[] = {20, 40, 60, 80, 100};

/// Grams of salt per litre of water on the program's line at a temperature in °C (the
/// panel's grams line, unrounded).
double ProgramGramsPerLitre(int saltType, double celsius);
/// Moles of salt per litre of water on the program's line (the curve that sets the capacity).
double ProgramMolesPerLitre(int saltType, double celsius);
/// The program's grams per litre of water as grams per 100 g of water, taking a litre of
/// water as 1 kg.
double ProgramGramsPer100g(int saltType, double celsius);
/// Rounded values of the usual solubility tables of chemistry handbooks: grams of anhydrous
/// salt per 100 g of water, at 20, 40, 60, 80 and 100 °C only.
double HandbookGramsPer100g(int saltType, double celsius);

struct ComparisonRow {
    const SaltInfo* Salt = nullptr;
    double Celsius = 0;
    double ProgramPerLitre = 0; ///< g per litre of water
    double ProgramPer100g = 0;  ///< g per 100 g of water
    double Handbook = 0;        ///< g per 100 g of water
    double Difference = 0;      ///< program - handbook, g per 100 g of water
    double RelativePercent = 0; ///< the difference in per cent of the handbook value
};
/// One row per salt and compared temperature, salts in menu order.
std::vector<ComparisonRow> Comparison();

} // namespace velmora::documents
