/*
 * Checks when triggers report to each other, and how loose and pinned bodies move. `Ear` counts
 * the enter, stay and exit calls on its object; `triggerOn` and `bodyAt` set up objects that carry
 * one, and the tests run frames and compare the counts. The later tests look instead at positions
 * and velocities after a known number of frames.
 */
#include "tests/platform/physics_fixture.h"

namespace {

using namespace engine;

struct Ear : Component {
    int enters = 0, stays = 0, exits = 0;
    // Run inside `onTriggerEnter`, so a test can change the scene while contacts are still being
    // handed out; if empty, the call is just counted.
    std::function<void(Collider&)> reaction;

    void onTriggerEnter(Collider& other) override {
        ++enters;
        if (reaction) reaction(other);
    }
    void onTriggerStay(Collider&) override { ++stays; }
    void onTriggerExit(Collider&) override { ++exits; }
};

class Contacts : public PhysicsTest {
protected:
    static BoxCollider& triggerOn(Object& object) {
        object.add<Ear>();
        auto& box = object.add<BoxCollider>();
        box.isTrigger = true;
        return box;
    }

    static BoxCollider& bodyAt(Vec3 feet) { return triggerOn(fighterAt(feet).object()); }
    static Ear& earOf(const Component& component) { return *component.object().get<Ear>(); }
};

TEST_F(Contacts, AFighterEntersAPitOnceAndBothHearOfIt) {
    BoxCollider& pit = triggerOn(objectAt({}, kZones));
    BoxCollider& body = bodyAt({0.2f, 0, 0});
    runFrames(3);
    // The five stays match the 3 + 2 frames of overlap; growing and mirroring the body in between
    // brings no second enter.
    body.size.y = 2;
    body.object().setLocalScale({-1, 1, 1});
    runFrames(2);
    body.object().setPosition({5, 0, 0});
    runFrames(2);
    for (const Ear* ear : {&earOf(pit), &earOf(body)})
        EXPECT_EQ(std::tuple(ear->enters, ear->stays, ear->exits), std::tuple(1, 5, 1));
}

TEST_F(Contacts, AHitBoxReportsToItsFighterAndEntersAnewEachTimeItIsSwitchedOn) {
    BoxCollider &attacker = bodyAt({}), &victim = bodyAt({0.8f, 0, 0});
    runFrames();
    EXPECT_EQ(earOf(victim).enters, 0) << "walking into someone is no punch";

    Object& hitBox = triggerOn(objectAt({0.5f, 0, 0}, kHitBoxes, &attacker.object())).object();
    runFrames(2);
    // No frame runs between off and on, yet the overlap must count as a new enter, which makes
    // two.
    hitBox.setActive(false);
    hitBox.setActive(true);
    runFrames(2);
    EXPECT_EQ(earOf(attacker).enters, 2);
    EXPECT_EQ(hitBox.get<Ear>()->enters, 2);
    EXPECT_EQ(earOf(victim).enters, 2);

    // The copy takes over the attacker's count of 2, so 3 means one new enter.
    const Object* copy = clone(&attacker.object());
    destroy(&attacker.object());
    runFrames();
    EXPECT_EQ(copy->get<Ear>()->enters, 3);
    EXPECT_EQ(earOf(victim).exits, 0);
}

TEST_F(Contacts, NeedABodyOrAControllerAndATrueOverlap) {
    BoxCollider& first = triggerOn(objectAt({}, kProjectiles));
    BoxCollider& second = triggerOn(objectAt({1, 0, 1}, kProjectiles));
    // The bar's centre is 1.41 from the first box and half its length is 1.5, so at -45 degrees
    // its end reaches that box.
    second.size = {3, 1, 0.2f};
    second.object().setEulerAngles({0, -45, 0});
    runFrames();
    EXPECT_EQ(earOf(first).enters, 0);

    first.object().add<CharacterController>();
    runFrames();
    EXPECT_EQ(earOf(first).enters, 1);

    // Turned across the diagonal, only their bounds overlap.
    second.object().setEulerAngles({0, 45, 0});
    runFrames();
    EXPECT_EQ(earOf(first).exits, 1);
}

TEST_F(Contacts, ComeInOrderOfAgeAndSurviveWhatHandlersDo) {
    BoxCollider& blast = triggerOn(objectAt({}, kProjectiles));
    std::vector<Collider*> victims, heard;
    for (const float x : {0.3f, -0.3f, 0.1f, 0.0f}) victims.push_back(&bodyAt({x, 0, 0}));
    // The first call switches off the third victim, which is then not heard, while the destroyed
    // blast still hears the second and fourth. The victim at 0.3 comes before the one at 0, so age
    // counts and not distance.
    earOf(blast).reaction = [&](Collider& victim) {
        heard.push_back(&victim);
        clone(&victim.object(), {50, 0, 0});
        destroy(&victim.object());
        destroy(&blast.object());
        victims[2]->object().setActive(false);
    };
    runFrames(2);
    EXPECT_EQ(heard, (std::vector{victims[0], victims[1], victims[3]}));
}

using Bodies = PhysicsTest;

TEST_F(Bodies, AForceIsInNewtonsAndAPinnedBodyNeverMoves) {
    Object& pinned = solid({-1, 4, -1}, {1, 5, 1}).object();
    pin(pinned);
    pinned.get<RigidBody>()->addForce({100, 0, 0});
    auto& thrown = objectAt({10, 0, 0}, kLoose).add<RigidBody>();
    // 120 N on a mass of 1 for one frame of 1/60 s gives 2 m/s, so 60 frames carry it from 10 to
    // 12.
    thrown.addForce({120, 0, 0});
    runFrames(60);
    EXPECT_EQ(pinned.position(), (Vec3{0, 4.5f, 0}));
    EXPECT_NEAR(thrown.object().position().x, 12, 0.01f);
    EXPECT_NEAR(thrown.velocity.y, -9.81f, 0.01f);

    thrown.velocity = {};
    thrown.object().setPosition({});
    runFrames();
    EXPECT_LT(thrown.object().position().length(), 0.01f);
}

TEST_F(Bodies, ThePiecesOfAScaledCorpseTumbleAndComeToRestOnAThinFloor) {
    solid({-300, -0.1f, -50}, {300, 0, 50});
    Object& corpse = objectAt({100, 2, 0}, kLoose);
    corpse.setLocalScale({-2, 2, 2});
    for (int i = 0; i < 6; ++i) {
        Object& piece = objectAt({0, 0.1f * i, 0}, kLoose, &corpse);
        if (i % 2 == 0)
            piece.add<BoxCollider>().size = kOne * 0.2f;
        else
            piece.add<SphereCollider>().radius = 0.1f;
        piece.get<Collider>()->center = {0, 0.3f, 0};
        auto& body = piece.add<RigidBody>();
        // The last piece starts down at 22 m/s, about 0.37 a frame, which is more than the floor's
        // thickness of 0.1.
        body.velocity = {i - 2.0f, 8 - 6.0f * i, 3};
        body.addTorque({1000, 0, 0});
    }
    runFrames(5);
    EXPECT_LT(corpse.children()[0]->up().y, 0.9f);
    runFrames(475);
    for (const Object* piece : corpse.children()) {
        // The scale of 2 turns the box's 0.2 edge into 0.4 and the ball's 0.1 radius into 0.2, so
        // either shape rests with its centre 0.2 above the floor.
        EXPECT_NEAR(piece->get<Collider>()->bounds().center.y, 0.2f, 0.05f);
        EXPECT_LT(piece->get<RigidBody>()->velocity.length(), 0.05f);
    }
}

}  // namespace
