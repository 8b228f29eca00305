#include "world/fighter/role.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "director/game_ui.h"
#include "platform/animation.h"
#include "saves/game_save.h"
#include "world/mount.h"
#include "world/player.h"
#include "world/teams.h"

namespace {

using S = ObjectStates;

void setHealth(Player& f, float health) {
    f.hp = f.maxHP = health;
}

bool isClone(const Player& f) {
    return f.name().ends_with("clone");
}

int secondRoutine(const Player& f) {
    return f.item->aiList[1];
}

void takeSide(Player& f) {
    if (f.isChar && f.teamID == kNoTeam) f.teamID = kFirstEnemyTeam;
    if (f.teamID >= (GameUI::isFFA ? kFirstFreeForAllTeam : kFirstEnemyTeam)) f.isAI = f.isEnemy = true;
}

int thinkInterval(const Player& f) {
    const float steps = f.isBoss ? 8 : f.isPlatformer ? 20 : 10;
    return std::max(2, static_cast<int>(std::ceil(GameUI::aiThinkRatio * steps)));
}

/// A fighter at 0 would count as fallen and could never be hurt, yet fight on; a ratio of 0 (a lone online player's
/// rumble) leaves it the least health instead.
constexpr float kLeastHealth = 1;

void takeEnemyHealth(Player& f) {
    const float own = f.item->aiHP;
    const float tuned = f.isBoss ? std::max(own, 60.f) * GameUI::bossHPRatio : own * GameUI::aiHPRatio;
    if (f.hp == 0) setHealth(f, std::max(tuned, kLeastHealth));
    if (f.isMidBoss) setHealth(f, GameUI::midBossHPRatio * 100);
    if (GameUI::is1V1) setHealth(f, GameUI::bossHPRatio * 150);
}

/// An opponent who fights the players on equal terms, in a duel or a free-for-all.
void becomeRival(Player& f) {
    if (secondRoutine(f) >= 1) f.defaultState = secondRoutine(f);
    setHealth(f, GameUI::bossHPRatio * 100);
    f.aiBlockPercent = std::max(f.aiBlockPercent, 30.f);
}

void becomePartner(Player& f) {
    f.thinkInterval = 10;
    setHealth(f, 25 * f.item->starCount);
    f.damage = 4 + 1.5f * f.item->starCount;
}

void becomeVigilante(Player& f) {
    f.idleState = 0;
    f.defaultState = S::AI_TRASHVIGILANTE;
    f.isAttachCamera = true;
    setHealth(f, 2);
    f.walkSpeed = 0.1f;
}

/// The few characters who act differently on certain maps, or under the AI.
void takeSpecialPart(Player& f) {
    const std::string& name = f.name();
    const int map = GameUI::mapID;
    const bool isCampaign = map == GameUI::kCampaignMap;
    if (name == "chardick" && (isCampaign || map == GameUI::kStoreMap)) becomeVigilante(f);
    if (name == "charninja" && (map == GameUI::kHighwayMap || map == GameUI::kStoreMap)) becomeVigilante(f);
    if (name == "chareagle" && isCampaign) {
        f.introState = S::AI_EAGLEINTRO;
        f.idleState = S::AI_EAGLEWAIT;
    }
    if (name == "charsmith" && isCampaign) f.introState = S::AI_SMITHINTRO;
    if (name == "charpauline") f.chargeSound.clear();
}

/// The moves that a fighter whom the game plays takes in place of a player's: copies that look the same, eased in the
/// fighter's file for a player who sees them coming only as they are drawn, or wound up where such a player sees them
/// coming, while a player's fighter keeps the moves that it is balanced by. One place for them all, so that a copy is a
/// line here and a clip in the file.
constexpr std::pair<std::string_view, std::string_view> kOwnCopies[] = {
    {"charpaulinecharge", "charangelicacharge"},
    {"charhangerattack", "charhangerfoeattack"},
    {"charhangercombo", "charhangerfoecombo"},
    // A borrower's own copy goes before the lender's.
    {"charhangercharge", "charjacobfoegrab"},
    {"charhangercharge", "charhangerfoecharge"},
    {"charenvoycombo", "charenvoyfoecombo"},
    {"charenvoysuper", "charenvoyfoesuper"},
    {"charbuffysuper", "charbuffyfoesuper"},
    {"charbuffycharge", "charbuffyfoecharge"},
    {"charbrockcharge", "charbrockfoecharge"},
    {"charlordcharge", "charlordfoecharge"},
    {"charlordsuper", "charlordfoesuper"},
    {"charbearwolfcharge", "charbearwolffoecharge"},
    {"charbearwolfcombo", "charbearwolffoecombo"},
    {"charjacobjump", "charjacobfoejump"},
    {"chareaglecombo", "chareaglefoecombo"},
    {"chareaglegesture", "chareaglefoegesture"},
    {"charnamelessattack", "charnamelessfoeattack"},
    {"charnamelesscharge", "charnamelessfoecharge"},
    {"charnamelessgesture", "charnamelessfoegesture"},
    {"charnamelesscombo", "charnamelessfoecombo"},
    {"charnamelessjump", "charnamelessfoejump"},
    {"charnamelesssuper", "charnamelessfoesuper"},
};

/// Copies of the above that a foe plays on one stage alone: that stage is eased, or made harder for one who only
/// mashes, where the same foe elsewhere, and whoever borrows the move, fight as they did. By foe; one stage may take
/// another's copy, as Bank Street (32) takes the old bridge's (16) for its three Hangers.
struct StageCopy {
    int stage;
    std::string_view original, copy;
};
// clang-format off
constexpr StageCopy kStageCopies[] = {
    {34, "charbearwolfattack", "charbearwolffoe34attack"},
    {21, "charberfaattack", "charberfafoe21attack"},
    {21, "charberfacombo", "charberfafoe21combo"},
    {38, "charberfacharge", "charberfafoe38charge"},
    {38, "charberfaattack", "charberfafoe38attack"},
    {38, "charberfasuper", "charberfafoe38super"},
    {31, "charbrockcombo", "charbrockfoe31combo"},
    {31, "charbrockfoecharge", "charbrockfoe31charge"},
    {24, "charbrockcombo", "charbrockfoe24combo"},
    {24, "charbrockfoecharge", "charbrockfoe24charge"},
    {38, "charbvulcruxcombo", "charbvulcruxfoe38combo"},
    {11, "charcapattack", "charcapfoe11attack"},
    {11, "charcapjump", "charcapfoe11jump"},
    {38, "charduberryattack", "charduberryfoe38attack"},
    {24, "chareaglecharge", "chareaglefoe24charge"},
    {11, "charfatthugattack", "charfatthugfoe11attack"},
    {16, "charhangerfoecharge", "charhangerfoe16charge"},
    {16, "charhangerfoeattack", "charhangerfoe16attack"},
    {16, "charhangerfoecombo", "charhangerfoe16combo"},
    {32, "charhangerfoecharge", "charhangerfoe16charge"},
    {32, "charhangerfoeattack", "charhangerfoe16attack"},
    {32, "charhangerfoecombo", "charhangerfoe16combo"},
    {38, "charhangerfoeattack", "charhangerfoe38attack"},
    {38, "charhangerfoecharge", "charhangerfoe38charge"},
    {34, "charjacobattack", "charjacobfoe34attack"},
    {31, "charmaskattack", "charmaskfoe31attack"},
    {39, "charmessengerattack", "charmessengerfoe39attack"},
    {38, "charmessengerattack", "charmessengerfoe38attack"},
    {15, "charangelicacharge", "charpaulinefoe15charge"},
    {24, "charangelicacharge", "charpaulinefoe24charge"},
    {38, "charpaulinelowattack", "charpaulinefoe38lowattack"},
    {11, "charquillonattack", "charquillonfoe11attack"},
    {11, "charquilloncombo", "charquillonfoe11combo"},
    {38, "charquillonlowattack", "charquillonfoe38lowattack"},
    {38, "charquillonattack", "charquillonfoe38attack"},
    {24, "charsmithcombo", "charsmithfoe24combo"},
    {21, "charsphinxcharge", "charsphinxfoe21charge"},
};
// clang-format on

bool takeCopy(const Animation& clips, std::string& clip, std::string_view original, std::string_view copy) {
    if (original != clip || !clips.has(copy)) return false;
    clip = copy;
    // Built as the fighter is set up, not in the middle of the fight where it is first played.
    (void)clips.length(copy);
    return true;
}

/// A clip may have copies for several fighters who play it; each takes the first that it has, and a fighter who has
/// none, as one who borrows only the player's clip, plays that.
void playOwnCopy(const Player& f, std::string& clip) {
    const Animation* clips = f.animation();
    if (!clips) return;
    for (const auto& [original, copy] : kOwnCopies)
        if (takeCopy(*clips, clip, original, copy)) break;
    if (GameUI::isTraining) return;
    for (const StageCopy& own : kStageCopies)
        if (own.stage == GameUI::stageID && takeCopy(*clips, clip, own.original, own.copy)) return;
}

void takeOwnCopies(Player& f) {
    for (std::string* clip : {&f.attackAnim, &f.lowAttackAnim, &f.jumpAnim, &f.comboAnim, &f.chargeAnim, &f.gestureAnim,
                              &f.superAnim, &f.airComboAnim, &f.airGestureAnim, &f.airSuperAnim})
        playOwnCopy(f, *clip);
    playOwnCopy(f, f.item->aiGrabAnim);
}

void takeAiRole(Player& f) {
    const bool hasSecondRoutine = secondRoutine(f) >= 1;
    takeEnemyHealth(f);
    const bool isLeader = (f.isBoss || f.isSpecial) && GameUI::mapID != GameUI::kCampaignMap;
    f.defaultState = isLeader && hasSecondRoutine ? secondRoutine(f) : f.item->aiList[0];
    if (GameUI::is1V1 && f.teamID >= kFirstEnemyTeam && hasSecondRoutine && !isClone(f)) becomeRival(f);

    f.maxFallPoint = f.item->aiFallPoint;
    f.hurtTime = std::lrint((f.isBoss ? GameUI::bossStunRatio : GameUI::aiStunRatio) * 20);
    if (!GameUI::isFFA && f.teamID < kFirstEnemyTeam) becomePartner(f);
    if (GameUI::isFFA && f.teamID >= kFirstFreeForAllTeam) becomeRival(f);
    if (isClone(f)) setHealth(f, GameUI::isRumble ? f.item->aiHP / 3 : f.item->aiHP);

    if (!f.isSpawn) f.idleState = S::AIIDLE;
    f.nickName = f.item->displayName;
    f.damage = f.baseDamage = f.damage * GameUI::aiDamageRatio;
    if (f.objMount && f.objMount->name() == "bike") f.defaultState = S::AI_BIKE;
    takeOwnCopies(f);
    takeSpecialPart(f);
}

void joinPlayersSide(Player& f) {
    f.level = savedLevel(f.charID);
    setHealth(f, isClone(f) ? f.item->aiHP : 30 * f.item->starCount + f.level + 70);
    if (f.isAI) setHealth(f, 0.8f * f.maxHP);
    f.initDamage();
}

}  // namespace

void takeRole(Player& fighter) {
    takeSide(fighter);
    fighter.thinkInterval = thinkInterval(fighter);
    if (fighter.isAI)
        takeAiRole(fighter);
    else
        setHealth(fighter, 15 * fighter.item->starCount + 85);
    if (fighter.teamID == kPlayersTeam) joinPlayersSide(fighter);
}

int savedLevel(int charID) {
    return charID >= 0 && charID < GameSave::kCharacters ? GameSave::instance().charLevel[charID] : 0;
}
