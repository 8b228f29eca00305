/*
 * Feeds the game random input, frame by frame, until a fault appears or the frames run out.
 * Monkey::act() first lets go of some held inputs and then draws new ones; runFrame plays them,
 * and the checks look at the menus, the record and the asset errors. Presses leave in releases_
 * the call that undoes them, for a later act() to make. One seed starts the draws and the game,
 * and decides how the record and the fighter are prepared.
 */
#include "tools/playtest/monkey.h"

#include <nlohmann/json.hpp>
#include <random>

#include "director/game_ui.h"
#include "platform/assets.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "platform/virtual_input.h"
#include "saves/game_save.h"
#include "stages/map_manager.h"
#include "tools/common/game_run.h"
#include "tools/common/stage_run.h"

using engine::Key;
using namespace engine::virtual_input;

namespace {

constexpr Key kKeys[] = {Key::Up,     Key::Down, Key::Left, Key::Right, Key::Return,   Key::Space,
                         Key::Escape, Key::W,    Key::A,    Key::S,     Key::D,        Key::N,
                         Key::M,      Key::H,    Key::J,    Key::Y,     Key::Backspace};
constexpr std::array<int, 2> kSizes[] = {{1280, 720}, {960, 720}, {1680, 720}, {320, 200}, {720, 1280}};
constexpr int kMenus[] = {GameUI::ST_TITLE,    GameUI::ST_OPTIONS,         GameUI::ST_STORE,
                          GameUI::ST_WORLDMAP, GameUI::ST_WORLDMAPOVERLAY, GameUI::ST_SELECT,
                          GameUI::ST_OUTFITS,  GameUI::ST_WEAPONS,         GameUI::ST_LOBBY};
constexpr int kFingers = 3;
// A menu may go this many frames in a row without a usable control; one more counts as stuck.
constexpr int kDeadEndFrames = 300;

bool isFighting() {
    return GameUI::state == GameUI::ST_GAME && engine::timeScale() > 0;
}

class Monkey {
public:
    explicit Monkey(unsigned seed) : random_(seed) {}

    // The limit must not be 0, so whoever picks from a list that can be empty checks it first.
    // Taking the remainder gives the same draws with any standard library, which the standard
    // distributions do not promise.
    int below(size_t limit) { return static_cast<int>(random_() % limit); }
    bool oneIn(int times) { return below(times) == 0; }

    void act() {
        // A held input is let go with a chance of one in four a frame, so it lasts four frames on
        // average. The comma makes the release and then has it erased. This comes before the new
        // presses, so a key pressed in this call stays down for the frame that follows.
        std::erase_if(releases_, [&](const auto& release) { return oneIn(4) && (release(), true); });
        // Left to chance it would pause and quit every fight within seconds, and never leave the first screen of a map.
        isAbsorbed_ = isFighting() && !oneIn(30);
        if (isAbsorbed_ && oneIn(8)) press(Key::D);
        if (oneIn(isAbsorbed_ ? 4 : 10)) pressKey();
        if (oneIn(10)) useController();
        if (!isAbsorbed_ && oneIn(20)) click();
        if (!isAbsorbed_ && oneIn(20)) touch();
        if (oneIn(200)) typeText("9ñ");
        if (oneIn(200)) turnWheel(below(5) - 2);
        if (oneIn(600)) replug();
        if (oneIn(900)) std::apply(engine::setScreenSize, pick(kSizes));
        if (oneIn(1500)) pause();
    }

    /// Mostly one step long, but also none or several.
    float frameSeconds() { return engine::kStepSeconds * (oneIn(8) ? below(8) * 0.4f : 1); }

private:
    template <class Choices>
    auto pick(const Choices& choices) -> std::decay_t<decltype(choices[0])> {
        return choices[below(std::size(choices))];
    }

    /// Half of the time on a control, or the menus would take for ever.
    Vec2 somewhere() {
        const std::vector<engine::Selectable*> controls = engine::enabledSelectables();
        if (!controls.empty() && oneIn(2)) return engine::screenRect(pick(controls)->object()).center();
        return {float(below(engine::screenWidth())), float(below(engine::screenHeight()))};
    }

    void pressKey() {
        const Key key = pick(kKeys);
        if (!isAbsorbed_ || key != Key::Escape) press(key);
    }

    void press(Key key) {
        setKey(key, true);
        releases_.push_back([key] { setKey(key, false); });
    }

    void useController() {
        if (controllers_.empty()) return;
        const int device = pick(controllers_);
        // Each axis becomes -1, 0 or 1. No release is stored, so the stick stays there until
        // another draw moves it, one time in nine to the centre.
        if (oneIn(4)) return setStick(device, {below(3) - 1.0f, below(3) - 1.0f});
        const auto button = PadButton(below(static_cast<size_t>(PadButton::Count)));
        if (isAbsorbed_ && button == PadButton::Start) return;
        setButton(device, button, true);
        releases_.push_back([device, button] { setButton(device, button, false); });
    }

    void click() {
        moveMouse(somewhere());
        setMouseButton(true);
        releases_.push_back([] { setMouseButton(false); });
    }

    void touch() {
        const int finger = below(kFingers);
        // The end is settled as the finger goes down: three times in four it is the start, which
        // makes a tap, and otherwise a place of its own, which makes a swipe.
        const Vec2 start = somewhere(), end = oneIn(4) ? somewhere() : start;
        fingerDown(finger, start);
        releases_.push_back([finger, end] { fingerUp(finger, end); });
    }

    void replug() {
        // Two draws in three plug a controller in, until there is one more than kControllerSlots.
        // The rest, and those made at that number, unplug one if there is one.
        if (std::ssize(controllers_) <= engine::kControllerSlots && !oneIn(3))
            return controllers_.push_back(plugController());
        if (controllers_.empty()) return;
        const int device = pick(controllers_);
        unplugController(device);
        std::erase(controllers_, device);
    }

    void pause() {
        engine::setApplicationPaused(true);
        releases_.push_back([] { engine::setApplicationPaused(false); });
    }

    std::mt19937 random_;
    // Whether this call of act() withholds Escape, Start, clicks and touches. It is set anew in
    // each call, and one fight frame in 30 lets them through.
    bool isAbsorbed_ = false;
    std::vector<int> controllers_;
    std::vector<std::function<void()>> releases_;
};

// Repairs a copy, so that the record in play stays as it is, and calls it sound if the repair
// changed nothing and the coins are not below 0.
bool isRecordSound() {
    GameSave repaired = GameSave::instance();
    repaired.repair();
    return repaired == GameSave::instance() && repaired.myCoin >= 0;
}

// Judges only the states in kMenus. A menu without a single enabled control counts as a dead end
// too, since none_of is true of an empty list.
bool isDeadEnd() {
    const bool isMenu = std::ranges::count(kMenus, GameUI::state) > 0;
    return isMenu && std::ranges::none_of(engine::enabledSelectables(), &engine::Selectable::isUsable);
}

/// Even seeds begin well into the campaign, where the map, the shops and the draft can be reached.
void prepareRecord(unsigned seed) {
    if (seed % 2 != 0) return;
    GameSave& record = GameSave::instance();
    record.unlockedStageID[0] = GameUI::MAX_STAGE_ID;
    record.myLevel = 10;
    record.myCoin = 6000;
    GameUI::saveRecord();
}

/// The seed picks the fighter.
void beginInStage(int stageID, unsigned seed) {
    std::vector<std::string> fighters;
    // Null places in the list are skipped, so the seed counts real fighters: with 5 of them, seed
    // 7 picks the one at index 2. The names lose the "char" in front.
    for (const Ref<engine::Object>& character : MapManager::mapManager->charList)
        if (character) fighters.push_back(character->name.substr(std::string_view("char").size()));
    enterStage({.stageID = stageID, .fighter = fighters.at(seed % fighters.size())});
}

}  // namespace

Report runMonkey(const MonkeyOptions& options) {
    const bool draws = options.drawEvery > 0;
    launchGame({.display = draws ? engine::Display::Offscreen : engine::Display::None, .seed = options.seed});
    runFrames(2);
    prepareRecord(options.seed);
    if (options.stageID > 0) beginInStage(options.stageID, options.seed);
    Monkey monkey(options.seed);
    // Keyed by text because nlohmann::json makes an object only of a map with string keys.
    std::map<std::string, int> framesByState;
    std::string fault;
    for (int frame = 0, stuckFrames = 0; frame < options.frames && fault.empty(); ++frame) {
        monkey.act();
        // A frame here is one call, of no steps up to 2.8 (7 times 0.4), so options.frames does
        // not count steps.
        engine::runFrame(monkey.frameSeconds(), draws && frame % options.drawEvery == 0);
        ++framesByState[std::to_string(GameUI::state)];
        stuckFrames = isDeadEnd() ? stuckFrames + 1 : 0;
        if (stuckFrames > kDeadEndFrames) fault = "a menu has nothing to press";
        if (!isRecordSound()) fault = "the record is unsound";
        if (!engine::assetErrors().empty()) fault = "an asset has a mistake";
        if (!fault.empty())
            engine::report("frame " + std::to_string(frame) + ", state " + std::to_string(GameUI::state) + ": " +
                           fault);
    }
    Report report{.outcome = fault.empty() ? "ok" : "failed", .reachedGoal = fault.empty()};
    report.details["frames_by_state"] = nlohmann::json(framesByState).dump();
    return report;
}
