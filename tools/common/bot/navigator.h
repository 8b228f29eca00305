#pragma once

#include <optional>

#include "tools/common/bot/own_fighter.h"
#include "tools/common/bot/perception.h"
#include "tools/common/bot/route.h"

class Pad;
class Player;
struct Self;
struct View;

/// Free to walk. A cut-scene may leave a fighter so without its feet touching the ground.
bool isOnFoot(const Player& me);

/// What the legs go by of their fighter on a step: where it is, and whether it is free on its feet, on the ground, in
/// a jump, on a ladder or knocked about.
struct Stance {
    Vec3 position;
    bool isOnFoot = false, isGrounded = true, isAirborne = false, isClimbing = false, isKnocked = false;
    /// On its feet, but perhaps not free yet: in a move, or a blow's end not yet seen.
    bool isBusy = false;
    /// Steps into a jump.
    int airSteps = 0;

    /// As it stands.
    static Stance of(const Player& me);
    /// As the player takes it to be.
    static Stance of(const Self& me);
};

/// Takes a fighter to a place: plans a route and works the stick and the jump button along it.
class Navigator {
public:
    /// One who reads the map sees the hidden pit triggers and the ground for 45 either way, and goes as far as the
    /// camera's part of the street lets it. One who does not sees the ground that the screen shows, takes any drop
    /// deeper than a fighter can see the bottom of for a pit, and goes no further than the screen.
    explicit Navigator(bool readsTheMap = true) : readsTheMap_(readsTheMap) {}

    /// Once a frame, before anything else is asked. One who does not read the map feels for the invisible walls
    /// first: `stick` is what the pad sent on the last step, `seen` what the player sees.
    void look(const Player& me, engine::Vec2 stick = {}, const View* seen = nullptr);
    /// The fighter as the player takes it to be, as they last saw it and ran it on through what they pressed since:
    /// the legs plan, walk, take off and steer from there, for as long as it is given. Without it, from the fighter as
    /// it stands.
    void believe(std::optional<Stance> stance) { believed_ = stance; }
    /// Where the late look showed the fighter's feet, and what the hand pushed then: one who does not read the map
    /// feels for walls and watches decks by it, and by nothing while no look has come round. Never given it, by the
    /// fighter as it stands.
    void feelFrom(std::optional<OwnFooting> footing) {
        feelsLate_ = true;
        footing_ = footing;
    }
    void travel(const Player& me, const Bounds& goal, Pad& pad);
    /// In a jump, a drop or a climb, which should be seen through.
    bool isCommitted() const { return legSteps_ > 0; }
    /// Where the leg under way ends, once committed to it.
    std::optional<Vec3> legEnd() const;
    void continueLeg(const Player& me, Pad& pad);

    /// Whether the fighter can walk that far without meeting a wall or an edge.
    bool canWalk(const Player& me, Vec3 offset) const;
    /// Pushes the stick towards the point along each axis on which that is safe.
    void edgeTowards(const Player& me, Vec3 point, Pad& pad) const;
    /// The ground as it last surveyed it.
    const Terrain& terrain() const { return terrain_; }
    /// Whether the last route that was planned reaches its goal.
    bool hasWay() const { return route_.arrives; }
    /// Forgets the walls felt within half a screen, as one does who has walked on for long without getting further:
    /// the true ones are soon felt anew.
    void forgetWallsNear();

private:
    /// The same from a place of its own: where the fighter stands, when it feels for a wall.
    bool canWalkFrom(const Player& me, Vec3 at, Vec3 offset) const;
    /// Where a ladder that a fighter at `at` climbs stands, as the scenery shows it.
    std::optional<Vec3> ladderAt(Vec3 at) const;
    void feel(const Player& me, const OwnFooting& footing, const View* seen);
    void watchDecks(const Player& me, Vec3 feet);
    void survey(const Player& me);
    /// Where a deck stands now: one who does not read the map takes it from the late look, moved on as it was seen to
    /// move, and one that it has not seen where it was `unseen`.
    Vec3 deckPlace(const Object& deck, Vec3 unseen) const;
    /// The middle of the screen along the street: one who does not read the map takes it from the late look.
    float screenX(const Player& me) const;
    /// Where a leg ends now, moved along with whatever carries its end.
    Vec3 targetOf(const Leg& leg) const;
    void plan(const Player& me, const Bounds& goal);
    void replan(const Player& me, const Bounds& goal);
    void walk(const Player& me, Pad& pad);
    void fly(const Player& me, Pad& pad);
    void climb(const Player& me, Pad& pad);
    void endLeg();

    bool readsTheMap_;
    std::optional<Stance> believed_;
    std::optional<OwnFooting> footing_;
    bool feelsLate_ = false;
    /// What this step's legs go by, and how far that moved since the step before.
    Stance stance_;
    Vec3 moved_;
    int stanceStep_ = 0;
    /// Of what the player saw, as this step's look showed it, what the legs go by: the screen and the decks. A copy,
    /// since the look it comes from is let go as newer ones come in.
    std::optional<View> seen_;
    Terrain terrain_;
    FeltWalls feltWalls_;
    int nextSurvey_ = 0, lastFelt_ = 0;
    /// Where the screen's middle was seen to stand still, and since which look.
    float stillX_ = 0;
    int stillSince_ = 0;
    /// Per street, the places on the side views' decks where the fighter came down through one without being drawn
    /// onto it; the one that it is coming down through now, and since when; since when it has found no way.
    std::unordered_map<int, std::vector<Vec3>> notDecks_;
    std::optional<Vec3> passing_;
    int passingSince_ = 0, lastArrival_ = 0;
    float lastHeight_ = 0;
    Route route_;
    Bounds goal_;
    int nextPlan_ = 0;
    /// Frames spent in a leg that is not a walk, and frames in which walking has got nowhere.
    int legSteps_ = 0, blockedSteps_ = 0;
    bool leftGround_ = false, jumpedAgain_ = false;
};
