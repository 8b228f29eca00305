/*
 * Lays out the move tutorial by matching row names with flags of the played fighter's item.
 * teach() runs at the start and again each frame, so the rows follow a change of fighter.
 */
#include "ui/move_lessons.h"

#include <string_view>

#include "core/content/item.h"
#include "director/game_ui.h"
#include "world/player.h"

namespace {

struct Lesson {
    std::string_view row;
    // Points to the member of Item that tells whether a fighter has the move.
    bool Item::*move;
};

constexpr Lesson kLessons[] = {
    {"charge", &Item::hasCharge},
    {"combo", &Item::hasCombo},
    {"special", &Item::hasGesture},
    {"super", &Item::hasSuper},
};

/// The moves of the local fighter; in local co-op, of the first player's.
const Item* playedMoves() {
    const GameObj* fighter = Player::player;
    if (!fighter && !GameUI::playerList.empty()) fighter = GameUI::playerList.front().get();
    return fighter && fighter->item ? fighter->item.get() : nullptr;
}

/// With nobody being played, every move is taught.
bool isTaught(const Object& row, const Item* moves) {
    for (const Lesson& lesson : kLessons)
        if (moves && row.name == lesson.row) return moves->*lesson.move;
    // Rows not named after a move, such as a heading, always stay.
    return true;
}

}  // namespace

void MoveLessons::teach() {
    const Item* moves = playedMoves();
    const auto& rows = object().children();
    if (rows.empty()) return;
    // Remembered once, so every later layout starts from the same height.
    if (!top_) top_ = rows.front()->localPosition().y;
    float y = *top_;
    for (Object* row : rows) {
        const bool shown = isTaught(*row, moves);
        row->setActive(shown);
        // A hidden row takes no space: from 100 with a spacing of 52 and no combo, charge stands
        // at 100, special at 48 and super at -4.
        if (!shown) continue;
        const Vec3 at = row->localPosition();
        row->setLocalPosition({at.x, y, at.z});
        y -= spacing;
    }
}
