#include "director/mailbox.h"

#include "core/common.h"
#include "core/text.h"
#include "director/game_ui.h"
#include "platform/localisation.h"
#include "saves/game_save.h"
#include "saves/prices.h"
#include "ui/widgets.h"

// Within a flow the order of the tests matters: each sees what the ones before it have written.
namespace {

std::string& mail = GameUI::msgBoxStatus;

bool confirms() {
    return GameUI::isControllerControl && pressedConfirm();
}

bool presses(const char* action) {
    return GameUI::isControllerControl && GameUI::getButtonDownAny(action, 0);
}

/// Leaves the command for the next step.
bool post(const char* command) {
    mail = command;
    return true;
}

void closePopup(const char* command) {
    GameUI::removeOverlay();
    mail = command;
}

/// Opens the confirmation or, and then it is true, the popup that says there are too few coins.
bool offer(const std::string& title, int price, const char* asking, const char* tooDear) {
    if (GameSave::instance().myCoin < price) {
        GameUI::setOverlay(childOf(GameUI::objUI, "popupwhoops"), "btnOK");
        return post(tooDear);
    }
    mail = asking;
    GameUI::setOverlay(childOf(GameUI::objUI, "popup"), "btnBuy");
    setText(GameUI::objUI, "popup/txtname", title);
    setText(GameUI::objUI, "popup/txtprice", std::to_string(price));
    return false;
}

/// For goods that the record holds already.
void pay(int price) {
    closePopup("");
    GameSave::instance().myCoin -= price;
    GameUI::saveRecord();
    showChild(GameUI::objUI, "btnBuy", false);
}

std::string upgradeTitle(int weaponID) {
    const Object* label = childOf(GameUI::objUI, "weapon" + std::to_string(weaponID) + "/txtMoney (1)");
    const auto* name = label ? label->get<engine::Text>() : nullptr;
    return engine::translate("UPGRADE") + " " + upperCase(name ? name->text : "");
}

bool awaitTrialAnswer(const Item& shown) {
    GameUI::blockCursorMoveFrame = Common::frameCount + 2;
    if (presses("BtnB")) return post("buyCharCancel");
    int controller = GameUI::getButtonDownAnyID("BtnA");
    if (controller < 0) controller = GameUI::getButtonDownAnyID("SELECT");
    if (controller < 0 || !GameUI::isControllerControl) return false;
    GameUI::controllerCharID[controller] = shown.name;
    return post("tryCharConfirm");
}

bool buyCharacter(const Item& shown) {
    const int charID = GameUI::getCharID(shown.name);
    GameSave& record = GameSave::instance();
    if (charID >= GameUI::MAX_CHAR_ID || record.charStatus[charID] != GameSave::kOffered) {
        closePopup("");
        return false;
    }
    record.charStatus[charID] = GameSave::kOwned;
    pay(characterPrice(shown.starCount));
    GameUI::setState(GameUI::ST_BUYCHAR);
    return true;
}

}  // namespace

bool readOutfitMail() {
    const int outfitID = GameUI::currentOutfitID;
    if (mail.empty() || outfitID < 0 || outfitID >= GameUI::MAX_OUTFIT) return false;
    const int price = outfitPrice(outfitID);
    if (mail == "buyOutfit?" && confirms()) return post("buyOutfits");
    if (mail == "buyOutfitConfirm?" && presses("BtnB")) return post("buyOutfitsCancel");
    if (mail == "buyOutfitsCancel") closePopup("buyOutfit?");
    if (mail == "buyOutfitsConfirm") {
        GameSave::instance().hasOutfit[outfitID] = true;
        pay(price);
    }
    if (mail != "buyOutfits") return false;
    return offer(engine::translate("BUY") + " " + GameUI::getOutfitName(outfitID), price, "buyOutfitConfirm?",
                 "buyOutfitWhoops");
}

bool readWeaponMail() {
    const int weaponID = GameUI::currentWeaponID;
    if (mail.empty() || weaponID < 0 || weaponID >= GameUI::MAX_WEAPON_ID) return false;
    int& level = GameSave::instance().weaponLevel[weaponID];
    const int price = weaponUpgradePrice(level);
    if (mail == "buyWeaponsConfirm?" && presses("BtnB")) return post("buyWeaponsCancel");
    if (mail == "buyWeaponsWhoops" && confirms()) mail = "buyWeaponsCancel";
    if (mail == "buyWeaponsCancel") closePopup("buyWeapon?");
    if (mail == "buyWeaponsConfirm") {
        Common::PlayForcedSound("upgrade");
        ++level;
        pay(price);
    }
    return mail == "buyWeapons" && offer(upgradeTitle(weaponID), price, "buyWeaponsConfirm?", "buyWeaponsWhoops");
}

bool readCharacterMail() {
    if (mail.empty() || !GameUI::myItem) return false;
    const Item& shown = *GameUI::myItem;
    if (mail == "buyCharWhoops" && confirms()) mail = "buyCharCancel";
    if (mail == "buyChar?" && presses("BtnY")) mail = "buyChar";
    if (mail == "tryChar?" && presses("BtnY")) mail = "tryChar";
    if (mail == "tryCharConfirm?" && awaitTrialAnswer(shown)) return true;
    if (mail == "buyCharCancel") {
        closePopup("");
        showChild(GameUI::objUI, "popuptry", false);
        showChild(GameUI::objUI, "popupwhoops", false);
    }
    if (mail == "buyCharConfirm") return buyCharacter(shown);
    if (mail != "buyChar") return false;
    return offer(shown.displayName, characterPrice(shown.starCount), "buyCharConfirm?", "buyCharWhoops");
}

bool readDraftPopupMail() {
    if (mail != "popupDraft" || !presses("BtnB") || GameUI::controllerDone[0]) return false;
    GameUI::blockButtonCount = 30;
    GameUI::removeOverlay();
    return true;
}
