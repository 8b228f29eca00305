#include <algorithm>

#include "director/mailbox.h"
#include "director/menus/menu_screen.h"
#include "director/state_blocks.h"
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

void followFocus(const std::string& tiles) {
    Object* cursor = childOf(GameUI::objUI, "cursor");
    if (!cursor || !GameUI::selectedButton) return;
    cursor->setActive(isFocusOn(tiles));
    engine::centerOn(*cursor, GameUI::selectedButton->object());
    GameUI::selectedButton->select();
}

/// True when the controller has moved the focus onto another tile.
bool movesOnto(const std::string& tiles) {
    const engine::Selectable* before = GameUI::selectedButton;
    moveFocus();
    return GameUI::selectedButton.get() != before && isFocusOn(tiles);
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

void readWeaponController() {
    if (movesOnto(kWeaponTile)) clickControl(GameUI::selectedButton);
    if (!pressedConfirm()) return;
    engine::Selectable* upgrade = controlNamed("btnBuy");
    const bool upgrades = isFocusOn(kWeaponTile) && upgrade && upgrade->isUsable();
    clickControl(upgrades ? upgrade : GameUI::selectedButton.get());
}

}  // namespace

void stepOutfits() {
    if (GameUI::stateFrame == 1) {
        openShop("uiOutfit");
        GameUI::currentOutfitID = 0;
        GameUI::setOutfit(childOf(GameUI::objBG, kFirstFighter), GameSave::instance().myOutfitID);
    }
    const bool endsStep = tradeOutfit();
    keepFocus(kOutfitTile + std::to_string(GameUI::currentOutfitID));
    followFocus(kOutfitTile);
    GameUI::updateCoinUI();
    tintOutfits();
    if (endsStep || leaveOnEscape() || leaveOnBack()) return;
    if (movesOnto(kOutfitTile))
        showOutfit(std::stoi(std::string(nameOf(GameUI::selectedButton).substr(kOutfitTile.size()))));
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
    readWeaponController();
    GameUI::updateCoinUI();
    readWeaponMail();
}
