#include "tools/playtest/campaign.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "core/common.h"
#include "director/menus/menu_screen.h"
#include "platform/json.h"
#include "saves/game_save.h"
#include "tools/common/game_run.h"
#include "tools/common/gang_choice.h"
#include "tools/common/hands.h"
#include "tools/common/new_player_record.h"
#include "tools/common/stage_run.h"
#include "tools/playtest/photographer.h"
#include "tools/playtest/wound_log.h"

namespace {

using namespace std::string_literals;

constexpr int kShotInterval = 1800;
/// A menu has faded in and listens by then.
constexpr int kMenuListensStep = 70;
/// No menu or story is looked at for longer than a minute.
constexpr int kLongestScreen = 3600;
constexpr int kPracticeStage = 5;
constexpr int kPageSteps = 70;
constexpr int kFirstChapter = GameUI::ST_STORY0 + 2;

int nextStage() {
    return std::max(GameSave::instance().unlockedStageID[0], 1);
}

std::string describeGang() {
    const GameSave& record = GameSave::instance();
    return fmt::format("gang level {}, {} continues left: {}", record.myLevel, record.myContinue,
                       fmt::join(record.equipListChar, " "));
}

void click(const std::string& path) {
    if (!clickOn(path)) throw std::runtime_error(fmt::format("Cannot click {} in state {}", path, GameUI::state));
}

void clickPortrait(const std::string& fighter) {
    click("charpanel/" + fighter.substr(std::string_view("char").size()));
}

/// A click sends a member home or puts a newcomer first, so everyone goes home and the leader is chosen last.
void equip(const std::vector<std::string>& gang) {
    const std::vector<std::string>& equipped = GameSave::instance().equipListChar;
    if (equipped == gang) return;
    if (!fightsAlone())
        for (const std::string& member : std::vector(equipped)) clickPortrait(member);
    for (auto member = gang.rbegin(); member != gang.rend(); ++member) clickPortrait(*member);
}

void buyUpgrades() {
    while (const std::optional<int> weaponID = chooseUpgrade()) {
        for (const std::string& path : {fmt::format("weapon{}", *weaponID), "btnBuy"s, "popup/btnBuy"s}) {
            click(path);
            waitForScreen();
        }
    }
    click("btnBack");
}

class Campaign {
public:
    explicit Campaign(const CampaignOptions& options)
        : options_(options), photographer_(options.shotFolder, kShotInterval) {
        bot_.emplace(false, options.style);
    }

    Report play() {
        const char* outcome;
        while (!(outcome = judge())) {
            keepScore();
            if (GameUI::state == GameUI::ST_GAME && watch_.isStuck() && giveUp()) continue;
            if (!bot_) {
                // The controller taken away on the last step is gone by now, and the new one takes its slot.
                photographer_.runFrame();
                bot_.emplace(false, options_.style);
            }
            if (GameUI::isInStage() && stagePlayed() > 0) wounds_[stagePlayed()].watch(bot_->lastFighter());
            if (!GameUI::isInStage()) useScreen();
            bot_->act();
            photographer_.runFrame();
        }
        if (!GameUI::isInStage()) waitForScreen();
        photographer_.take(outcome);
        if (!options_.recordsFile.empty()) writeRecords();
        return reportOn(outcome);
    }

private:
    /// Null while the run goes on.
    const char* judge() const {
        // The first five stages run into each other, with no map between them.
        const bool isBetweenStages = GameUI::state == GameUI::ST_WORLDMAP || GameUI::state == GameUI::ST_GAME;
        if (isBetweenStages && nextStage() > options_.lastStage) return "clear";
        if (setbacks_ > options_.patience) return "lost";
        // A fight that gets nowhere is given up (see giveUp); a stage that still gets nowhere a minute later, or a
        // screen that is looked at for too long, stops the run.
        const bool isStuck = GameUI::isInStage() ? stuckSteps_ > kLongestScreen : screenFrames_ > kLongestScreen;
        return isStuck ? "stuck" : nullptr;
    }

    /// Two minutes of a fight in which no foe was hurt and nothing was reached: a player would not play on for ever,
    /// but pauses, quits to the map and tries the stage again. The attempt counts as lost, and is told apart as a
    /// stall.
    /// False while the pause button is out of reach, as behind a dialog.
    bool giveUp() {
        if (!clickOn("btnPause")) return false;
        const int stage = stagePlayed();
        fmt::print("stage {:2} given up, getting nowhere; {}\n  {}\n  the attempt began with --record '{}'\n", stage,
                   describeGang(), bot_ ? describeBot(*bot_) : "no bot", attemptRecord_);
        ++stalls_[stage];
        countLoss(stage);
        waitForScreen();
        click("btnQuit");
        runFrames();
        // The fight's own steps counted as one long look at a screen, which the next judgement would take for stuck.
        screenFrames_ = 0;
        return true;
    }

    void keepScore() {
        watch_.update();
        stuckSteps_ = watch_.isStuck() ? stuckSteps_ + 1 : 0;
        if (GameUI::state == GameUI::ST_GAME && records_.size() < static_cast<std::size_t>(nextStage()))
            records_.push_back(describeStageReached());
        if (GameUI::state != GameUI::ST_READY) cursorBeforeReady_ = Common::rndID;
        ++screenFrames_;
        if (nextStage() != stage_) noteClear();
        if (GameUI::state == state_) return;
        if (state_ == GameUI::ST_GAMEOVER) GameUI::state == GameUI::ST_GAME ? void(++continues_[stage_]) : noteLoss();
        if (GameUI::state == GameUI::ST_READY) {
            bot_.reset();
            readyFor_ = nextStage();
            readyArrival_ = describeArrival(Common::frameCount - GameUI::stateFrame, cursorBeforeReady_);
            attemptRecord_ = describeRecord(GameUI::stageID, GameSave::instance()) + " " + readyArrival_;
        }
        if (GameUI::state >= kFirstChapter) chapters_.insert(GameUI::state);
        drafts_ += GameUI::state == GameUI::ST_DRAFT;
        state_ = GameUI::state;
        screenFrames_ = 0;
    }

    /// A stage that the campaign map runs into from the one before began in the middle of a fight, and carries no
    /// arrival: played alone it starts afresh.
    std::string describeStageReached() const {
        const std::string record = describeRecord(nextStage(), GameSave::instance());
        return readyFor_ == nextStage() ? record + " " + readyArrival_ : record;
    }

    void noteClear() {
        fmt::print("stage {:2} cleared at step {} after {} continues and {} retries; {}\n", stage_, Common::frameCount,
                   continues_[stage_], setbacks_, describeGang());
        // Who lost here is trusted less from the next stage on, and who won here is trusted again a little.
        for (const auto& [leader, lost] : std::exchange(setbacksLed_, {})) distrust_[leader] += lost;
        if (int& winner = distrust_[leaderName()]; winner > 0) --winner;
        stage_ = nextStage();
        setbacks_ = 0;
    }

    void noteLoss() {
        fmt::print("stage {:2} lost; {}\n", GameUI::stageID, describeGang());
        const WoundLog& wounds = wounds_[stagePlayed()];
        if (!wounds.deaths().empty()) fmt::print("  the last life lost {}\n", wounds.deaths().back());
        fmt::print("  the attempt began with --record '{}'\n", attemptRecord_);
        countLoss(stagePlayed());
    }

    void countLoss(int stage) {
        ++losses_[stage];
        ++setbacksLed_[leaderName()];
        ++setbacks_;
        ++retries_;
        wantsNewBlood_ = true;
    }

    static std::string leaderName() {
        const std::vector<std::string>& gang = GameSave::instance().equipListChar;
        return gang.empty() ? std::string() : gang.front();
    }

    /// The first stages run into each other on one map, which keeps the number of the first.
    int stagePlayed() const { return stage_ <= kPracticeStage && GameUI::stageID <= stage_ ? stage_ : GameUI::stageID; }

    void useScreen() {
        if (GameUI::state >= GameUI::ST_STORY0 && screenFrames_ % kPageSteps == 0) bot_->pad().tap(Pad::Button::A);
        if (screenFrames_ != kMenuListensStep) return;
        switch (GameUI::state) {
            case GameUI::ST_TITLE: return click("btnPlay");
            case GameUI::ST_WORLDMAP: return chooseUpgrade() ? click("btnWeapons") : chooseStage();
            case GameUI::ST_WEAPONS: return buyUpgrades();
            case GameUI::ST_WORLDMAPOVERLAY: return click("btnFight");
            case GameUI::ST_SELECT: return prepareGang();
            case GameUI::ST_RESULT: return click("btnOK");
        }
    }

    /// A win earns a continue, so a player who has run out goes back to an easier stage for one.
    void chooseStage() {
        const bool needsContinue = GameSave::instance().myContinue == 0 && setbacks_ > 0;
        click(fmt::format("stage{}", needsContinue ? std::min(kPracticeStage, nextStage()) : nextStage()));
    }

    void prepareGang() {
        const bool isAfterLoss = std::exchange(wantsNewBlood_, false);
        // With coins to spare a player drafts once for each stage reached, not only after a setback.
        const bool isNewStage = std::exchange(draftedFor_, stage_) != stage_;
        if ((isAfterLoss || isNewStage || hasIdleStars()) && canDraft()) return click("btnDraft");
        equip(chooseGang(distrust_, setbacksLed_));
        click("btnStart");
    }

    void writeRecords() const {
        std::ofstream file(options_.recordsFile);
        if (!(file << tableSource(records_) << std::flush))
            throw std::runtime_error("Cannot write " + options_.recordsFile);
    }

    Report reportOn(const std::string& outcome) const {
        // The ending reached over a fight that got nowhere still fails: the bot or the stage has a fault to mend.
        Report report{.outcome = outcome, .reachedGoal = outcome == "clear" && stalls_.empty()};
        for (const auto& [stage, taken] : continues_) report.continues += taken;
        report.details = {{"stages_cleared", std::to_string(nextStage() - 1)},
                          {"retries", std::to_string(retries_)},
                          {"drafts", std::to_string(drafts_)},
                          {"chapters", std::to_string(chapters_.size())},
                          {"player", fmt::format("\"{}\"", StageBot::nameOf(options_.style))},
                          {"record", options_.newProfile ? "\"new player\"" : "\"veteran, for exploring\""},
                          {"losses", countsJson(losses_)},
                          {"stalls", countsJson(stalls_)},
                          {"stages", stagesJson()}};
        if (outcome == "stuck")
            fmt::print("{}\n{}the attempt began with --record '{}'\n", describeBot(*bot_), describeStage(),
                       attemptRecord_);
        std::fflush(stdout);
        return report;
    }

    /// From each stage to its count.
    static std::string countsJson(const std::map<int, int>& counts) {
        nlohmann::ordered_json json = nlohmann::ordered_json::object();
        for (const auto& [stage, count] : counts) json[std::to_string(stage)] = count;
        return json.dump();
    }

    /// For each stage played: the attempts (the games over plus the one that cleared it), the continues taken and
    /// the damage by source.
    std::string stagesJson() const {
        nlohmann::ordered_json stages = nlohmann::ordered_json::object();
        for (const auto& [stage, wounds] : wounds_) {
            const auto count = [stage = stage](const std::map<int, int>& tally) {
                const auto found = tally.find(stage);
                return found == tally.end() ? 0 : found->second;
            };
            stages[std::to_string(stage)] = {
                {"attempts", count(losses_) + (stage < nextStage() ? 1 : 0)},
                {"continues", count(continues_)},
                {"damage", engine::parseJson<nlohmann::ordered_json>(wounds.damageJson(), "the wound log")}};
        }
        return stages.dump();
    }

    const CampaignOptions& options_;
    Photographer photographer_;
    /// A fresh player's hands and eyes for each attempt, as a stage played alone has: nothing of the last fight's
    /// pacing carries into the next.
    std::optional<StageBot> bot_;
    ProgressWatch watch_;

    int state_ = GameUI::ST_TITLE, screenFrames_ = 0;
    /// Steps since the stage was last seen getting anywhere, past the watch's patience.
    int stuckSteps_ = 0;
    /// The first stage not yet cleared, and the attempts lost at it.
    int stage_ = 1, setbacks_ = 0;
    bool wantsNewBlood_ = false;
    /// The stage for which a draft was last offered.
    int draftedFor_ = 0;

    std::map<int, int> continues_, losses_;
    /// The attempts of `losses_` that were given up as getting nowhere.
    std::map<int, int> stalls_;
    Distrust distrust_;
    /// The games over of the stage being played, by who led into them.
    Distrust setbacksLed_;
    std::map<int, WoundLog> wounds_;
    std::set<int> chapters_;
    int retries_ = 0, drafts_ = 0;
    /// What the player had on first reaching each stage, from the first on.
    std::vector<std::string> records_;
    /// What the player had when the stage being played was entered, in the same form.
    std::string attemptRecord_;
    /// Where the clock and the random cursor stood as the last ready state began, in the same form.
    std::string readyArrival_;
    int cursorBeforeReady_ = 0;
    /// The stage that the last ready state began.
    int readyFor_ = 0;
};

}  // namespace

Report playCampaign(const CampaignOptions& options) {
    launchGame({.display = options.shotFolder.empty() ? engine::Display::None : engine::Display::Offscreen,
                .seed = options.seed});
    // The title's first step makes the profile.
    runFrames(2);
    if (!options.newProfile) {
        makeVeteran(GameSave::instance());
        GameUI::saveRecord();
    }
    return Campaign(options).play();
}
