#pragma once

namespace velmora::simulation {

class Solubilitat;

/// One tick of the simulation clock (every 50 ms while water is in the vessel): the model's
/// tick (ClockTick), then one pass over the window: every circle of the movable layer goes to
/// its projected position (IonLeft, IonTop), where a circle that the tick did not move already
/// stands, and the five count boxes show the counts the tick sorted. Allocates nothing once the
/// count boxes' texts have reached their length.
void tmrRellotge_Timer(Solubilitat& w);

} // namespace velmora::simulation
