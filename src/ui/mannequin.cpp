/*
 * Turns fighters and items into display models by stripping every component that is not a
 * renderer, blob shadow or animation. Models are either cloned under a stand or converted in
 * place, and both ways go through makeInert(), which also starts a fighter's idle clip.
 */
#include "ui/mannequin.h"

#include "core/content/item.h"
#include "platform/animation.h"
#include "platform/assets.h"
#include "platform/graphics.h"
#include "world/player.h"

namespace {

constexpr const char* kPlainWalk = "charjimothywalk";

bool isOnlyLooks(Component& part) {
    return part.as<engine::Renderer>() || part.as<engine::BlobShadow>() || part.as<Animation>();
}

void play(Object& fighter, const std::string& clip) {
    // A missing clip leaves the fighter as it was, without adding an Animation.
    if (!engine::hasAsset(engine::AssetKind::Clip, clip)) return;
    Animation& animation = fighter.getOrAdd<Animation>();
    animation.add(engine::findClip(clip));
    animation.play(clip);
}

void makeInert(Object& model) {
    const bool isFighter = model.name.starts_with("char");
    for (Component* part : model.getAllInChildren<Component>(true)) {
        if (isOnlyLooks(*part)) continue;
        // Disabled before being destroyed, so the part is already off whenever the destruction
        // takes effect.
        part->setEnabled(false);
        engine::destroy(part);
    }
    if (isFighter) play(model, Item(model.name).idleAnim);
}

}  // namespace

Object* placeMannequin(const Object* original, Object* stand) {
    Object* model = stand ? engine::clone(original, {}) : nullptr;
    if (!model) return nullptr;
    // The name must be set before makeInert(), which reads it to recognise a fighter and find its
    // idle clip.
    model->name = original->name;
    model->setParent(stand, false);
    makeInert(*model);
    return model;
}

void playWalk(Object& fighter) {
    const std::string own = Item(fighter.name).walkAnim;
    play(fighter, own.empty() ? kPlainWalk : own);
}

void Mannequins::onCreate() {
    for (Player* fighter : object().getAllInChildren<Player>(true)) makeInert(fighter->object());
}
