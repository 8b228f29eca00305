#include "director/placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/network.h"
#include "platform/physics.h"
#include "saves/game_save.h"
#include "stages/camera_bound.h"
#include "stages/camera_limits.h"
#include "stages/map_manager.h"
#include "stages/my_camera.h"
#include "world/player.h"
#include "world/teams.h"

namespace {

constexpr int kGraceSteps = 60;
/// A continue brings the side back where the stage would unless a foe stands this close to that point.
constexpr float kClearReach = 6;
/// How far either side of its x the camera shows the ground, less a step, so that a fighter there is seen whole.
constexpr float kShownHalfWidth = 5.5f;
/// A point this far inside the zone's ends, and its ground no further than this from the stage's own point's.
constexpr float kZoneInset = 1, kGroundStep = 1;
/// The layer of the invisible walls, which the ground's own rays pass through.
constexpr int kWallLayer = 20;

float nearestFoe(Vec3 point) {
    float nearest = std::numeric_limits<float>::max();
    for (const GameObj& obj : MapManager::objectMap)
        if (obj.isChar && obj.teamID != kPlayersTeam && obj.hp > 0)
            nearest = std::min(nearest, Common::getDist(obj.pos.x - point.x, obj.pos.z - point.z));
    return nearest;
}

/// The stretch of the current zone's ground that the camera can show, from its west end to its east.
std::pair<float, float> showableGround() {
    const Bounds& zone = CameraBound::bounds;
    const float lowest = limitCamera(zone.min() - kOne * 1000, zone, {CameraLimit::XMin}).x;
    const float highest = limitCamera(zone.max() + kOne * 1000, zone, {CameraLimit::XMax}).x;
    return {std::max(zone.min().x + kZoneInset, lowest - kShownHalfWidth),
            std::min(zone.max().x - kZoneInset, highest + kShownHalfWidth)};
}

/// Whether a fighter fits there: seen from high above, nothing stands over the ground at it or within a fighter's
/// width, neither scenery nor the invisible walls round the ground, which the ground under a place does not show.
bool isOpen(Vec3 place, float ground) {
    constexpr float kClearance = 0.6f, kSkyHeight = 50;
    const std::uint32_t standing = Common::layerMask | 1u << kWallLayer;
    for (const float side : {-kClearance, 0.f, kClearance}) {
        const Vec3 high{place.x + side, ground + kSkyHeight, place.z};
        const auto drop = engine::castRayDown(high, 2 * kSkyHeight, standing);
        if (!drop || std::abs(high.y - *drop - ground) > kGroundStep) return false;
    }
    return true;
}

/// Where a continue brings the side back. The stage's own point, the zone's spawn, may be where the foes that won
/// stand, as in a stage's opening zone, which the opening scene ties it to; then it is the place on the zone's ground,
/// along the line through that point, that lies furthest from them. The ground is walked out from that point each way
/// up to the first place where a fighter does not fit, so that no wall lies between.
Vec3 returnPoint() {
    constexpr float kStride = 0.5f;
    const Vec3 own = MapManager::defaultSpawnPos;
    // A side view's ground is ledges over pits, whose far end is no safer than the spawn.
    if (nearestFoe(own) >= kClearReach || !CameraBound::current || GameUI::is2dMap(GameUI::mapID)) return own;
    const float ground = Common::getGroundHeight(own);
    const auto [west, east] = showableGround();
    Vec3 best = own;
    float bestReach = nearestFoe(own);
    for (const float way : {-kStride, kStride}) {
        for (float x = own.x + way; west <= x && x <= east; x += way) {
            const Vec3 place{x, own.y, own.z};
            const float underPlace = Common::getGroundHeight(place);
            if (underPlace == Common::kNoGround || std::abs(underPlace - ground) > kGroundStep ||
                !isOpen(place, underPlace))
                break;
            const float reach = nearestFoe(place);
            if (reach <= bestReach) continue;
            best = place;
            bestReach = reach;
        }
    }
    return best;
}

/// Turns the camera, at once, as little as it takes for the point to be on screen.
void bringIntoView(Vec3 point) {
    Vec3 camera = MyCamera::scenePosition();
    camera.x = std::clamp(camera.x, point.x - kShownHalfWidth, point.x + kShownHalfWidth);
    holdCameraAt(limitCamera(camera, CameraBound::bounds, {CameraLimit::XMin, CameraLimit::XMax}));
}

bool isPlaced(const std::string& idSuffix) {
    return MapManager::objectMap.find(Common::getMyPlayerID() + idSuffix);
}

Player* spawn(const std::string& idSuffix, int skinID) {
    GameObj* fighter =
        MapManager::spawnPlayer(Common::getMyPlayerID() + idSuffix, engine::network().nickName(), skinID);
    return fighter ? fighter->as<Player>() : nullptr;
}

void enlist(Player& fighter) {
    fighter.invFrame = Common::frameCount + kGraceSteps;
    GameUI::playerList.push_back(&fighter);
}

void scatter(Player& fighter) {
    if (CameraBound::current) fighter.moveTo(CameraBound::current->getRndPos());
}

/// Calls `visit(slot, number)` for the joined controllers, numbered from 1.
void forEachJoined(auto visit) {
    int number = 0;
    for (int slot = 0; slot < GameUI::kControllers; ++slot)
        if (GameUI::controllerJoined[slot]) visit(slot, ++number);
}

Player* spawnCoopPlayer(int slot, int number) {
    const std::vector<std::string>& gang = GameSave::instance().equipListChar;
    const int skinID = GameUI::getCharID(gang.empty() ? kFirstFighter : gang[(number - 1) % gang.size()]);
    Player* fighter = spawn("_" + std::to_string(number), skinID);
    if (!fighter) return nullptr;
    fighter->controllerID = slot;
    fighter->setHumanPlayer();
    fighter->isOtherPlayer = false;
    // In training the players spar with each other.
    fighter->teamID = GameUI::mapID == GameUI::kTrainingMap ? number + 1 : kPlayersTeam;
    fighter->colorID = number;
    return fighter;
}

void placeCoopPlayers() {
    forEachJoined([](int slot, int number) {
        Player* fighter = spawnCoopPlayer(slot, number);
        if (!fighter) return;
        enlist(*fighter);
        scatter(*fighter);
    });
}

void placeLoneFighter() {
    Player* fighter = spawn("", GameUI::mySkinID);
    if (!fighter) return;
    enlist(*fighter);
    fighter->colorID = 0;
    fighter->controllerID = GameUI::getFirstControllerID();
}

void placeGang(Placement placement) {
    const std::vector<std::string>& gang = GameSave::instance().equipListChar;
    const Vec3 comeBack = placement == Placement::Continue ? returnPoint() : Vec3{};
    if (placement == Placement::Continue && comeBack != MapManager::defaultSpawnPos) bringIntoView(comeBack);
    for (std::size_t i = 0; i < gang.size(); ++i) {
        if (!MapManager::findCharacter(gang[i])) continue;
        const std::string idSuffix = i == 0 ? "" : "_" + std::to_string(i);
        const bool wasPlaced = isPlaced(idSuffix);
        Player* fighter = spawn(idSuffix, GameUI::getCharID(gang[i]));
        if (!fighter) continue;
        if (placement == Placement::StageStart) scatter(*fighter);
        if (placement == Placement::Continue && !wasPlaced) fighter->moveTo(comeBack);
        enlist(*fighter);
        fighter->colorID = placement == Placement::StageStart ? 1 : 0;
        if (i == 0) {
            fighter->controllerID = GameUI::getFirstControllerID();
        } else {
            fighter->teamID = kPlayersTeam;
            fighter->isAI = true;
            fighter->isOtherPlayer = false;
        }
    }
}

}  // namespace

void placeSide(Placement placement) {
    const bool isTrainingStart = placement == Placement::StageStart && GameUI::mapID == GameUI::kTrainingMap;
    GameUI::playerList.clear();
    if (GameUI::isLocalCoop())
        placeCoopPlayers();
    else if (GameUI::is1V1 || GameUI::isFFA || GameUI::isRumble || isTrainingStart)
        placeLoneFighter();
    else
        placeGang(placement);
}

GameObj* placeOwnFighter(int invulnerableSteps) {
    Player* fighter = spawn("", GameUI::mySkinID);
    if (!fighter) return nullptr;
    fighter->invFrame = Common::frameCount + invulnerableSteps;
    fighter->controllerID = GameUI::getFirstControllerID();
    return fighter;
}

void announceOwnFighter() {
    Common::sendSpawnPlayer(Common::getMyPlayerID(), engine::network().nickName());
}

void replaceFallenCoopPlayers() {
    forEachJoined([](int slot, int number) {
        // The list is in join order, whichever slots the controllers hold.
        std::vector<Ref<GameObj>>& placed = GameUI::playerList;
        placed.resize(std::max<std::size_t>(placed.size(), number));
        if (!placed[number - 1]) placed[number - 1] = spawnCoopPlayer(slot, number);
    });
}
