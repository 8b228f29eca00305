/*
 * Runs the scene layer and checks what objects, components and routines did. Components that write
 * their callbacks to a shared text journal, or count them, take the place of game code; most tests
 * create some, let frames pass and compare the record. The fixture opens the engine before each
 * test but leaves the journal as it was, so a test that compares it clears it once its own setup
 * is done.
 */
#include "platform/scene.h"

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/routine.h"
#include "tools/common/game_run.h"

namespace {

using namespace engine;

// Entries are appended as the callbacks run, so one comparison checks both which callbacks came
// and in what order.
std::string journal;

struct Witness : Component {
    std::string tag;
    int order = 0;
    // A single reference and a list of them, so that cloning has both shapes to remap.
    Ref<Object> link;
    std::vector<Ref<Witness>> others;

    void note(const char* what) { journal += tag + what + " "; }
    void onCreate() override { note(":create"); }
    void onStart() override { note(":start"); }
    void onStep() override { note(":step"); }
    void onDestroy() override { note(":destroy"); }
    // Read from a field, so a test can reorder a component after creating it. The lower value
    // steps first.
    int stepOrder() const override { return order; }
};

struct Counter : Component {
    int steps = 0, frames = 0, guiEvents = 0;

    void onStep() override { ++steps; }
    void onFrame() override { ++frames; }
    void onGui() override { ++guiEvents; }
};

// Counts before it first waits, so starting the routine already adds one. The count is held by
// reference and must outlive the routine.
Routine countFrames(int& count) {
    for (;; co_await nextFrame()) ++count;
}

// The tag is set only after add() has run onCreate, so a new witness logs a bare ":create" without
// its name.
Witness& addWitness(std::string tag, Object* parent = nullptr) {
    Witness& witness = createObject(tag, parent).add<Witness>();
    witness.tag = std::move(tag);
    return witness;
}

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_LT((actual - expected).length(), 1e-3f) << actual.x << "," << actual.y << "," << actual.z;
}

class Scene : public testing::Test {
    void SetUp() override { openEngine(); }
};

TEST_F(Scene, HandlesOutliveTheirTargetsAndNeverFindTheNextTenant) {
    Witness& child = addWitness("child", &createObject("parent"));
    const Ref<Object> parent = child.object().parent();
    const Ref<Witness> witness = &child;
    journal.clear();

    // The child is condemned twice, through its parent and by itself, yet may log only one
    // ":destroy". It logs no ":start", since no frame has run to start it.
    destroy(parent);
    destroy(&child);
    EXPECT_TRUE(parent && witness) << "destruction waits for the end of the phase";
    runFrames();
    // New objects may take the places just freed; the old handles must stay empty all the same.
    for (int i = 0; i < 8; ++i) createObject("tenant");

    EXPECT_FALSE(parent);
    EXPECT_EQ(witness.get(), nullptr);
    EXPECT_EQ(journal, "child:destroy ");
}

TEST_F(Scene, ACloneRemapsInnerReferencesAndKeepsOuterOnes) {
    Witness& outside = addWitness("outside");
    Witness& root = addWitness("root");
    Witness& limb = addWitness("limb", &root.object());
    root.link = &limb.object();
    // One target lies inside the cloned tree and one outside it: the first must become the copy's
    // own limb, the second must stay the same object.
    root.others = {&limb, &outside};

    const Object& copy = *clone(&root.object());

    EXPECT_EQ(copy.name, "root(Clone)");
    EXPECT_EQ(copy.get<Witness>()->link, copy.find("limb"));
    EXPECT_EQ(copy.get<Witness>()->others[0], copy.find<Witness>("limb"));
    EXPECT_EQ(copy.get<Witness>()->others[1], &outside);
    EXPECT_EQ(root.link, &limb.object());
}

TEST_F(Scene, ACloneIsCreatedAtOnceStartsLaterAndStepsInOrder) {
    Witness& original = addWitness("a");
    original.order = 1;
    runFrames();
    journal.clear();

    // onCreate runs inside clone(), while the copy still has the tag "a". Renaming it afterwards
    // makes its later entries read "b".
    Witness& copy = *clone(&original.object())->get<Witness>();
    copy.tag = "b";
    copy.order = 0;
    addWitness("asleep").object().setActive(false);
    addWitness("off").setEnabled(false);
    runFrames();

    // "a:create" is the clone, and the two bare entries are "asleep" and "off", which neither
    // start nor step. The clone then starts and, with order 0, steps before the original with
    // order 1, which had started in the earlier frames.
    EXPECT_EQ(journal, "a:create :create :create b:start b:step a:step ");
    EXPECT_EQ(findObject("asleep"), nullptr);
}

TEST_F(Scene, PosesFollowTheLeftHandedConventions) {
    Object& parent = createObject("parent");
    parent.setEulerAngles({0, -90, 0});
    // Angles are read back without a sign, so -90 comes out as 270.
    EXPECT_EQ(parent.eulerAngles().y, 270);
    expectNear(parent.forward(), {-1, 0, 0});
    expectNear(Quat::euler({20, 200, 70}).eulerAngles(), {20, 200, 70});

    // A mirrored and enlarged parent is the hard case for setParent, which must keep the child's
    // place and rotation in the world.
    parent.setLocalScale({-2, 2, 2});
    Object& child = createObject("child");
    child.setPosition({1, 2, 3});
    child.lookAt({2, 2, 4});
    child.setParent(&parent);
    expectNear(child.position(), {1, 2, 3});
    expectNear(child.eulerAngles(), {0, 45, 0});
    expectNear(child.toWorld().z, child.forward());
}

TEST_F(Scene, StepsFollowScaledTimeAndFramesGoOnWithoutThem) {
    // A step covers 1/60 of a second of scaled time: frames of 1/30 run two each, and frames of
    // 1/120 one in every two. The ten-second frame runs only 5 steps, so a long stall isn't made
    // up in full.
    const struct {
        float frameSeconds, scale;
        int frames, steps;
    } cases[] = {{1 / 60.f, 1, 60, 60},    {1 / 30.f, 1, 30, 60}, {1 / 120.f, 1, 120, 60},
                 {1 / 60.f, 0.5f, 60, 30}, {1 / 60.f, 0, 60, 0},  {10, 1, 1, 5}};
    for (const auto& row : cases) {
        Counter& counter = createObject("counter").add<Counter>();
        setTimeScale(row.scale);
        for (int i = 0; i < row.frames; ++i) runFrame(row.frameSeconds);
        EXPECT_EQ(counter.steps, row.steps) << row.frameSeconds << " at scale " << row.scale;
        EXPECT_EQ(counter.frames, row.frames);
        EXPECT_EQ(counter.guiEvents, 2 * row.frames);
    }
}

/// Quits at the end of the application's first frame, having seen how many steps it ran.
struct FirstFrameWitness : Component {
    // Starts at -1, so that a frame which never ran can't be taken for one without steps.
    int steps = 0, stepsInFirstFrame = -1;

    void onStep() override { ++steps; }
    void onFrame() override {
        stepsInFirstFrame = steps;
        quit();
    }
};

// With no step, the first frame would show an empty scene, whatever the game opens with.
TEST_F(Scene, TheApplicationsFirstFrameRunsAStep) {
    const FirstFrameWitness& witness = createObject("witness").add<FirstFrameWitness>();
    runApplication();
    EXPECT_EQ(witness.stepsInFirstFrame, 1);
}

TEST_F(Scene, ARoutineRunsOnceAFrameUntilStoppedOrOrphaned) {
    Counter& owner = createObject("owner").add<Counter>();
    int stopped = 0, orphaned = 0;
    owner.startRoutine(countFrames(stopped));
    runFrames(2);
    owner.stopAllRoutines();
    owner.startRoutine(countFrames(orphaned));
    runFrames();
    destroy(&owner.object());
    runFrames(2);

    // One count at the start and one for each of two frames make 3. The second routine gets one at
    // the start and one from a single frame, then ends with its object, without a call to stop it.
    EXPECT_EQ(stopped, 3);
    EXPECT_EQ(orphaned, 2);
}

}  // namespace
