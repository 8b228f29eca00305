/*
 * Turns a placed or spawned model into a working fighter. onStart runs the steps in a fixed order:
 * the definition gives names, speed and base damage, takeRole then sets values on top of these,
 * and the first state is entered before the special cases for dogs, bosses, called-up doubles and
 * the dead. initPlayer gives the body its controller and registers the fighter under an ID.
 * initDamage works out the damage of the players' team again from stars, level and upgrades. The
 * last methods hand a fighter to a human and find the local one.
 */
#include <cmath>

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "stages/stage_objects.h"
#include "world/fighter/role.h"
#include "world/fighter/shared.h"
#include "world/mount.h"
#include "world/spawning.h"
#include "world/teams.h"
#include "world/template_slots.h"

namespace {

using S = ObjectStates;

constexpr float kModelScale = 1.1f;
/// How far short of where it was let go a double may stop and still count as let go there.
constexpr float kReleaseSlack = 0.05f;

/// Where one of a fighter's clip or cue names comes from.
struct NameSource {
    // The member of the fighter that receives the name, so that one loop can fill clips and cues
    // alike.
    std::string GameObj::*name;
    /// Either a clip that all fighters share, or what follows the model's name.
    const char* text;
    // True when text is a complete clip name; false when the model's name goes in front of it.
    bool isShared;
    /// The character's own choice, if it may have one.
    std::string Item::*borrowed = nullptr;
};

// A row without a borrowed member takes its name from the text alone, whatever the character's
// item holds.
constexpr NameSource kNameSources[] = {
    {&GameObj::crawlAnim, "charjimothycrawl", true, &Item::crawlAnim},
    {&GameObj::flipAnim, "charjimothyflip", true, &Item::flipAnim},
    {&GameObj::hurtAnim, "charjimothyhurt", true, &Item::hurtAnim},
    {&GameObj::walkAnim, "charjimothywalk", true, &Item::walkAnim},
    {&GameObj::climbAnim, "charjimothyclimb", true, &Item::climbAnim},
    {&GameObj::rideAnim, "charpaulride", true},
    {&GameObj::carryAnim, "itembombcarry", true, &Item::carryAnim},
    {&GameObj::throwAnim, "itembombchuck", true, &Item::throwAnim},
    {&GameObj::attackAnim, "attack", false, &Item::attackAnim},
    {&GameObj::jumpAnim, "jump", false, &Item::jumpAnim},
    {&GameObj::lowAttackAnim, "lowAttack", false, &Item::lowAttackAnim},
    {&GameObj::comboAnim, "combo", false, &Item::comboAnim},
    {&GameObj::chargeAnim, "charge", false, &Item::chargeAnim},
    {&GameObj::gestureAnim, "gesture", false, &Item::gestureAnim},
    {&GameObj::superAnim, "super", false},
    {&GameObj::airComboAnim, "aircombo", false},
    {&GameObj::airGestureAnim, "airgesture", false},
    {&GameObj::airSuperAnim, "airsuper", false},
    {&GameObj::chargeSound, "charge", false},
    {&GameObj::comboSound, "combo", false},
    {&GameObj::gestureSound, "gesture", false},
    {&GameObj::dieSound, "death", false},
};

void allowSteps(CharacterController& control) {
    control.stepOffset = 1;
    control.slopeLimit = 60;
}

// Fills each name in the table from the item's own choice if that isn't empty, else from the text.
// A model called "hero" without its own attack clip gets "heroattack", but the shared
// "charjimothywalk" for walking. The item must be loaded first.
void nameClips(Player& f) {
    for (const NameSource& source : kNameSources) {
        if (source.borrowed && !(*f.item.*source.borrowed).empty())
            f.*source.name = *f.item.*source.borrowed;
        else
            f.*source.name = source.isShared ? source.text : f.skeleton + source.text;
    }
}

// An AI fighter with a speed of its own gets exactly that, without the factors below. For the
// others both factors can apply: 0.1 becomes 0.1 * 0.9 * 1.1 = 0.099 in a mob mission on a 2D map.
// isAI is read as it stands before takeRole runs.
float baseWalkSpeed(const Player& f) {
    if (f.isAI && f.item->aiWalkSpeed > 0) return f.item->aiWalkSpeed;
    float speed = f.item->walkSpeed;
    if (GameUI::currentMission && GameUI::currentMission->isMob) speed *= 0.9f;
    if (GameUI::is2dMap(GameUI::mapID)) speed *= 1.1f;
    return speed;
}

void readDefinition(Player& f) {
    f.skeleton = f.name();
    f.item = std::make_shared<Item>(f.skeleton);
    nameClips(f);
    f.attackState = S::S_ATTACK;
    f.hurtState = S::S_HURT;
    f.fallState = S::S_FALL;
    f.dieState = S::S_DIE;
    f.weaponType = 0;
    f.fallPoint = f.maxFallPoint = GameObj::kFullPoise;
    f.fallDamage = 40;
    // Three stars give 8.5 + 4.5 = 13. This is a starting value, which initDamage replaces for the
    // players' team.
    f.damage = f.baseDamage = 8.5f + 1.5f * f.item->starCount;
    f.walkSpeed = f.defaultWalkSpeed = baseWalkSpeed(f);
    if (f.item->aiBlockPercent > 0) f.aiBlockPercent = f.item->aiBlockPercent;
    // Has to follow nameClips, since it looks for the clip by its final name. isChar then decides
    // whether the rest of the setup loads clips, adds a controller and puts on an outfit.
    if (f.animation() && f.animation()->has(f.attackAnim)) f.isChar = true;
}

void findParts(Player& f) {
    f.areaAttack = f.object().find("areaattack");
    hideMesh(f.areaAttack);
    f.charDummy = f.object().find("chardummy");
    // Fighter and mount are linked both ways, so either can reach the other.
    if (Mount* mount = f.object().getInParents<Mount>()) {
        f.objMount = mount;
        mount->objParent = &f;
        // It may not have started yet.
        cutName(mount->object(), "( ");
    }
}

void prepareCharacter(Player& f) {
    // Lies as many frames ahead as an empty Y gauge needs steps to fill, because fillGauges adds 1
    // / chargeSpeedY a step: 600 for a chargeSpeedY of 600.
    f.aiSuperFrame = Common::frameCount + static_cast<int>(f.item->chargeSpeedY);
    // Without a running game UI there is no shared list to copy from, so the pointer is left null
    // and the loop is skipped.
    if (Animation* clips = GameUI::gameUI ? f.animation() : nullptr)
        for (const engine::Clip* shared : GameUI::gameUI->animList) clips->add(shared);
    Common::LoadSound(f.skeleton + "super");
}

// An idle state wins over an intro, and an intro over the default. A default that was chosen
// earlier is kept; only 0 falls back to walking.
void enterFirstState(Player& f) {
    if (f.defaultState == 0) f.state = f.defaultState = S::S_WALKTO;
    f.setState(f.idleState >= 1 ? f.idleState : f.introState >= 1 ? f.introState : f.defaultState);
}

// Overrides what the definition and the role chose. It calls initPlayer itself, because clearing
// isChar makes onStart pass over its own call.
void becomeDog(Player& f) {
    if (Player::player) f.colorID = Player::player->colorID;
    f.idleState = 0;
    f.state = f.defaultState = S::ST_DOG;
    f.teamID = kPlayersTeam;
    f.attackAnim = "dogattack";
    f.walkAnim = f.jumpAnim = f.crawlAnim = "dogwalk";
    f.attackState = S::ST_DOGATTACK;
    f.initPlayer();
    f.isAI = true;
    f.isChar = false;
}

// tuckBody overwrites the box, so the standing size has to be kept here to be able to go back to
// it.
void rememberStandingBox(Player& f) {
    if (const auto* box = f.object().get<BoxCollider>()) {
        f.standBoxCenter = box->center;
        f.standBoxSize = box->size;
    }
}

void wearTeamOutfit(Player& f) {
    const bool isFightAhead = GameUI::state == GameUI::ST_READY || GameUI::state == GameUI::ST_GAME;
    if (GameUI::isRumble || !isFightAhead || !f.isChar || f.teamID < kPlayersTeam) return;
    // Slot 0 is the players' team and slot 1 any team above it. A negative entry leaves the model
    // as it is.
    const int outfit = GameUI::teamOutfit[f.teamID == kPlayersTeam ? 0 : 1];
    if (outfit >= 0) GameUI::setOutfit(&f.object(), outfit);
}

// Adds up the upgrades that count for the fighter's present state, so the sum is out of date as
// soon as that state changes. The dog's level goes by defaultState instead, and therefore also
// counts while it attacks.
int upgradeLevelInUse(const Player& f) {
    int level = f.defaultState == S::ST_DOG ? weaponLevel(kDog) : 0;
    switch (f.state) {
        case S::ST_SWORD: return level + weaponLevel(kSword);
        case S::ST_POLE: return level + weaponLevel(kPole);
        case S::ST_BIKE: return level + weaponLevel(kBike);
        case S::ST_GUN: return level + weaponLevel(kGun);
        case S::ST_ROCKET: return level + weaponLevel(kRocket);
        case S::ST_TANK: return level + weaponLevel(kTank);
    }
    // heldObject gives null once the thrown thing is gone, and then no bomb level is added.
    if (const GameObj* thrown = f.state == S::S_THROW ? heldObject(f) : nullptr) {
        if (thrown->name() == "itembomb") level += weaponLevel(kBomb);
        if (thrown->name() == "itemfirebomb") level += weaponLevel(kFireBomb);
    }
    return level;
}

/// A double called up beside a wall comes out on its caller's side of it, rather than in the wall, from which it would
/// be pushed out behind it, where it could never reach the fight: it is swept from the caller towards where the hand
/// let it go, and stops at what stands in the way. In the open it comes out just where it was let go.
void comeOutOnCallersSide(Player& f) {
    const GameObj* caller = f.objParent.get();
    if (!caller || !f.control) return;
    const Vec3 released = f.object().position();
    // Takes the height of the release point, so that the sweep runs level.
    const Vec3 start{caller->pos.x, released.y, caller->pos.z};
    f.object().setPosition(start);
    // Moving through the controller, unlike setPosition, is held up by what stands in the way.
    f.control->move({released.x - start.x, 0, released.z - start.z});
    const Vec3 reached = f.object().position();
    // The shortfalls on both axes are added: 0.03 on each makes 0.06, which is over the slack and
    // counts as stopped.
    const bool stopped = std::fabs(reached.x - released.x) + std::fabs(reached.z - released.z) > kReleaseSlack;
    // The release height is put back in case the controller climbed a step on its way.
    f.object().setPosition(stopped ? Vec3{reached.x, released.y, reached.z} : released);
    f.pos = f.spawnPos = f.object().position();
}

}  // namespace

void Player::onStart() {
    GameObj::onStart();
    if (control) allowSteps(*control);
    // Has to come before initPlayer, which divides the controller's size by this scale.
    object().setLocalScale(object().localScale() * kModelScale);
    readDefinition(*this);
    findParts(*this);
    if (isChar) prepareCharacter(*this);
    // Comes after readDefinition, so that the role's values replace the general ones and not the
    // other way round.
    takeRole(*this);
    enterFirstState(*this);

    // A model on display in a menu.
    if (name() == "weapon") return discard<Player>({this});
    if (name() == "dog") becomeDog(*this);
    if (GameUI::state == GameUI::ST_STORY0 + 1) state = defaultState = 0;
    // Replaces the health that the role gave: a ratio of 1.5 makes 150.
    if (GameUI::isRumble && isBoss) hp = maxHP = GameUI::bossHPRatio * 100;
    rememberStandingBox(*this);
    if (isChar) initPlayer();
    if (isChar && isSpawn) comeOutOnCallersSide(*this);
    // Can only be asked after initPlayer, which gives a placed fighter its ID. The rest of the
    // setup still runs for a fighter that is removed here.
    if (!objectID.empty() && MapManager::deadMap.contains(objectID)) {
        MapManager::removeObject(this);
        setEnabled(false);
    }
    wearTeamOutfit(*this);
    if (GameUI::state == GameUI::ST_DRAFT) setState(0);
    Common::LoadSound(dieSound);
}

// Three stars, level 10 and two upgrade levels give 9 + 7 + 2 + 6 = 24. Other teams, and fighters
// without an item, keep the damage they have.
void Player::initDamage() {
    if (teamID != kPlayersTeam || !item) return;
    damage = baseDamage = 3 * item->starCount + 7 + 0.2f * level + 3 * upgradeLevelInUse(*this);
}

// Safe to repeat only in that it reuses an existing controller and keeps an ID once given;
// spawnFrame starts afresh each time.
void Player::initPlayer() {
    isInit = true;
    addWeightlessBody(object());
    control = &object().getOrAdd<CharacterController>();
    allowSteps(*control);
    // The absolute value is needed because a fighter facing left has a negative x scale.
    const Vec3 scale = engine::abs(object().localScale());
    // Dividing by the scale cancels it out: at 1.1 the height is 0.909, which is 1 again in the
    // world. The centre at half the height puts the controller's bottom at the model's origin.
    control->height = 1 / scale.y;
    control->radius = 0.3f / scale.x;
    control->center = {0, control->height / 2, 0};

    spawnFrame = Common::frameCount;
    // Spawned fighters are named by registerChild after the one that released them, so they must
    // not get an ID from their position.
    if (isSpawn || GameUI::state == GameUI::ST_DRAFT || !objectID.empty()) return;
    objectID = positionId(object().position());
    MapManager::addObjectID(objectID, this);
}

// Calls the base class's onStart, not Player's, so names, role and scale aren't worked out a
// second time.
void Player::setHumanPlayer() {
    GameObj::onStart();
    isHuman = true;
    level = savedLevel(charID);
    defaultState = S_STAND;
    setState(S_STAND);
}

void Player::setMyPlayer() {
    using engine::Key;
    setHumanPlayer();
    keyUp = Key::W;
    keyDown = Key::S;
    keyLeft = Key::A;
    keyRight = Key::D;
    keyBtnA = Key::N;
    keyBtnB = Key::M;
    keyBtnX = keyBtnUp = Key::H;
    keyBtnY = Key::J;
    keyBtnDown = Key::B;
    keySpace = Key::Space;
    // From here on GetMainPlayer returns this fighter, and new dogs take its colour.
    player = this;
}

// The local player is returned even with no health left. Without one, the first living fighter in
// the list stands in, and null comes back when there is none, so callers have to check.
Player* Player::GetMainPlayer() {
    if (player) return player;
    for (GameObj* fighter : GameUI::playerList)
        if (fighter && fighter->hp > 0) return fighter->as<Player>();
    return nullptr;
}
