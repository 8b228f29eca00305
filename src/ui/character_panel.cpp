/*
 * Fills the character selection screen for one fighter. updateCharDisplay is the way in: it builds
 * the fighter's record, keeps it in GameUI::myItem and hands it to the helpers that show the name,
 * model, stars, ownership and skills. Markers, model and badges are made anew for each choice, so
 * those of the previous one are removed first.
 */
#include "core/text.h"
#include "director/mailbox.h"
#include "director/menus/menu_screen.h"
#include "platform/localisation.h"
#include "saves/game_save.h"
#include "stages/map_manager.h"
#include "ui/mannequin.h"
#include "ui/ui_canvases.h"

using engine::translate;

namespace {

constexpr int kMostStars = 3;
constexpr int kStarBarLength = 10;
/// The badge of a character's first skill, among the canvas's badges.
constexpr size_t kFirstSkillBadge = 3;
constexpr float kBadgeScale = 8;
// The start of each marker's name, by which the old markers are found again and removed.
const std::string kOrderMarker = "charselectorder";

// Null when the canvas has no "charinfo", and then nothing is cloned that would be left without a
// parent.
Object* addToInfo(const Object& canvas, const Object* pattern) {
    Object* info = canvas.find("charinfo");
    Object* added = info ? engine::clone(pattern) : nullptr;
    if (added) added->setParent(info, false);
    return added;
}

void showOrderMarkers(const Object& canvas) {
    if (const Object* info = canvas.find("charinfo")) {
        for (Object* child : info->children())
            if (child->name.starts_with(kOrderMarker)) engine::destroy(child);
    }
    // The old markers are gone by now, so none linger in the modes that do not show an order.
    if (GameUI::isLocalCoop() || GameUI::isMulti) return;
    const std::vector<std::string>& roster = GameSave::instance().equipListChar;
    for (size_t place = 0; place < roster.size(); ++place) {
        const Object* portrait = portraitOf(roster[place]);
        Object* marker = portrait ? addToInfo(canvas, GameUI::gameUI->objCharSelectOrder) : nullptr;
        // A fighter without a portrait is skipped but keeps its number: if the second of three has
        // none, the markers read 1 and 3.
        if (!marker) continue;
        marker->name = kOrderMarker + std::to_string(place);
        engine::centerOn(*marker, *portrait);
        if (auto* number = marker->getInChildren<engine::Text>()) number->text = std::to_string(place + 1);
    }
}

// charID indexes the saved levels, so the caller must have brought it into range.
void showNameAndRank(const Object& canvas, const Item& shown, int charID) {
    for (int star = 1; star <= kMostStars; ++star)
        if (auto* icon = canvas.find<engine::Image>("iconCharStar" + std::to_string(star)))
            icon->setEnabled(shown.starCount >= star);
    setText(&canvas, "txtCharLevel", translate("Lv.") + std::to_string(GameSave::instance().charLevel[charID]));
    const std::string name = upperCase(shown.displayName);
    setText(&canvas, "charinfo/txtCharName", name == "QUILLON" ? translate("Otus") : name);
}

/// Giants are brought closer to everyone else's size, so that they fit the stand.
Object* showModel(const Object& fighter) {
    Object* model = placeMannequin(&fighter, childOf(GameUI::objBG, "charselectmodel"));
    // Only three tenths of the scale count: a fighter of scale 2 is shown at 1.3, one of scale 1
    // stays at 1.
    if (model) model->setLocalScale(kOne * 0.7f + fighter.localScale() * 0.3f);
    return model;
}

void showStarBar(const Object& canvas) {
    const int budget = GameUI::getMaxStarCount();
    for (int star = 1; star <= kStarBarLength; ++star) {
        auto* icon = canvas.find<engine::Image>("starsbg/statIconStar" + std::to_string(star));
        if (!icon) continue;
        // With a budget of 6 and 4 stars in use, four icons are white, two are black and the other
        // four are hidden.
        icon->color = GameUI::equippedStarCount >= star ? engine::kWhite : engine::kBlack;
        icon->setEnabled(budget >= star);
    }
    for (const char* part : {"starsbg", "txtGangInfo"}) showChild(&canvas, part, !fightsAlone());
}

void showOwnership(const Object& canvas, const Item& shown, int status) {
    // Any status other than locked or offered reads as owned.
    const char* line = status == GameSave::kLocked    ? "Complete a game challenge to unlock this character"
                       : status == GameSave::kOffered ? "You have unlocked this character!"
                                                      : "You own this character";
    setText(&canvas, "txtcharinfo", translate(line));
    showChild(&canvas, "btnTry", status == GameSave::kLocked && shown.starCount < kMostStars);
    showChild(&canvas, "btnCharBuy", status == GameSave::kOffered);
    // Cleared for the others, so that an offer does not outlast the choice of another fighter.
    GameUI::msgBoxStatus = status == GameSave::kOffered ? mail::kCharOffered : "";
}

void showSkills(UICanvases& menu, const Item& shown) {
    int count = 0;
    for (size_t slot = 0; slot < menu.skillSlot.size(); ++slot) {
        // Discarded before the tests below, or a slot that the new fighter leaves empty would keep
        // the old badge.
        discard(menu.skillSlot[slot]);
        if (!shown.skillList[slot] || slot + kFirstSkillBadge >= menu.skillType.size()) continue;
        Object* badge = menu.skillSlot[slot] = addToInfo(menu.object(), menu.skillType[slot + kFirstSkillBadge]);
        if (!badge) continue;
        badge->setLocalScale(kOne * kBadgeScale);
        // Two columns, filled by count and not by slot, so skipped slots leave no gap: the first
        // three badges go to (150, 290), (390, 290) and (150, 210).
        badge->setLocalPosition({150.0f + 240 * (count % 2), 290.0f - 80 * (count / 2), 0});
        setText(badge, "txtName", upperCase(*shown.skillList[slot]));
        ++count;
    }
}

}  // namespace

void UICanvases::onStart() {
    Instance = this;
    if (!object().name.starts_with("uiCharSelect")) return;
    updateCharDisplay(gangLeader());
    GameUI::updateCoolDownUI();
}

void UICanvases::updateEquippedStar() {
    countGangStars();
}

void UICanvases::updateCharDisplay(const std::string& name) {
    const Item shown(name);
    GameUI::myItem = shown;
    // A record from elsewhere may name a fighter, such as a street thug, for whom it has no place.
    const int listed = GameUI::getCharID(name);
    // Only the saved level and status fall back on entry 0; the name, stars and skills still come
    // from the record.
    const int charID = listed < GameUI::MAX_CHAR_ID ? listed : 0;
    showOrderMarkers(object());
    // This happens even if the new fighter is not found, in which case the stand stays empty and
    // the name keeps its earlier text.
    discard(objCharSelect);
    if (const Object* fighter = MapManager::findCharacter(name)) {
        showNameAndRank(object(), shown, charID);
        objCharSelect = showModel(*fighter);
    }
    // Done before showStarBar, which reads GameUI::equippedStarCount.
    updateEquippedStar();
    showStarBar(object());
    showOwnership(object(), shown, GameSave::instance().charStatus[charID]);
    showSkills(*this, shown);
}
