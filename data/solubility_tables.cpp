/*
 * Evaluates the simulation's solubility lines in the documents' units and sets them against a
 * fixed handbook table. A salt type selects the line's coefficients, the temperature is shifted to
 * kelvin, and grams per litre are scaled to 100 g of water. Comparison() runs both sides for each
 * salt and temperature, and an exception from either lookup ends it without a partial result.
 */
#include "data/solubility_tables.h"

#include "simulation/chemistry/corbes_solubilitat.h"

#include <cmath>
#include <stdexcept>

namespace velmora::documents {

namespace {

/// The program's kelvin for 0 °C.
constexpr double ZeroCelsiusK = 273.2;

/// The program's salt of a SaltType value; throws std::invalid_argument for any other value.
const simulation::Salt& ProgramSalt(int saltType) {
    for (const simulation::Salt& salt : simulation::Salts) {
        if (static_cast<int>(salt.Kind) == saltType) {
            return salt;
        }
    }
    throw std::invalid_argument("unknown salt type");
}

/// g per 100 g of water at 20, 40, 60, 80 and 100 °C.
struct HandbookRow {
    double Values[5];
};
// Rows follow salt types 1 to 3 and columns follow the order of ComparedCelsius, so a change to
// either order must be made here too.
constexpr HandbookRow Handbook[3] = {
    {{34.2, 40.1, 45.8, 51.3, 56.3}},  // potassium chloride
    {{65.3, 75.4, 85.5, 95.0, 104.0}}, // potassium bromide
    {{144, 162, 176, 192, 206}},       // potassium iodide
};

} // namespace

double ProgramGramsPerLitre(int saltType, double celsius) {
    return simulation::SolubilityLine(ProgramSalt(saltType).Grams, celsius + ZeroCelsiusK);
}

double ProgramMolesPerLitre(int saltType, double celsius) {
    return simulation::SolubilityLine(ProgramSalt(saltType).Moles, celsius + ZeroCelsiusK);
}

double ProgramGramsPer100g(int saltType, double celsius) {
    // A litre counts as ten portions of 100 g: 350 g per litre gives 35.
    return ProgramGramsPerLitre(saltType, celsius) / 10;
}

double HandbookGramsPer100g(int saltType, double celsius) {
    if (saltType < 1 || saltType > 3) {
        throw std::invalid_argument("unknown salt type");
    }
    for (int i = 0; i < 5; ++i) {
        // There is no interpolation: 25 °C matches no entry and ends in the exception below.
        if (std::abs(ComparedCelsius[i] - celsius) < 1e-9) {
            // Type 2 at 60 °C reads Handbook[1].Values[2], 85.5.
            return Handbook[saltType - 1].Values[i];
        }
    }
    throw std::invalid_argument("no handbook value at this temperature");
}

std::vector<ComparisonRow> Comparison() {
    std::vector<ComparisonRow> rows;
    for (const SaltInfo& salt : Salts()) {
        for (double c : ComparedCelsius) {
            ComparisonRow r;
            r.Salt = &salt;
            r.Celsius = c;
            r.ProgramPerLitre = ProgramGramsPerLitre(salt.Type, c);
            r.ProgramPer100g = ProgramGramsPer100g(salt.Type, c);
            r.Handbook = HandbookGramsPer100g(salt.Type, c);
            r.Difference = r.ProgramPer100g - r.Handbook;
            // Positive when the program lies above the handbook: 36 against 34.2 gives 1.8, about
            // 5.3 per cent.
            r.RelativePercent = 100 * r.Difference / r.Handbook;
            rows.push_back(r);
        }
    }
    return rows;
}

} // namespace velmora::documents
