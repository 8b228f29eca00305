/*
 * Binds the stage components to the names that assets use: map, camera and intro first, then waves
 * and spawners, then props. Each chain opens with a component name and adds the members that can
 * be reached by string. The three helpers sit in an unnamed namespace, so other source files get
 * at them just through registerStages.
 */
#include "app/registration.h"
#include "platform/registry.h"
#include "stages/camera_bound.h"
#include "stages/intro.h"
#include "stages/map_manager.h"
#include "stages/my_camera.h"
#include "stages/props/areas.h"
#include "stages/props/grow_power.h"
#include "stages/props/markers.h"
#include "stages/props/moving_platform.h"
#include "stages/props/spinning_chain.h"
#include "stages/props/utilities.h"
#include "stages/spawners/placed_spawners.h"
#include "stages/spawners/shared_spawners.h"
#include "stages/wave.h"

using engine::registerComponent;

namespace {

void registerStage() {
    // The compiler checks the member pointers but not the strings, so a misspelt list name would
    // still build.
    registerComponent<MapManager>("MapManager")
        .field("charList", &MapManager::charList)
        .field("weaponList", &MapManager::weaponList)
        .field("fxList", &MapManager::fxList)
        .field("spawnList", &MapManager::spawnList)
        .field("outfitList", &MapManager::outfitList);
    registerComponent<MyCamera>("MyCamera").field("wallPaper", &MyCamera::wallPaper);
    registerComponent<CameraBound>("CameraBound")
        .field("startTransition", &CameraBound::startTransition)
        .field("endTransition", &CameraBound::endTransition)
        .field("bgm", &CameraBound::bgm)
        .field("bossBgm", &CameraBound::bossBgm)
        .field("objLink", &CameraBound::objLink)
        .field("boundID", &CameraBound::boundID)
        .field("scrollRatio", &CameraBound::scrollRatio)
        .field("camOffsetY", &CameraBound::camOffsetY)
        .field("camOffsetZ", &CameraBound::camOffsetZ)
        .field("fieldOfView", &CameraBound::fieldOfView)
        .field("spawnBound", &CameraBound::spawnBound)
        .field("isCheckPoint", &CameraBound::isCheckPoint);
    // finish is bound by name, so a search for its C++ callers does not show every possible use.
    registerComponent<Intro>("Intro").method("finish", &Intro::finish);
}

void registerSpawners() {
    // Field names belong to their component: GameObj binds an isPlatformer of its own, and the two
    // are separate entries.
    registerComponent<Wave>("Wave").field("waitTime", &Wave::waitTime).field("isPlatformer", &Wave::isPlatformer);
    registerComponent<spawnerBasic>("spawnerBasic").field("charName", &spawnerBasic::charName);
    registerComponent<spawnerDudororar>("spawnerDudororar")
        .field("spawnX", &spawnerDudororar::spawnX)
        .field("spawnCount", &spawnerDudororar::spawnCount)
        .field("objSpawn", &spawnerDudororar::objSpawn);
    // These three add no fields of their own. They name GameObj as their base, whose fields are
    // listed once, in registerGameObj.
    registerComponent<RumbleSpawner>("RumbleSpawner").inherits<GameObj>();
    registerComponent<Spawner>("Spawner").inherits<GameObj>();
    registerComponent<BombSpawner>("BombSpawner").inherits<GameObj>();
}

void registerProps() {
    // A component with nothing to bind is still registered, since its name is what an asset refers
    // to it by.
    registerComponent<AreaFall>("AreaFall");
    registerComponent<AreaPlatformSnap>("AreaPlatformSnap");
    registerComponent<AreaPlatformer>("AreaPlatformer");
    registerComponent<MovingPlatform>("MovingPlatform").inherits<GameObj>();
    registerComponent<VozozarerWheel>("VozozarerWheel").inherits<GameObj>();
    registerComponent<CharQuillonSuper>("CharQuillonSuper").inherits<GameObj>();
    registerComponent<SpinningChain>("SpinningChain")
        .field("objChain", &SpinningChain::objChain)
        .field("areaAttack", &SpinningChain::areaAttack);
    registerComponent<SelfDestructer>("SelfDestructer").field("lifeSpan", &SelfDestructer::lifeSpan);
    registerComponent<Treadmill>("Treadmill").field("period", &Treadmill::period);
    registerComponent<FaceCamera>("FaceCamera");
    registerComponent<FaceCamera2>("FaceCamera2");
    registerComponent<ShowObject>("ShowObject");
    registerComponent<StageOnly>("StageOnly").field("stage", &StageOnly::stage).field("isThere", &StageOnly::isThere);
    registerComponent<ShareMaterials>("ShareMaterials");
    registerComponent<BallPusher>("BallPusher").field("objBall", &BallPusher::objBall);
    registerComponent<CheckPoint>("CheckPoint");
    registerComponent<ClingObj>("ClingObj");
    registerComponent<MapArea>("MapArea").field("objLink", &MapArea::objLink);
    registerComponent<Ladder>("Ladder").field("isOneWay", &Ladder::isOneWay);
}

}  // namespace

// Mind the two names: registerStage covers just the map, camera and intro, while this one also
// brings in the spawners and props. A new helper has to be called from here, or its components
// stay unknown to the assets.
void registerStages() {
    registerStage();
    registerSpawners();
    registerProps();
}
