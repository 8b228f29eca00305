/*
 * Runs the outfit and weapon shops. Picking a tile stores it as currentOutfitID or
 * currentWeaponID, fills in its texts and price, and sets or clears the offer in
 * GameUI::msgBoxStatus according to gang level and, for outfits, ownership. The buy, cancel and
 * confirm buttons post messages and leave the purchase to their reader. Outfits are put on the
 * fighter in the background, while weapons appear on a stand as models posed from kExhibits.
 */
#include "core/common.h"
#include "director/mailbox.h"
#include "director/menus/menu_screen.h"
#include "platform/localisation.h"
#include "saves/game_save.h"
#include "saves/prices.h"
#include "stages/map_manager.h"
#include "ui/mannequin.h"
#include "ui/ui_canvases.h"

using engine::translate;

namespace {

/// How an item stands on the turntable.
struct Exhibit {
    // Compared as a prefix, so a model's name may carry a suffix.
    std::string_view name;
    bool upsideDown;
    // Without a value the model keeps the scale it was placed with.
    std::optional<Vec3> scale;
    // Applied for each match, so {} moves the model to the stand's origin.
    Vec3 position;
};

// clang-format off
constexpr Exhibit kExhibits[] = {
    {"tank",            false,  kOne * 0.6f,             {0, -0.5f, 0}},
    {"itembike",        false,  kOne * 0.85f,            {0, -0.5f, 0}},
    {"itemshield",      false,  kOne * 1.2f,             {0, 0.1f, 0}},
    {"itemfoodburger",  false,  kOne * 1.3f,             {0, 0.1f, 0}},
    {"itembomb",        false,  kOne,                    {}},
    {"itemfirebomb",    false,  kOne,                    {}},
    {"itemturret",      false,  kOne,                    {0, -0.5f, 0}},
    {"dog",             false,  kOne * 0.9f,             {0, -0.5f, 0}},
    {"itemrocket",      true,   kOne * 1.1f,             {0.2f, -0.5f, 0}},
    {"itemsword",       true,   std::nullopt,            {0, -0.5f, 0}},
    {"itempole",        true,   Vec3{1.2f, 0.7f, 1.2f},  {0, -0.4f, 0}},
    {"itemgun",         true,   kOne * 1.2f,             {0, -0.6f, 0}},
};
// clang-format on

void exhibitWeapon(int weaponID) {
    Object* stand = childOf(GameUI::objBG, "weaponParent");
    if (!stand) return;
    // Clears the stand first, so that models do not pile up as the player browses.
    for (Object* earlier : stand->children()) engine::destroy(earlier);
    Object* model = placeMannequin(MapManager::templateAt(&MapManager::weaponList, weaponID), stand);
    if (!model) return;
    // A hand weapon is shown as it hangs from a fist, which the table turns point upwards.
    if (model->find("held")) {
        showChild(model, "held", true);
        showChild(model, "lying", false);
    }
    // No name in the table is a prefix of another, so at most one row fits. A new row has to keep
    // that, or the later match would override the earlier. A model without a row keeps the pose it
    // was placed in.
    for (const Exhibit& exhibit : kExhibits) {
        if (!model->name.starts_with(exhibit.name)) continue;
        if (exhibit.upsideDown) model->setLocalEulerAngles({180, 0, 0});
        if (exhibit.scale) model->setLocalScale(*exhibit.scale);
        model->setLocalPosition(exhibit.position);
    }
    // Comes after the loop, which still needs the model's own name.
    model->name = "weapon";
}

void showBuyButton(const Object& canvas, bool shown, int price) {
    showChild(&canvas, "btnBuy", shown);
    // The price is written even while the button is hidden.
    setText(&canvas, "btnBuy/txtBtnBuy", std::to_string(price));
}

void enterShop(int state) {
    playClick();
    flash();
    GameUI::setState(state);
}

}  // namespace

void UICanvases::btnOutfits() {
    enterShop(GameUI::ST_OUTFITS);
}

void UICanvases::btnWeapons() {
    enterShop(GameUI::ST_WEAPONS);
}

void UICanvases::btnOutfitHover(int outfitID) {
    // Also catches the -1 that btnOutfit passes after taking an outfit off; the texts then stay as
    // they were.
    if (outfitID < 0 || outfitID >= GameUI::MAX_OUTFIT) return;
    const GameSave& record = GameSave::instance();
    // Outfit 5 opens at gang level 5. Weapons count differently: see btnWeapon.
    const bool isOwned = record.hasOutfit[outfitID], isUnlocked = record.myLevel >= outfitID;
    GameUI::currentOutfitID = outfitID;
    GameUI::selectedButton = controlNamed("btnOutfit" + std::to_string(outfitID));
    // An outfit that is locked or already owned clears the offer left by the previous tile.
    GameUI::msgBoxStatus = isUnlocked && !isOwned ? mail::kOutfitOffered : "";
    setText(&object(), "txtInfo (1)", GameUI::getOutfitName(outfitID));
    setText(&object(), "txtInfo",
            isOwned      ? translate("You own this outfit")
            : isUnlocked ? translate("You unlocked this outfit")
                         : translate("Unlocked at Gang Lv.") + std::to_string(outfitID));
    showBuyButton(object(), !isOwned, outfitPrice(outfitID));
    // A locked outfit still shows its price, but the button cannot be used.
    if (engine::Selectable* buy = controlNamed("btnBuy")) buy->interactable = isUnlocked;
}

void UICanvases::btnOutfit(int outfitID) {
    Common::PlayForcedSound("outfit1");
    // A reference into the save, so the choice is in the record before saveRecord writes it.
    int& worn = GameSave::instance().myOutfitID;
    // Picking the outfit already worn takes it off, and -1 stands for none.
    worn = outfitID == worn ? -1 : outfitID;
    GameUI::setOutfit(childOf(GameUI::objBG, kFirstFighter), worn);
    btnOutfitHover(worn);
    GameUI::saveRecord();
}

void UICanvases::btnOutfitsWear() {
    playClick();
    btnOutfit(GameSave::instance().myOutfitID);
}

void UICanvases::btnOutfitsBuy() {
    clickAndPost(mail::kBuyOutfit);
}

void UICanvases::btnOutfitsBuyCancel() {
    clickAndPost(mail::kBuyOutfitCancel);
}

void UICanvases::btnOutfitsBuyConfirm() {
    clickAndPost(mail::kBuyOutfitConfirm);
}

void UICanvases::btnBackOutfits() {
    playClick();
    closeScreen();
    GameUI::setState(GameUI::ST_WORLDMAP);
}

void UICanvases::btnWeapon(int weaponID) {
    if (weaponID < 0 || weaponID >= GameUI::MAX_WEAPON_ID) return;
    const std::string tile = "weapon" + std::to_string(weaponID);
    // Weapon 4 needs gang level 5, hence the + 1 in the title below.
    const bool isUnlocked = weaponID < GameSave::instance().myLevel;
    const int level = GameSave::instance().weaponLevel[weaponID];
    // Posting an empty message for a locked weapon withdraws the offer made by an earlier tile.
    clickAndPost(isUnlocked ? mail::kWeaponOffered : "");
    GameUI::currentWeaponID = weaponID;
    GameUI::selectedButton = controlNamed(tile);

    // The weapon's name is read from the label on its own tile; without that label the title
    // starts empty.
    const auto* label = object().find<engine::Text>(tile + "/txtMoney (1)");
    std::string title = label ? label->text : "";
    // At gang level 3, weapon 4 gets " (needs Gang Lv.5)" after its name, with the words
    // translated.
    if (!isUnlocked) title += " (" + translate("needs Gang Lv.") + std::to_string(weaponID + 1) + ")";
    setText(&object(), "txtWeaponName", title);
    setText(&object(), "txtInfo", GameUI::getWeaponDescription(weaponID));
    // Unlike a locked outfit, a locked weapon hides the button altogether, as does one at
    // MAX_WEAPON_LV.
    showBuyButton(object(), isUnlocked && level < GameUI::MAX_WEAPON_LV, weaponUpgradePrice(level));
    exhibitWeapon(weaponID);
}

void UICanvases::btnWeaponsBuy() {
    clickAndPost(mail::kBuyWeapon);
}

void UICanvases::btnWeaponsBuyCancel() {
    clickAndPost(mail::kBuyWeaponCancel);
}

void UICanvases::btnWeaponsBuyConfirm() {
    clickAndPost(mail::kBuyWeaponConfirm);
}

// Both shops close the same way and lead to the world map.
void UICanvases::btnBackWeapons() {
    btnBackOutfits();
}
