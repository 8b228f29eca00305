/*
 * Plays the story twice in each language, first as the whole comic and then as the opening, and
 * saves screenshots at fixed frame counts. Both routes go through `Reader`, which waits, shoots if
 * the name is wanted and, where the story needs it, taps Return. Each route should end on the
 * world map before the next one sets its own state. Terms without a translation are printed at the
 * end.
 */
#include <fmt/format.h>

#include <algorithm>

#include "app/game.h"
#include "director/game_ui.h"
#include "platform/graphics.h"
#include "platform/localisation.h"
#include "saves/game_save.h"
#include "tools/common/game_run.h"
#include "tools/common/hands.h"
#include "tools/gallery/command.h"

namespace {

constexpr int kPages = 22;
constexpr int kWholeComic = GameUI::ST_STORY0 + 7;

/// Reads the story as a player would, and photographs what the command line names, or everything.
struct Reader {
    const Arguments& arguments;

    // The wait comes before the filter, so a page nobody asked for still takes its frames and the
    // later shots keep their timing. Page "7" is padded to "07" in the file name, while "strip"
    // with suffix "1" becomes "strip1".
    void look(const std::string& name, int afterFrames, const std::string& suffix = "") const {
        runFrames(afterFrames);
        if (!arguments.names.empty() && std::ranges::count(arguments.names, name) == 0) return;
        if (!shoot(fmt::format("{}/{}-{:0>2}{}.png", arguments.out, engine::currentLanguage(), name, suffix)))
            throw std::runtime_error("cannot write to " + arguments.out);
    }

    void lookAndGoOn(const std::string& name, int afterFrames, const std::string& suffix = "") const {
        look(name, afterFrames, suffix);
        tapKey(engine::Key::Return);
    }
};

void readComic(const Reader& reader) {
    GameUI::setState(kWholeComic);
    for (int page = 0; page < kPages; ++page) reader.lookAndGoOn(std::to_string(page), 80);
}

void watchOpening(const Reader& reader) {
    GameUI::setState(GameUI::ST_STORY0);
    reader.lookAndGoOn("strip", 70, "1");
    reader.lookAndGoOn("strip", 70, "2");
    // No key follows this shot: the story is left to run on for 70 more frames to the first intro
    // shot.
    reader.look("strip", 35, "3");
    reader.look("intro", 70, "1");
    reader.lookAndGoOn("intro", 100, "2");
    reader.lookAndGoOn("intro", 110, "3");
    reader.look("intro", 55, "4");
}

// Pages are compared unpadded, so "7" is known but "07" is not, and the last page is "21".
void checkName(const std::string& name) {
    bool isKnown = name == "strip" || name == "intro";
    for (int page = 0; page < kPages; ++page) isKnown |= name == std::to_string(page);
    if (!isKnown) throw std::runtime_error("the story has no page " + name);
}

}  // namespace

void comicCommand(const Arguments& arguments) {
    // Comes before the game starts, so that a mistyped name fails at once and not after a long
    // run.
    std::ranges::for_each(arguments.names, checkName);
    startGame();
    if (arguments.size) engine::setScreenSize((*arguments.size)[0], (*arguments.size)[1]);
    waitForScreen();
    // So that the opening ends on the world map, as the comic does.
    GameSave::instance().beatCampaign = true;
    for (const std::string& language : engine::languages()) {
        for (const auto play : {readComic, watchOpening}) {
            engine::setCurrentLanguage(language);
            play({arguments});
            runUntil([] { return GameUI::state == GameUI::ST_WORLDMAP; }, 200);
            waitForScreen();
        }
    }
    for (const std::string& term : engine::missingTerms()) fmt::print("missing term {}\n", term);
}
