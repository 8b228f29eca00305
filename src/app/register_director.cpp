/*
 * Gives the engine the names of the director's components, with the fields and handlers that can
 * be reached by name. Each entry pairs a string with a member pointer or a lambda: the compiler
 * checks the member, but nothing here checks the string. `registerGame` runs this before the
 * scene's template is looked up, and may do so while the display is still opening, so nothing here
 * may need graphics.
 */
#include "app/registration.h"
#include "director/game_ui.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "ui/hud_components.h"
#include "ui/message_popup.h"
#include "ui/move_lessons.h"
#include "ui/ui_canvases.h"
#include "ui/way_on_sign.h"

using engine::registerComponent;

void registerDirector() {
    // The two handlers go through lambdas because they call static functions: both ignore the
    // instance they are given. `enterStage` drops the value as well, while `setCoolDownTime` reads
    // it as text.
    registerComponent<GameUI>("GameUI")
        .field("objGameUIMobile", &GameUI::objGameUIMobile)
        .field("objDialog", &GameUI::objDialog)
        .field("uimessage", &GameUI::uimessage)
        .field("objPause", &GameUI::objPause)
        .field("objContinue", &GameUI::objContinue)
        .field("objKO", &GameUI::objKO)
        .field("objTitle", &GameUI::objTitle)
        .field("objOptions", &GameUI::objOptions)
        .field("objLobbyBG", &GameUI::objLobbyBG)
        .field("objMulti", &GameUI::objMulti)
        .field("objCharSelectCoin", &GameUI::objCharSelectCoin)
        .field("objCharSelectOrder", &GameUI::objCharSelectOrder)
        .field("objLoading", &GameUI::objLoading)
        .field("uiLetterBox", &GameUI::uiLetterBox)
        .field("uiMaskWhite", &GameUI::uiMaskWhite)
        .field("imgsMaskWhite", &GameUI::imgsMaskWhite)
        .field("objGripwell", &GameUI::objGripwell)
        .field("animList", &GameUI::animList)
        .field("skyBoxList", &GameUI::skyBoxList)
        .field("btnWidth", &GameUI::btnWidth)
        .field("btnHeight", &GameUI::btnHeight)
        .handler("enterStage", [](GameUI&, const engine::Value&) { GameUI::enterStage(); })
        .handler("setCoolDownTime", [](GameUI&, const engine::Value& name) { GameUI::setCoolDownTime(name.asText()); });

    // Holds the buttons used during play, with a release handler beside each press, and those of
    // the dialog and the pause. `registerMenus` registers the same class under the same name with
    // the menus' handlers, so look in both lists before adding one.
    registerComponent<UICanvases>("UICanvases")
        .method("pressA", &UICanvases::pressA)
        .method("releaseA", &UICanvases::releaseA)
        .method("pressB", &UICanvases::pressB)
        .method("releaseB", &UICanvases::releaseB)
        .method("pressX", &UICanvases::pressX)
        .method("releaseX", &UICanvases::releaseX)
        .method("pressY", &UICanvases::pressY)
        .method("releaseY", &UICanvases::releaseY)
        .method("pressPLus", &UICanvases::pressPLus)
        .method("releasePlus", &UICanvases::releasePlus)
        .method("pressPlay", &UICanvases::pressPlay)
        .method("releasePlay", &UICanvases::releasePlay)
        .method("pressMulti", &UICanvases::pressMulti)
        .method("releaseMulti", &UICanvases::releaseMulti)
        .method("btnDialogOK", &UICanvases::btnDialogOK)
        .method("btnPause", &UICanvases::btnPause)
        .method("btnResume", &UICanvases::btnResume)
        .method("btnQuit", &UICanvases::btnQuit)
        .method("uiLetterBoxHide", &UICanvases::uiLetterBoxHide);

    // Here `uimessage` is the class; `GameUI` also has a field of that name, registered above.
    registerComponent<uimessage>("uimessage").field("text", &uimessage::text);
    registerComponent<uipromoteIAP>("uipromoteIAP")
        .field("fadeTime", &uipromoteIAP::fadeTime)
        .method("close", &uipromoteIAP::close);
    registerComponent<GameButtons>("GameButtons");
    registerComponent<SeeThroughOverFighters>("SeeThroughOverFighters").field("faded", &SeeThroughOverFighters::faded);
    registerComponent<MoveLessons>("MoveLessons").field("spacing", &MoveLessons::spacing);
    // These four are fields, unlike the press and release methods that `UICanvases` has for the
    // same letters.
    registerComponent<joyConClick>("joyConClick")
        .field("ClickA", &joyConClick::ClickA)
        .field("ClickB", &joyConClick::ClickB)
        .field("ClickX", &joyConClick::ClickX)
        .field("ClickY", &joyConClick::ClickY);
    registerComponent<ShowByInput>("ShowByInput")
        .field("onTouch", &ShowByInput::onTouch)
        .field("onPad", &ShowByInput::onPad);
    registerComponent<WayOnSign>("WayOnSign").field("left", &WayOnSign::left).field("right", &WayOnSign::right);
}
