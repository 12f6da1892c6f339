#pragma once

namespace velmora::simulation {

class Solubilitat;

/// "Congelar imatge": stops the simulation clock, or starts it again, and offers the other
/// choice in the entry's caption ("Descongelar Imatge" while frozen, "Congelar Imatge" while
/// running). Only the clock stops: the ions, the counts and the drawing keep their state, so the
/// motion goes on from exactly where it stood; the chronometer and the marking commands go on
/// working.
void AccionsCongelar_Click(Solubilitat& w);

} // namespace velmora::simulation
