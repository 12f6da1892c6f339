#pragma once
#include "simulation/state/shared_kinetics.h"
#include "toolkit/colour.h"

#include <string>

namespace velmora::simulation {

using toolkit::RgbTriplet;

/// What only the main window shows and keeps: the count boxes' scratch text, the marking
/// flags, the chronometer, the thermometer's drawing and the colours. The simulation's values
/// are the model's (ModelState). All zero or empty when the window is created.
struct MainWindowState {
    /// The clock's scratch text for the count boxes, reused every tick so that a tick
    /// allocates nothing.
    std::string CountText;
    Flag MarkSingleMode = False, SolidMarked = False, SolutionMarked = False;
    /// The chronometer: readings of the monotonic clock in seconds when it was started and at
    /// its latest tick (double, so that the difference keeps its hundredths whatever the
    /// clock's origin); the elapsed time at or after which the hundredths box is next
    /// refreshed; and the values in its hundredths, seconds and minutes boxes.
    double CronoStart = 0, CronoNow = 0;
    float CronoNextTenth = 0;
    float CronoHundredths = 0, CronoSeconds = 0, CronoMinutes = 0;
    float ThermoTubeHeight = 0;
    float ThermoTopK = 0, ThermoBottomK = 0;
    std::string PropertiesText;

    /// Current heights of the thermometer's liquid column and empty tube.
    float ThermoLiquidHeight = 0, ThermoEmptyHeight = 0;

    RgbTriplet SceneBackRGB, EdgeRGB, WaterRGB, WaterTopRGB;
    RgbTriplet AnionFillRGB, CationFillRGB, IonBorderRGB;
};

} // namespace velmora::simulation
