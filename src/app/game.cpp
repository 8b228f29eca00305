#include "app/game.h"

#include <stdexcept>
#include <string_view>

#include "app/registration.h"
#include "platform/assets.h"
#include "platform/frame_probe.h"
#include "platform/physics.h"
#include "platform/services.h"
#include "saves/vaultkeep.h"

namespace {

constexpr std::string_view kScene = "scene";

enum Layer { kScenery = 0, kFighters = 8, kHitBoxes = 9, kProjectiles = 13, kLooseBodies = 14, kZones = 20 };

// A hit is a contact, so this table decides who can hurt whom. Fighters never touch each other, or walking into
// someone would be a punch.
constexpr Layer kTouchingLayers[][2] = {
    {kScenery, kZones},  {kFighters, kHitBoxes},    {kFighters, kProjectiles},    {kFighters, kLooseBodies},
    {kFighters, kZones}, {kHitBoxes, kProjectiles}, {kProjectiles, kProjectiles},
};

void setUpLayers() {
    for (const auto& [a, b] : kTouchingLayers) engine::setLayersTouch(a, b);
    for (const Layer solid : {kScenery, kZones})
        for (const Layer mover : {kFighters, kProjectiles, kLooseBodies}) engine::setLayerBlocks(solid, mover);
}

}  // namespace

void registerGame() {
    registerCore();
    registerWorld();
    registerStages();
    registerDirector();
    registerMenus();
    registerOnline();
}

void openGame(const GameOptions& options) {
    engine::ApplicationOptions application = options.application;
    application.title = "Brawlvane";
    engine::openServices(options.profileFolder, options.settingsFile);
    requireStoreSecrets();
    engine::probe::mark("services");
    // The game's classes and the scene's template need the assets and no graphics, and the display takes as long to
    // open as they take to make.
    if (options.buildsSceneEarly)
        application.besideDisplay = [] {
            registerGame();
            engine::findTemplate(kScene);
        };
    engine::openApplication(application);
    setUpLayers();
    if (!options.buildsSceneEarly) registerGame();
    engine::probe::mark("game registered");
}

void startGame() {
    if (!engine::clone(engine::findTemplate(kScene))) throw std::runtime_error("the assets have no scene");
    engine::probe::mark("scene");
}
