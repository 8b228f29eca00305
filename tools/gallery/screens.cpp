/*
 * Photographs the game's own screens in every language and at several screen sizes. For each
 * picture, open puts a sample record in place, goes back to the title and clicks its way to the
 * screen, so no screen depends on where the one before ended. Each is saved as a file of its own
 * and added to a sheet for that language and size. The terms found missing are printed at the end.
 */
#include <fmt/format.h>

#include <algorithm>

#include "app/game.h"
#include "core/text.h"
#include "director/game_ui.h"
#include "platform/graphics.h"
#include "platform/localisation.h"
#include "saves/game_save.h"
#include "tools/common/game_run.h"
#include "tools/common/hands.h"
#include "tools/gallery/command.h"
#include "tools/gallery/contact_sheet.h"

namespace {

struct Screen {
    const char* name;
    /// The buttons that lead there from the title.
    const char* clicks;
    // Frames to run on top of the wait after the last click. The draft and recruit screens share
    // their clicks and differ only here, 120 frames against 290.
    int waitFrames = 0;
};

constexpr Screen kScreens[] = {
    {"title", ""},
    {"options", "btnOptions"},
    {"store", "btnUpgrade"},
    {"reward", "btnUpgrade btnEarnCoinsShop", 360},
    {"map", "btnPlay"},
    {"stage", "btnPlay stage2"},
    {"select", "btnPlay stage15 btnFight"},
    {"locked", "btnPlay stage15 btnFight charpanel/police"},
    {"trial", "btnPlay stage15 btnFight charpanel/police btnTry"},
    {"draft", "btnPlay stage15 btnFight btnDraft", 120},
    {"outfits", "btnPlay btnOutfits btnOutfit4"},
    {"purchase", "btnPlay btnOutfits btnOutfit4 btnBuy"},
    {"weapons", "btnPlay btnWeapons weapon4"},
    {"whoops", "btnPlay btnWeapons weapon0 btnBuy"},
    {"recruit", "btnPlay stage15 btnFight btnDraft", 290},
    {"online", "btnMulti"},
};

using Size = std::array<int, 2>;
const std::vector<Size> kSizes{{960, 720}, {1280, 720}, {1680, 720}};

/// Far enough into the campaign for every screen to have something to show.
void adoptSampleRecord(const std::string& language) {
    GameSave& record = GameSave::instance();
    // Beyond stage2 and stage15, which the paths in the table click.
    record.unlockedStageID[0] = 17;
    record.myLevel = 7;
    record.myXP = 900;
    record.myCoin = 1480;
    // Emptied first, so that only the fighters named below count as owned. Police is not among
    // them, and the locked and trial screens are reached by clicking on it.
    record.charStatus = {};
    for (const char* word : {"jimothy", "paul", "louise", "sally", "pauline", "tom", "eagle", "brock"})
        record.charStatus[GameUI::getCharID(std::string("char") + word)] = GameSave::kOwned;
    record.equipListChar = {"charjimothy", "charsally"};
    record.weaponLevel = {4, 5, 2};
    record.hasOutfit = {true, false, true};
    record.myOutfitID = -1;
    engine::setCurrentLanguage(language);
    GameUI::saveRecord();
}

void open(const Screen& screen, const std::string& language) {
    adoptSampleRecord(language);
    GameUI::setState(GameUI::ST_TITLE);
    waitForScreen();
    for (const std::string& button : splitText(screen.clicks, ' ')) {
        // An empty piece, as an empty list of clicks may give, is not clicked. A button that
        // cannot be clicked ends the whole run, since the picture would show the wrong screen.
        if (!button.empty() && !clickOn(button))
            throw std::runtime_error(fmt::format("{}: cannot click {}", screen.name, button));
        waitForScreen();
    }
    runFrames(screen.waitFrames);
}

}  // namespace

void screensCommand(const Arguments& arguments) {
    startGame();
    waitForScreen();
    for (const std::string& language : engine::languages()) {
        // A size that was asked for replaces all three usual ones. Either way the loop runs over a
        // vector of its own, which lives until the loop ends.
        for (const auto [width, height] : arguments.size ? std::vector{*arguments.size} : kSizes) {
            const std::string stem = fmt::format("{}/{}-{}x{}", arguments.out, language, width, height);
            // Cells are half the screen's size, four to a row: 640 by 360 for a screen of 1280 by
            // 720.
            ContactSheet sheet(width / 2, height / 2, 4);
            for (const Screen& screen : kScreens) {
                // Names have to match the table exactly; one that is not in it selects nothing.
                if (!arguments.names.empty() && std::ranges::count(arguments.names, screen.name) == 0) continue;
                engine::setScreenSize(width, height);
                open(screen, language);
                if (!shoot(fmt::format("{}-{}.png", stem, screen.name)))
                    throw std::runtime_error("cannot write to " + arguments.out);
                sheet.shoot();
            }
            sheet.save(stem + ".png");
        }
    }
    for (const std::string& term : engine::missingTerms()) fmt::print("missing term {}\n", term);
}
