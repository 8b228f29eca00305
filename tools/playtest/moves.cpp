/*
 * Tries a fighter's moves on a target at several distances and gathers what goes wrong. playMoves
 * launches the game and hands one Pad and one Tally down through examineRoster or examineFighter.
 * For a move, examine merges the trials into a Finding, checkRange may add a fault to it, and the
 * Tally prints a line and keeps the fault. The run passes if there is no fault, no missing asset
 * that it answers for and no asset error.
 */
#include "tools/playtest/moves.h"

#include <fmt/format.h>

#include "director/game_ui.h"
#include "platform/animation.h"
#include "platform/assets.h"
#include "stages/map_manager.h"
#include "tools/common/game_run.h"
#include "tools/common/move_trial.h"
#include "tools/common/training_room.h"

namespace {

constexpr float kDistances[] = {1.2f, 2, 3, 4.5f, 6};
constexpr std::string_view kPrefix = "char";

/// A move's trials at every distance, taken together.
struct Finding {
    Trial best;
    std::string reach, fault;

    // A fault at one distance stays, however the other trials go. The most damage wins `best`;
    // until a trial does damage, the first with an effect holds the place, so an effect at 1.2
    // gives way to 8 damage at 2.
    void add(const Trial& trial, float distance) {
        if (!trial.started) fault = "does not start";
        if (trial.started && !trial.ended) fault = "does not end";
        if (trial.keptHold) fault = "does not let go";
        // Each distance brings its own leading space, as in " 1.2 4.5", which is why summary()
        // puts none after "at".
        if (trial.damage > 0) reach += fmt::format(" {}", distance);
        if (trial.damage > best.damage || (best.damage == 0 && best.effect.empty())) best = trial;
    }

    std::string summary() const {
        std::string text = fmt::format("{:4} steps", best.steps);
        if (best.damage > 0) text += fmt::format("  {:5.1f} damage in {} at{}", best.damage, best.hits, reach);
        if (best.grabbed) text += "  grabs";
        if (!best.effect.empty()) text += "  " + best.effect;
        return text;
    }
};

/// The moves that a player can make with the fighter: those of its row, and with any playable fighter the charge, by
/// holding attack, and the low attack, by crouching in a side view.
bool hasMove(const Player& hero, const Move& move) {
    const bool isPlayable = hero.charID < GameUI::MAX_CHAR_ID;
    if (move.state == GameObj::S_LOWATTACK) return isPlayable;
    // Reads as (*hero.item).*move.flag: the flag is a pointer to a member of the fighter's row,
    // and a move without one needs no permission.
    return !move.flag || *hero.item.*move.flag || (isPlayable && move.state == GameObj::S_CHARGE);
}

Finding examine(Pad& pad, const std::string& fighter, const Move& move, const std::string& shotFolder) {
    Finding finding;
    for (const float distance : kDistances) {
        // A path is given until some distance does damage. The file name holds no distance, so a
        // later trial with a path could write over the picture of the first hit.
        const bool wantsShot = !shotFolder.empty() && finding.reach.empty();
        const std::string path = wantsShot ? fmt::format("{}/{} {}.png", shotFolder, fighter, move.name) : "";
        finding.add(tryMove(pad, fighter, move, distance, path), distance);
    }
    if (finding.fault.empty() && finding.best.damage == 0 && finding.best.effect.empty())
        finding.fault = "hurts nobody";
    return finding;
}

/// The AI swings as soon as its target is within the range of its row, so from there the blow must land.
void checkRange(Pad& pad, const std::string& fighter, const Move& move, Finding& finding) {
    const Item row(std::string(kPrefix) + fighter);
    const float range = row.aiAttackRange.x;
    // Concerns the one move that the row names as the AI's attack. The trial stands last in the
    // condition, so other moves and those with a fault already are spared it.
    if (move.state == row.aiAttack && finding.fault.empty() && tryMove(pad, fighter, move, range, "").damage == 0)
        finding.fault = fmt::format("falls short of its range of {}", range);
}

struct Tally {
    int moves = 0;
    std::vector<std::string> faults;

    // Faults are stored with their quotes on, ready for playMoves to join into a JSON array.
    void record(const std::string& fighter, const char* move, const std::string& result, const std::string& fault) {
        ++moves;
        fmt::print("{:16} {:11} {}{}\n", fighter, move, result, fault.empty() ? "" : "  FAILED: " + fault);
        if (!fault.empty()) faults.push_back(fmt::format("\"{} {}: {}\"", fighter, move, fault));
    }
};

void examineFighter(Pad& pad, const std::string& fighter, const std::string& shotFolder, Tally& tally) {
    for (const Move& move : allMoves()) {
        // The room is entered anew for each move, and `hero` is read only before the trials start.
        // Moves that the fighter lacks are skipped and not counted.
        const Player& hero = enterTrainingRoom(fighter);
        if (!hasMove(hero, move)) continue;
        const std::string clip = hero.*move.clip;
        if (hero.animation() && hero.animation()->has(clip)) {
            Finding finding = examine(pad, fighter, move, shotFolder);
            checkRange(pad, fighter, move, finding);
            tally.record(fighter, move.name, finding.summary(), finding.fault);
        } else {
            tally.record(fighter, move.name, "", "has no clip " + clip);
        }
    }
}

void examineRoster(Pad& pad, const std::string& shotFolder, Tally& tally) {
    for (const std::string& name : Item::rosterNames()) {
        if (!name.starts_with(kPrefix)) continue;
        const std::string fighter = name.substr(kPrefix.size());
        // A row without a template is recorded as one failed move with an empty name, so it shows
        // in the count and fails the run.
        if (MapManager::findCharacter(name))
            examineFighter(pad, fighter, shotFolder, tally);
        else
            tally.record(fighter, "", "", "has no template in the character list");
    }
}

/// A run for one fighter answers only for the models and clips that its own moves asked for.
std::vector<std::string> missingAssetsOf(const std::string& fighter, std::size_t missingAtStart) {
    std::vector<std::string> missing = engine::missingAssets();
    if (fighter == "all") return missing;
    // Relies on the engine's list growing at its end: with 3 missing at the start and 5 now, the
    // last 2 are kept.
    missing.erase(missing.begin(), missing.begin() + missingAtStart);
    std::erase_if(missing, [](const std::string& asset) { return asset.starts_with("sound "); });
    return missing;
}

}  // namespace

Report playMoves(const std::string& fighter, const std::string& shotFolder) {
    launchGame({.display = shotFolder.empty() ? engine::Display::None : engine::Display::Offscreen});
    Pad pad;
    runFrames(2);
    // Counted before the first trial, so that what was already missing after the launch is not
    // laid to a single fighter.
    const std::size_t missingAtStart = engine::missingAssets().size();

    Tally tally;
    if (fighter == "all")
        examineRoster(pad, shotFolder, tally);
    else
        examineFighter(pad, fighter, shotFolder, tally);
    for (const std::string& asset : missingAssetsOf(fighter, missingAtStart))
        tally.faults.push_back(fmt::format("\"missing {}\"", asset));

    const bool passed = tally.faults.empty() && engine::assetErrors().empty();
    return {.outcome = passed ? "ok" : "failed",
            .reachedGoal = passed,
            .details = {{"moves", std::to_string(tally.moves)},
                        {"faults", fmt::format("[{}]", fmt::join(tally.faults, ","))}}};
}
