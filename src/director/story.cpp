#include <chrono>

#include "core/common.h"
#include "director/chapters.h"
#include "director/curtains.h"
#include "director/game_ui.h"
#include "director/menus/menu_screen.h"
#include "director/state_blocks.h"
#include "platform/animation.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/localisation.h"
#include "platform/ui.h"
#include "saves/game_save.h"
#include "ui/comic.h"
#include "ui/ui_canvases.h"
#include "ui/widgets.h"
#include "world/player.h"

namespace {

constexpr const char* kStripClip = "rookwynestrip1anim";
/// The share of the strip's clip that plays in a second.
constexpr float kStripPace = 0.25f;

struct Chapter {
    int firstPage, endPage;
};

/// The first five follow the stages that lead to them, in order.
constexpr Chapter kChapters[] = {{0, 4}, {4, 7}, {7, 11}, {11, 15}, {15, 22}, {0, 22}};
constexpr int kFinalChapter = 4;
static_assert(std::size(kChapterStages) == kFinalChapter + 1);

/// A frame's share of building the comic's template for a stage clear, which does not build screens ahead.
constexpr std::chrono::microseconds kComicPreparationPerFrame{1500};

/// Where the comic is along x, where it is going, and how much of the way it covers in a step.
float comicX = 0, comicTargetX = 0, comicMorphRatio = 0;
/// The story opened again from the world map, which Back may leave; the story of a first play or of a clear is told
/// to its end.
bool isRereading = false;

/// Escape or B puts a re-read story down, back where it was taken from, and keeps the story's progress as it was.
/// The map clears away the scene and its dialog.
bool putDownOnBack() {
    if (!isRereading || !(escapeRequested() || pressedBack())) return false;
    GameUI::blockButtonCount = 30;
    hideLetterbox();
    GameUI::targetOpacityWhite = 0;
    GameUI::setState(GameUI::ST_WORLDMAP);
    return true;
}

void readButtons() {
    if (GameUI::isControllerControl && pressedConfirm()) UICanvases::isPressOK = true;
    if (GameUI::isKeyboardControl && GameUI::isKeyboardClicked()) UICanvases::isPressOK = true;
}

/// Takes a confirmation, if there is one, and times what follows from it.
bool takeConfirmation() {
    if (!UICanvases::isPressOK) return false;
    UICanvases::isPressOK = false;
    GameUI::stateFrame = 1;
    return true;
}

bool turnsPage() {
    if (!engine::touches().empty() || engine::mouseHeld()) UICanvases::isPressOK = true;
    readButtons();
    return takeConfirmation();
}

void runStrip(float pace) {
    Animation* strip = GameUI::objUI ? GameUI::objUI->get<Animation>() : nullptr;
    if (!strip) return;
    strip->play(kStripClip);
    strip->setSpeed(kStripClip, pace * strip->length(kStripClip));
}

void holdStrip(int holdStep, const char* next) {
    if (GameUI::stateFrame == holdStep) runStrip(0);
    if (GameUI::stateFrame <= holdStep || !turnsPage()) return;
    GameUI::dialogID = next;
    runStrip(kStripPace);
}

Player* actor(std::string_view name) {
    const Object* object = engine::findObject(name);
    return object ? object->get<Player>() : nullptr;
}

void act(Player* who, const std::string& clip, float speed = 1) {
    if (who) who->doAnim(clip, speed);
}

void openIntroScene() {
    showLetterbox();
    discard(GameUI::objBG);
    GameUI::objBG = cloneNamed("rookwyneintro");
    aimMenuCamera({0, 13, -18});
    GameUI::dialogID = "intro_1";
}

void bettyComesIn(Player* betty) {
    constexpr int kSetOffStep = 30, kSpeakStep = 100;
    const int step = GameUI::stateFrame;
    if (step >= kSetOffStep && step <= kSpeakStep && betty) {
        betty->vel.x = step < kSpeakStep ? 0.03f : 0;
        act(betty, "charbettywalk", 0.6f);
    }
    if (step == kSpeakStep) {
        act(betty, "charbettybend");
        GameUI::showDialog("betty", engine::translate("we cant keep feeding him junk you know, we've been hiding for "
                                                      "days without food, I m sneaking out"));
    }
    readButtons();
    if (step >= kSpeakStep && takeConfirmation()) GameUI::dialogID = "intro_2";
}

void jimothyAnswers() {
    if (GameUI::stateFrame == 1) {
        act(actor("charjimothy"), "charjimothyintro1");
        GameUI::showDialog("jimothy", engine::translate("Rookwyne has taken our neighborhood and still no word from "
                                                        "our friends. I'm sick of hiding..."));
    }
    readButtons();
    if (GameUI::stateFrame <= 20 || !takeConfirmation()) return;
    GameUI::dialogID = "intro_3";
    discard(GameUI::objOverlay);
}

void leaveIntroScene() {
    discard(GameUI::objBG);
    if (!GameSave::instance().beatCampaign) return GameUI::setState(GameUI::ST_READY);
    discard(GameUI::objUI);
    GameUI::targetOpacityWhite = 0;
    GameUI::setState(GameUI::ST_WORLDMAP);
}

void bettySneaksOut(Player* betty) {
    if (betty) {
        act(betty, "charbettywalk", 0.8f);
        betty->object().setEulerAngles({0, 5, 0});
        betty->vel.x = 0.02f;
        betty->vel.z = 0.07f;
    }
    if (GameUI::stateFrame == 80) {
        GameUI::targetOpacityWhite = 1;
        hideLetterbox();
    }
    if ((GameUI::stateFrame >= 90 && hasFadeSettled()) || GameUI::stateFrame > 150) leaveIntroScene();
}

float pageX(int page) {
    return -kComicPageWidth * static_cast<float>(page);
}

Vec3 comicPosition(float x) {
    return {x, -9.8f, 20};
}

void openChapter(const Chapter& chapter) {
    discard(GameUI::objUI);
    discard(GameUI::objOverlay);
    UICanvases::isPressOK = false;
    aimMenuCamera({});
    GameUI::objUI = cloneNamed("comic", comicPosition(0), Quat::euler(kMenuCameraTilt));
    comicTargetX = pageX(chapter.firstPage);
    comicX = comicTargetX + 5;
    comicMorphRatio = 0;
    GameUI::targetOpacityWhite = GameUI::opacityWhite = 0;
    isRereading = GameUI::prevState == GameUI::ST_WORLDMAP;
}

void closeChapter(int index) {
    GameUI::targetOpacityWhite = 1;
    if (!(GameUI::stateFrame > 40 && hasFadeSettled()) && GameUI::stateFrame <= 100) return;
    GameSave::instance().nextStoryPercent = 20 * index + 40;
    GameUI::targetOpacityWhite = 0;
    GameUI::saveRecord();
    if (GameUI::hasDraft) return GameUI::setState(GameUI::ST_DRAFT);
    if (GameUI::isMulti && Common::music) Common::music->stop();
    GameUI::setState(GameUI::isMulti ? GameUI::ST_TITLE : GameUI::ST_WORLDMAP);
}

void slideToPage() {
    if (comicMorphRatio < 0.2f) comicMorphRatio += 0.005f;
    comicX += (comicTargetX - comicX) * comicMorphRatio;
    if (GameUI::objUI) GameUI::objUI->setPosition(comicPosition(comicX));
}

int chapterOf(int state) {
    return state - GameUI::ST_STORY0 - 2;
}

int shownPage() {
    return static_cast<int>(std::lround(-comicTargetX / kComicPageWidth));
}

const Object* pageOf(const Object* comic, int page) {
    const Object* pages = comic ? comic->find("pages") : nullptr;
    if (!pages || page < 0 || page >= std::ssize(pages->children())) return nullptr;
    return pages->children()[page];
}

void drawPageAhead(const Object* comic, int page) {
    if (const Object* shown = pageOf(comic, page)) engine::drawPicturesAhead(*shown);
}

/// A page begins to be drawn once the one shown is whole.
void drawNextPageAhead() {
    const Chapter& chapter = kChapters[chapterOf(GameUI::state)];
    const int page = shownPage();
    const Object* shown = pageOf(GameUI::objUI, page);
    if (page + 1 < chapter.endPage && shown && engine::arePicturesWhole(*shown)) drawPageAhead(GameUI::objUI, page + 1);
}

/// The stage clear's sequence lasts some seconds before the chapter after its stage opens, as the page before it
/// slides away.
void drawChapterAfterClearAhead() {
    const auto stage = std::ranges::find(kChapterStages, GameUI::stageID);
    if (GameUI::isMulti || stage == std::end(kChapterStages) || clearLeadsBackIntoTheFight()) return;
    if (!engine::prepareTemplate("comic", kComicPreparationPerFrame)) return;
    const Object* comic = engine::findTemplate("comic");
    const int firstPage = kChapters[stage - std::begin(kChapterStages)].firstPage;
    drawPageAhead(comic, firstPage);
    drawPageAhead(comic, firstPage - 1);
}

/// The world map builds the comic's template ahead, with its other screens. The page that slides away as a chapter
/// opens is left out: it would double what the map keeps.
void drawOpenChaptersAhead() {
    if (GameUI::stateFrame <= GameUI::kMenuSettleSteps || !hasFadeSettled()) return;
    if (!engine::prepareTemplate("comic", {})) return;
    const Object* comic = engine::findTemplate("comic");
    const int unlocked = GameSave::instance().unlockedStageID[GameUI::saveRecordID];
    for (int chapter = 0; chapter <= kFinalChapter; ++chapter)
        if (unlocked > kChapterStages[chapter]) drawPageAhead(comic, kChapters[chapter].firstPage);
}

/// The intro scene's speakers are drawn while the strip before it is read and Betty walks in, so that each line shows
/// its portrait from its first frame: drawn when asked for, a portrait came in over a second after its words.
void drawIntroPortraitsAhead() {
    for (const char* speaker : {"betty", "jimothy"}) GameUI::drawPortraitAhead(speaker);
}

}  // namespace

void prepareStoryAhead() {
    if (GameUI::stateFrame < 1) return;
    if (GameUI::state == GameUI::ST_STORY0 || GameUI::state == GameUI::ST_STORY0 + 1) drawIntroPortraitsAhead();
    if (GameUI::state >= GameUI::ST_STORY0 + 2 && GameUI::state < GameUI::ST_STORY0 + 2 + std::ssize(kChapters))
        drawNextPageAhead();
    if (GameUI::state == GameUI::ST_STAGECLEAR) drawChapterAfterClearAhead();
    if (GameUI::state == GameUI::ST_WORLDMAP) drawOpenChaptersAhead();
}

void stepOpeningStrip() {
    if (GameUI::stateFrame == 1) {
        isRereading = GameUI::prevState == GameUI::ST_WORLDMAP;
        GameUI::dialogID = "opening";
        UICanvases::isPressOK = false;
        aimMenuCamera({});
        discard(GameUI::objUI);
        GameUI::objUI = cloneNamed("uirookwynestrip1", {-0.5f, -13.5f, 26});
        runStrip(kStripPace);
    }
    if (putDownOnBack()) return;
    if (GameUI::dialogID == "opening") holdStrip(50, "opening_2");
    if (GameUI::dialogID == "opening_2") holdStrip(55, "opening_3");
    if (GameUI::dialogID == "opening_3" && GameUI::stateFrame > 60) {
        discard(GameUI::objOverlay);
        discard(GameUI::objUI);
        GameUI::setState(GameUI::ST_STORY0 + 1);
    }
}

void stepIntroScene() {
    if (GameUI::stateFrame == 1) {
        // It goes on from the opening strip, re-read or not.
        if (GameUI::prevState != GameUI::ST_STORY0) isRereading = false;
        openIntroScene();
    }
    if (putDownOnBack()) return;
    Player* betty = actor("charbetty");
    act(actor("dog"), "dogpuff");
    if (GameUI::dialogID == "intro_1") bettyComesIn(betty);
    if (GameUI::dialogID == "intro_2") jimothyAnswers();
    if (GameUI::dialogID == "intro_3") bettySneaksOut(betty);
}

void stepComicChapter() {
    const int index = chapterOf(GameUI::state);
    const Chapter& chapter = kChapters[index];
    if (GameUI::stateFrame == 1) openChapter(chapter);
    if (comicTargetX <= pageX(chapter.endPage)) return closeChapter(index);
    if (putDownOnBack()) return;
    slideToPage();
    if (GameUI::stateFrame <= 50 || !turnsPage()) return;
    comicMorphRatio = 0;
    comicTargetX -= kComicPageWidth;
    // The last page and the closing turn after it both (re)start the ending tune.
    if (index == kFinalChapter && comicTargetX <= pageX(chapter.endPage) + kComicPageWidth)
        Common::PlayMusic("bgmending");
}
