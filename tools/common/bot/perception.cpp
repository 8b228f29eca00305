#include "tools/common/bot/perception.h"

#include <algorithm>
#include <cstdint>

#include "core/common.h"
#include "core/content/item.h"
#include "director/game_ui.h"
#include "director/overlay.h"
#include "platform/animation.h"
#include "platform/graphics.h"
#include "saves/game_save.h"
#include "stages/map_manager.h"
#include "stages/my_camera.h"
#include "stages/props/moving_platform.h"
#include "world/player.h"

namespace {

using Kind = Sighting::Kind;
using Pose = Sighting::Pose;

/// Half the width of the screen, and of a fighter: one whose middle is just off the edge still shows.
constexpr float kHalfScreen = 6.5f, kHalfWidth = 0.8f;
constexpr std::size_t kMotionSteps = 4;
/// A deck whose middle is this far off the screen still shows its end.
constexpr float kDeckWidth = 2.5f;
/// Above and below the camera's floor, the screen shows this much.
constexpr float kScreenAbove = 9, kScreenBelow = 6;
/// A blow lands only within this depth of its target; none that is seen lands from further than a long stick.
constexpr float kLaneDepth = 1.3f, kFurthestJab = 4;
/// So many blows of one kind of fighter are remembered, and so many are needed to judge its reach.
constexpr std::size_t kRemembered = 24, kFewest = 3;

/// The step's bits stirred, so that steps a fixed number apart draw unrelated numbers. A try at a stage lasts as long
/// as the one before when it plays the same way, and a draw that follows the step in a straight line gave the next try
/// the same lateness, so that it played the same way again.
std::uint32_t mixed(std::uint32_t step) {
    step ^= step >> 16;
    step *= 0x85ebca6bU;
    step ^= step >> 13;
    step *= 0xc2b2ae35U;
    return step ^ step >> 16;
}

bool isArms(const std::string& name) {
    return name == "itemsword" || name == "itempole" || name == "itemshield";
}

/// A sleeper waiting out of sight and an entrant still to come show none of their meshes.
bool isDrawn(const GameObj& obj) {
    return std::ranges::any_of(obj.object().getAllInChildren<MeshRenderer>(),
                               [](const MeshRenderer* renderer) { return renderer->enabled(); });
}

/// What the thing is drawn as, if it is something that a player looks out for.
std::optional<Kind> kindOf(const GameObj& obj) {
    if (obj.isChar) return isDrawn(obj) ? std::optional(Kind::Fighter) : std::nullopt;
    // A shot that is felt and not seen, such as a quake running along the ground, is not there to the eye.
    if (obj.isFireball && obj.teamID > 0) return isDrawn(obj) ? std::optional(Kind::Shot) : std::nullopt;
    if (obj.state == GameObj::ST_CRATE) return Kind::Crate;
    if (obj.state != GameObj::ST_PICKUPWEAPON) return std::nullopt;
    if (obj.name().starts_with("itemfood")) return Kind::Food;
    return isArms(obj.name()) ? std::optional(Kind::Weapon) : std::nullopt;
}

/// Where a hand is drawn: at the end of the forearm, below the elbow.
constexpr Vec3 kHandBelowElbow{0, -0.35f, 0};
/// Arms held open to seize are drawn nearly straight, about level with the shoulders and ahead of them, with the
/// hands twice as far apart as the shoulders or nearly.
constexpr float kStraightArm = 0.9f, kLevelArm = 0.35f, kAheadArm = 0.25f, kOpenHands = 1.75f;

/// Whether the fighter is drawn with both arms held out open ahead of it: a grab on its way.
bool showsOpenArms(const GameObj& obj) {
    const Object* body = obj.object().find("body");
    if (!body) return false;
    // Seen from the body itself, so that neither its facing nor its lean counts.
    const engine::Affine toBody = body->toWorld().inverse();
    Vec3 shoulders[2], hands[2];
    for (int arm = 0; arm < 2; ++arm) {
        const std::string path = arm == 0 ? "body/rightarm" : "body/leftarm";
        const Object* shoulder = obj.object().find(path);
        const Object* elbow = obj.object().find(path + (arm == 0 ? "/rightelbow" : "/leftelbow"));
        if (!shoulder || !elbow) return false;
        shoulders[arm] = toBody.point(shoulder->position());
        const Vec3 bend = toBody.point(elbow->position());
        hands[arm] = toBody.point(elbow->toWorld().point(kHandBelowElbow));
        const float length = (bend - shoulders[arm]).length() + (hands[arm] - bend).length();
        const Vec3 reach = hands[arm] - shoulders[arm];
        if (length <= 0 || reach.length() < kStraightArm * length || std::fabs(reach.y) > kLevelArm * length ||
            reach.z < kAheadArm * length)
            return false;
    }
    return (hands[0] - hands[1]).length() >= kOpenHands * (shoulders[0] - shoulders[1]).length();
}

/// The clip that is playing, matched against the fighter's own clips.
Pose poseOf(const GameObj& obj) {
    const std::string& clip = obj.animName;
    if (clip.empty()) return Pose::Other;
    // A sleeper shows its idle clip until it gets up, whenever that is.
    if (obj.item && clip == obj.item->idleAnim) return Pose::Asleep;
    if (clip == obj.hurtAnim) return Pose::Hurt;
    if (clip == obj.attackAnim || clip == obj.lowAttackAnim) return Pose::Blow;
    if ((obj.item && clip == obj.item->aiGrabAnim) || clip == obj.grabAnim.value_or("")) return Pose::Grab;
    for (const std::string* special : {&obj.comboAnim, &obj.chargeAnim, &obj.superAnim, &obj.airComboAnim,
                                       &obj.airSuperAnim, &obj.gestureAnim, &obj.airGestureAnim})
        if (clip == *special) return Pose::Special;
    // A kick is thrown from the jump's clip on the way down.
    if (clip == obj.jumpAnim && !obj.isGrounded() && obj.vel.y < 0.1f) return Pose::Blow;
    return Pose::Other;
}

/// How full the bosses' bar is: one bar for every boss on the stage.
float bossBarShare() {
    const float most = GameUI::getBossMaxHP();
    return most > 0 ? GameUI::getBossHP() / most : 0;
}

/// The bar over a fighter is so many pixels long: less than one of them shows as none.
constexpr float kBarPixels = 96;
/// The hurt clip shows a fighter thrown off its feet from this far on, and lying from further still.
constexpr float kAirbornePose = 0.5f;

bool isBeaten(const Sighting& fighter) {
    return fighter.health * kBarPixels < 1 && fighter.pose == Pose::Hurt && fighter.poseTime >= kAirbornePose;
}

float clipTimeOf(const GameObj& obj) {
    const Animation* clips = obj.animation();
    return clips && !obj.animName.empty() ? clips->normalizedTime(obj.animName) : 0;
}

Sighting sightingOf(const GameObj& obj, Kind kind) {
    // Told apart by its name in the stage, not by where it lies in memory: a thing made where one that went had lain
    // was taken for that one, with its health bar and its being given up, and how a fight went then hung on where
    // memory fell, so that a campaign played twice at once took two paths.
    Sighting seen{.kind = kind,
                  .id = std::hash<std::string>{}(obj.objectID),
                  .look = obj.name(),
                  .team = obj.teamID,
                  .position = obj.object().position()};
    if (kind != Kind::Fighter) return seen;
    seen.facing = obj.object().forward().x >= 0 ? 1 : -1;
    seen.isGrounded = obj.isGrounded();
    seen.pose = poseOf(obj);
    seen.poseTime = clipTimeOf(obj);
    // The bar is drawn empty, never less.
    seen.health = obj.maxHP > 0 ? std::max(obj.hp, 0.f) / obj.maxHP : 0;
    seen.isBoss = obj.isBoss;
    return seen;
}

}  // namespace

void Perception::look(const Player& me) {
    View view;
    view.step = Common::frameCount;
    const Vec3 camera = MyCamera::scenePosition();
    const float floor = camera.y - MapManager::camOffset.y;
    view.middleX = camera.x;
    view.leftX = camera.x - kHalfScreen - kHalfWidth;
    view.rightX = camera.x + kHalfScreen + kHalfWidth;
    view.isSideView = me.isPlatformer;
    // Motion is judged over a few steps, as an eye does, so that one jolt does not read as a rush.
    const std::size_t span = std::min<std::size_t>(views_.size(), kMotionSteps);
    const View* before = span > 0 ? &views_[views_.size() - span] : nullptr;
    for (const GameObj& obj : MapManager::objectMap) {
        if (&obj == &me || !obj.object().activeInHierarchy()) continue;
        const Vec3 at = obj.object().position();
        if (at.x < view.leftX || at.x > view.rightX || at.y > floor + kScreenAbove || at.y < floor - kScreenBelow)
            continue;
        const std::optional<Kind> kind = kindOf(obj);
        if (!kind) continue;
        Sighting seen = sightingOf(obj, *kind);
        if (*kind == Kind::Fighter) {
            // A special move seizes once its arms have been seen held open, for as long as it lasts.
            const auto move = seizing_.find(seen.id);
            if (seen.pose != Pose::Special) {
                if (move != seizing_.end()) seizing_.erase(move);
            } else if ((move != seizing_.end() && move->second == obj.animName) || showsOpenArms(obj)) {
                seizing_[seen.id] = obj.animName;
                seen.pose = Pose::Grab;
            }
            // A fighter's own bar, as it last showed; a foe that has not been hit yet is unhurt.
            if (showsHealthBar(obj))
                shownHealth_[seen.id] = seen.health;
            else
                seen.health = shownHealth_.contains(seen.id) ? shownHealth_[seen.id] : 1;
            // One that lies in its fall with its bar run out is beaten (the game then shows it out cold until it
            // blinks out, and that is no fighter); one that gets up was not.
            if (isBeaten(seen)) continue;
            // The bosses' health is on the screen's own bar, all of them together.
            if (obj.isBoss) seen.health = bossBarShare();
        }
        if (before) {
            const auto was = std::ranges::find(before->things, seen.id, &Sighting::id);
            if (was != before->things.end()) seen.velocity = (seen.position - was->position) / static_cast<float>(span);
        }
        view.things.push_back(std::move(seen));
    }
    engine::forEachLive<MovingPlatform>([&](const MovingPlatform& carrier) {
        const Object* deck = carrier.object().parent();
        if (!deck || !carrier.object().activeInHierarchy()) return;
        const Vec3 at = deck->position();
        if (at.x < view.leftX - kDeckWidth || at.x > view.rightX + kDeckWidth) return;
        Sighting seen{.kind = Kind::Deck, .id = reinterpret_cast<std::uintptr_t>(deck), .position = at};
        if (before) {
            const auto was = std::ranges::find(before->decks, seen.id, &Sighting::id);
            if (was != before->decks.end()) seen.velocity = (at - was->position) / static_cast<float>(span);
        }
        view.decks.push_back(seen);
    });
    view.self = sightingOf(me, Kind::Fighter);
    views_.push_back(std::move(view));
    while (views_.size() > static_cast<std::size_t>(delay_) + 1) {
        // The look that is seen next is learned from only now, when the bot sees it.
        memory_.learn(views_[0], views_[1]);
        for (Sighting& thing : views_[1].things) thing.reach = memory_.reachOf(thing.look);
        views_.pop_front();
    }
}

void Recollection::learn(const View& before, const View& now) {
    // A fall in the HUD's bar is a blow taken; guarded or dodged, it shows none.
    if (now.self.health >= before.self.health || now.self.look != before.self.look) return;
    const Sighting* striker = nullptr;
    float gap = 0;
    for (const View* view : {&before, &now})
        for (const Sighting& foe : view->things) {
            if (foe.kind != Kind::Fighter || foe.pose != Pose::Blow || foe.team == now.self.team) continue;
            const Vec3 offset = now.self.position - foe.position;
            const bool isInLane = now.isSideView || std::fabs(offset.z) < kLaneDepth;
            if (!isInLane || std::fabs(offset.y) > 1.5f || offset.x * foe.facing < 0) continue;
            if (!striker || std::fabs(offset.x) < gap) {
                striker = &foe;
                gap = std::fabs(offset.x);
            }
        }
    if (!striker || gap > kFurthestJab) return;
    std::vector<float>& seen = gaps[striker->look];
    if (seen.size() == kRemembered) seen.erase(seen.begin());
    seen.push_back(gap);
}

float Recollection::reachOf(const std::string& look) const {
    const auto known = gaps.find(look);
    if (known == gaps.end() || known->second.size() < kFewest) return Sighting::kArmsLength;
    // Another's shot or grab may hurt while a foe swings further off: the longest few are not trusted.
    std::vector<float> sorted = known->second;
    const auto mark = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() * 2 / 3);
    std::ranges::nth_element(sorted, mark);
    return *mark;
}

void Perception::forget() {
    views_.clear();
    shownHealth_.clear();
    seizing_.clear();
    // Drawn from the step, which differs from one life to the next, and the profile's random start, which differs
    // from seed to seed where the step does not, as at a stage's first life played alone: a run stays the same for
    // its seed.
    const auto step = static_cast<std::uint32_t>(Common::frameCount);
    const auto start = static_cast<std::uint32_t>(GameSave::instance().mapRndID);
    delay_ = kDelay + static_cast<int>(mixed(step ^ mixed(start)) % (kJitter + 1));
}
