/*
 * Turns a roster row into a finished Item: look up the row, fill in missing names, settle the AI
 * values, then translate. Translation comes last because it needs the display name that an earlier
 * step may have supplied.
 */
#include "core/content/item.h"

#include <algorithm>

#include "core/content/roster.h"
#include "core/text.h"
#include "platform/localisation.h"

namespace {

constexpr std::string_view kCharacterPrefix = "char";
constexpr float kTooFrailToBlock = 20;

ItemFields findRow(const std::string& name) {
    const auto rows = rosterRows();
    const auto row = std::ranges::find(rows, name, &ItemFields::name);
    return row != rows.end() ? *row : ItemFields{.name = name};
}

// With nothing set in its row, "charpauline" gets "charpaulinejump", "charpaulinelowattack" and
// the display name "pauline".
void deriveFromName(Item& item) {
    if (item.jumpAnim.empty()) item.jumpAnim = item.name + "jump";
    if (item.lowAttackAnim.empty()) item.lowAttackAnim = item.name + "lowattack";
    if (item.displayName.empty()) {
        item.displayName = item.name.substr(item.name.starts_with(kCharacterPrefix) ? kCharacterPrefix.size() : 0);
    }
}

// A walk speed of 0 means unset and takes the fighter's own. The health limit is inclusive: at 20
// the AI never blocks, at 21 it keeps its percentage.
void settleAi(Item& item) {
    if (item.aiWalkSpeed == 0) item.aiWalkSpeed = item.walkSpeed;
    if (item.aiHP <= kTooFrailToBlock) item.aiBlockPercent = 0;
    if (item.aiCreativeAttack == ObjectStates::S_GESTURE && !item.hasGesture) {
        item.aiCreativeAttack = ObjectStates::S_COMBO;
    }
}

void translateTexts(Item& item) {
    item.displayName = engine::translate(upperCase(item.displayName));
    item.description = engine::translate(item.description);
    for (auto& skill : item.skillList) {
        if (skill) skill = engine::translate(*skill);
    }
}

}  // namespace

Item::Item(const std::string& objectName) : ItemFields(findRow(objectName)) {
    deriveFromName(*this);
    settleAi(*this);
    translateTexts(*this);
}

std::vector<std::string> Item::rosterNames() {
    std::vector<std::string> names;
    for (const ItemFields& row : rosterRows()) names.push_back(row.name);
    return names;
}
