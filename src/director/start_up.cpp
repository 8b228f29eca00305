/*
 * Brings the director up in two stages: `onCreate` hands the password and salt from the settings
 * to both `Vaultkeep` and `IVaultkeep`, and `onStart` sets up adverts, controls, the screen, the
 * fighter everyone owns, colours and text styles. Much of what is filled here is static state of
 * `GameUI`, which the director's free functions use directly. `gameUI` is pointed at this object
 * only near the end, once the stick radius, colours and styles are in place.
 */
#include <algorithm>

#include "core/common.h"
#include "director/game_ui.h"
#include "director/virtual_sticks.h"
#include "platform/adverts.h"
#include "platform/application.h"
#include "platform/graphics.h"
#include "platform/gui.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "saves/game_save.h"
#include "saves/vaultkeep.h"
#include "ui/hud_components.h"

// clang-format off
const std::array<std::string, 47> GameUI::rareList{
    "police", "dindins", "bandit", "paul", "louise", "simon", "ricky", "pauline", "sally", "gillius",
    "tom", "zambarbone", "jason", "toby", "stella", "jennifer", "shishima", "macabre", "saberwuuf", "duberry",
    "julius", "hanger", "angelica", "bvulcrux", "clementine", "sphinx", "bishop", "smith", "berfa", "brock",
    "frank", "eagle", "damien", "lord", "messenger", "oldben", "quillon", "bearwolf", "abigail", "buffy",
    "gou", "crushinator", "envoy", "nameless", "jacob", "shmeenis", "raven",
};
// clang-format on

engine::GuiStyle GameUI::centerStyle, GameUI::myStyle;
engine::GuiStyle GameUI::XLStyle, GameUI::bigStyle, GameUI::mediumStyle, GameUI::smallStyle;

namespace {

/// The fighter whom every player owns.
constexpr int kJimothyID = 7;

// clang-format off
constexpr Color kPlayerColors[] = {
    {1, 0.2f, 0.2f}, {0.2f, 0.7f, 0.8f}, {0.3f, 1, 0.2f}, {1, 235 / 255.0f, 4 / 255.0f}, {0.6f, 0.3f, 1},
    {1, 0.2f, 0.6f}, {1, 0.5f, 0},       {0, 1, 0.8f},    {0.7f, 0.5f, 0.2f},            {1, 1, 1},
    {0, 0.83f, 1},   {0.56f, 0.45f, 1},  {1, 1, 0.3f},    {0.6f, 0, 0},                  {0.6f, 0.6f, 0},
    {0, 0.6f, 0},    {0.3f, 0, 0.4f},    {0.6f, 0, 0.3f}, {0.6f, 0.3f, 0},               {0, 0.6f, 0.3f},
};
// clang-format on

void setUpTextStyles() {
    const engine::Font* font = engine::findFont("Boulder Regular");
    // Binds font and colour, so the four styles made with it differ in size alone. `centerStyle`
    // and `myStyle` name no colour and keep the default of `GuiStyle`.
    const auto white = [font](int size) { return engine::GuiStyle{font, size, engine::kWhite}; };
    GameUI::centerStyle = {.font = font, .fontSize = 20, .alignment = engine::TextAnchor::UpperCenter};
    GameUI::myStyle = {.font = font, .fontSize = 20};
    GameUI::XLStyle = white(60);
    GameUI::bigStyle = white(40);
    GameUI::mediumStyle = white(28);
    GameUI::smallStyle = white(16);
}

}  // namespace

void GameUI::onCreate() {
    const std::string password = engine::settingText("store.password");
    const std::string salt = engine::settingText("store.salt");
    Vaultkeep::Initialize(password, salt);
    IVaultkeep::Initialize(password, salt);
}

void GameUI::onStart() {
    if (Common::GetBuildTarget() == Common::BuildTarget::INVALID) engine::destroy(&object());
    engine::setAdvertListener({OnOstrandAdsReady, OnOstrandAdsDidStart, OnOstrandAdsDidFinish, OnOstrandAdsDidError});
    objGameUI = objGameUIMobile;
    joySize = fullStickSize();
    // A player who joins a running online stage never passes the ready state, which would free the sticks.
    touchID.fill(-1);
    if (imgsMaskWhite) imgsMaskWhite->setEnabled(true);
    engine::setScreenNeverSleeps(true);
    engine::setTargetFrameRate(60);

    // A reference, so the change lands in the save's own entry. Only locked and offered are raised
    // to owned; another value is left as it is.
    int& jimothy = GameSave::instance().charStatus[kJimothyID];
    if (jimothy == GameSave::kLocked || jimothy == GameSave::kOffered) jimothy = GameSave::kOwned;

    btnMagicPosY = isScreenNearlySquare() ? 300 : 10;
    // The fill must come first, as it overwrites every slot. The twenty colours then cover the
    // front, and slots beyond them stay transparent black. `colors` needs room for the whole
    // table, since the copy checks no bounds.
    colors.fill({0, 0, 0, 0});
    std::ranges::copy(kPlayerColors, colors.begin());
    setUpTextStyles();
    gameUI = this;
    missionCampaign.emplace(1);
}
