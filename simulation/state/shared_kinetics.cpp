/*
 * Sets two base lengths and leaves the other shared fields untouched.
 */
#include "simulation/state/shared_kinetics.h"

namespace velmora::simulation {

void SetSceneConstants(SharedKinetics& k) {
    k.BaseDiameter = 140;
    k.WallThickness = 10;
}

} // namespace velmora::simulation
