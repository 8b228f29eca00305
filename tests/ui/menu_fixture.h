#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "director/menus/menu_screen.h"
#include "platform/localisation.h"
#include "platform/preferences.h"
#include "saves/game_save.h"
#include "saves/quiremark.h"
#include "tools/common/game_run.h"
#include "tools/common/hands.h"

using engine::Key;
using engine::virtual_input::PadButton;

enum class Device { Mouse, Finger, Keyboard, Controller };

/// The real game at its title, with a record some way into the campaign and one controller plugged in.
class Menus : public testing::Test {
protected:
    GameSave& record = GameSave::instance();
    Device device = Device::Mouse;
    int pad = 0;

    void SetUp() override {
        launchGame();
        pad = engine::virtual_input::plugController();
        waitForScreen();
        record.unlockedStageID[0] = 9;
        record.myLevel = 5;
        record.myCoin = 3000;
        GameUI::saveRecord();
    }

    static int& status(const char* fighter) { return GameSave::instance().charStatus[GameUI::getCharID(fighter)]; }
    static std::string focus() { return std::string(nameOf(GameUI::selectedButton)); }
    static bool shows(const char* path) { return GameUI::objUI->find(path)->activeInHierarchy(); }
    static std::string textOf(const char* path) { return GameUI::objUI->find<engine::Text>(path)->text; }

    /// Presses each control in turn with the device under test, moving the focus there first where it must.
    void press(std::initializer_list<const char*> paths) {
        for (const char* path : paths) {
            if (device == Device::Mouse || device == Device::Finger) {
                ASSERT_TRUE(device == Device::Mouse ? clickOn(path) : touchOn(path)) << path;
            } else {
                ASSERT_TRUE(walkTo(controlNamed(path))) << "the focus is on " << focus() << " instead of " << path;
                confirm();
            }
            waitForScreen();
        }
    }

    void confirm() { device == Device::Keyboard ? tapKey(Key::Return) : tapButton(pad, PadButton::A); }

    void goBack() {
        if (device == Device::Mouse || device == Device::Finger) return press({"btnBack"});
        device == Device::Keyboard ? tapKey(Key::Escape) : tapButton(pad, PadButton::B);
        waitForScreen();
    }

    /// Forgets all that is not on the disk, once what the loop has begun to write there has landed, and opens the title
    /// again.
    void restart() {
        engine::flushPreferences();
        engine::reloadPreferences();
        Quiremark::OverwriteLocalSaveFile(engine::preferenceText("data"));
        record = {};
        GameUI::btnScale = 1;
        GameUI::btnLayoutID = 0;
        engine::setCurrentLanguage("English");
        GameUI::setState(GameUI::ST_TITLE);
        waitForScreen();
    }

private:
    /// Where moves have really led on this walk, which a screen's own rules may make differ from the neighbours.
    std::map<std::pair<engine::Selectable*, int>, engine::Selectable*> tried_;

    /// The first move of the shortest way, or -1.
    int firstMove(engine::Selectable* from, engine::Selectable* to) {
        std::map<engine::Selectable*, int> moves{{from, -1}};
        for (std::deque queue{from}; !queue.empty() && !moves.contains(to); queue.pop_front()) {
            for (int way = 0; way < 4; ++way) {
                const auto known = tried_.find({queue.front(), way});
                engine::Selectable* next =
                    known != tried_.end() ? known->second : neighbourOf(queue.front(), engine::Direction(way));
                if (next && moves.try_emplace(next, queue.front() == from ? way : moves[queue.front()]).second)
                    queue.push_back(next);
            }
        }
        return moves.contains(to) ? moves[to] : -1;
    }

    bool walkTo(engine::Selectable* target) {
        constexpr Key kKeys[] = {Key::Up, Key::Down, Key::Left, Key::Right};
        constexpr PadButton kButtons[] = {PadButton::Up, PadButton::Down, PadButton::Left, PadButton::Right};
        tried_.clear();
        for (int moves = 0; moves < 40; ++moves) {
            engine::Selectable* from = GameUI::selectedButton;
            const int way = firstMove(from, target);
            if (way < 0) break;
            device == Device::Keyboard ? tapKey(kKeys[way]) : tapButton(pad, kButtons[way]);
            tried_[{from, way}] = GameUI::selectedButton;
        }
        return target && GameUI::selectedButton.get() == target;
    }
};
