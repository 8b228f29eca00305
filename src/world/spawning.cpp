/*
 * Helpers that clone templates into the stage and stamp the clones with the side and damage of
 * whoever made them. The spawning calls chain through cloneIntoStage and gameObjOf, both of which
 * pass null along, so a missing template ends in a null result.
 */
#include "world/spawning.h"

#include <cmath>
#include <cstdlib>

#include "platform/graphics.h"
#include "stages/map_manager.h"
#include "world/teams.h"

namespace {

std::string tenthsText(float value) {
    const long tenths = std::lrint(value * 10);
    // The sign is kept apart because -5 / 10 is 0 and would lose it: -0.5 has to give "-0.5". A
    // value such as -0.04 rounds to 0 and gets no sign.
    const long size = std::labs(tenths);
    std::string text = (tenths < 0 ? "-" : "") + std::to_string(size / 10);
    if (size % 10 != 0) text += "." + std::to_string(size % 10);
    return text;
}

}  // namespace

Object* cloneIntoStage(const Object* original, Vec3 position, Quat rotation) {
    Object* copy = engine::clone(original, position, rotation);
    if (copy) copy->setParent(MapManager::rootRoom);
    return copy;
}

GameObj* gameObjOf(const Object* object) {
    return object ? object->get<GameObj>() : nullptr;
}

GameObj* leaveBurst(const GameObj& source, Vec3 position, Quat rotation) {
    GameObj* burst = gameObjOf(cloneIntoStage(source.objDie, position, rotation));
    if (burst && burst->teamID == kNoTeam) burst->teamID = source.teamID;
    return burst;
}

void fireShell(const GameObj& gunner, const Object* shell, Vec3 muzzle, Quat aim) {
    GameObj* shot = gameObjOf(cloneIntoStage(shell, muzzle, aim));
    // Also taken when the clone exists but carries no GameObj; it then stays in the stage
    // unstamped.
    if (!shot) return;
    shot->fallDamage = GameObj::kFullPoise;
    shot->teamID = gunner.teamID;
    shot->damage = gunner.baseDamage;
}

void cutName(Object& object, std::string_view separators) {
    const std::size_t cut = object.name.find_first_of(separators);
    // A name without a separator stays whole.
    if (cut != std::string::npos) object.name.resize(cut);
}

std::string positionId(Vec3 position) {
    return tenthsText(position.x) + "_" + tenthsText(position.z);
}

void hideMesh(const Object* object) {
    if (auto* mesh = object ? object->get<MeshRenderer>() : nullptr) mesh->setEnabled(false);
}
