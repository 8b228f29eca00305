#pragma once

#include <string>

#include "core/engine.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/ui.h"

// Components that fit the menus to an edition of the game. This one counts as the regional edition, and the console's
// services are stubs in it.

class ShowInPlatform : public Component {
public:
    bool isSwitch = false, isIos = false, isAndroid = false, isSteam = false, isChina = false;

    void onStart() override;
};

class HideInPlatform : public Component {
public:
    bool isSwitchHidden = false, isIosHidden = false, isAndroidHidden = false, isSteamHidden = false;
    bool isChinaHidden = false, isNonChinaHidden = false;

    void onFrame() override;
};

/// The place for a word filter on a text that players write. This edition masks nothing.
template <class Watched>
class CheckProfanity : public Component {
public:
    Ref<Watched> text;
    std::string checkedText;

    void onStart() override {
        text = object().template get<Watched>();
        if (!text) setEnabled(false);
    }

    void onFrame() override {
        if (text && text->text != checkedText) MaskProfanityWords();
    }

    void MaskProfanityWords() {
        if constexpr (std::is_same_v<Watched, engine::InputField>) engine::log("MaskProfanityWords");
        if (text) checkedText = text->text;
    }
};

using CheckProfanityInputField = CheckProfanity<engine::InputField>;
using CheckProfanityText = CheckProfanity<engine::Text>;

// These do something only in other editions.
class CheckProfanityQlyphInputField : public Component {};
class CheckProfanityQlyphUGUI : public Component {};
class CheckProfanityTextMesh : public Component {};
class DisableInputOnSwitch : public Component {};
class DebugEnv : public Component {};
class SwitchAccount {};

class StartupSettings : public Component {
public:
    static inline int ADSRATIO_OSTRAND = 10;

    void onStart() override;
};

/// Holding both shoulder buttons opens the console's applet for pairing controllers.
class SwitchControllerGrip : public Component {
public:
    static inline int openframe = 0;

    void onFrame() override;
    static void callControllerApplet();
};

/// The console's parental controls.
class Pctl {
public:
    static bool CheckFreeCommunicationPermission(bool /*shouldShowUi*/) { return engine::isFreeCommunicationAllowed(); }
};

/// Dims a button that leads online when that is forbidden or there is no connection.
class SwitchParentalControled : public Component {
public:
    void onStart() override;
    static bool CheckFreeCommunicationPermission() { return Pctl::CheckFreeCommunicationPermission(false); }
};

/// For developers: logs how many meshes a template has.
class Test : public Component {
public:
    Ref<Object> objSpawn;

    void onStart() override;
};

/// For developers: shows where a notched phone's frame and safe area lie.
class IPhoneXOverlay : public Component {
public:
    bool landscapeOverlay = true, portraitOvelay = false;
    bool showFrame = true, showSafeArea = true, showDangerArea = true;
    Color frameColor{0.5f, 0.5f, 0.5f, 1}, safeColor{0, 1, 0, 1}, dangerColor{1, 0, 0, 1};
};

template <bool IPhoneXOverlay::*shown, Color IPhoneXOverlay::*color>
class OverlayArea : public Component {
public:
    Ref<IPhoneXOverlay> overlayManager;
    Ref<engine::Image> imageDisplay;

    void onFrame() override {
        if (!overlayManager || !imageDisplay) return;
        imageDisplay->color = (*overlayManager).*color;
        imageDisplay->setEnabled((*overlayManager).*shown);
    }
};

template <bool IPhoneXOverlay::*shown>
class OverlayOrientation : public Component {
public:
    Ref<IPhoneXOverlay> overlayManager;
    Ref<engine::Canvas> canvas;

    void onFrame() override {
        if (overlayManager && canvas) canvas->setEnabled((*overlayManager).*shown);
    }
};

using IPhoneXOverlayDangerComponent = OverlayArea<&IPhoneXOverlay::showDangerArea, &IPhoneXOverlay::dangerColor>;
using IPhoneXOverlayFrameComponent = OverlayArea<&IPhoneXOverlay::showFrame, &IPhoneXOverlay::frameColor>;
using IPhoneXOverlaySafeComponent = OverlayArea<&IPhoneXOverlay::showSafeArea, &IPhoneXOverlay::safeColor>;
using IPhoneXOverlayLandscapeComponent = OverlayOrientation<&IPhoneXOverlay::landscapeOverlay>;
using IPhoneXOverlayPortraitComponent = OverlayOrientation<&IPhoneXOverlay::portraitOvelay>;
