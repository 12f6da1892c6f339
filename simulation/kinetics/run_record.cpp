/*
 * Turns clock ticks into one-second samples. Start stores the exchange totals as a baseline, Tick
 * adds up milliseconds and, on entering a new whole second, records the temperature, an ion census
 * and the exchange since the last baseline.
 */
#include "simulation/kinetics/run_record.h"

#include "toolkit/number_text.h"

#include <cstddef>

namespace velmora::simulation {

IonCensus CountIons(const SharedKinetics& k) {
    // The base layer is counted by formula and the loop visits only the upper ions: for IonCount =
    // 49 the counts start at 24 anions and 25 cations.
    const int half = k.IonCount / 2;
    int solidAnions = half, solidCations = half + 1, freeAnions = 0, freeCations = 0;
    for (int i = 0; i < k.IonCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const bool anion = k.IonKind[at] == 1;
        if (k.IonState[at] == True) {
            (anion ? solidAnions : solidCations) += 1;
        } else {
            (anion ? freeAnions : freeCations) += 1;
        }
    }
    return {static_cast<std::int16_t>(solidAnions), static_cast<std::int16_t>(solidCations),
            static_cast<std::int16_t>(freeAnions), static_cast<std::int16_t>(freeCations)};
}

RunRecord::RunRecord() {
    samples_.reserve(ReservedSamples);
}

void RunRecord::Start(const ModelState& s) {
    // Clear also stops recording, so it must run before running_ is set.
    Clear();
    running_ = true;
    releasedAt_ = s.ReleasedIons;
    rejoinedAt_ = s.RejoinedIons;
}

void RunRecord::Clear() {
    running_ = false;
    elapsedMs_ = 0;
    samples_.clear();
}

bool RunRecord::Tick(const Model& m, int intervalMs) {
    if (!running_) {
        return false;
    }
    const std::int64_t before = elapsedMs_ / 1000;
    elapsedMs_ += intervalMs;
    // With 950 ms elapsed, a 100 ms tick reaches 1050 and takes sample 1. A tick that crosses
    // several seconds still takes one sample.
    if (elapsedMs_ / 1000 == before) {
        return false;
    }
    const ModelState& s = m.S;
    RunSample sample;
    sample.Seconds = static_cast<std::int32_t>(elapsedMs_ / 1000);
    // Works in whole tenths with an offset of 273.2: a Temperature of 300 gives 3000 - 2732 = 268,
    // stored as 26.8.
    sample.Celsius = static_cast<float>(
        toolkit::RoundHalfEven(static_cast<float>(10 * s.Temperature - 2732)) / 10);
    sample.SaltType = s.SaltType;
    sample.Capacity = s.Capacity;
    sample.Ions = CountIons(m.K);
    sample.Released = s.ReleasedIons - releasedAt_;
    sample.Rejoined = s.RejoinedIons - rejoinedAt_;
    // The baselines move only when a sample is taken, so exchange during the ticks between samples
    // is kept for the next one.
    releasedAt_ = s.ReleasedIons;
    rejoinedAt_ = s.RejoinedIons;
    samples_.push_back(sample);
    return true;
}

} // namespace velmora::simulation
