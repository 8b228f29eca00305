#pragma once

class GameObj;
class Navigator;
class Pad;
class Player;

/// How a bot fights on level ground.
class Brawler {
public:
    /// Gets out of the way of a shot or guards against a blow; false when nothing threatens.
    bool evade(const Player& me, const Navigator& ground, Pad& pad) const;
    void fight(const Player& me, const GameObj& foe, const Navigator& ground, Pad& pad);

private:
    void strike(const Player& me, const GameObj& foe, const Navigator& ground, Pad& pad);

    int nextGesture_ = 0;
    int nextLeap_ = 0;
};
