#pragma once
#include <cstdint>

namespace velmora::simulation {

class Solubilitat;

/// One tick of the simulation clock (every 50 ms while water is in the vessel): sorts the
/// movable layer into crystal and solution, hands the free ions' velocities round among them
/// at random, moves every free ion one step in increasing index, writes the five count boxes
/// from the counts it sorted, then compares the dissolved count, the ion that rejoined during
/// this tick's moves included, with Capacity. Below it one anion-cation pair leaves the crystal
/// at once; above it one free ion may rejoin during the next tick (CrystalAllowed); at it
/// nothing happens, so the count settles there. A kind that the crystal no longer holds is not
/// released: only the other kind leaves.
/// Allocates nothing once the count boxes' texts have reached their length.
void tmrRellotge_Timer(Solubilitat& w);

/// Fills ShuffledFree[0..n-1] with a random permutation of FreeList[0..n-1] (Fisher-Yates
/// from the end of the list), after reseeding the random generator.
void ShuffleFreeList(Solubilitat& w, std::int16_t n);

/// Crystal ion k goes into the solution: free, its site waiting for an ion of its kind, lifted
/// by one layer spacing above the crystal, with a fresh upward velocity. Its circle is redrawn
/// by its first step.
void ReleaseIon(Solubilitat& w, std::int16_t k);

} // namespace velmora::simulation
