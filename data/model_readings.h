#pragma once
// Readings of the simulation itself, run headlessly: what the solubility panel shows, how many
// ions the crystal releases and how long that takes, tick by tick, as the program does it. The
// teaching documents quote these numbers instead of typing them in.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora::documents {

/// The three salts, in the order of the salt menu (SaltType 1, 2, 3): the program's salt
/// table as the documents' generators address it (by number and by formula).
struct SaltInfo {
    int Type;
    const char* Key;     ///< "KCl", "KBr", "KI": the key of placeholders
    const char* Name;    ///< "Clorur de potassi", as the menu writes it
    const char* Anion;   ///< "clorur"
    double AnionRadius;  ///< ångström, the program's own value
    double CationRadius; ///< ångström
};
const std::array<SaltInfo, 3>& Salts();
/// The salt with the given key; throws std::invalid_argument for an unknown key.
const SaltInfo& SaltByKey(const std::string& key);

/// The solubility panel's six boxes at one temperature, as the program writes them (number
/// text: a leading blank, "." as decimal separator).
struct PanelReading {
    double Celsius = 0;
    std::string Caption;              ///< the panel's frame caption
    std::array<std::string, 3> Grams; ///< g per litre of water, KCl, KBr, KI
    std::array<std::string, 3> Moles; ///< mol per litre of water
};
PanelReading ReadPanel(double celsius);

/// One stretch of an experiment: the thermometer set to a temperature, then the clock runs
/// until the dissolved count has settled at the capacity.
struct StageReading {
    double Celsius = 0;
    int Capacity = 0;           ///< ions of the movable layer that may be dissolved
    int Dissolved = 0;          ///< ions dissolved once settled
    int DissolvedAnions = 0;    ///< the count box "Ions - (dissolució):"
    int DissolvedCations = 0;   ///< the count box "Ions + (dissolució):"
    int SolidAnions = 0;        ///< "Ions - (sòlid):", base layer included
    int SolidCations = 0;       ///< "Ions + (sòlid):"
    int TicksToSettle = 0;      ///< clock ticks from the change until the count settled
    double SecondsToSettle = 0; ///< the same at the clock's 50 ms a tick
    /// Ions that changed phase during a further minute of ticks at the same temperature.
    int ChangesAfterSettling = 0;
};

/// A whole experiment: a salt, a crystal edge, the diameter ratio, then the water added at the
/// first stage's temperature and the thermometer moved through the others.
struct ExperimentReading {
    int SaltType = 0;
    int PerSide = 0;
    int MovableIons = 0; ///< IonCount, the upper layer
    int TotalIons = 0;   ///< the count box "Nombre total d'ions:"
    double DiameterScale = 1;
    std::vector<StageReading> Stages;
    /// Of the ions dissolved at the end of the first stage (marked there, as "Totes les de la
    /// dissolució" would), how many are dissolved at the end and how many dissolved ions at the
    /// end carry no mark.
    int MarkedStillDissolved = 0;
    int UnmarkedDissolved = 0;
    /// Dissolved ions after every tick of the whole run, for the figures.
    std::vector<int> DissolvedByTick;
};

/// Runs the model with a fixed seed, so that the documents come out the same at every build.
ExperimentReading RunExperiment(int saltType, int perSide, const std::vector<double>& celsius,
                                double diameterScale = 1, std::uint64_t seed = 20261222);

/// The thermometer's value for a temperature in °C (1000 at 20 °C, 200 at 100 °C).
std::int16_t ScrollValue(double celsius);

} // namespace velmora::documents
