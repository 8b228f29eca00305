/*
 * Draws what lies over the game during a GUI event: the super's flash, the fighters' bars, the
 * lobby's status, the room's names, the hosting note and the respawn counter. Two of these also
 * change state. The flash ends its own freeze and lets time run again, and the pass over the bars
 * raises negative health to zero. Several of the functions paint only on the repaint event, while
 * those two changes do not wait for it.
 */
#include <algorithm>

#include "core/common.h"
#include "director/game_ui.h"
#include "director/overlay.h"
#include "online/tandor_menu.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/gui.h"
#include "platform/localisation.h"
#include "platform/network.h"
#include "stages/map_manager.h"
#include "world/player.h"
#include "world/teams.h"

using engine::drawSprite;
using engine::findSprite;
using engine::translate;

namespace {

constexpr int kFlashPicturesPerSecond = 20;
// Pictures are numbered from 0, so this makes six.
constexpr int kLastFlashPicture = 5;
/// An enemy shows its bar for this long after each hit.
constexpr int kEnemyBarSteps = 300;
constexpr int kPlainColor = 9;
constexpr Color kSuperGaugeColor{0, 1, 1};
constexpr Color kComboGaugeColor{1, 235 / 255.0f, 4 / 255.0f};
constexpr Color kPlateColor{0.05f, 0.03f, 0.12f, 0.75f};
constexpr float kPlatePadding = 14, kSwatchWidth = 6;
// One row of the room's nick list, below the stage's sign.
constexpr Rect kNameList{16, 76, 200, 30};
constexpr int kNameFontSize = 22;
// Centred, below the world map's heading.
constexpr Rect kHostNote{0, 106, 760, 36};
constexpr int kHostNoteFontSize = 22;

bool isRepaint() {
    return engine::guiEvent() == engine::GuiEvent::Repaint;
}

Vec2 screenSize() {
    return {static_cast<float>(engine::screenWidth()), static_cast<float>(engine::screenHeight())};
}

// A colour number outside the palette, such as -1, falls back to entry 9, so the palette needs at
// least ten colours.
Color playerColor(int colorID) {
    const auto& colors = GameUI::gameUI->colors;
    return colors[colorID >= 0 && colorID < std::ssize(colors) ? colorID : kPlainColor];
}

void endSuperFreeze() {
    GameUI::freezeTime = 0;
    // Outside online play an open pause menu holds time as well. Restarting time here would let
    // the fight run on behind that menu, so then only the flash is ended.
    const bool isMenuHoldingTime = GameUI::isPaused && GameUI::objPauseMenu && !GameUI::isMulti;
    if (!isMenuHoldingTime) engine::setTimeScale(1);
}

bool areBarsHidden() {
    // They are drawn over every canvas, so they would lie across the continue screen.
    if (GameUI::state == GameUI::ST_GAMEOVER && GameUI::objOverlay) return true;
    return GameUI::isPaused || Common::frameCount <= GameUI::freezePlayerFrame || GameUI::objLargeText ||
           GameUI::opacityWhite > 0.1f;
}

// The black frame is 84 by 7 with a border of 2, which leaves 80 for a full gauge. The ratio is
// not clamped, so a value above 1 would draw past the frame.
void drawGauge(Vec2 corner, float ratio, Color color) {
    GameUI::DrawQuad({corner.x, corner.y + 12, 84, 7}, engine::kBlack);
    GameUI::DrawQuad({corner.x + 2, corner.y + 14, ratio * 80, 3}, color);
}

void drawBar(const Player& fighter, const engine::Camera& camera) {
    const Vec3 above = camera.worldToScreen(fighter.object().position() + fighter.object().up() * 2.5f);
    // Screen positions count upwards from the bottom and GUI positions downwards from the top,
    // hence the flip: on a screen 720 high, a point at 500 gives 720 - 500 - 10 = 210. Taking off
    // 50 centres the bar, which is 100 wide.
    const Vec2 corner{above.x - 50, screenSize().y - above.y - 10};
    drawSprite({corner.x, corner.y, 100, 12}, findSprite("uiplayerbar1"));
    if (fighter.hp > 0)
        GameUI::DrawQuad({corner.x + 2, corner.y + 2, fighter.hp / fighter.maxHP * 96, 8},
                         playerColor(fighter.colorID));
    // What follows is for human fighters only. The gauge hangs directly below the health bar, and
    // an item with both a super and a combo shows the super's.
    if (!fighter.isHuman) return;
    if (fighter.item && fighter.item->hasSuper)
        drawGauge(corner, fighter.chargeRatioY, kSuperGaugeColor);
    else if (fighter.item && fighter.item->hasCombo)
        drawGauge(corner, fighter.chargeRatioX, kComboGaugeColor);
    if (fighter.colorID >= 0)
        drawSprite({corner.x + 30, corner.y - 20, 40, 20}, findSprite("arrow" + std::to_string(fighter.colorID)));
}

}  // namespace

std::string lobbyStatus() {
    const auto& network = engine::network();
    if (!network.isConnected()) return translate("CONNECTING LOBBY");
    if (network.state() != engine::NetState::InLobby) return translate(engine::stateName(network.state())) + "...";
    // A room whose host is still choosing a stage is not in the list, and the list is all that a player sees.
    const auto isListed = [](const engine::RoomInfo& room) {
        return room.properties.text("map") != TandorMenu::kChoosingMap;
    };
    // An empty list counts as having no listed room, so it brings up the invitation too.
    return std::ranges::none_of(network.roomList(), isListed) ? translate("Be the first to create a room") : "";
}

void GameUI::DrawQuad(Rect position, Color color) {
    engine::fillRect(position, color);
}

void GameUI::DrawOutline(Rect r, const std::string& t, int strength, engine::GuiStyle& style, Color lineColor) {
    engine::drawLabel(r, t, style, static_cast<float>(strength), lineColor);
}

void drawSuperFlash() {
    // `freezeTime` is both the switch and the start of the flash: zero or less means none is
    // running, otherwise it is the real time at which it began.
    if (GameUI::freezeTime <= 0) return;
    engine::setGuiColor(engine::kWhite.withAlpha(0.5f));
    drawSprite({0, 0, screenSize().x, screenSize().y}, findSprite("maskblack"));
    engine::setGuiColor(engine::kWhite);
    // Real time is used because game time is held during the flash. After 0.12 seconds this gives
    // 2; from 0.25 seconds on the last picture, 5, stays up until the count reaches 20, a full
    // second, and the freeze ends.
    const int picture = static_cast<int>((engine::realTime() - GameUI::freezeTime) * kFlashPicturesPerSecond);
    drawSprite({GameUI::superX - 200, GameUI::superY - 180, 400, 360},
               findSprite("fxsuper" + std::to_string(std::clamp(picture, 0, kLastFlashPicture))));
    if (picture >= kFlashPicturesPerSecond) endSuperFreeze();
}

bool showsHealthBar(const GameObj& obj) {
    if (areBarsHidden()) return false;
    // A foe hit at frame 1000 shows its bar through frame 1299, and a new blow starts the count
    // again.
    return obj.teamID < kFirstEnemyTeam || Common::frameCount < obj.hurtFrame + kEnemyBarSteps;
}

void drawFighterBars() {
    if (areBarsHidden()) return;
    const engine::Camera* camera = engine::Camera::main();
    for (GameObj& obj : MapManager::objectMap) {
        Player* fighter = obj.as<Player>();
        // Skipping a maximum of zero also protects the division by `maxHP` in `drawBar`.
        if (!fighter || obj.maxHP <= 0) continue;
        if (!showsHealthBar(obj)) continue;
        obj.hp = std::max(obj.hp, 0.0f);
        if (camera && isRepaint()) drawBar(*fighter, *camera);
    }
}

void drawLobbyStatus() {
    GameUI::DrawOutline({300, 50, 400, 40}, lobbyStatus(), 4, GameUI::mediumStyle);
}

/// On a dark plate with a thick outline, so that a text of any colour reads over any scenery.
void drawPlatedLabel(Rect area, const std::string& text, Color color, int fontSize) {
    GameUI::DrawQuad(area, kPlateColor);
    // The style is copied, so the size, colour and alignment set here do not leak into other users
    // of `smallStyle`.
    engine::GuiStyle style = GameUI::smallStyle;
    style.fontSize = fontSize;
    style.textColor = color;
    style.alignment = engine::TextAnchor::MiddleLeft;
    GameUI::DrawOutline({area.x + kPlatePadding, area.y, area.width - kPlatePadding, area.height}, text, 2, style);
}

void drawRoomNames() {
    if (!isRepaint()) return;
    int seat = 0;
    for (const engine::NetPlayer& player : TandorMenu::playerList) {
        // Seats follow the order of the player list, counted from 0. Seat 2 starts at 76 + 2 * 30
        // = 136, and its plate is 28 high, which leaves a gap of 2 before the next.
        const Rect row{kNameList.x, kNameList.y + kNameList.height * static_cast<float>(seat), kNameList.width,
                       kNameList.height - 2};
        drawPlatedLabel(row, player.nickName, playerColor(seat), kNameFontSize);
        // The seat's colour also as a swatch, for a colour that is close to the plate's.
        GameUI::DrawQuad({row.x, row.y, kSwatchWidth, row.height}, playerColor(seat++));
    }
}

void drawHostingNote() {
    if (!isRepaint() || !engine::network().isMasterClient()) return;
    const std::string note = translate("YOU HOST A ROOM: PICK A STAGE, AND OTHERS CAN JOIN IT");
    drawPlatedLabel({screenSize().x / 2 - kHostNote.width / 2, kHostNote.y, kHostNote.width, kHostNote.height}, note,
                    engine::kWhite, kHostNoteFontSize);
}

void drawRespawnCounter(int stepsLeft) {
    const Vec2 centre = screenSize() * 0.5f;
    // Whole seconds, rounded down, so the counter reads 0 throughout the last second.
    const std::string text = translate("RESPAWN") + " " + std::to_string(stepsLeft / engine::kStepsPerSecond);
    GameUI::DrawOutline({centre.x - 100, centre.y - 10, 200, 20}, text, 3, GameUI::bigStyle);
}
