#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/common/bot/aims.h"
#include "tools/common/bot/brawler.h"
#include "tools/common/bot/fair_play.h"
#include "tools/common/bot/navigator.h"
#include "tools/common/bot/own_fighter.h"
#include "tools/common/bot/pad.h"

/// Plays a stage for one controller. It looks at the world freely, and changes it only through its pad.
class StageBot {
public:
    /// How it fights. A fair bot knows only what is drawn, and sees it late, its own fighter too, as a person does;
    /// a fair bot that knows its own fighter at once sees the rest as late, for comparison; an oracle reads the
    /// game's state freely and answers at once; a masher walks at the nearest foe that it sees and presses attack,
    /// nothing else, as fast as a person can; a newcomer walks on along the street as the camera leads and mashes
    /// attack, at whoever comes level with it in front or behind, without ever stepping into a foe's lane.
    enum class Style { Fair, FairSelfAtOnce, Oracle, Masher, Newcomer };

    /// "fair", "fair, its fighter at once", "oracle", "masher" or "newcomer".
    static const char* nameOf(Style style);

    /// A passive bot walks on and answers dialogs, but never attacks and never takes a continue.
    explicit StageBot(bool isPassive = false, Style style = Style::Fair)
        : isPassive_(isPassive), style_(style), navigator_(style == Style::Oracle) {}

    /// Call it before every frame. Outside the states of a stage it only sends what the caller has asked of the pad.
    void act();

    Pad& pad() { return pad_; }
    /// The living fighter that its controller steers, or null.
    const Player* fighter() const;
    /// That fighter, or the one that it steered last while it lies dead; null when there is none.
    const Player* lastFighter() const;
    /// What it is trying to do, in words.
    const std::string& intent() const { return intent_; }
    /// Its fighter's legs.
    const Navigator& legs() const { return navigator_; }

private:
    /// A fair player's hand presses the same button again eight or nine times a second at most, as fast as a person
    /// taps in a burst, not on every other step.
    static constexpr int kPressPace = 7;

    struct Shelved {
        std::uintptr_t subject;
        int until;
        /// Where a pick-up lay that could not be reached: what lies heaped with it is out of reach alike.
        std::optional<Vec3> pickUpAt;
    };

    void answerScreens();
    void play(const Player& me);
    void pursue(const Player& me, const Aim& aim);
    void mash(const Player& me, const View& view);
    void playFair(const Player& me, const Self& self, const View& view);
    void lookBackWhenHeld(const Self& me, const View& view, FairAim& aim);
    void forgetWallsWhenNoFurther(const Self& self, const FairAim& aim);
    void pursueFair(const Player& me, const Self& self, const FairAim& aim);
    void shelveWhenFruitless(std::uintptr_t subject, float health, bool isLoot, bool isWay,
                             std::optional<Vec3> pickUpAt = std::nullopt);
    bool isWorthTrying(std::uintptr_t subject) const;
    bool isWorthTrying(const Sighting& thing) const;
    bool isFair() const { return style_ == Style::Fair || style_ == Style::FairSelfAtOnce; }

    bool isPassive_;
    Style style_;
    Pad pad_;
    Navigator navigator_;
    Brawler brawler_;
    Perception sight_;
    OwnFighter ownFighter_;
    FairBrawler fairBrawler_;
    std::string intent_;

    /// How long it has been after a thing without getting anywhere with it, however often its aim went elsewhere
    /// and came back meanwhile, and when it was last after it.
    struct Tried {
        std::uintptr_t subject;
        float health;
        int steps, lastStep;
    };

    /// An aim that yields nothing for a while is put aside, so that another gets its turn.
    std::vector<Shelved> shelved_;
    std::vector<Tried> tried_;
    std::uintptr_t subject_ = 0;
    int subjectSince_ = 0;
    int heldSince_ = 0, lookBackUntil_ = 0, belowSince_ = 0;
    /// Where it goes to look back, which way that is, and where the screen stood when it set out.
    float lookBackX_ = 0, lookBackSide_ = -1, lookBackFrom_ = 0;
    Vec3 heldAt_;
    /// The furthest along the street that it walked on to, and since when.
    float furthest_ = 0;
    int furthestSince_ = 0;
    /// Whether it pressed attack this step to pick something up.
    bool isPickingUp_ = false;
};
