// The longest frame of each screen that a player passes through, every frame painted in the real loop as a window
// would show it: start-up and the title, the world map, each of the stages entered from it, the comic, the shops, a
// stage clear and a new player's first play. A case's time is its longest frame.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/common.h"
#include "director/chapters.h"
#include "director/game_ui.h"
#include "director/menus/menu_screen.h"
#include "platform/frame_probe.h"
#include "platform/graphics.h"
#include "platform/ui.h"
#include "saves/game_save.h"
#include "tools/bench/frame_tally.h"
#include "tools/bench/frame_times.h"
#include "tools/bench/game.h"
#include "tools/bench/hitch_log.h"
#include "tools/bench/start_up.h"
#include "tools/common/game_run.h"
#include "tools/common/hands.h"
#include "tools/common/new_player_record.h"
#include "tools/common/stage_run.h"

namespace {

constexpr int kPatienceFrames = 900;
/// Long enough for the first wave to come on.
constexpr int kFightFrames = 120;
/// By then a challenger's words can be answered.
constexpr int kChallengeSteps = 40;
constexpr int kComicPageFrames = 70;
constexpr int kLongestComic = 3000;
/// A stage that has no zones left to lead on to, and no chapter of the comic after it.
constexpr int kStageToClear = 7;
/// Long enough for the choice of a gang's portraits to have come in and stood still.
constexpr int kGangSettleFrames = 60;
constexpr int kGangPressFrames = 14;
constexpr int kTitleWarmUpFrames = 30;
constexpr int kTitleFrames = 120;

void click(const std::string& path) {
    if (!clickOn(path)) throw std::runtime_error(fmt::format("Cannot click {} in state {}", path, GameUI::state));
}

void awaitState(int state) {
    if (!runUntil([state] { return GameUI::state == state; }, kPatienceFrames))
        throw std::runtime_error(fmt::format("State {} never came, it is {}", state, GameUI::state));
}

/// Every frame from here on is painted and timed.
void showTitle() {
    paintFrames();
    returnToTitle();
    waitForScreen();
}

/// What a new player has before the first stage: Play leads through the choice of a gang to the opening strip.
void becomeNewPlayer() {
    GameSave& record = GameSave::instance();
    applyRecord(*newPlayerRow(1), record);
    record.unlockedStageID[0] = 1;
    GameUI::saveRecord();
}

/// A veteran's record, with `latestStage` the furthest open. A first play would skip the world map.
void becomeVeteran(int latestStage) {
    GameSave& record = GameSave::instance();
    makeVeteran(record);
    record.unlockedStageID[0] = std::max(latestStage, 2);
    // The title loads the record.
    GameUI::saveRecord();
}

/// Clicks through one screen to the next, and waits for that to listen.
void clickOnTo(const std::string& path, int state) {
    click(path);
    awaitState(state);
    waitForScreen();
}

/// From the world map to the choice of a gang, by way of the stage's details.
void chooseStage(int stage) {
    clickOnTo(fmt::format("stage{}", stage), GameUI::ST_WORLDMAPOVERLAY);
    clickOnTo("btnFight", GameUI::ST_SELECT);
}

/// Answers a challenger, as a player must before a duel.
void fight() {
    for (int frames = 0; GameUI::state != GameUI::ST_GAME; ++frames) {
        if (frames > kPatienceFrames) throw std::runtime_error("The fight never began");
        if (GameUI::dialogID == "challenger" && GameUI::stateFrame > kChallengeSteps)
            tapKey(engine::Key::Return);
        else
            runFrames();
    }
    runFrames(kFightFrames);
}

void openWorldMap(int latestStage) {
    becomeVeteran(latestStage);
    showTitle();
    clickOnTo("btnPlay", GameUI::ST_WORLDMAP);
}

/// Runs `walk` once for each iteration, and reports the frames that it took.
template <class Walk>
void timeFrames(benchmark::State& state, std::string place, Walk walk) {
    watchHitches();
    setHitchPlace(std::move(place));
    for (auto _ : state) {
        try {
            std::vector<double> frames = walk();
            state.SetLabel(describeLongestFrame(frames));
            reportFrameTimes(state, std::move(frames));
        } catch (const std::runtime_error& error) {
            return state.SkipWithError(error.what());
        }
    }
}

void Title(benchmark::State& state) {
    timeFrames(state, "Title", [] {
        launchOnce();
        takeFrameTimes();
        showTitle();
        return takeFrameTimes();
    });
}

/// The title's steady drawing at each quality, after its opening: seven fighters near the camera, at the costs that
/// `Frame` gives a fight's.
void TitleFrames(benchmark::State& state) {
    const int quality = static_cast<int>(state.range(0));
    stopWatchingHitches();
    launchOnce();
    showTitle();
    const int was = engine::qualityLevel();
    engine::setQualityLevel(kLowestQualityLevel + quality);
    runFrames(kTitleWarmUpFrames);
    takeFrameTimes();
    std::optional<FrameTally> tally;
    // With FRAME_PIECES set, the milliseconds of each piece of the frame, as `Frame` gives them.
    std::map<std::string, double> pieceMs;
    const bool timesPieces = engine::probe::isOn = std::getenv("FRAME_PIECES") != nullptr;
    for (auto _ : state) {
        if (!tally) tally.emplace();
        if (timesPieces) engine::probe::beginFrame();
        runFrames();
        tally->add(engine::lastFrameCounts());
        if (!timesPieces) continue;
        for (const auto& piece : engine::probe::endFrame().pieces) pieceMs["ms_" + piece.name] += piece.ms;
    }
    tally->report(state);
    const auto frames = static_cast<double>(takeFrameTimes().size());
    for (const auto& [piece, ms] : pieceMs) {
        std::string name = piece;
        std::ranges::replace(name, ' ', '_');
        state.counters[name] = ms / frames;
    }
    engine::probe::isOn = false;
    const char* picture = std::getenv("FRAME_PICTURE");
    const std::string path = picture ? fmt::format("{}.title.{}", picture, quality) : "";
    if (picture) engine::saveScreenshot(path + ".png");
    engine::setCountingCoverage(true);
    runFrames();
    engine::setCountingCoverage(false);
    const engine::Bitmap counts = engine::captureScreen();
    state.counters["fragments_per_pixel"] = fragmentsPerPixel(counts);
    if (picture) engine::savePng(counts, path + ".coverage.png");
    engine::setQualityLevel(was);
}

void WorldMap(benchmark::State& state) {
    timeFrames(state, "WorldMap", [] {
        launchOnce();
        becomeVeteran(GameUI::MAX_STAGE_ID);
        showTitle();
        takeFrameTimes();
        clickOnTo("btnPlay", GameUI::ST_WORLDMAP);
        return takeFrameTimes();
    });
}

/// Of the frames after a press, those of plain black that it put up, up to the first that lets the scene through.
class BlackWatch {
public:
    /// The frames from now on are looked at.
    BlackWatch() {
        beforeEachFrame([this] { lookAtLast(); });
    }
    BlackWatch(const BlackWatch&) = delete;
    BlackWatch& operator=(const BlackWatch&) = delete;
    ~BlackWatch() { beforeEachFrame({}); }

    /// `frames` the walk's frame times from the watch's start on. A window shows a frame no sooner than the rate's, so
    /// each counts at least that.
    void report(benchmark::State& state, const std::vector<double>& frames) {
        lookAtLast();
        if (!firstBlack || !firstShown) return;
        double ms = 0, longest = 0;
        for (int frame = *firstBlack; frame < *firstShown && frame < std::ssize(frames); ++frame) {
            ms += std::max(frames[frame], kShownFrameMs);
            longest = std::max(longest, frames[frame]);
        }
        state.counters["black_frames"] = *firstShown - *firstBlack;
        state.counters["black_ms"] = ms;
        state.counters["black_longest_ms"] = longest;
    }

private:
    static constexpr double kShownFrameMs = 1000.0 / 60;

    /// What the frame before this one painted.
    void lookAtLast() {
        if (frame > 0 && !firstBlack && GameUI::opacityWhite >= 1) firstBlack = frame - 1;
        if (frame > 0 && firstBlack && !firstShown && GameUI::opacityWhite < 1) firstShown = frame - 1;
        ++frame;
    }

    int frame = 0;
    std::optional<int> firstBlack, firstShown;
};

/// From the click on the stage's button to the fight, by way of its details and the choice of a gang. `black_ms` is
/// how long the screen stays black from the press on the button that starts the stage, `black_longest_ms` the longest
/// of those frames.
void Stage(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    timeFrames(state, fmt::format("Stage/{}", stage), [stage, &state] {
        launchOnce();
        openWorldMap(stage);
        takeFrameTimes();
        chooseStage(stage);
        std::vector<double> frames = takeFrameTimes();
        BlackWatch black;
        click("btnStart");
        fight();
        const std::vector<double> fromPress = takeFrameTimes();
        black.report(state, fromPress);
        frames.insert(frames.end(), fromPress.begin(), fromPress.end());
        return frames;
    });
}

const engine::Object* shownComicPage() {
    const engine::Object* pages = GameUI::objUI ? GameUI::objUI->find("pages") : nullptr;
    if (!pages) return nullptr;
    const auto shown = std::ranges::find_if(pages->children(), &engine::Object::activeSelf);
    return shown == pages->children().end() ? nullptr : *shown;
}

/// Adds the times of the frames run since they were last taken to `frames`.
void keepFrameTimes(std::vector<double>& frames) {
    const std::vector<double> last = takeFrameTimes();
    frames.insert(frames.end(), last.begin(), last.end());
}

/// Runs frames until a page of the comic is shown with its pictures whole, keeping their times in `frames`, and
/// reports `pictures_frames`, how many frames after the first that showed the page that took, and `pictures_ms` their
/// milliseconds.
void awaitWholePage(benchmark::State& state, std::vector<double>& frames) {
    keepFrameTimes(frames);
    std::optional<std::size_t> firstShown;
    for (int frame = 0; frame <= kPatienceFrames; ++frame) {
        const engine::Object* page = shownComicPage();
        if (page && !firstShown) firstShown = std::max<std::size_t>(frames.size(), 1) - 1;
        if (page && engine::arePicturesWhole(*page)) {
            double ms = 0;
            for (std::size_t after = *firstShown + 1; after < frames.size(); ++after) ms += frames[after];
            state.counters["pictures_ms"] = ms;
            state.counters["pictures_frames"] = static_cast<double>(frames.size() - 1 - *firstShown);
            return;
        }
        runFrames();
        keepFrameTimes(frames);
    }
    throw std::runtime_error("The comic's page was never whole");
}

/// Turns the comic's pages until it is left for the world map.
void readOn(std::vector<double>& frames) {
    for (int turned = 0; GameUI::state != GameUI::ST_WORLDMAP; turned += kComicPageFrames) {
        if (turned > kLongestComic) throw std::runtime_error("The comic never ended");
        tapKey(engine::Key::Return);
        runFrames(kComicPageFrames);
    }
    keepFrameTimes(frames);
}

/// The first chapter from the world map's button, page by page, and back to the world map.
void Comic(benchmark::State& state) {
    timeFrames(state, "Comic", [&state] {
        launchOnce();
        openWorldMap(GameUI::MAX_STAGE_ID);
        runFrames(static_cast<int>(state.range(0)) * engine::kStepsPerSecond);
        std::vector<double> frames = takeFrameTimes();
        click("story1");
        awaitWholePage(state, frames);
        readOn(frames);
        return frames;
    });
}

/// From the fall of the last foe of a stage that a chapter follows, through the banner, to the chapter read to its
/// end and back to the world map.
void Chapter(benchmark::State& state) {
    timeFrames(state, "Chapter", [&state] {
        launchOnce();
        returnToTitle();
        enterStage({.stageID = kChapterStages[0]});
        paintFrames();
        fight();
        takeFrameTimes();
        GameUI::setState(GameUI::ST_STAGECLEAR);
        awaitState(GameUI::ST_STORY0 + 2);
        std::vector<double> frames;
        awaitWholePage(state, frames);
        readOn(frames);
        return frames;
    });
}

/// A new player's first Play on the title: the choice of a gang, the opening strip and the scene in the hideout, their
/// lines answered about a second apart, then the ready state of the first stage and two seconds of its fight.
void FirstPlay(benchmark::State& state) {
    timeFrames(state, "FirstPlay", [] {
        launchOnce();
        becomeNewPlayer();
        showTitle();
        takeFrameTimes();
        clickOnTo("btnPlay", GameUI::ST_SELECT);
        click("btnStart");
        awaitState(GameUI::ST_STORY0);
        for (int read = 0; GameUI::state != GameUI::ST_READY && GameUI::state != GameUI::ST_GAME;
             read += kComicPageFrames) {
            if (read > kLongestComic) throw std::runtime_error("The opening never led into the first stage");
            tapKey(engine::Key::Return);
            runFrames(kComicPageFrames);
        }
        fight();
        return takeFrameTimes();
    });
}

/// The weapons and the outfits from the world map, and the store from the choice of a gang.
void Shops(benchmark::State& state) {
    timeFrames(state, "Shops", [] {
        launchOnce();
        openWorldMap(GameUI::MAX_STAGE_ID);
        takeFrameTimes();
        for (const char* shop : {"btnWeapons", "btnOutfits"}) {
            click(shop);
            waitForScreen();
            clickOnTo("btnBack", GameUI::ST_WORLDMAP);
        }
        chooseStage(kStageToClear);
        clickOnTo("btnStore", GameUI::ST_STORE);
        return takeFrameTimes();
    });
}

/// The choice of a gang as a player makes it, from the click on the stage's details: the portraits coming in, then the
/// choice walked along with the arrow keys and fighters taken into the gang and sent home again, a press about every
/// third of a second.
void Gang(benchmark::State& state) {
    using engine::Key;
    timeFrames(state, "Gang", [] {
        launchOnce();
        openWorldMap(kStageToClear);
        clickOnTo(fmt::format("stage{}", kStageToClear), GameUI::ST_WORLDMAPOVERLAY);
        takeFrameTimes();
        click("btnFight");
        awaitState(GameUI::ST_SELECT);
        waitForScreen();
        runFrames(kGangSettleFrames);
        for (const Key key : {Key::Right, Key::Right, Key::Return, Key::Down, Key::Left, Key::Return, Key::Return,
                              Key::Up, Key::Right, Key::Right, Key::Down, Key::Down}) {
            tapKey(key);
            runFrames(kGangPressFrames);
        }
        if (GameUI::state != GameUI::ST_SELECT) throw std::runtime_error("The choice of a gang was left");
        return takeFrameTimes();
    });
}

/// From the fall of the last foe, through the banner and the result, back to the world map.
void StageClear(benchmark::State& state) {
    timeFrames(state, "StageClear", [] {
        launchOnce();
        returnToTitle();
        enterStage({.stageID = kStageToClear});
        paintFrames();
        fight();
        takeFrameTimes();
        GameUI::setState(GameUI::ST_STAGECLEAR);
        awaitState(GameUI::ST_RESULT);
        waitForScreen();
        clickOnTo("btnOK", GameUI::ST_WORLDMAP);
        return takeFrameTimes();
    });
}

void configure(benchmark::internal::Benchmark* walk) {
    walk->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(StartUp)->Name("Hitch/StartUp")->Apply(configure);
BENCHMARK(Title)->Name("Hitch/Title")->Apply(configure);
BENCHMARK(TitleFrames)
    ->Name("TitleFrame")
    ->DenseRange(0, 2)
    ->Iterations(kTitleFrames)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(addLeastFrame);
BENCHMARK(WorldMap)->Name("Hitch/WorldMap")->Apply(configure);
BENCHMARK(Stage)->Name("Hitch/Stage")->DenseRange(1, GameUI::MAX_STAGE_ID)->Apply(configure);
BENCHMARK(Comic)->Name("Hitch/Comic")->Arg(0)->Arg(3)->Apply(configure);
BENCHMARK(Chapter)->Name("Hitch/Chapter")->Apply(configure);
BENCHMARK(Shops)->Name("Hitch/Shops")->Apply(configure);
BENCHMARK(Gang)->Name("Hitch/Gang")->Apply(configure);
BENCHMARK(StageClear)->Name("Hitch/StageClear")->Apply(configure);
// Last, so that the cases before it walk as they did; given alone, it is a process's first play from its start.
BENCHMARK(FirstPlay)->Name("Hitch/FirstPlay")->Apply(configure);

}  // namespace
