#pragma once

namespace velmora::simulation {

class Solubilitat;

/// "Cronòmetre": shows the chronometer panel, its controls named for a screen reader as every
/// handler of the panel names them; nothing else changes, a running chronometer keeps running.
void EinesCrono_Click(Solubilitat& w);

/// The start/stop button. Idle or stopped: starts from zero (every box reads "0"); running:
/// stops, and the boxes keep the values they show. There is no resume.
void cmdIniciCrono_Click(Solubilitat& w);

/// "Tancar": hides the panel, stops the chronometer and writes "0" in the three boxes.
void cmdTancarCrono_Click(Solubilitat& w);

/// One tick of the chronometer (every 100 ms while it runs). The elapsed time e is the
/// difference of two readings of the monotonic clock, in single precision, so a run across
/// midnight counts on. The hundredths box is refreshed when e has reached the next tenth
/// (the threshold catches up by 0.1 per refresh, so slow ticks refresh it every tick) with the
/// first two decimals of e; while the seconds box reads 59 the minutes box is recomputed as
/// whole minutes of e, and at 60 minutes everything starts again from zero; the seconds box
/// changes only at the tick where the hundredths fell back, to the whole seconds of e past the
/// minutes. Every number is written with the toolkit's number text (" 7", with its blank).
void Crono_Timer(Solubilitat& w);

} // namespace velmora::simulation
