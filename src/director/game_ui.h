#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/item.h"
#include "core/content/mission.h"
#include "core/engine.h"
#include "director/game_states.h"

class GameObj;
class GameSave;
class UICanvases;

namespace engine {
class Clip;
class Image;
class Selectable;
struct GuiStyle;
struct Sprite;
enum class AdvertResult;
}  // namespace engine

/// The director: the shared state of the running game, and the state machine that runs every screen and stage.
class GameUI : public Component, public GameStates {
public:
    static constexpr int MAX_JOY = 10;
    static constexpr int MAX_WEAPON_ID = 12;
    static constexpr int MAX_CHAR_ID = 50;
    static constexpr int MAX_WEAPON_LV = 5;
    static constexpr int MAX_OUTFIT = 18;
    static constexpr int MAX_STAGE_ID = 41;
    static constexpr int maxLevel = 17;
    static constexpr int maxLives = 9;

    static constexpr int kControllers = 4;
    static constexpr int kCampaignMap = 1;
    static constexpr int kStoreMap = 10;
    /// The highway, whose camera scrolls by itself.
    static constexpr int kHighwayMap = 30;
    static constexpr int kCasinoMap = 23;
    static constexpr int kTrainingMap = 25;

    // Set in the scene: templates.
    Ref<Object> objGameUIMobile, objDialog, uimessage, objPause, objContinue, objKO;
    Ref<Object> objTitle, objOptions, objLobbyBG, objMulti, objCharSelectCoin, objCharSelectOrder;
    // Set in the scene: objects that are always there, mostly switched off.
    Ref<Object> objLoading, uiLetterBox, uiMaskWhite, objGripwell;
    Ref<engine::Image> imgsMaskWhite;
    /// The clips that every fighter receives.
    std::vector<const engine::Clip*> animList;
    std::vector<Ref<Object>> skyBoxList;
    /// One cell of the on-screen buttons, in pixels.
    float btnWidth = 140, btnHeight = 140;

    Ref<Object> objGameUI;
    Ref<Object> objCampaign;
    std::map<std::string, bool> visibleMap;
    /// Indexed by `Player::colorID`.
    std::array<Color, 30> colors;
    float btnMagicPosY = 10;
    float oldWidth = 0;
    /// For how many steps the title's two developer areas have been held.
    int cheatPress = 0, erasePress = 0;

    // The game state and the screens.
    static inline Ref<GameUI> gameUI;
    static inline int state = ST_TITLE, prevState = ST_TITLE;
    /// Steps since the last setState; a state's first step sees 1.
    static inline int stateFrame = 0;
    /// Set by a state block that ends the whole step: the fight block does not run after it.
    static inline bool isStepOver = false;
    /// A menu's back keys and pad focus wait this many steps, so that the press that opened it does not act on it too.
    static constexpr int kMenuSettleSteps = 20;
    /// The one-slot mailbox in which buttons leave a command for the next step.
    static inline std::string msgBoxStatus;
    static inline bool isPaused = false, isMulti = false, isTraining = false;
    static inline bool isCheat = true;
    static inline int saveRecordID = 0;
    static inline int menuSelection = 0;
    /// The screen's canvas (the HUD during a stage), its 3D backdrop, and the dialog or continue screen over it.
    static inline Ref<Object> objUI, objBG, objOverlay;
    static inline Ref<Object> objPopupOverlay, objPauseMenu, objLargeText;
    static inline std::string objPopupOverlayTxt;
    static inline Ref<UICanvases> uiCanvases;
    /// The full-screen mask, which is black whatever its name says.
    static inline float opacityWhite = 0, targetOpacityWhite = 0;
    static inline std::string dialogID;
    static engine::GuiStyle centerStyle, myStyle, bigStyle, XLStyle, mediumStyle, smallStyle;

    // Menu focus.
    /// Counts GUI events down; most keys and buttons are ignored meanwhile.
    static inline int blockButtonCount = 0;
    static inline int blockCursorMoveFrame = 0;
    static inline bool isBlockFocusButton = false;
    static inline Ref<engine::Selectable> selectedButton, backSelectedButton;
    static inline Ref<Object> lastSelectedButton;
    static inline Vec3 lastSelectedButtonScale;
    static inline std::vector<Ref<engine::Selectable>> allDisabledSelectables;
    /// Per controller, on the character-select screen.
    static inline std::array<Ref<engine::Selectable>, 50> selectedBtn;

    // The stage, its mode and what the player has chosen.
    static inline int stageID = 0, mapID = 0;
    static inline std::optional<Mission> currentMission, missionCampaign;
    static inline bool is1V1 = false, isFFA = false, isRumble = false, isBombStage = false;
    static inline int waveID = 0, maxWaveID = 0;
    static inline int continueCount = 0;
    /// The players' side, then the opponents; -1 is none.
    static inline std::array<int, 2> teamOutfit{};
    static inline std::optional<Item> myItem;
    static inline int mySkinID = 0, myCharID = 0;
    static inline int equippedStarCount = 0;
    static inline int currentOutfitID = 0, currentWeaponID = 0;
    /// The draft pool, as character words without "char".
    static const std::array<std::string, 47> rareList;
    static inline bool hasDraft = false, isWin = false;
    static inline float stageDamage = 0;
    static inline float prevXP = 0, prevReward = 0;
    static inline int durationFrames = 0, winCount = 0, loseCount = 0;

    // Kept in the local store beside the record.
    static inline bool isNeedCompare = false, isSaveToServer = true;
    static inline int mapTurn = 0, mapSheetID = 0;
    static inline int nextChallenge = 0, nextBombs = 0, nextRumble = 0, nextFFA = 0, nextGangID = 0;
    static inline int ffaMapID = 10, nextMapID = 4;
    static inline std::string _placement;

    // Players, bosses and scores.
    static inline std::vector<Ref<GameObj>> playerList, bossList, midBossList;
    static inline std::array<bool, 10> controllerJoined{};
    static inline std::array<bool, 50> controllerDone{};
    static inline std::array<std::string, 10> controllerCharID;
    /// The step until which a controller counts as present.
    static inline std::array<int, 10> controllerIdleTime{};
    static inline std::string bossName;
    static inline float maxBossHP = 0, maxMidBossHP = 0;
    static inline int prevTeamCount = 0;
    static inline float myDamage = 0;
    static inline int myDeath = 0, killCount = 0, playerDieFrame = 0;
    static inline std::array<int, 10> playerDamage{}, playerDeath{};
    /// The real time at which a super move stopped the game (0 for none), and the centre of its flash.
    static inline float freezeTime = 0, superX = 0, superY = 0;

    // Deadlines on the step clock.
    static inline int freezePlayerFrame = 0, freezeAIFrame = 0, blockAttackFrame = 0;
    static inline int playMusicFrame = 0, crateFrame = 0, mouseMoveFrame = 0;
    static inline std::array<int, MAX_JOY> chargeFrame{}, releaseChargeFrame{};
    static inline bool hasIdleWait = false;

    // Input. The sticks are per controller slot, in pixels from the top-left corner; angle 0 is up.
    static inline std::array<float, MAX_JOY> joyStartX{}, joyStartY{}, joyX{}, joyY{}, joyAngle{}, joyDist{};
    /// The finger on the left stick, on the right stick and in the button area; -1 for none.
    static inline std::array<int, MAX_JOY> touchID{};
    static inline float joySize = 110;
    static inline Vec3 mousePos;
    static inline int mousePressFrame0 = 0;
    static inline bool isControllerControl = true, isKeyboardControl = false, isEscapeOnly = false;
    static inline bool isTouchControl = false, isTvOS = false;
    static inline float btnScale = 1;
    static inline int btnLayoutID = 0;

    // The tuning of computer-driven fighters; see updateDiff.
    static inline float aiThinkRatio = 1, aiWalkRatio = 0.3f, aiJumpSpeedRatio = 1;
    static inline float aiHPRatio = 1, bossHPRatio = 1, midBossHPRatio = 0.6f;
    static inline float aiStunRatio = 1, bossStunRatio = 1, bossStunPercent = 0;
    static inline float aiBaseDamageRatio = 1, aiDamageRatio = 1;
    static inline float aiCirclePercent = 0, aiPersuePercent = 0;
    /// The number of players that the tuning is for.
    static inline int tunedPlayerCount = 1;

    void onCreate() override;
    void onStart() override;
    void onStep() override;
    void onFrame() override;
    void onLateFrame() override;
    void onGui() override;
    void onPause(bool paused) override;
    int stepOrder() const override { return -1; }

    static GameUI* GetInstance() { return gameUI; }
    static void setState(int newState);
    /// Ready, fight, game over or stage clear.
    static bool isInStage();

    // Setting a stage up, and running it.
    static void initStage();
    static void updateDiff();
    static void updateDiff(int playerCount);
    static int getPlayerCount();
    static int getFirstControllerID();
    static bool isLocalCoop();
    /// The index in `MapManager::charList` of the template of that name; 0 when there is none.
    static int getCharID(std::string_view charName);
    static std::vector<std::string> getCharListActive();
    static int getMaxLives();
    static int getLivesCount();
    Routine LoadCampaign();
    static void enterStage();
    static void updatePlayerDisplay() {}
    static void doStageClear();

    // Bosses and crates.
    static void setBoss(GameObj* obj, const std::string& name);
    static void setMidBoss(GameObj* obj, const std::string& name);
    static float getBossHP();
    static float getBossMaxHP();
    static float getMidBossHP();
    static float getMidBossMaxHP();
    static void spawnCrate();

    // Popups, dialogs and indicators.
    static void setOverlay(Object* obj, std::string_view btnName = "");
    static void removeOverlay();
    static void DisabledAllSelectables();
    static void EnableAllSelectables();
    static void EnableSelectables(Object* obj);
    /// `name` is a character word without "char"; `msg` is shown as given, in capitals.
    static void showDialog(const std::string& name, const std::string& msg);
    /// Draws a speaker's portrait in a dialog ahead, in a window, before the speaker's line opens one.
    static void drawPortraitAhead(const std::string& name);
    static void showDialogNoBtn(const std::string& name, const std::string& msg);
    static void showPopupMessage(const std::string& message);
    static void showLoading();
    static void hideLoading();
    static bool isLoading();
    static void showLoadingGamedata();
    static void hideLoadingGamedata();
    /// Null is ignored.
    static void setActive(Object* obj, bool isActive);
    static void updateCoinUI();

    // Menu navigation.
    /// Whether the action went down on controller `index`, or on any for -1.
    static bool getButtonDownAny(std::string_view name, int index);
    /// The first controller on which the action went down, or -1.
    static int getButtonDownAnyID(std::string_view name);
    static bool isKeyboardClicked();
    static void focusSelectedButton();
    static void doKeyboardUI();
    static void doControllerUI();
    static void pausedUpdate();
    static void fix(std::string_view a_name);
    static void disableObjsWithName(std::string_view a_name);

    // Drawing on GUI events.
    static void DrawQuad(Rect position, Color color);
    static void DrawOutline(Rect r, const std::string& t, int strength, engine::GuiStyle& style,
                            Color lineColor = {0, 0, 0, 1});

    // Lookup tables.
    static bool is2dMap(int mapID);
    static std::string getMapURL(int mapID);
    static std::string getMapName(int mapID);
    static std::string getBGM(int mapID, float boundID);
    static float getMapVal(int mapID);
    static std::string getMapDescription(int mapID);
    static std::string getOutfitName(int outfitID);
    static std::string getWeaponDescription(int weaponID);
    static std::string getGangReward(int lv);
    static std::string getDiffName(int diff);

    // The record and its cloud copy.
    static void saveRecord();
    static void loadRecord();
    static void saveRecordToICloud(const GameSave& record);
    static void mergeHighest(const std::string& key);
    static void mergeHighestFloat(const std::string& key);
    static void doCompare();
    static void keyValueStoreDidChangeEvent(const std::vector<std::string>& keys);

    // Progression.
    static int getMaxXP(int lv);
    static void addXP(float val);
    static int getMaxCharXP(int lv);
    static void addXPChar(int charID, float val);
    static int getCharCount();
    static int getDraftCost();
    static int getMaxStarCount();
    static int getWaitTime();
    static std::string getCoolDownTime(const std::string& name);
    static void setCoolDownTime(const std::string& name);
    static void updateCoolDownUI();
    static void setOutfit(Object* obj, int outfitID);

    // Rewarded adverts, achievements and the empty analytics hooks.
    static void showAd(const std::string& placement);
    static bool isAdsReady(const std::string& /*placement*/) { return true; }
    static void OnOstrandAdsReady(const std::string& /*placementId*/) {}
    static void OnOstrandAdsDidError(const std::string& /*message*/) {}
    static void OnOstrandAdsDidStart(const std::string& /*placementId*/) {}
    static void OnOstrandAdsDidFinish(const std::string& placementId, engine::AdvertResult result);
    static void finishedAdsContinue(int continues);
    static void finishedAdsCoins(int coins);
    static void finishedAdsTryChar();
    static void finishedAdsDontContinue();
    static void unlockAchievement(const std::string& id);
    static void incrementAchievement(const std::string& id, int steps);
    static void ProcessAuthentication(bool success);
    static void CustomLog(const std::string& /*event*/, const std::map<std::string, std::string>& /*data*/ = {}) {}
};
