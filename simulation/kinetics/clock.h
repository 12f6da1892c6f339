#pragma once
#include "simulation/state/model.h"

#include <cstdint>

namespace velmora::simulation {

/// The model's part of one clock tick: sorts the movable layer into crystal and solution,
/// hands the free ions' velocities round among them at random, moves every free ion one step
/// in increasing index, then compares the dissolved count, the ion that rejoined during this
/// tick's moves included, with Capacity. Below it one anion-cation pair leaves the crystal at
/// once; above it one free ion may rejoin during the next tick (CrystalAllowed); at it nothing
/// happens, so the count settles there. A kind that the crystal no longer holds is not
/// released: only the other kind leaves. The counts it sorted stay in CrystalAnionCount and
/// CrystalCationCount for the count boxes. Allocates nothing.
void ClockTick(Model& m);

/// Fills ShuffledFree[0..n-1] with a random permutation of FreeList[0..n-1] (Fisher-Yates
/// from the end of the list), after reseeding the random generator.
void ShuffleFreeList(Model& m, std::int16_t n);

/// Crystal ion k goes into the solution: free, its site waiting for an ion of its kind, lifted
/// by one layer spacing above the crystal, with a fresh upward velocity. It is projected
/// anew by its first step, so its circle stays until then.
void ReleaseIon(Model& m, std::int16_t k);

} // namespace velmora::simulation
