#pragma once
// The documents' figures, painted at build time from the program's own tables and runs.
#include "data/model_readings.h"

#include <QImage>

namespace velmora::documents {

/// Solubility against temperature, 20 to 100 °C, in g per 100 g of water: the program's
/// straight lines for the three salts and the handbook values beside them as points.
QImage SolubilityFigure();

/// A small crystal of potassium chloride as the program builds it: two layers in which the
/// ions alternate like the squares of a chessboard, drawn in oblique projection with the
/// program's colours and ionic radii.
QImage LatticeFigure();

/// The cover: a tank of water with a crystal on its floor and ions dissolved above it.
QImage CoverFigure();

/// Hydrated ions: a potassium ion with the oxygen atoms of the water molecules turned towards
/// it, a chloride ion with hydrogen atoms turned towards it.
QImage HydrationFigure();

/// Dissolved ions against time during an experiment run by the model.
QImage DissolvedFigure(const ExperimentReading& run);

} // namespace velmora::documents
