#include <set>

#include "platform/graphics.h"
#include "tests/ui/menu_fixture.h"
#include "world/player.h"

// Walks the focus over each screen with the keyboard alone and with one pad alone, through the real input devices, and
// checks every move against where a player expects it to go: along the row (or, for up and down, the column) to the
// nearest control there, and where that lane holds nothing, to the nearest lane beside it.

namespace {

using engine::Direction;
using engine::Selectable;

constexpr Direction kWays[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};
constexpr const char* kWayNames[] = {"up", "down", "left", "right"};
/// Up falls back to left, down to right, left to up and right to down.
constexpr int kFallbacks[] = {2, 3, 0, 1};

struct Span {
    float from, to;
};

/// How a box lies from another along a move, in the words of a player: ahead or not, in the same lane or beside it.
struct Sight {
    bool ahead = false;
    float gapAhead = 0, gapAside = 0, aside = 0;
    Span lane;
};

Sight sightOf(Rect from, Rect to, Direction way) {
    const bool sideways = way == Direction::Left || way == Direction::Right;
    const float sign = way == Direction::Right || way == Direction::Down ? 1 : -1;
    const auto along = [&](Rect r) { return sideways ? Span{r.x, r.x + r.width} : Span{r.y, r.y + r.height}; };
    const auto across = [&](Rect r) { return sideways ? Span{r.y, r.y + r.height} : Span{r.x, r.x + r.width}; };
    const auto middle = [](Span s) { return (s.from + s.to) / 2; };
    const Span a = along(from), b = along(to), c = across(from), d = across(to);
    Sight sight;
    // Its middle lies past the near half of this one: a neighbour that overlaps a little still counts.
    sight.ahead = sign * (middle(b) - middle(a)) >= ((a.to - a.from) + (b.to - b.from)) / 4;
    sight.gapAhead = std::max(sign > 0 ? b.from - a.to : a.from - b.to, 0.0f);
    sight.gapAside = std::max({d.from - c.to, c.from - d.to, 0.0f});
    sight.aside = std::fabs(middle(d) - middle(c));
    sight.lane = d;
    return sight;
}

/// The controls that a move from `from` may rightly reach; empty when nothing lies that way.
std::set<Selectable*> rightfulTargets(Selectable* from, Direction way, const std::vector<Selectable*>& controls) {
    std::vector<std::pair<Selectable*, Sight>> ahead;
    for (Selectable* other : controls) {
        const Sight sight = sightOf(engine::screenRect(from->object()), engine::screenRect(other->object()), way);
        if (other != from && sight.ahead) ahead.emplace_back(other, sight);
    }
    if (ahead.empty()) return {};
    const auto byAside = [](const auto& a, const auto& b) { return a.second.gapAside < b.second.gapAside; };
    const Sight lane = std::ranges::min_element(ahead, byAside)->second;
    const auto inLane = [&](const Sight& s) {
        return lane.gapAside == 0 ? s.gapAside == 0 : s.lane.from < lane.lane.to && lane.lane.from < s.lane.to;
    };
    // Within a pixel counts as a tie, so the walk does not hang on rounding.
    float best = std::numeric_limits<float>::infinity(), bestAside = best;
    for (const auto& [other, s] : ahead)
        if (inLane(s) && (s.gapAhead < best - 1 || (s.gapAhead < best + 1 && s.aside < bestAside)))
            std::tie(best, bestAside) = std::pair(s.gapAhead, s.aside);
    std::set<Selectable*> targets;
    for (const auto& [other, s] : ahead)
        if (inLane(s) && std::fabs(s.gapAhead - best) <= 1 && s.aside <= bestAside + 1) targets.insert(other);
    return targets;
}

std::string named(const Selectable* control) {
    return control ? control->object().name : "nothing";
}

class FocusWalk : public Menus, public testing::WithParamInterface<Device> {
protected:
    void SetUp() override {
        Menus::SetUp();
        device = GetParam();
    }

    /// What the focus may land on: the usable controls of the screen's canvas, or of the open popup. A locked stop of
    /// the map's route counts too, as what a pad's move runs into.
    std::vector<Selectable*> controlsOnScreen() const {
        const Selectable* focused = GameUI::selectedButton;
        const auto* canvas = focused ? focused->object().getInParents<engine::Canvas>() : nullptr;
        std::vector<Selectable*> found;
        for (Selectable* control :
             canvas ? canvas->object().getAllInChildren<Selectable>() : std::vector<Selectable*>{}) {
            const bool inPopup = !GameUI::objPopupOverlay || control->object().isInside(*GameUI::objPopupOverlay);
            if (control->navigable && control->object().activeInHierarchy() && inPopup &&
                (control->isUsable() || isLockedStop(control)))
                found.push_back(control);
        }
        return found;
    }

    bool turnsWhereNothingLies(int way) const {
        if (device != Device::Controller) return false;
        const bool upright = kWays[way] == Direction::Up || kWays[way] == Direction::Down;
        return GameUI::state == GameUI::ST_GAMEOVER || (GameUI::objPopupOverlay && upright);
    }

    bool isLockedStop(const Selectable* control) const {
        return device == Device::Controller && GameUI::state == GameUI::ST_WORLDMAP && !control->enabled();
    }

    /// A link that the screen's layout sets by hand is where that move goes.
    std::set<Selectable*> rightfulTargets(Selectable* from, int way, const std::vector<Selectable*>& controls) const {
        if (Selectable* linked = from->neighbours[static_cast<int>(kWays[way])]; linked && linked->isUsable())
            return {linked};
        return ::rightfulTargets(from, kWays[way], controls);
    }

    void tapWay(int way) {
        constexpr Key kKeys[] = {Key::Up, Key::Down, Key::Left, Key::Right};
        constexpr PadButton kButtons[] = {PadButton::Up, PadButton::Down, PadButton::Left, PadButton::Right};
        device == Device::Keyboard ? tapKey(kKeys[way]) : tapButton(pad, kButtons[way]);
    }

    /// Tries every move from every control it can reach, going back to a control by the moves it has already seen.
    /// Each move is checked where it is made; at the end every control of the screen must have been reached.
    void walkEveryMove(const std::string& screen) {
        SCOPED_TRACE(screen);
        ASSERT_TRUE(GameUI::selectedButton) << "no focus to start from";
        std::set<Selectable*> seen;
        std::set<std::pair<Selectable*, int>> untried;
        const auto reach = [&](Selectable* control) {
            if (control && !moves_.contains({control, 0}) && !untried.contains({control, 0}))
                for (int way = 0; way < 4; ++way) untried.emplace(control, way);
        };
        moves_.clear();
        reach(GameUI::selectedButton);
        std::set<Selectable*> reached{GameUI::selectedButton};
        for (int presses = 0; presses < 3000; ++presses) {
            const std::map<Selectable*, std::vector<int>> routes = routesFromFocus();
            const auto next =
                std::ranges::find_if(untried, [&](const auto& probe) { return routes.contains(probe.first); });
            if (next == untried.end()) break;
            const auto [from, way] = *next;
            untried.erase(next);
            for (int step : routes.at(from)) tapWay(step);
            if (GameUI::selectedButton.get() != from) {
                ADD_FAILURE() << "the way back to " << named(from) << " led to " << named(GameUI::selectedButton);
                continue;
            }
            // What shows can change with the focus, as a shop's buy button does.
            const std::vector<Selectable*> controls = controlsOnScreen();
            for (Selectable* control : controls)
                if (!isLockedStop(control)) seen.insert(control);
            std::set<Selectable*> rightful = rightfulTargets(from, way, controls);
            // Where nothing lies that way, a pad walks a popup's row with up and down too, and turns round the
            // continue screen's buttons.
            if (rightful.empty() && turnsWhereNothingLies(way))
                rightful = rightfulTargets(from, kFallbacks[way], controls);
            tapWay(way);
            Selectable* landed = GameUI::selectedButton;
            moves_[{from, way}] = landed;
            // A pad's move onto a locked stop takes the way round that the map names.
            const bool detours = rightful.size() == 1 && isLockedStop(*rightful.begin());
            const bool fine = detours || (rightful.empty() ? landed == from : rightful.contains(landed));
            EXPECT_TRUE(fine) << named(from) << " " << kWayNames[way] << " goes to " << named(landed) << " instead of "
                              << (rightful.empty() ? named(from) : named(*rightful.begin()));
            reached.insert(landed);
            reach(landed);
        }
        for (const auto& [from, way] : untried) ADD_FAILURE() << "no way back to " << named(from);
        for (Selectable* control : seen) EXPECT_TRUE(reached.contains(control)) << named(control) << " is out of reach";
    }

private:
    std::map<std::pair<Selectable*, int>, Selectable*> moves_;

    /// The shortest known way from the focus to each control, through the moves already made.
    std::map<Selectable*, std::vector<int>> routesFromFocus() const {
        std::map<Selectable*, std::vector<int>> routes{{GameUI::selectedButton, {}}};
        for (std::deque<Selectable*> queue{GameUI::selectedButton}; !queue.empty(); queue.pop_front())
            for (int way = 0; way < 4; ++way) {
                const auto move = moves_.find({queue.front(), way});
                if (move == moves_.end() || !move->second || routes.contains(move->second)) continue;
                std::vector<int> route = routes.at(queue.front());
                route.push_back(way);
                routes.emplace(move->second, std::move(route));
                queue.push_back(move->second);
            }
        return routes;
    }
};

TEST_P(FocusWalk, EveryMenuScreen) {
    walkEveryMove("title");
    const std::pair<std::vector<const char*>, const char*> screens[] = {
        {{"btnOptions"}, "options"},
        {{"btnUpgrade"}, "store"},
        {{"btnPlay"}, "world map"},
        {{"btnPlay", "stage9"}, "stage information"},
        {{"btnPlay", "btnOutfits"}, "outfits"},
        {{"btnPlay", "btnWeapons"}, "weapons"},
        {{"btnPlay", "stage9", "btnFight"}, "fighters"},
    };
    for (const auto& [route, screen] : screens) {
        restart();
        for (const char* button : route) {
            ASSERT_TRUE(clickOn(button)) << button;
            waitForScreen();
        }
        // The first press of a pad on the fighters' screen joins its player, and moves nothing.
        if (GameUI::state == GameUI::ST_SELECT && device == Device::Controller) tapWay(0);
        walkEveryMove(screen);
    }
}

TEST_P(FocusWalk, TheLobby) {
    press({"btnMulti", "btnStart"});
    ASSERT_EQ(GameUI::state, GameUI::ST_LOBBY);
    walkEveryMove("the lobby");
}

TEST_P(FocusWalk, EveryPopupAndTheContinueScreen) {
    const auto open = [&](std::initializer_list<const char*> route) {
        for (const char* button : route) {
            ASSERT_TRUE(clickOn(button)) << button;
            waitForScreen();
        }
    };
    open({"btnLoad"});
    ASSERT_TRUE(GameUI::objPopupOverlay);
    walkEveryMove("fetching a record");
    tapKey(Key::Escape);
    ASSERT_FALSE(GameUI::objPopupOverlay);

    open({"btnPlay", "btnOutfits", "btnOutfit2", "btnBuy"});
    ASSERT_TRUE(GameUI::objPopupOverlay);
    walkEveryMove("an outfit's offer");

    restart();
    record.myCoin = 0;
    open({"btnPlay", "stage9", "btnFight", "btnDraft"});
    ASSERT_TRUE(GameUI::objPopupOverlay);
    walkEveryMove("too few coins for a draft");
    open({"popupwhoops/btnOK", "charpanel/sally", "btnTry"});
    ASSERT_TRUE(GameUI::objPopupOverlay);
    walkEveryMove("a trial");

    restart();
    open({"btnPlay", "stage6", "btnFight", "btnStart"});
    ASSERT_TRUE(runUntil([] { return GameUI::state == GameUI::ST_GAME && !GameUI::playerList.empty(); }, 2000));
    // Only the way to the screen is short cut: its buttons are then walked through the devices.
    for (GameObj* fighter : GameUI::playerList) fighter->setState(fighter->dieState);
    ASSERT_TRUE(runUntil([] { return GameUI::state == GameUI::ST_GAMEOVER; }, 600));
    waitForScreen();
    // Down from CONTINUE reaches the harmless button below first, so Down then Enter cannot give the stage up.
    ASSERT_EQ(focus(), "btnContinue");
    tapWay(1);
    EXPECT_EQ(focus(), "btnAdContinue");
    walkEveryMove("the continue screen");
}

// The pause menu has a way round of its own: every move passes through RESUME, which sideways moves take as well.
TEST_P(FocusWalk, ThePauseMenu) {
    for (const char* button : {"btnPlay", "stage6", "btnFight", "btnStart"}) {
        ASSERT_TRUE(clickOn(button)) << button;
        waitForScreen();
    }
    ASSERT_TRUE(runUntil([] { return GameUI::state == GameUI::ST_GAME; }, 2000));
    runFrames(120);
    device == Device::Keyboard ? tapKey(Key::Escape) : tapButton(pad, PadButton::Start);
    ASSERT_TRUE(GameUI::objPauseMenu);
    runFrames(30);
    const std::tuple<const char*, int, const char*> moves[] = {
        {"btnResume", 3, "btnQuit"}, {"btnQuit", 2, "btnResume"},   {"btnResume", 1, "btnQuit"},
        {"btnQuit", 0, "btnResume"}, {"btnResume", 0, "btnResume"}, {"btnResume", 2, "btnResume"},
        {"btnResume", 3, "btnQuit"}, {"btnQuit", 3, "btnResume"},
    };
    for (const auto& [from, way, to] : moves) {
        ASSERT_EQ(focus(), from);
        tapWay(way);
        runFrames(30);
        EXPECT_EQ(focus(), to) << from << " " << kWayNames[way];
    }
    EXPECT_TRUE(GameUI::isPaused) << "a move clicked";
}

std::string deviceName(const testing::TestParamInfo<Device>& info) {
    return info.param == Device::Keyboard ? "Keyboard" : "Controller";
}

INSTANTIATE_TEST_SUITE_P(Menus, FocusWalk, testing::Values(Device::Keyboard, Device::Controller), deviceName);

}  // namespace
