#include <cmath>
#include <optional>
#include <vector>

#include "core/common.h"
#include "director/game_ui.h"
#include "saves/game_save.h"
#include "stages/map_manager.h"
#include "stages/my_camera.h"
#include "tests/director/in_stage.h"
#include "tools/common/bot/fair_play.h"
#include "tools/common/bot/navigator.h"
#include "tools/common/bot/own_fighter.h"
#include "tools/common/bot/pad.h"
#include "tools/common/bot/perception.h"
#include "tools/common/training_room.h"

namespace {

/// A ring, with burgers up on its corner posts.
constexpr int kRingStage = 38;

// While a fade hides every bar, a foe hurt meanwhile still reads as its bar last showed it, and as hurt once the bars
// are back: the bot read the bars that the game did not draw.
TEST(FairBot, ReadsNoHealthBarWhileTheBarsAreHidden) {
    beginFight({.stageID = kMobStage});
    const Player& me = *Player::player;
    ASSERT_TRUE(playUntil([&] { return me.state == me.attackState; }, 1200)) << "no foe came near";
    GameObj* foe = nullptr;
    float nearest = 1e9f;
    for (GameObj& obj : MapManager::objectMap) {
        const float away = std::abs(obj.object().position().x - me.object().position().x);
        if (obj.as<Player>() && obj.teamID != me.teamID && !obj.isBoss && obj.hp > 0 && away < nearest)
            foe = &obj, nearest = away;
    }
    ASSERT_NE(foe, nullptr);
    const std::uintptr_t foeID = std::hash<std::string>{}(foe->objectID);
    Perception eyes;
    const auto healthSeen = [&] {
        const View* view = eyes.seen();
        if (!view) return -1.f;
        for (const Sighting& thing : view->things)
            if (thing.id == foeID) return thing.health;
        return -1.f;
    };
    const auto watch = [&](float fade, int steps) {
        for (int i = 0; i < steps; ++i) {
            GameUI::opacityWhite = GameUI::targetOpacityWhite = fade;
            foe->hp = foe->maxHP * 0.4f;
            foe->hurtFrame = Common::frameCount;
            eyes.look(me);
            playUntil([] { return true; }, 1);
        }
    };
    watch(1, Perception::kDelay + Perception::kJitter + 4);
    EXPECT_FLOAT_EQ(healthSeen(), 1) << "a bar read while the fade hid it";
    watch(0, Perception::kDelay + Perception::kJitter + 4);
    EXPECT_NEAR(healthSeen(), 0.4f, 0.01f) << "the bar shown again was not read";
}

// A person taps attack a few times a second however much there is to hit, not on every other step.
TEST(FairBot, PressesAttackNoFasterThanAHand) {
    beginFight({.stageID = kMobStage});
    const Player& me = *Player::player;
    std::vector<int> presses;
    int wasHeld = 0;
    playUntil(
        [&] {
            // Counted as the button goes down: it stays held for as long as the fighter reads it.
            if (me.kPressA > 0 && wasHeld == 0) presses.push_back(Common::frameCount);
            wasHeld = me.kPressA;
            return presses.size() >= 30;
        },
        6000);
    ASSERT_GE(presses.size(), 30u) << "it hardly fought";
    for (std::size_t i = 1; i < presses.size(); ++i)
        EXPECT_GE(presses[i] - presses[i - 1], 7) << "press " << i << " at step " << presses[i];
}

// Hurt, with a burger just ahead of its feet, it stoops for it: pressing attack in the middle of a blow only strings
// the next blow on, and from a step short of the burger attack throws a blow rather than picking it up.
TEST(FairBot, EatsTheBurgerAtItsFeetWhenHurt) {
    beginFight({.stageID = kMobStage});
    Player& me = *Player::player;
    playUntil([&] { return me.state == me.attackState; }, 1200);
    me.hp = me.maxHP * 0.3f;
    placeInRoom("itemfoodburger", {0.4f, 0.1f, 0});
    const float hurt = me.hp;
    EXPECT_TRUE(playUntil([&] { return me.hp > hurt + 0.1f * me.maxHP; }, 600)) << "health " << me.hp;
}

// Hurt, with a heap of burgers behind the street's back wall where it cannot get at them, it gives the whole heap up
// and fights: trying each burger in turn, each for a while, came back to the first before the last had been tried,
// and it stood by the heap for good.
TEST(FairBot, GivesUpAHeapOfFoodThatItCannotGetAt) {
    StageRun& run = beginFight({.stageID = kMobStage});
    Player& me = *Player::player;
    constexpr float kBehindTheBackWall = -8, kApart = 0.6f;
    for (int i = 0; i < 5; ++i)
        placeInRoom("itemfoodburger", {kApart * static_cast<float>(i), 0.1f, kBehindTheBackWall});
    const StageBot& bot = run.bots().front();
    // Hungry for as long as it takes, and never beaten.
    const auto keepHurt = [&] { me.hp = me.maxHP * 0.3f; };
    ASSERT_TRUE(playUntil([&] { return keepHurt(), bot.intent().starts_with("eat"); }, 600)) << bot.intent();
    EXPECT_TRUE(playUntil([&] { return keepHurt(), bot.intent().starts_with("fight"); }, 5 * 480)) << bot.intent();
}

// Hurt, halfway between two burgers, it keeps to the one that it set off for while its late look of its own fighter
// wavers a hair to either side: turning to whichever seemed nearer at each look, it pushed one way and then the
// other, and stood between them for good.
TEST(FairBot, KeepsToTheBurgerThatItSetOffFor) {
    constexpr float kHalfway = 11.4f, kEitherSide = 0.8f, kWaver = 0.12f;
    View view{.isSideView = true};
    for (const float side : {-1.0f, 1.0f})
        view.things.push_back({.kind = Sighting::Kind::Food,
                               .id = side < 0 ? 1u : 2u,
                               .look = "itemfoodburger",
                               .position = {kHalfway + side * kEitherSide, 0, 0}});
    const auto anything = [](const Sighting&) { return true; };
    std::uintptr_t setOffFor = 0;
    for (int look = 0; look < 8; ++look) {
        const float waver = look % 2 == 0 ? -kWaver : kWaver;
        const Self me{.position = {kHalfway + waver, 0, 0}, .isSideView = true, .health = 0.5f};
        const FairAim aim = chooseFairAim(me, view, wayOn(me, view), anything, setOffFor);
        ASSERT_EQ(aim.kind, FairAim::Kind::Food) << "look " << look;
        if (look > 0) {
            EXPECT_EQ(aim.thing.id, setOffFor) << "turned at look " << look;
        }
        setOffFor = aim.thing.id;
    }
}

// In the air its legs steer from where it last saw its fighter, run on through what it pressed since, as a person
// steers a jump: carried past the end of its leap in mid-air, the fighter is still pushed on the way it was going
// until a look shows it past.
TEST(FairBot, SteersItsLeapsFromWhereItLastSawItsFighter) {
    StageRun& run = beginFight({.stageID = kRingStage});
    StageBot& bot = run.bots().front();
    // Hurt, it leaps onto a corner post for the burger on top. The ring's crowd may beat it first: each life begins
    // as hurt, and the fighter is the one of the life at hand.
    const Player* hurt = nullptr;
    const auto leapsAcross = [&] {
        Player* me = Player::player;
        if (!me) return false;
        if (me != hurt && me->hp >= me->maxHP) {
            me->hp = me->maxHP * 0.3f;
            hurt = me;
        }
        const std::optional<Vec3> end = bot.legs().legEnd();
        return me == hurt && end && !me->isGrounded() && me->state != GameObj::S_CLIMB &&
               std::fabs(end->x - me->pos.x) > 1;
    };
    ASSERT_TRUE(playUntil(leapsAcross, 4000)) << "it never leapt";
    Player& me = *Player::player;
    const Vec3 end = *bot.legs().legEnd();
    const float way = end.x > me.pos.x ? 1.0f : -1.0f;
    me.moveBy({0, end.y + 1 - me.pos.y, 0});
    me.moveBy({end.x + 2 * way - me.pos.x, 0, 0});
    int steps = 0;
    playUntil(
        [&] {
            EXPECT_NE(bot.pad().sentStick().x, -way) << steps << " steps after it was carried past";
            return ++steps >= Perception::kDelay - 1 || !bot.legs().legEnd();
        },
        Perception::kDelay);
}

// Its legs walk from where it last saw its fighter, run on through what it pressed since, as a person walks to a
// thing: carried past the burger that it walks to, its fighter is pushed on towards it until a look shows it past.
// Walking from where the fighter stands, the legs turned it back at once.
TEST(FairBot, WalksFromWhereItLastSawItsFighter) {
    StageRun& run = beginFight({.stageID = kMobStage});
    Player& me = *Player::player;
    StageBot& bot = run.bots().front();
    me.hp = me.maxHP * 0.3f;
    const float way = me.dirX >= 0 ? 1.0f : -1.0f;
    const Object& burger = placeInRoom("itemfoodburger", {3 * way, 0.1f, 0});
    const auto isNearing = [&] {
        return bot.intent().starts_with("eat") && bot.pad().sentStick().x == way &&
               std::fabs(burger.position().x - me.pos.x) < 1.5f;
    };
    ASSERT_TRUE(playUntil(isNearing, 600)) << bot.intent();
    me.moveBy({burger.position().x + 2 * way - me.pos.x, 0, 0});
    int steps = 0;
    playUntil(
        [&] {
            if (bot.intent().starts_with("eat")) {
                EXPECT_NE(bot.pad().sentStick().x, -way) << steps << " steps after it was carried past";
            }
            return ++steps >= Perception::kDelay - 1;
        },
        Perception::kDelay);
}

// Its fighter's gauge fills on the HUD, which the bot sees as late as the rest of the screen: it presses combo no
// sooner than that look shows the gauge full, though its tactics would press it at once.
TEST(FairBot, SeesItsOwnGaugeFillNoSoonerThanTheScreenShowsIt) {
    beginFight({.stageID = kMobStage});
    Player& me = *Player::player;
    ASSERT_TRUE(me.item->hasCombo);
    int empty = 0;
    playUntil(
        [&] {
            me.chargeRatioX = 0;
            empty = me.state == me.attackState ? empty + 1 : 0;
            return empty > Perception::kDelay + Perception::kJitter;
        },
        3000);
    me.chargeRatioX = 1;
    const int filled = Common::frameCount;
    int pressed = 0;
    playUntil(
        [&] {
            if (me.kPressX > 0 && pressed == 0) pressed = Common::frameCount;
            return pressed > 0;
        },
        1200);
    ASSERT_GT(pressed, 0) << "it never pressed combo";
    EXPECT_GE(pressed - filled, Perception::kDelay);
}

// A burger that goes, and another put down afterwards, are two things to the bot, wherever each lay in memory: one
// made where another had lain was taken for it, with all that the bot had made of it, and a campaign played twice at
// once took two paths.
TEST(FairBot, TellsAThingPutDownAfterAnotherWentFromIt) {
    beginFight({.stageID = kMobStage});
    const Player& me = *Player::player;
    Perception eyes;
    // What the bot sees at this place once its look of now has come round.
    const auto seenAt = [&](Vec3 offset) -> std::optional<std::uintptr_t> {
        for (int step = 0; step <= Perception::kDelay + Perception::kJitter; ++step) {
            runFrames();
            eyes.look(me);
        }
        for (const Sighting& thing : eyes.seen()->things)
            if (thing.kind == Sighting::Kind::Food && (thing.position - me.pos - offset).length() < 0.5f)
                return thing.id;
        return std::nullopt;
    };
    constexpr Vec3 kFirst{3, 0, 0}, kSecond{-3, 0, 0};
    Object& first = placeInRoom("itemfoodburger", kFirst);
    const std::optional<std::uintptr_t> was = seenAt(kFirst);
    ASSERT_TRUE(was) << "the first burger is not seen";
    engine::destroy(&first);
    runFrames(2);
    placeInRoom("itemfoodburger", kSecond);
    const std::optional<std::uintptr_t> now = seenAt(kSecond);
    ASSERT_TRUE(now) << "the second burger is not seen";
    EXPECT_NE(*now, *was);
}

/// The new player's bot at the forest halt, where the screen stays put, once the halt's cut-scene has brought its
/// fighter in.
StageBot& atTheForestHalt() {
    constexpr int kForestStage = 4;
    StageBot& bot =
        beginFight({.stageID = kForestStage, .record = StageOptions::Record::NewPlayer, .fighter = ""}).bots().front();
    playUntil([&] { return bot.fighter() && bot.intent() != "wait" && bot.intent() != "look"; }, 600);
    return bot;
}

// At the forest halt, where the screen stays put, a fighter pushed into the fence's left end, short of the screen's
// edge, feels a wall there, and one held by the screen's right edge feels none. Taken for the screen's edge, the
// fence's end was never felt, the way round the front of the fence that had been felt ran through it, and the fighter
// leapt at it in the corner for good.
TEST(FairBot, FeelsAWallShortOfAStillScreensEdgeAndNoneAtIt) {
    StageBot& bot = atTheForestHalt();
    ASSERT_TRUE(bot.fighter());
    Player& me = *const_cast<Player*>(bot.fighter());
    const struct {
        Vec3 from;
        int way;
        bool isWall;
    } cases[] = {{{67.2f, -4.5f, 15}, -1, true}, {{86, -4.5f, 17.5f}, 1, false}};
    for (const auto& [from, way, isWall] : cases) {
        me.moveTo(from);
        // The bot's hand pushes one way and does nothing else, and legs of the test's own feel the way.
        Perception eyes;
        Navigator legs(false);
        Pad& pad = bot.pad();
        for (int step = 0; step < 240; ++step) {
            eyes.look(me);
            legs.look(me, pad.sentStick(), eyes.seen());
            pad.push(way, 0);
            pad.send();
            runFrames();
        }
        const float toTheEdge = (MyCamera::scenePosition().x + static_cast<float>(way) * 6.5f - me.pos.x) * way;
        EXPECT_EQ(toTheEdge > 0.5f, isWall) << "held " << toTheEdge << " short of the screen's edge";
        EXPECT_EQ(legs.canWalk(me, {static_cast<float>(way) * 0.5f, 0, 0}), !isWall) << "held at " << me.pos.x;
    }
}

// A player feels a wall by what the screen showed, late: at the forest halt's fence, the wall is felt no sooner than
// a look shows the fighter held there. Felt from where the fighter stands, it was known three steps after the fighter
// stopped, before any look had shown that.
TEST(FairBot, FeelsAWallNoSoonerThanALookShowsItsFighterHeld) {
    StageBot& bot = atTheForestHalt();
    ASSERT_TRUE(bot.fighter());
    Player& me = *const_cast<Player*>(bot.fighter());
    me.moveTo({67.2f, -4.5f, 15});
    // The bot's hand waits for the screen to settle, then pushes left and does nothing else; eyes, a sense of its
    // fighter and legs of the test's own feel the way.
    constexpr int kSettleSteps = 60;
    Perception eyes;
    OwnFighter own;
    Navigator legs(false);
    Pad& pad = bot.pad();
    int heldAt = 0, feltAt = 0;
    float lastX = me.pos.x;
    for (int step = 1; step < 300 && !feltAt; ++step) {
        eyes.look(me);
        own.look(OwnLook::of(me));
        legs.feelFrom(own.footing(eyes.delay()));
        legs.look(me, pad.sentStick(), eyes.seen());
        if (!legs.canWalk(me, {-0.5f, 0, 0})) feltAt = step;
        pad.push(step > kSettleSteps ? -1 : 0, 0);
        pad.send();
        own.pressed({.step = Common::frameCount, .stick = pad.sentStick()});
        runFrames();
        if (!heldAt && step > kSettleSteps + 2 && std::fabs(me.pos.x - lastX) < 0.001f) heldAt = step;
        lastX = me.pos.x;
    }
    ASSERT_GT(heldAt, 0) << "never held, at " << me.pos.x;
    ASSERT_GT(feltAt, 0) << "no wall felt, held at " << me.pos.x;
    EXPECT_GE(feltAt - heldAt, eyes.delay()) << "held on step " << heldAt << ", wall felt on step " << feltAt;
}

// A life's lateness is drawn afresh at each try. Tries that play alike last alike, so they begin a fixed number of
// steps apart, and a lateness drawn from the step in a straight line came back the same for them: the bot lost one
// try at a duel the same way three times over. A stage played alone begins its first life on the same step on every
// seed, where only the profile's random start differs.
TEST(FairBot, IsLateByADrawOfItsOwnAtEachTry) {
    const struct { int stepsApart, startsApart; } cases[] = {{9135, 0}, {10, 0}, {3600, 0}, {0, 37}};
    for (const auto& [stepsApart, startsApart] : cases) {
        Perception eyes;
        int repeats = 0, last = 0;
        for (int tries = 0; tries < 20; ++tries) {
            Common::frameCount = 200'000 + tries * stepsApart;
            GameSave::instance().mapRndID = 5 + tries * startsApart;
            eyes.forget();
            EXPECT_GE(eyes.delay(), Perception::kDelay);
            EXPECT_LE(eyes.delay(), Perception::kDelay + Perception::kJitter);
            repeats += eyes.delay() == last;
            last = eyes.delay();
        }
        // Drawn at random, one try in five has the lateness of the try before.
        EXPECT_LE(repeats, 8) << stepsApart << " steps and " << startsApart << " random starts apart";
    }
}

}  // namespace
