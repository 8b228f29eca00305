/*
 * Counts how long a stage has gone without progress and puts its state into words. update()
 * compares the opponents' summed health, the milestones and the zone with what the call before
 * stored, then clears or raises the idle count that isStuck() reads. The describe functions build
 * their text from shared helpers, which write a missing zone, target or fighter as a word.
 */
#include "tools/common/bot/progress_watch.h"

#include <fmt/format.h>

#include "director/game_ui.h"
#include "stages/camera_bound.h"
#include "stages/map_manager.h"
#include "stages/my_camera.h"
#include "stages/wave.h"
#include "tools/common/bot/stage_bot.h"
#include "world/player.h"

namespace {

std::string show(Vec3 point) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", point.x, point.y, point.z);
}

std::string nameOf(const CameraBound* zone) {
    return zone ? zone->object().name : "none";
}

/// What a computer-driven fighter is after, and which way it faces.
std::string describeAim(const GameObj& obj) {
    // An empty string adds nothing to the line, so describeFighter() can append this for a fighter
    // that nobody's AI steers.
    if (!obj.isAI) return "";
    const GameObj* target = obj.targetObj.get();
    return fmt::format(", faces {}, {}", obj.dirX < 0 ? "left" : "right",
                       target ? fmt::format("after {} at {}", target->name(), show(target->pos)) : "after nobody");
}

std::string describeFighter(const GameObj& obj) {
    return fmt::format("{} at {} hp {:.0f}/{:.0f} state {} zone {}{}{}{}{}{}", obj.name(),
                       show(obj.object().position()), obj.hp, obj.maxHP, obj.state, nameOf(obj.camBound),
                       obj.isBoss ? ", boss" : "", obj.isIdle ? ", asleep" : "", obj.isPlatformer ? ", side view" : "",
                       obj.wave ? ", held by a wave of zone " + nameOf(obj.wave->camBound) : "", describeAim(obj));
}

}  // namespace

void ProgressWatch::update() {
    float health = 0;
    // The sum is compared with the last frame's, not with the lowest so far. Newcomers that lift
    // it from 100 to 300 are no progress, but they set the new mark, and a later drop to 290
    // counts.
    for (const GameObj& obj : MapManager::objectMap)
        if (isOpponent(obj, countsOwnWounds_ ? 0 : 1)) health += obj.hp;
    // Any change in this sum counts, up or down. Being outside a stage adds 1, so leaving or
    // entering one shows as well.
    const int milestones = GameUI::winCount + GameUI::waveID + !GameUI::isInStage();
    const bool advanced = health < health_ || milestones != milestones_ || CameraBound::currentBoundID != zone_;
    idleFrames_ = advanced ? 0 : idleFrames_ + 1;
    health_ = health;
    milestones_ = milestones;
    zone_ = CameraBound::currentBoundID;
}

std::string describeBot(const StageBot& bot) {
    const Player* me = bot.fighter();
    return (me ? describeFighter(*me) : "no fighter") + "; wants to " + bot.intent();
}

std::string describeStage() {
    std::string text = fmt::format("game state {} (step {}), map {}, script \"{}\", camera follows {}\n", GameUI::state,
                                   GameUI::stateFrame, GameUI::mapID, CameraBound::currentTransition,
                                   show(MyCamera::scenePosition() - MapManager::camOffset));
    text += fmt::format("{} bosses registered with {:.0f} hp; {} enemies lock the zone\n", GameUI::bossList.size(),
                        GameUI::getBossHP(), MapManager::enemyCountInBound);
    engine::forEachLive<CameraBound>([&text](const CameraBound& zone) {
        // The current zone is tested first, so it reads CURRENT even when it is active too.
        const char* status = &zone == CameraBound::current ? ", CURRENT" : zone.isActive ? ", entered" : "";
        text += fmt::format("zone {} {}: {} to {}{}\n", zone.boundID, nameOf(&zone), show(zone.b.min()),
                            show(zone.b.max()), status);
    });
    for (const GameObj& obj : MapManager::objectMap)
        if (obj.isChar && obj.hp > 0) text += fmt::format("team {}: {}\n", obj.teamID, describeFighter(obj));
    return text;
}
