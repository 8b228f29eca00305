#pragma once

#include <string>

#include "core/engine.h"

namespace engine {
class Text;
}

/// Keeps its object's text at the coin balance.
class setCoins : public Component {
public:
    Ref<engine::Text> text;

    void onStart() override;
    void onFrame() override;
};

/// Keeps its object's text at the price of a draft.
class setDraftCost : public Component {
public:
    Ref<engine::Text> draftCost;

    void onStart() override;
    void onFrame() override;
};

class shareVideoPopup : public Component {
public:
    void DestroySelf() { engine::destroy(&object()); }
};

/// Hides the options' recording button in a build that is for no store.
class uiOptions : public Component {
public:
    void onStart() override;
};

/// Hides its object unless the setting holds an address.
class LinkButton : public Component {
public:
    std::string setting;

    void onCreate() override;
};

/// Plays a tune when its object appears.
class MenuMusic : public Component {
public:
    std::string tune;

    void onStart() override;
};
