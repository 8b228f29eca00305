/*
 * Carries out the purchase of outfits, weapon upgrades and fighters, and closes the draft popup. A
 * buy order makes offer compare price and coins and open the matching popup; a confirm writes the
 * goods into the record and has pay take the coins and save; a cancel closes the popup. Some tests
 * post a command and return true, which leaves it for the next step, while others rewrite the
 * mailbox and let a later test in the same call act on it.
 */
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

// A reference, not a copy: what is written here is what the buttons and the other screens see.
std::string& box = GameUI::msgBoxStatus;

bool confirms() {
    return GameUI::isControllerControl && pressedConfirm();
}

// Listens to controller 0 only.
bool presses(const char* action) {
    return GameUI::isControllerControl && GameUI::getButtonDownAny(action, 0);
}

/// Leaves the command for the next step.
bool post(const char* command) {
    box = command;
    return true;
}

void closePopup(const char* command) {
    GameUI::removeOverlay();
    box = command;
}

/// Opens the confirmation or, and then it is true, the popup that says there are too few coins.
bool offer(const std::string& title, int price, const char* asking, const char* tooDear) {
    // Exactly enough is enough: with 500 coins a price of 500 gets the confirmation, and with 499
    // the other popup.
    if (GameSave::instance().myCoin < price) {
        GameUI::setOverlay(childOf(GameUI::objUI, "popupwhoops"), "btnOK");
        return post(tooDear);
    }
    box = asking;
    GameUI::setOverlay(childOf(GameUI::objUI, "popup"), "btnBuy");
    setText(GameUI::objUI, "popup/txtname", title);
    setText(GameUI::objUI, "popup/txtprice", std::to_string(price));
    return false;
}

/// For goods that the record holds already.
void pay(int price) {
    // Callers change the record first, so that the one save below stores the goods and the lower
    // coin count together. Emptying the mailbox keeps the confirm from being carried out again on
    // the next step.
    closePopup("");
    GameSave::instance().myCoin -= price;
    GameUI::saveRecord();
    showChild(GameUI::objUI, "btnBuy", false);
}

// The weapon's name is read from its label on the screen; without that label the title is just the
// translated word and a space.
std::string upgradeTitle(int weaponID) {
    const Object* label = childOf(GameUI::objUI, "weapon" + std::to_string(weaponID) + "/txtMoney (1)");
    const auto* name = label ? label->get<engine::Text>() : nullptr;
    return engine::translate("UPGRADE") + " " + upperCase(name ? name->text : "");
}

bool awaitTrialAnswer(const Item& shown) {
    // Renewed on every step of the wait, so the block on cursor movement runs out soon after the
    // answer.
    GameUI::blockCursorMoveFrame = Common::frameCount + 2;
    if (presses("BtnB")) return post(mail::kBuyCharCancel);
    int controller = GameUI::getButtonDownAnyID("BtnA");
    if (controller < 0) controller = GameUI::getButtonDownAnyID("SELECT");
    if (controller < 0 || !GameUI::isControllerControl) return false;
    // The trial fighter goes to the controller that answered, which need not be controller 0.
    GameUI::controllerCharID[controller] = shown.name;
    return post(mail::kTryCharConfirm);
}

bool buyCharacter(const Item& shown) {
    const int charID = GameUI::getCharID(shown.name);
    GameSave& record = GameSave::instance();
    // Only a fighter still on offer is sold. Otherwise the popup closes and no coins are taken.
    if (charID >= GameUI::MAX_CHAR_ID || record.charStatus[charID] != GameSave::kOffered) {
        closePopup("");
        return false;
    }
    record.charStatus[charID] = GameSave::kOwned;
    pay(characterPrice(shown.starCount));
    GameUI::setState(GameUI::ST_BUYCHAR);
    // The state has just changed, so the rest of the calling block must not run on.
    return true;
}

}  // namespace

bool readOutfitMail() {
    const int outfitID = GameUI::currentOutfitID;
    if (box.empty() || outfitID < 0 || outfitID >= GameUI::MAX_OUTFIT) return false;
    const int price = outfitPrice(outfitID);
    // The purchase takes two steps from here: this one posts kBuyOutfit, and the next reaches
    // offer at the end.
    if (box == mail::kOutfitOffered && confirms()) return post(mail::kBuyOutfit);
    if (box == mail::kBuyOutfitAsking && presses("BtnB")) return post(mail::kBuyOutfitCancel);
    if (box == mail::kBuyOutfitCancel) closePopup(mail::kOutfitOffered);
    if (box == mail::kBuyOutfitConfirm) {
        GameSave::instance().hasOutfit[outfitID] = true;
        pay(price);
    }
    if (box != mail::kBuyOutfit) return false;
    return offer(engine::translate("BUY") + " " + GameUI::getOutfitName(outfitID), price, mail::kBuyOutfitAsking,
                 mail::kBuyOutfitWhoops);
}

bool readWeaponMail() {
    const int weaponID = GameUI::currentWeaponID;
    if (box.empty() || weaponID < 0 || weaponID >= GameUI::MAX_WEAPON_ID) return false;
    int& level = GameSave::instance().weaponLevel[weaponID];
    // Taken before the level goes up, so moving from level 1 to 2 costs the price for level 1.
    const int price = weaponUpgradePrice(level);
    if (box == mail::kBuyWeaponAsking && presses("BtnB")) return post(mail::kBuyWeaponCancel);
    // Rewrites the mailbox without returning, so the next test closes the popup in this same step;
    // a cancel by BtnB above waits one step.
    if (box == mail::kBuyWeaponWhoops && confirms()) box = mail::kBuyWeaponCancel;
    if (box == mail::kBuyWeaponCancel) closePopup(mail::kWeaponOffered);
    if (box == mail::kBuyWeaponConfirm) {
        Common::PlayForcedSound("upgrade");
        ++level;
        pay(price);
    }
    return box == mail::kBuyWeapon &&
           offer(upgradeTitle(weaponID), price, mail::kBuyWeaponAsking, mail::kBuyWeaponWhoops);
}

bool readCharacterMail() {
    if (box.empty() || !GameUI::myItem) return false;
    const Item& shown = *GameUI::myItem;
    if (box == mail::kBuyCharWhoops && confirms()) box = mail::kBuyCharCancel;
    // Falls through to offer below, so the popup opens on the step of the press. A kTryChar from
    // the next line matches no later test and is still in the mailbox on return.
    if (box == mail::kCharOffered && presses("BtnY")) box = mail::kBuyChar;
    if (box == mail::kTrialOffered && presses("BtnY")) box = mail::kTryChar;
    if (box == mail::kTryCharAsking && awaitTrialAnswer(shown)) return true;
    if (box == mail::kBuyCharCancel) {
        closePopup("");
        showChild(GameUI::objUI, "popuptry", false);
        showChild(GameUI::objUI, "popupwhoops", false);
    }
    if (box == mail::kBuyCharConfirm) return buyCharacter(shown);
    if (box != mail::kBuyChar) return false;
    return offer(shown.displayName, characterPrice(shown.starCount), mail::kBuyCharAsking, mail::kBuyCharWhoops);
}

bool readDraftPopupMail() {
    // Once controller 0 has made its choice, BtnB no longer closes the popup.
    if (box != mail::kPopupDraft || !presses("BtnB") || GameUI::controllerDone[0]) return false;
    // For 30 GUI events most buttons are ignored, so the press that closed the popup does not also
    // act on the screen beneath.
    GameUI::blockButtonCount = 30;
    GameUI::removeOverlay();
    return true;
}
