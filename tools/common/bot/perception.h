#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/engine.h"

class Player;

/// One thing on screen as a player sees it: where it is drawn, how it moves, and what its clip shows.
struct Sighting {
    enum class Kind { Fighter, Shot, Food, Weapon, Crate, Deck };
    /// What a fighter's pose tells: a blow (a jab or a kick), a special move, a grab on its way (a grab's clip, or a
    /// special move once it holds its arms open), or being hurt.
    enum class Pose { Other, Blow, Special, Grab, Hurt, Asleep };

    Kind kind = Kind::Fighter;
    /// Tells the same thing apart from one look to the next, and nothing else.
    std::uintptr_t id = 0;
    /// What it looks like: its template's name.
    std::string look;
    /// The side that its colours show; 0 for none.
    int team = 0;
    Vec3 position;
    /// Per step, from where it was drawn a step before; zero when it was not drawn then.
    Vec3 velocity;
    /// 1 facing right, -1 left.
    float facing = 1;
    bool isGrounded = true;
    Pose pose = Pose::Other;
    /// How far through its clip, from 0 to 1.
    float poseTime = 0;
    /// What its health bar shows, from 0 to 1.
    float health = 1;
    bool isBoss = false;
    /// How far its jab reaches, as one learns by being hit by that kind of fighter: until then as far as an arm.
    float reach = kArmsLength;

    static constexpr float kArmsLength = 2;
};

/// The screen at one step.
struct View {
    int step = 0;
    /// The camera's middle and the edges of what it shows, along the street.
    float middleX = 0, leftX = 0, rightX = 0;
    bool isSideView = false;
    std::vector<Sighting> things;
    /// The decks that carry whoever stands on them, each where it is drawn and how it moves; some ride a clip.
    std::vector<Sighting> decks;
    /// The bot's own fighter, as drawn, with the health that the HUD shows.
    Sighting self;
};

/// What a player remembers from one life to the next.
struct Recollection {
    /// How far from the player's fighter each kind of fighter stood when its jab was seen to hurt, latest last.
    std::unordered_map<std::string, std::vector<float>> gaps;

    /// Learns from two looks in a row: a blow that the own fighter was seen to take from a foe swinging at it.
    void learn(const View& before, const View& now);
    float reachOf(const std::string& look) const;
};

/// The perception of a fair bot: a record of what was drawn at each step, which it reads late.
class Perception {
public:
    /// A person answers what they see a fifth of a second after it happens, or up to `kJitter` steps later: on
    /// each try at a fight a little differently, so that no two tries are the same.
    static constexpr int kDelay = 12, kJitter = 4;

    /// Records what is on screen now, around the bot's fighter. Call it once a step.
    void look(const Player& me);
    /// What was on screen `delay()` steps ago; null until it has looked for that long.
    const View* seen() const { return views_.size() > static_cast<std::size_t>(delay_) ? &views_.front() : nullptr; }
    /// Between lives: the next begins with a fresh look, and a lateness of its own.
    void forget();
    int delay() const { return delay_; }

private:
    std::deque<View> views_;
    /// Outlives the lives: it is learned from what was seen.
    Recollection memory_;
    /// A foe's health as its bar last showed it, for while the bar is hidden.
    std::unordered_map<std::uintptr_t, float> shownHealth_;
    /// The special move that each foe has been seen to hold its arms open in, while it goes on.
    std::unordered_map<std::uintptr_t, std::string> seizing_;
    int delay_ = kDelay;
};
