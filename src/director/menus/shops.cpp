#include <algorithm>

#include "director/mailbox.h"
#include "director/menus/menu_screen.h"
#include "director/state_blocks.h"
#include "platform/input.h"
#include "platform/localisation.h"
#include "saves/game_save.h"
#include "ui/ui_canvases.h"

namespace {

const std::string kOutfitTile = "btnOutfit";
const std::string kWeaponTile = "weapon";
constexpr Color kNotOwned{0.6f, 0.6f, 0.6f, 1};

void openShop(std::string_view canvas) {
    discard(GameUI::objOverlay);
    openCanvas(canvas);
    detachBackdrop("worldmaproom");
    showChild(GameUI::objUI, "btnBuy", false);
    // What the last visit left there was about another tile.
    GameUI::msgBoxStatus.clear();
}

bool isFocusOn(const std::string& tiles) {
    return nameOf(GameUI::selectedButton).starts_with(tiles);
}

/// The number of the tile that has the focus, or -1.
int focusedTile(const std::string& tiles) {
    if (!isFocusOn(tiles)) return -1;
    const std::string_view number = nameOf(GameUI::selectedButton).substr(tiles.size());
    const bool isNumber = !number.empty() && std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; });
    return isNumber ? std::stoi(std::string(number)) : -1;
}

/// The cursor frames the tile's seat where it has one, or else the tile.
void followFocus(const std::string& tiles) {
    Object* cursor = childOf(GameUI::objUI, "cursor");
    if (!cursor || !GameUI::selectedButton) return;
    cursor->setActive(isFocusOn(tiles));
    const Object* seat = childOf(GameUI::objUI, "seat" + std::to_string(focusedTile(tiles)));
    engine::centerOn(*cursor, seat ? *seat : GameUI::selectedButton->object());
    GameUI::selectedButton->select();
}

/// Return or Space on a tile does what a pad's A does there, rather than the click that the menus' keys make.
bool keyConfirms(const std::string& tiles) {
    const bool pressed = engine::keyWentDown(engine::Key::Return) || engine::keyWentDown(engine::Key::Space);
    return pressed && isFocusOn(tiles) && GameUI::blockButtonCount <= 0 && !GameUI::objPopupOverlay;
}

/// Keeps the menus' keys from clicking the tile as well.
void spendKeyPress() {
    GameUI::blockButtonCount = 3;
}

void showOutfit(int outfitID) {
    if (auto* menu = GameUI::objUI ? GameUI::objUI->get<UICanvases>() : nullptr) menu->btnOutfitHover(outfitID);
}

void tintOutfits() {
    for (int id = 0; id < GameUI::MAX_OUTFIT; ++id)
        setTint(GameUI::objUI, kOutfitTile + std::to_string(id),
                GameSave::instance().hasOutfit[id] ? engine::kWhite : kNotOwned);
}

/// Like readOutfitMail, and shows an outfit afresh once it has been bought.
bool tradeOutfit() {
    const auto owned = GameSave::instance().hasOutfit;
    const bool endsStep = readOutfitMail();
    if (owned != GameSave::instance().hasOutfit) showOutfit(GameUI::currentOutfitID);
    return endsStep;
}

void announceNextWeapon() {
    const int level = GameSave::instance().myLevel;
    const bool hasMore = level < GameUI::MAX_WEAPON_ID;
    const std::string line =
        hasMore ? engine::translate("Next weapon unlocked at Gang Lv.") + std::to_string(level + 1) : "";
    setText(GameUI::objUI, "txtNextWeapon", line);
}

void showWeaponLevels(GameSave& record) {
    for (int id = 0; id < std::min(record.myLevel, GameUI::MAX_WEAPON_ID); ++id) {
        const int level = record.weaponLevel[id] = std::max(record.weaponLevel[id], 1);
        const Object* tile = childOf(GameUI::objUI, kWeaponTile + std::to_string(id));
        setTint(tile, "imageWeapon", engine::kWhite);
        setFill(tile, "imageWeapon (2)", static_cast<float>(level) / GameUI::MAX_WEAPON_LV);
        setText(tile, "txtMoney (2)",
                engine::translate("Lv.") + (level < GameUI::MAX_WEAPON_LV ? std::to_string(level) : "MAX"));
    }
}

/// The panel follows the focus, whether a pad moved it here or the keys between steps.
void readWeaponMoves() {
    moveFocus();
    if (const int tile = focusedTile(kWeaponTile); tile >= 0 && tile != GameUI::currentWeaponID)
        clickControl(GameUI::selectedButton);
    engine::Selectable* upgrade = controlNamed("btnBuy");
    const bool upgrades = isFocusOn(kWeaponTile) && upgrade && upgrade->isUsable();
    if (keyConfirms(kWeaponTile) && upgrades) {
        spendKeyPress();
        clickControl(upgrade);
    }
    if (pressedConfirm()) clickControl(upgrades ? upgrade : GameUI::selectedButton.get());
}

void offerOutfitByKey() {
    if (!keyConfirms(kOutfitTile) || GameUI::msgBoxStatus != mail::kOutfitOffered) return;
    spendKeyPress();
    GameUI::msgBoxStatus = mail::kBuyOutfit;
}

}  // namespace

void stepOutfits() {
    if (GameUI::stateFrame == 1) {
        openShop("uiOutfit");
        GameUI::currentOutfitID = 0;
        GameUI::setOutfit(childOf(GameUI::objBG, kFirstFighter), GameSave::instance().myOutfitID);
    }
    offerOutfitByKey();
    const bool endsStep = tradeOutfit();
    keepFocus(kOutfitTile + std::to_string(GameUI::currentOutfitID));
    followFocus(kOutfitTile);
    GameUI::updateCoinUI();
    tintOutfits();
    if (endsStep || leaveOnEscape() || leaveOnBack()) return;
    // The panel follows the focus, whether a pad moved it here or the keys between steps.
    moveFocus();
    if (const int tile = focusedTile(kOutfitTile); tile >= 0 && tile != GameUI::currentOutfitID) showOutfit(tile);
    if (pressedConfirm()) clickControl(GameUI::selectedButton);
}

void stepWeapons() {
    if (GameUI::stateFrame == 1) {
        openShop("uiWeapon");
        GameUI::currentWeaponID = 0;
        announceNextWeapon();
    }
    showWeaponLevels(GameSave::instance());
    keepFocus(kWeaponTile + std::to_string(GameUI::currentWeaponID));
    if (GameUI::stateFrame == 2) clickControl(controlNamed(kWeaponTile + "0"));
    followFocus(kWeaponTile);
    if (leaveOnEscape() || leaveOnBack()) return;
    readWeaponMoves();
    GameUI::updateCoinUI();
    readWeaponMail();
}
