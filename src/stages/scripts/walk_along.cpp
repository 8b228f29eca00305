/*
 * Performs a cut-scene one step at a time, driven by the zone's stateFrame. The room's name, the
 * spoken line and the return to the fight come first, then each walker takes its step, and the
 * arrival is announced last. The script data supplies the timing and the path, while the code here
 * keeps the fighters frozen, on course and free of collisions until the end step.
 */
#include "stages/scripts/walk_along.h"

#include "core/common.h"
#include "director/game_ui.h"
#include "online/tandor_menu.h"
#include "platform/localisation.h"
#include "platform/physics.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "world/player.h"

namespace {

constexpr int kLastWalkingTeam = 19;

Player* asWalker(GameObj& obj) {
    return obj.isChar && obj.teamID >= 1 && obj.teamID <= kLastWalkingTeam ? obj.as<Player>() : nullptr;
}

/// Staggered rows of four; `place` counts from 1.
Vec3 formationOffset(int place, float shift) {
    // Place 1 stands at (1, 0, 0.7), place 2 at (2, 0, 0) and place 4 at (0, 0, 1), before the
    // shift is added to x.
    return {static_cast<float>(place % 4) + shift, 0,
            static_cast<float>(place / 4) + 0.7f * static_cast<float>(place % 2)};
}

void nameRoom(const std::string& name) {
    if (engine::network().isMasterClient()) TandorMenu::setMapName(name);
}

void speak(const WalkAlong::Line& line) {
    std::string speaker(line.speaker);
    // Drops the four letters of "char": "charbrock" speaks as "brock". With no such item the
    // speaker stays empty.
    if (speaker.empty() && GameUI::myItem && GameUI::myItem->name.starts_with("char"))
        speaker = GameUI::myItem->name.substr(4);
    GameUI::showDialogNoBtn(speaker, engine::translate(line.term));
}

void resumeFight(CameraBound& zone) {
    zone.setTransition("");
    engine::destroy(GameUI::objOverlay.get());
    GameUI::bossList.clear();
    GameUI::setState(GameUI::ST_GAME);
    GameUI::playMusicFrame = Common::frameCount + 30;
    nameRoom("stage" + std::to_string(GameUI::stageID));
}

void announceArrival(bool startsScript) {
    CameraBound* arrived = CameraBound::current;
    if (!arrived) return;
    Common::sendZone(arrived->b, MapManager::defaultSpawnPos);
    if (startsScript) arrived->setTransition(arrived->startTransition);
}

void setColliding(Player& fighter, bool collides) {
    if (fighter.control) fighter.control->setEnabled(collides);
}

void stop(Player& fighter) {
    fighter.setState(0);
    // Nothing else takes the glow of a held attack away before the fight resumes.
    engine::destroy(fighter.objCharge.get());
}

void headFor(Player& fighter, const WalkAlong::Waypoint& waypoint, Vec3 origin) {
    // Stays off until letGo, so the scripted path can lead through walls.
    setColliding(fighter, false);
    fighter.targetPos = origin + waypoint.offset;
    // Comes before the pace is worked out, which leaves no vertical part in it.
    if (waypoint.snapsHeight) fighter.pos.y = fighter.targetPos.y;
    // Set once per waypoint: 6 units with a leg of 120 gives 0.05 a step. If the next waypoint
    // comes before the leg is over, the fighter turns off short of the target; if later, it walks
    // on past it.
    fighter.transVel = (fighter.targetPos - fighter.pos) / static_cast<float>(waypoint.leg);
}

void letGo(Player& fighter) {
    setColliding(fighter, true);
    fighter.transVel = {};
    fighter.setState(fighter.defaultState);
}

void walk(const WalkAlong& scene, const CameraBound& zone, Player& fighter, int place) {
    const int step = zone.stateFrame;
    if (step == scene.stopStep) stop(fighter);
    // On every step, since a stray blast would otherwise push the fighter off course, through the walls.
    if (step >= scene.stopStep) fighter.vel = fighter.grav = fighter.steer = {};
    // Renewed on each step, so the freeze runs out by itself soon after the scene stops.
    if (step > scene.stopStep) GameUI::freezePlayerFrame = Common::frameCount + 2;
    for (const WalkAlong::Gait& gait : scene.gaits)
        if (step >= gait.first && step <= gait.last) fighter.doAnim(fighter.walkAnim, gait.speed);
    for (const WalkAlong::Waypoint& waypoint : scene.waypoints)
        if (step == waypoint.step)
            headFor(fighter, waypoint, scene.anchor(zone) + formationOffset(place, scene.formationShift));
    // Follows the gaits because one may last through the end step, and its walk clip would
    // otherwise override the default state.
    if (step == scene.endStep) letGo(fighter);
    if (scene.direct) scene.direct(zone, fighter);

    // Facing comes from the direction of travel: pure +x gives half pi. A fighter standing still
    // gets atan2(0, 0), which is 0.
    fighter.face(std::atan2(fighter.transVel.x, fighter.transVel.z));
    fighter.moveTo(fighter.pos + fighter.transVel);
}

}  // namespace

void WalkAlong::play(CameraBound& zone) const {
    const int step = zone.stateFrame;
    if (step == 1) nameRoom("choosing");
    if (step == line.step) speak(line);
    if (step == endStep) resumeFight(zone);

    int place = 0;
    // Places are counted among walkers alone, so other objects in the map leave no gaps in the
    // formation.
    for (GameObj& obj : MapManager::objectMap)
        if (Player* fighter = asWalker(obj)) walk(*this, zone, *fighter, ++place);

    // Waits until the loop has let the fighters go. It uses the current zone, which need not be
    // the one that played the scene.
    if (step == endStep) announceArrival(startsNextScript);
}
