#pragma once

#include <string>

class StageBot;

/// Tells when a stage has stopped getting anywhere: no new zone, no wave, no clear and no opponent hurt.
class ProgressWatch {
public:
    /// Two minutes of game time.
    static constexpr int kPatienceFrames = 7200;

    /// For a player who is out to lose, being hurt is progress too.
    explicit ProgressWatch(bool countsOwnWounds = false) : countsOwnWounds_(countsOwnWounds) {}

    /// Call it once a frame.
    void update();
    bool isStuck() const { return idleFrames_ > kPatienceFrames; }

private:
    bool countsOwnWounds_;
    float zone_ = 0, health_ = 0;
    int milestones_ = 0;
    int idleFrames_ = 0;
};

/// One line: where the bot's fighter is and what it is after.
std::string describeBot(const StageBot& bot);
/// Several lines for a map maker: the zones, the camera, and who is alive where.
std::string describeStage();
