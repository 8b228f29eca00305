#include <algorithm>

#include "core/common.h"
#include "director/menus/menu_screen.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/localisation.h"
#include "saves/game_save.h"
#include "ui/menu_components.h"
#include "ui/ui_canvases.h"

namespace {

constexpr float kSmallButtons = 0.7f;
/// The screen clicks some of its own buttons as it opens.
constexpr int kQuietSteps = 5;

void highlight(const Object& canvas, std::initializer_list<const char*> group, int chosen) {
    for (int i = 0; i < std::ssize(group); ++i)
        setSprite(&canvas, group.begin()[i], i == chosen ? "btnyellowsquare" : "btnbeige");
}

void playOptionSounds() {
    if (GameUI::stateFrame > kQuietSteps) playClick();
    Common::PlayForcedSound("btnclick");
}

/// Saved at once, as Back would: the window may be closed, or the game killed, with the screen still open. An option
/// that does not change writes nothing to the disk.
void keep(UICanvases& menu) {
    menu.markOptions();
    GameUI::saveRecord();
}

template <class T>
void choose(UICanvases& menu, T& option, T value, void (*playSounds)()) {
    playSounds();
    option = value;
    keep(menu);
}

/// The click follows the switch, so that it is heard as sound comes on and not as it goes off.
void chooseSound(UICanvases& menu, bool on) {
    GameSave::instance().hasSound = on;
    playOptionSounds();
    keep(menu);
}

void chooseQuality(UICanvases& menu, int level) {
    choose(menu, GameSave::instance().qualityLevel, level, playOptionSounds);
    engine::setQualityLevel(level + kLowestQualityLevel);
}

void stepLanguage(UICanvases& menu, bool forwards) {
    const std::vector<std::string>& languages = engine::languages();
    if (languages.empty()) return;
    const auto count = std::ssize(languages);
    const auto current = std::ranges::find(languages, engine::currentLanguage()) - languages.begin();
    const auto next = forwards ? (current + 1 < count ? current + 1 : 0) : (current > 0 ? current - 1 : count - 1);
    engine::setCurrentLanguage(languages[next]);
    keep(menu);
}

/// Off stops the tune at once, so on brings back at once the one of the screen behind, or else the one that was cut.
void resumeMusic() {
    const MenuMusic* screenTune = GameUI::objBG ? GameUI::objBG->getInChildren<MenuMusic>() : nullptr;
    if (screenTune) return Common::PlayMusic(screenTune->tune);
    if (Common::music && Common::music->clip && !Common::music->isPlaying()) Common::music->play();
}

}  // namespace

void UICanvases::markOptions() {
    const GameSave& record = GameSave::instance();
    setText(&object(), "txtLanguage", engine::translate(engine::currentLanguage()));
    highlight(object(), {"btnSFXoff", "btnSFXon"}, record.hasSound);
    highlight(object(), {"btnMusicOff", "btnMusicOn"}, record.hasMusic);
    highlight(object(), {"btnQuality0", "btnQuality1", "btnQuality2"}, record.qualityLevel);
    highlight(object(), {"btnSize/btnSize1", "btnSize/btnSize2"}, GameUI::btnScale >= 1);
    highlight(object(), {"btnLayout/btnLayout0", "btnLayout/btnLayout1", "btnLayout/btnLayout2"}, GameUI::btnLayoutID);
}

void UICanvases::btnSize1() {
    choose(*this, GameUI::btnScale, kSmallButtons, playClick);
}

void UICanvases::btnSize2() {
    choose(*this, GameUI::btnScale, 1.0f, playClick);
}

void UICanvases::btnLayout(int layoutID) {
    choose(*this, GameUI::btnLayoutID, layoutID, playClick);
}

void UICanvases::btnFast() {
    chooseQuality(*this, 0);
}

void UICanvases::btnGood() {
    chooseQuality(*this, 1);
}

void UICanvases::btnBest() {
    chooseQuality(*this, 2);
}

void UICanvases::btnSFXOn() {
    chooseSound(*this, true);
}

void UICanvases::btnSFXOff() {
    chooseSound(*this, false);
}

void UICanvases::btnMusicOn() {
    const bool wasOff = !GameSave::instance().hasMusic;
    choose(*this, GameSave::instance().hasMusic, true, playOptionSounds);
    if (wasOff) resumeMusic();
}

void UICanvases::btnMusicOff() {
    choose(*this, GameSave::instance().hasMusic, false, playOptionSounds);
    if (Common::music) Common::music->stop();
}

void UICanvases::btnLanguageLeft() {
    stepLanguage(*this, false);
}

void UICanvases::btnLanuageRight() {
    stepLanguage(*this, true);
}

void UICanvases::btnReplayKitOn() {
    highlight(object(), {"BtnReplayKit/btnOff", "BtnReplayKit/btnOn"}, true);
}

void UICanvases::btnReplayKitOff() {
    highlight(object(), {"BtnReplayKit/btnOff", "BtnReplayKit/btnOn"}, false);
}

void UICanvases::btnBackOptions() {
    playClick();
    Common::PlayForcedSound("btnclick");
    GameUI::saveRecord();
    GameUI::setState(GameUI::ST_TITLE);
}

void UICanvases::btnSelectOptions() {
    playClick();
}
