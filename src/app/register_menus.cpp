/*
 * Gives the engine the names of the menus' components: the button handlers, small widgets, the
 * comic, the adapters for platforms and editions, and a preview of a notched screen. Helpers in
 * the unnamed namespace each register one group, and `registerMenus` runs them in turn. They share
 * no state but the engine's registry. As with the other groups, this must be done before the
 * scene's template is looked up, and it may run beside the opening of the display, so it must not
 * need graphics.
 */
#include "app/registration.h"
#include "platform/registry.h"
#include "ui/comic.h"
#include "ui/edition_adapters.h"
#include "ui/mannequin.h"
#include "ui/menu_components.h"
#include "ui/ui_canvases.h"

using engine::registerComponent;

namespace {

// Adds the menus' handlers to `UICanvases`, which `registerDirector` has registered before with
// the buttons used during play. Several names differ by a letter or two and are separate handlers:
// `btnOutfit` and `btnOutfits`, or `btnWeapon` and `btnWeapons`. Purchases run in threes, a buy, a
// cancel and a confirm, but the character's confirm is `btnCharsBuyConfirm`, with an s that
// `btnCharBuy` lacks.
void registerHandlers() {
    // `mission` needs a setter of its own because it is filled with `emplace` and not by plain
    // assignment: a stage value of 3 is read as an integer and emplaced as 3. Where no value is
    // given the lambda has nothing to emplace, so the member stays as the class made it, which
    // need not equal 0.
    registerComponent<UICanvases>("UICanvases")
        .field("skillType", &UICanvases::skillType)
        .custom("mission",
                [](UICanvases& menu, const engine::FieldValue& stage) { menu.mission.emplace(stage.value.asInt()); })
        .method("btnPlay", &UICanvases::btnPlay)
        .method("btnMulti", &UICanvases::btnMulti)
        .method("doMulti", &UICanvases::doMulti)
        .method("btnTraining", &UICanvases::btnTraining)
        .method("btnOptions", &UICanvases::btnOptions)
        .method("btnUpgrade", &UICanvases::btnUpgrade)
        .method("btnLogin", &UICanvases::btnLogin)
        .method("btnAchievement", &UICanvases::btnAchievement)
        .method("btnLoad", &UICanvases::btnLoad)
        .method("btnSave", &UICanvases::btnSave)
        .method("closeSyncData", &UICanvases::closeSyncData)
        .method("btnNewBrawlvane", &UICanvases::btnNewBrawlvane)
        .method("btnMoreGames", &UICanvases::btnMoreGames)
        .method("OpenURL", &UICanvases::OpenURL)
        .method("btnShareNative", &UICanvases::btnShareNative)
        .method("btnPlayLastClipwhirlRecording", &UICanvases::btnPlayLastClipwhirlRecording)
        .method("btnReplayKitOn", &UICanvases::btnReplayKitOn)
        .method("btnReplayKitOff", &UICanvases::btnReplayKitOff)
        .method("btnSize1", &UICanvases::btnSize1)
        .method("btnSize2", &UICanvases::btnSize2)
        .method("btnLayout", &UICanvases::btnLayout)
        .method("btnFast", &UICanvases::btnFast)
        .method("btnGood", &UICanvases::btnGood)
        .method("btnBest", &UICanvases::btnBest)
        .method("btnSFXOn", &UICanvases::btnSFXOn)
        .method("btnSFXOff", &UICanvases::btnSFXOff)
        .method("btnMusicOn", &UICanvases::btnMusicOn)
        .method("btnMusicOff", &UICanvases::btnMusicOff)
        .method("btnLanguageLeft", &UICanvases::btnLanguageLeft)
        .method("btnLanuageRight", &UICanvases::btnLanuageRight)
        .method("btnBackOptions", &UICanvases::btnBackOptions)
        .method("btnSelectOptions", &UICanvases::btnSelectOptions)
        .method("btnStageSelect", &UICanvases::btnStageSelect)
        .method("btnStageSelectDone", &UICanvases::btnStageSelectDone)
        .method("clickMission", &UICanvases::clickMission)
        .method("btnGarage", &UICanvases::btnGarage)
        .method("btnComic", &UICanvases::btnComic)
        .method("btnBackStageSelect", &UICanvases::btnBackStageSelect)
        .method("btnBackWorldMapOverlay", &UICanvases::btnBackWorldMapOverlay)
        .method("btnWorldMapOverlayFight", &UICanvases::btnWorldMapOverlayFight)
        .method("btnOKStageClear", &UICanvases::btnOKStageClear)
        .method("btnStore", &UICanvases::btnStore)
        .method("btnBackStore", &UICanvases::btnBackStore)
        .method("btnShowAds", &UICanvases::btnShowAds)
        .method("btnContinue", &UICanvases::btnContinue)
        .method("btnContinueWhoopsCancel", &UICanvases::btnContinueWhoopsCancel)
        .method("btnDontContinue", &UICanvases::btnDontContinue)
        .method("btnChar", &UICanvases::btnChar)
        .method("btnSelect", &UICanvases::btnSelect)
        .method("btnBackSelect", &UICanvases::btnBackSelect)
        .method("btnDraft", &UICanvases::btnDraft)
        .method("btnDraftCancel", &UICanvases::btnDraftCancel)
        .method("btnCancelWhoopsMoreCoins", &UICanvases::btnCancelWhoopsMoreCoins)
        .method("openTrialPopup", &UICanvases::openTrialPopup)
        .method("btnCharTry", &UICanvases::btnCharTry)
        .method("btnCharTryCancel", &UICanvases::btnCharTryCancel)
        .method("btnCharsTryConfirm", &UICanvases::btnCharsTryConfirm)
        .method("btnCharBuy", &UICanvases::btnCharBuy)
        .method("btnCharBuyCancel", &UICanvases::btnCharBuyCancel)
        .method("btnCharsBuyConfirm", &UICanvases::btnCharsBuyConfirm)
        .method("btnOutfits", &UICanvases::btnOutfits)
        .method("btnOutfitHover", &UICanvases::btnOutfitHover)
        .method("btnOutfit", &UICanvases::btnOutfit)
        .method("btnOutfitsWear", &UICanvases::btnOutfitsWear)
        .method("btnOutfitsBuy", &UICanvases::btnOutfitsBuy)
        .method("btnOutfitsBuyCancel", &UICanvases::btnOutfitsBuyCancel)
        .method("btnOutfitsBuyConfirm", &UICanvases::btnOutfitsBuyConfirm)
        .method("btnBackOutfits", &UICanvases::btnBackOutfits)
        .method("btnWeapons", &UICanvases::btnWeapons)
        .method("btnWeapon", &UICanvases::btnWeapon)
        .method("btnWeaponsBuy", &UICanvases::btnWeaponsBuy)
        .method("btnWeaponsBuyCancel", &UICanvases::btnWeaponsBuyCancel)
        .method("btnWeaponsBuyConfirm", &UICanvases::btnWeaponsBuyConfirm)
        .method("btnBackWeapons", &UICanvases::btnBackWeapons)
        .method("btnMultiArcade", &UICanvases::btnMultiArcade)
        .method("btnMultiRumble", &UICanvases::btnMultiRumble)
        .method("btnBackMulti", &UICanvases::btnBackMulti)
        .method("btnChangeCharacter", &UICanvases::btnChangeCharacter);
}

// The lower-case names are classes too, though `setCoins` and `setDraftCost` read like functions.
// Those without a field or method here are known by name alone.
void registerWidgets() {
    registerComponent<setCoins>("setCoins");
    registerComponent<setDraftCost>("setDraftCost");
    // The one widget in this group with a method that can be called by name.
    registerComponent<shareVideoPopup>("shareVideoPopup").method("DestroySelf", &shareVideoPopup::DestroySelf);
    registerComponent<uiOptions>("uiOptions");
    registerComponent<LinkButton>("LinkButton").field("setting", &LinkButton::setting);
    registerComponent<MenuMusic>("MenuMusic").field("tune", &MenuMusic::tune);
    registerComponent<Mannequins>("Mannequins");
}

// Registers the components that depend on the platform or the edition, and some small helpers that
// take no values.
void registerEditionAdapters() {
    // The flags here say where to show, those of `HideInPlatform` where to hide, and each class
    // has its own names for them.
    registerComponent<ShowInPlatform>("ShowInPlatform")
        .field("isSwitch", &ShowInPlatform::isSwitch)
        .field("isIos", &ShowInPlatform::isIos)
        .field("isAndroid", &ShowInPlatform::isAndroid)
        .field("isSteam", &ShowInPlatform::isSteam)
        .field("isChina", &ShowInPlatform::isChina);
    // Has one flag more than `ShowInPlatform`: `isNonChinaHidden` has no counterpart there. A new
    // platform needs a line in both lists.
    registerComponent<HideInPlatform>("HideInPlatform")
        .field("isSwitchHidden", &HideInPlatform::isSwitchHidden)
        .field("isIosHidden", &HideInPlatform::isIosHidden)
        .field("isAndroidHidden", &HideInPlatform::isAndroidHidden)
        .field("isSteamHidden", &HideInPlatform::isSteamHidden)
        .field("isChinaHidden", &HideInPlatform::isChinaHidden)
        .field("isNonChinaHidden", &HideInPlatform::isNonChinaHidden);
    // This and the next four are separate classes, one for each kind of text, so a new kind needs
    // a class and a line of its own.
    registerComponent<CheckProfanityInputField>("CheckProfanityInputField");
    registerComponent<CheckProfanityText>("CheckProfanityText");
    registerComponent<CheckProfanityQlyphInputField>("CheckProfanityQlyphInputField");
    registerComponent<CheckProfanityQlyphUGUI>("CheckProfanityQlyphUGUI");
    registerComponent<CheckProfanityTextMesh>("CheckProfanityTextMesh");
    registerComponent<DisableInputOnSwitch>("DisableInputOnSwitch");
    registerComponent<DebugEnv>("DebugEnv");
    registerComponent<StartupSettings>("StartupSettings");
    registerComponent<SwitchControllerGrip>("SwitchControllerGrip");
    registerComponent<SwitchParentalControled>("SwitchParentalControled");
    registerComponent<Test>("Test").field("objSpawn", &Test::objSpawn);
}

// Works for any class with members named `overlayManager` and `imageDisplay`; they need no common
// base, and a class that lacks one fails to compile. The name is passed in because the template
// cannot get it from the type, so each call must keep the two in step.
template <class Area>
void registerOverlayArea(const char* name) {
    registerComponent<Area>(name)
        .field("overlayManager", &Area::overlayManager)
        .field("imageDisplay", &Area::imageDisplay);
}

// The same arrangement for the classes that hold a `canvas` in place of an `imageDisplay`.
template <class Orientation>
void registerOverlayOrientation(const char* name) {
    registerComponent<Orientation>(name)
        .field("overlayManager", &Orientation::overlayManager)
        .field("canvas", &Orientation::canvas);
}

// Registers the main overlay, then its parts: three areas and two orientations, whose
// `overlayManager` fields the templates above fill in alike.
void registerNotchPreview() {
    // The frame, the safe area and the danger area each have a switch and a colour.
    // `portraitOvelay` is spelt alike in the string and the member; a change to the member alone
    // stops the build, one to the string alone does not.
    registerComponent<IPhoneXOverlay>("IPhoneXOverlay")
        .field("landscapeOverlay", &IPhoneXOverlay::landscapeOverlay)
        .field("portraitOvelay", &IPhoneXOverlay::portraitOvelay)
        .field("showFrame", &IPhoneXOverlay::showFrame)
        .field("showSafeArea", &IPhoneXOverlay::showSafeArea)
        .field("showDangerArea", &IPhoneXOverlay::showDangerArea)
        .field("frameColor", &IPhoneXOverlay::frameColor)
        .field("safeColor", &IPhoneXOverlay::safeColor)
        .field("dangerColor", &IPhoneXOverlay::dangerColor);
    // The type and the string must name the same class: a mismatch would still compile and
    // register the class under the wrong name.
    registerOverlayArea<IPhoneXOverlayDangerComponent>("IPhoneXOverlayDangerComponent");
    registerOverlayArea<IPhoneXOverlayFrameComponent>("IPhoneXOverlayFrameComponent");
    registerOverlayArea<IPhoneXOverlaySafeComponent>("IPhoneXOverlaySafeComponent");
    registerOverlayOrientation<IPhoneXOverlayLandscapeComponent>("IPhoneXOverlayLandscapeComponent");
    registerOverlayOrientation<IPhoneXOverlayPortraitComponent>("IPhoneXOverlayPortraitComponent");
}

// Neither component lists a method, so only their fields are reached by name; the `btnComic`
// handler belongs to `UICanvases`.
void registerComic() {
    registerComponent<ComicPages>("ComicPages").field("pages", &ComicPages::pages);
    registerComponent<SpeechBalloon>("SpeechBalloon")
        .field("room", &SpeechBalloon::room)
        .field("pin", &SpeechBalloon::pin)
        .field("width", &SpeechBalloon::width)
        .field("padding", &SpeechBalloon::padding)
        .field("speaker", &SpeechBalloon::speaker)
        .field("clearance", &SpeechBalloon::clearance);
}

}  // namespace

// The helpers are visible only in their own source, so a new group takes effect only once it is
// called from here. None of them hands a result to the next.
void registerMenus() {
    registerHandlers();
    registerWidgets();
    registerComic();
    registerEditionAdapters();
    registerNotchPreview();
}
