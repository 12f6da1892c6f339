#pragma once
#include "simulation/state/model.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmora::simulation {

/// The ions of both layers by phase and kind, from the ion states as they stand: the base
/// layer's Int(IonCount/2) anions and Int(IonCount/2) + 1 cations count as solid.
struct IonCensus {
    std::int16_t SolidAnions = 0, SolidCations = 0;
    std::int16_t DissolvedAnions = 0, DissolvedCations = 0;
};

IonCensus CountIons(const SharedKinetics& k);

/// One second of a run, taken at its end.
struct RunSample {
    /// Simulation time since the water was added, whole seconds (clock ticks x interval):
    /// time while frozen does not count.
    std::int32_t Seconds = 0;
    /// Degrees Celsius to a tenth, as the thermometer's label reads.
    float Celsius = 0;
    std::int16_t SaltType = 0;
    std::int16_t Capacity = 0;
    IonCensus Ions;
    /// Ions that left the crystal and ions that rejoined it during this second.
    std::int32_t Released = 0, Rejoined = 0;
};

/// The run as data: one sample a second of simulation time since the water was added. The
/// clock hands it every tick; a reset clears it. Storage for an hour of samples is reserved
/// up front, so a tick allocates nothing for that long.
class RunRecord {
  public:
    /// Samples the record holds without allocating: an hour.
    static constexpr std::size_t ReservedSamples = 3600;

    RunRecord();

    /// Starts a new run (the water was just added): no samples, the time at 0, the exchange
    /// counted from the model's totals as they stand.
    void Start(const ModelState& s);
    /// Forgets the run (reset): no samples, nothing recorded until the next Start.
    void Clear();
    /// One clock tick of `intervalMs` milliseconds has run; returns true when it completed a
    /// second and a sample was taken.
    bool Tick(const Model& m, int intervalMs);

    bool Running() const { return running_; }
    /// Simulation time since the water was added, in seconds.
    double Seconds() const { return static_cast<double>(elapsedMs_) / 1000.0; }
    const std::vector<RunSample>& Samples() const { return samples_; }

  private:
    bool running_ = false;
    std::int64_t elapsedMs_ = 0;
    std::int32_t releasedAt_ = 0, rejoinedAt_ = 0;
    std::vector<RunSample> samples_;
};

} // namespace velmora::simulation
