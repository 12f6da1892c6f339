#pragma once
#include "simulation/state/model.h"

#include <cstdint>

namespace velmora::simulation {

/// Gives ion k a new velocity of magnitude IonSpeed (2 * Diameter * SpacingFactor, which it
/// also stores), in a random direction that always points upwards (IonVy <= 0). Reseeds the
/// random generator first and then draws three numbers: the first angle, the second angle
/// within the range that keeps the direction a unit vector, and which of the six orders the
/// three direction cosines take.
void RandomVelocity(Model& m, std::int16_t k);

/// A launch velocity for every ion of the movable layer (0 to PerSide^2 - 1); the base layer
/// gets none. Runs right after the crystal is built.
void LaunchIons(Model& m);

/// Velocity exchange of ion k with every ion j, k < j < IonCount, bound or free, that touches
/// it (0 < distance <= Diameter): axis by axis the two swap their velocity components and k is
/// put back along the line from j to exactly one Diameter from it; j does not move. Each
/// partner sees k where the previous one left it.
void CollideIon(Model& m, std::int16_t k);

/// The box that ConfineIon keeps an ion in: its lower corner and its extent, in twips.
struct IonBox {
    float Width = 0, Height = 0, Depth = 0;
    float X0 = 0, Y0 = 0, Z0 = 0;
};

/// Pushes ion k out of every overlap (0 < distance < Diameter) with the other ions of the
/// movable layer, then clamps each coordinate into [lower bound, lower bound + extent -
/// Diameter] of the box. Velocities stay.
void ConfineIon(Model& m, std::int16_t k, const IonBox& box);

/// One tick of motion of free ion k: collisions, a random unit push for a velocity component
/// that is exactly 0, the x walls, the liquid's surface, the crystal's surface (bounce, or
/// rejoin at a site that an ion of k's kind vacated while CrystalAllowed holds), the z walls,
/// confinement into the box and the projection. A rejoin ends the step. k is the clock's
/// CurrentIon and is not changed.
void StepFreeIon(Model& m, std::int16_t& k);

/// StepFreeIon for every free ion of the movable layer, in increasing index, as the clock's
/// CurrentIon. An ion that a rejoin binds during this loop is skipped when the loop reaches it.
/// The bounds that the steps share are computed once (again after a rejoin), and the
/// projections are made after the moves, each from where its ion's step left it: the same
/// values as projecting at the end of every step.
void MoveFreeIons(Model& m);

/// Free ion k has just been placed on the vacated site s: the two swap positions, so that ion
/// s is bound at its own site again and k goes on from where s was, with its own velocity.
/// The site is no longer vacant (SiteVacancy(s) becomes 0), so no later ion can be exchanged
/// onto it while s occupies it. Both are projected anew.
void RejoinCrystal(Model& m, std::int16_t s, std::int16_t k);

/// Projects ion k obliquely into IonLeft(k), IonTop(k), where the window's pass after the
/// tick puts its circle.
void ProjectIon(Model& m, std::int16_t k);

} // namespace velmora::simulation
