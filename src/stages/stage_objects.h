#pragma once

#include <string>

#include "stages/map_manager.h"
#include "world/spawning.h"

/// Clones a template under the stage root and gives its T. Null, and nothing is made, when it has none.
template <class T = GameObj>
T* cloneOnStage(const Object* original, Vec3 position, Quat rotation = {}) {
    if (!original || !original->get<T>()) return nullptr;
    return cloneIntoStage(original, position, rotation)->get<T>();
}

/// The object's world x and z as whole numbers, such as "12_-3": the same on every peer.
std::string truncatedPositionID(const Object& object);

void hideMeshes(const Object& object);

/// Gives the object a body that reports contacts but is never moved by physics.
void addWeightlessBody(Object& object);
/// Gives the object a small trigger, by which the zone that it stands in finds it.
void addZoneProbe(Object& object);

/// Whether this peer takes the decisions that the others are told of.
bool decidesForTheRoom();

/// In its state of death, which a hit-stop may draw out.
bool isDying(const GameObj& obj);
