/*
 * Dresses a fighter by cloning an outfit template onto its head or body. Earlier pieces come off
 * first, so outfits replace each other, and an ID that yields no template just undresses the
 * wearer.
 */
#include "director/game_ui.h"
#include "platform/graphics.h"
#include "stages/map_manager.h"

namespace {

const std::string kHeadPiece = "outfithead";
const std::string kBodyPiece = "outfitbody";

void takeOff(const Object* wearer, const std::string& pieceName) {
    if (!wearer) return;
    // Every piece of that name: one taken off earlier in this phase is still there.
    for (Object* child : wearer->children()) {
        if (child->name == pieceName) engine::destroy(child);
    }
}

void putOn(const Object& outfit, Object& wearer, const std::string& pieceName) {
    Object& piece = *engine::clone(&outfit, {});
    piece.setParent(&wearer, false);
    piece.setLocalScale(kOne);
    // takeOff looks for exactly this name, while the template's own may go on after the prefix.
    piece.name = pieceName;
}

}  // namespace

void GameUI::setOutfit(Object* obj, int outfitID) {
    Object* body = obj ? obj->find("body") : nullptr;
    if (!body) return;
    Object* head = body->find("head");
    takeOff(head, kHeadPiece);
    takeOff(body, kBodyPiece);
    auto* ownBody = body->get<MeshRenderer>();
    if (ownBody) ownBody->setEnabled(true);

    const Object* outfit = MapManager::templateAt(&MapManager::outfitList, outfitID);
    if (Object* headgear = head ? head->find("headgear") : nullptr)
        headgear->setActive(!outfit || !outfit->find("hat"));
    if (!outfit) return;
    if (head && outfit->name.starts_with(kHeadPiece)) putOn(*outfit, *head, kHeadPiece);
    if (!outfit->name.starts_with(kBodyPiece)) return;
    putOn(*outfit, *body, kBodyPiece);
    // The piece stands in for the body's own mesh. On the outfit screen hiding is enough, because
    // the next call enables it again.
    if (ownBody) ownBody->setEnabled(false);
    // Only the outfit screen ever wants the body back.
    if (state != ST_OUTFITS) engine::destroy(ownBody);
}
