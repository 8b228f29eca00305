/*
 * Checks stage props and side views against small maps written as text. Each test opens a stage,
 * loads its map, runs a set number of steps and compares health, state, place or scale. Sixty
 * steps make a second, so figures in seconds within the map text turn into step counts here. A
 * wait that runs out gives -1, which the checks for more than 0 steps reject.
 */
#include "stages/props/grow_power.h"
#include "stages/props/spinning_chain.h"
#include "tests/stages/fixture.h"

namespace {

// The cost stops at zero: 25 health leaves 5 and the splat state, while 15 leaves 0 and the death
// state.
TEST(Pit, CostsTwentyHealthOrTheLastOfIt) {
    const struct {
        float before, after;
        int state;
    } cases[] = {{25, 5, GameObj::S_SPLAT}, {15, 0, GameObj::S_DIE}};
    openStage();
    for (const auto& [before, after, state] : cases) {
        loadMap("zone 1 90 120; pit 100 110", 5);
        Player& me = joinPlayer({104, 0, 0});
        runSteps(2);
        me.hp = before;
        ASSERT_GT(stepsUntil([&] { return me.state != GameObj::S_STAND; }, 200), 0);
        EXPECT_EQ(me.state, state);
        EXPECT_EQ(me.hp, after);
    }
}

// A thrown fighter once slipped through the floor of a side view and fell for ever, and the duel could not end. A
// pit's fall is caught well above where this catches one (see the pit's test).
TEST(Floor, AFighterThatFallsThroughItIsSetBackOnTheGround) {
    openStage(9);
    loadMap("zone 1 -20 20; fighter paul 6", 29);
    Player& me = joinPlayer({0, 0, 0});
    runSteps(30);
    ASSERT_FALSE(opponents().empty());
    for (Player* fighter : {&me, opponents().front()}) {
        const float health = fighter->hp;
        // A depth of -120 puts the fighter far under the ground; it must be back above -1 within
        // three steps and at no cost in health.
        fighter->moveTo({fighter->pos.x, -120, 0});
        EXPECT_GT(stepsUntil([&] { return fighter->pos.y > -1; }, 3), 0);
        EXPECT_EQ(fighter->hp, health);
    }
}

TEST(SideView, AStretchLetsGoOfItsFightersAndALaneDoesNot) {
    openStage();
    loadMap("zone 1 -20 20; sideview 2 4 z=1; lane -4 -2 z=-1");
    Player& me = joinPlayer({0, 0, 3});
    // Keeps the present depth and changes only x, so a new z in the result comes from the side
    // view and carries over into the next visit.
    const auto visit = [&](float x) {
        me.moveTo({x, 0, me.pos.z});
        runSteps(3);
        return std::pair(me.isPlatformer, me.pos.z);
    };
    EXPECT_EQ(visit(0), std::pair(false, 3.f));
    EXPECT_EQ(visit(3), std::pair(true, 1.f));
    // Leaving the stretch clears the flag but does not restore the old depth of 3.
    EXPECT_EQ(visit(0), std::pair(false, 1.f));
    EXPECT_EQ(visit(-3), std::pair(true, -1.f));
    EXPECT_EQ(visit(0), std::pair(true, -1.f));
}

TEST(SideView, AShuttleCatchesAJumperFromBelowCarriesItAndLetsItOff) {
    openStage();
    loadMap("sidezone 1 -20 20; shuttle 0 1.5 width=4 travel=4,1 seconds=8", 5);
    Player& me = joinPlayer({0, 0, 0});
    runSteps(5);
    me.setState(GameObj::S_JUMP);
    me.vel.y = me.item->jumpVelY;
    // With the 5 steps before, 240 steps or 4 seconds have passed, half of the shuttle's 8. It is
    // then at the far end of its travel: 0 + 4 across and 1.5 + 1 up.
    runSteps(235);
    EXPECT_TRUE(isNear(me.pos, {4, 2.5f, 1}, 0.3f));
    EXPECT_TRUE(isNear(abs(me.object().worldScale()), kOne * 1.1f));

    // Moves the rider a whole platform width to the side, so it must drop to the ground and return
    // to the root room.
    me.moveBy(kRight * 4);
    runSteps(60);
    EXPECT_EQ(me.object().parent(), MapManager::rootRoom);
    EXPECT_TRUE(isNear(me.pos, {8, 0, 0}, 0.3f));
}

TEST(SideView, ALedgeTakesNoNoticeOfWhatItsCargoTouches) {
    openStage();
    // The cargo's place counts from the ledge: -10 + 10 puts its trigger right by the player at 0.
    loadMap("sidezone 1 -20 20\nledge -10 0\nin ledge/carry: node cargo at=10,0,-1 layer=13: trigger 3", 5);
    const Player& me = joinPlayer({0, 0, 0});
    runSteps(5);
    EXPECT_EQ(me.object().parent(), MapManager::rootRoom);
    EXPECT_EQ(me.pos.z, 0);
}

TEST(Props, TheWheelTurnsWithItsCarsUprightAndTheTimerRunsOut) {
    openStage();
    loadMap(
        "zone\nnode wheel\n  VozozarerWheel objLink=@car\n  node car at=5,0,0: GameObj\n"
        "node fuse: SelfDestructer lifeSpan=3");
    const Ref<Object> fuse = &nodeNamed("fuse");
    // Three seconds bring the car a quarter turn round, from (5,0,0) to (0,5,0), and the fuse to
    // the very end of its life; two steps later it is gone.
    runSteps(180);
    EXPECT_TRUE(isNear(nodeNamed("car").position(), {0, 5, 0}));
    EXPECT_TRUE(isNear(nodeNamed("car").up(), kUp));
    EXPECT_TRUE(fuse);
    runSteps(2);
    EXPECT_FALSE(fuse);
}

TEST(Props, TheGrowPowerLeavesAMirroredFighterHalfWayBack) {
    openStage();
    loadMap("zone; node giant scale=-1,1,1: GameObj");
    Object& giant = nodeNamed("giant");
    const Ref<CharQuillonSuper> power = &engine::createObject("power").add<CharQuillonSuper>();
    power->objParent = giant.get<GameObj>();
    runSteps(900);
    // The negative x is the mirroring, which must survive both the growing and the shrinking.
    EXPECT_TRUE(isNear(giant.localScale(), {-1.99f, 1.99f, 1.99f}));
    runSteps(121);
    EXPECT_TRUE(isNear(giant.localScale(), {-1.5f, 1.6f, 1.5f}, 0.02f));
    EXPECT_FALSE(power);
}

TEST(Props, TheChainHurtsOnlyWhileItsOwnerIsFreeToWhirlIt) {
    openStage();
    loadMap("zone; fighter brock 0");
    runSteps(3);
    Player& brock = *opponents().front();
    const SpinningChain& chain = *brock.object().getInChildren<SpinningChain>();
    EXPECT_FALSE(chain.areaAttack->activeInHierarchy());
    brock.setState(brock.defaultState);
    runSteps(10);
    EXPECT_TRUE(chain.areaAttack->activeInHierarchy());
    // Ten steps of whirling bring the angle to 30.
    EXPECT_EQ(chain.rotY, 30);
    GameUI::freezePlayerFrame = Common::frameCount + 5;
    runSteps();
    EXPECT_FALSE(chain.objChain->activeSelf());
}

}  // namespace
