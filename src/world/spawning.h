#pragma once

#include <string>
#include <string_view>

#include "world/game_obj.h"

/// A clone under the stage's root, so that it ends with the stage. Null for a null template.
Object* cloneIntoStage(const Object* original, Vec3 position, Quat rotation = {});

/// Null when there is no object or it is no world object.
GameObj* gameObjOf(const Object* object);

/// Leaves `source`'s `objDie` behind. A burst that its template puts on no side takes the side of its source.
GameObj* leaveBurst(const GameObj& source, Vec3 position, Quat rotation = {});

/// A cannon's shot, which knocks down and has the side and the base damage of its gunner.
void fireShell(const GameObj& gunner, const Object* shell, Vec3 muzzle, Quat aim);

/// Cuts a clone's name at the first of these characters, back to its template's.
void cutName(Object& object, std::string_view separators);

/// An id that every peer derives alike from a place: x and z to the nearest tenth, as in "12.5_-3".
std::string positionId(Vec3 position);

/// Keeps the mesh of a hit box, if it has one, from being drawn.
void hideMesh(const Object* object);

/// Switches the components off at once; they go at the end of the phase.
template <class T>
void discard(const std::vector<T*>& components) {
    for (T* component : components) {
        component->setEnabled(false);
        engine::destroy(component);
    }
}
