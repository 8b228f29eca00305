#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/content/mission.h"
#include "core/engine.h"

/// Sits on every canvas and carries the handlers that the assets bind to its buttons.
class UICanvases : public Component {
public:
    /// The one that started last.
    static inline Ref<UICanvases> Instance;
    /// The on-screen fight buttons that are held.
    static inline bool isPressA = false, isPressB = false, isPressX = false, isPressY = false, isPressPlus = false;
    /// A dialog or a page was confirmed; the director clears it.
    static inline bool isPressOK = false;
    /// The step at which the title's Play or Multi button went down; 0 while it is up.
    static inline int pressPlayFrame = 0, pressMultiFrame = 0;

    /// The HUD's buttons in the chosen layout.
    enum HudSlot { kButtonA, kButtonB, kButtonX, kButtonY, kChargeX = 5, kChargeY, kSuperButton, kHudSlots };
    std::array<Ref<Object>, kHudSlots> btnList;
    std::optional<Mission> mission;
    std::vector<Ref<Object>> skillType;
    std::array<Ref<Object>, 6> skillSlot;
    Ref<Object> objCharSelect;

    void onStart() override;

    // The HUD, the dialog and the pause menu.
    void pressA() { isPressA = true; }
    void releaseA() { isPressA = false; }
    void pressB() { isPressB = true; }
    void releaseB() { isPressB = false; }
    void pressX() { isPressX = true; }
    void releaseX() { isPressX = false; }
    void pressY() { isPressY = true; }
    void releaseY() { isPressY = false; }
    void pressPLus() { isPressPlus = true; }
    void releasePlus() { isPressPlus = false; }
    void pressPlay();
    void releasePlay();
    void pressMulti();
    void releaseMulti();
    void btnDialogOK();
    void btnPause();
    void btnResume();
    void btnQuit();
    void uiLetterBoxHide();

    // The title.
    void btnPlay();
    void btnMulti();
    void doMulti(bool isValidSwitchOnlineMember);
    void btnTraining();
    void btnOptions();
    void btnUpgrade();
    void btnLogin();
    void btnAchievement();
    void btnLoad();
    void btnSave();
    void closeSyncData();
    void btnNewBrawlvane();
    void btnMoreGames();
    void OpenURL(const std::string& url);
    void btnShareNative();
    void btnPlayLastClipwhirlRecording();
    void btnReplayKitOn();
    void btnReplayKitOff();

    // The options.
    /// Highlights the choices that are in force.
    void markOptions();
    void btnSize1();
    void btnSize2();
    void btnLayout(int layoutID);
    void btnFast();
    void btnGood();
    void btnBest();
    void btnSFXOn();
    void btnSFXOff();
    void btnMusicOn();
    void btnMusicOff();
    void btnLanguageLeft();
    void btnLanuageRight();
    void btnBackOptions();
    void btnSelectOptions();

    // The world map and the stage information.
    void btnStageSelect(int stageID);
    void btnStageSelectDone();
    void clickMission();
    void btnGarage();
    void btnComic(int storyID);
    void btnBackStageSelect();
    void btnBackWorldMapOverlay();
    void btnWorldMapOverlayFight();

    // The result, the store and the continue screen.
    void btnOKStageClear();
    void btnStore();
    void btnBackStore();
    void btnShowAds(const std::string& placement);
    void btnContinue();
    void btnContinueWhoopsCancel();
    void btnDontContinue();

    // Character select.
    void updateCharDisplay(const std::string& name);
    void updateEquippedStar();
    void btnChar(const std::string& charName);
    void btnSelect();
    void btnBackSelect();
    void btnDraft();
    void btnDraftCancel();
    void btnCancelWhoopsMoreCoins();
    void openTrialPopup();
    void btnCharTry();
    void btnCharTryCancel();
    void btnCharsTryConfirm();
    void btnCharBuy();
    void btnCharBuyCancel();
    void btnCharsBuyConfirm();

    // Outfits and weapons.
    void btnOutfits();
    void btnOutfitHover(int outfitID);
    void btnOutfit(int outfitID);
    void btnOutfitsWear();
    void btnOutfitsBuy();
    void btnOutfitsBuyCancel();
    void btnOutfitsBuyConfirm();
    void btnBackOutfits();
    void btnWeapons();
    void btnWeapon(int weaponID);
    void btnWeaponsBuy();
    void btnWeaponsBuyCancel();
    void btnWeaponsBuyConfirm();
    void btnBackWeapons();

    // Online.
    void btnMultiArcade();
    void btnMultiRumble();
    void btnBackMulti();
    void btnChangeCharacter();
    void btnTandorNewGame();
    void btnTandorBack();
    void btnTandorUS();
    void btnTandorHK();
    void btnTandorJP();
    void btnTandorUK();
    void btnTandorRename();
    void btnTandorRenameComplete();
};
