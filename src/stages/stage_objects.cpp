/*
 * Small helpers that the stage's objects share: IDs made from a position, hidden meshes, contact
 * probes, and the tests for who decides and who is dying.
 */
#include "stages/stage_objects.h"

#include "director/game_ui.h"
#include "platform/graphics.h"
#include "platform/network.h"
#include "platform/physics.h"

std::string truncatedPositionID(const Object& object) {
    const Vec3 place = object.position();
    // The cast cuts towards zero, so 0.5 and -0.5 both give 0, and two objects that close together
    // would share an ID.
    return std::to_string(static_cast<int>(place.x)) + "_" + std::to_string(static_cast<int>(place.z));
}

void hideMeshes(const Object& object) {
    for (MeshRenderer* mesh : object.getAllInChildren<MeshRenderer>()) mesh->setEnabled(false);
}

void addWeightlessBody(Object& object) {
    RigidBody& body = object.getOrAdd<RigidBody>();
    body.useGravity = false;
    body.freezeRotation = true;
}

void addZoneProbe(Object& object) {
    addWeightlessBody(object);
    // A body already there is reused, but each call adds another collider.
    object.add<BoxCollider>().isTrigger = true;
}

bool decidesForTheRoom() {
    return !GameUI::isMulti || engine::network().isMasterClient();
}

bool isDying(const GameObj& obj) {
    // Without the first test, an object whose dieState is 0 would count as dying in state 0.
    return obj.dieState >= 1 && obj.state == obj.dieState;
}
