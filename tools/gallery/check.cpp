/*
 * Forces assets to be built so that their mistakes come to light without a scene being drawn. Each
 * kind passes through the same prefix filter with its own build step, and templates and pictures
 * are also searched for the sprites that their image parts name. The engine gathers the errors and
 * missing names meanwhile, which is why the totals are read only after all three passes.
 */
#include <fmt/format.h>

#include "platform/animation.h"
#include "platform/assets.h"
#include "platform/graphics.h"
#include "platform/model.h"
#include "platform/render/painter.h"
#include "tools/gallery/command.h"
#include "tools/gallery/sprite_names.h"

using namespace engine;

namespace {

/// An image's sprite is otherwise not looked for until it comes into view.
void findImages(const Object* root) {
    // A name without a template or a picture scene may arrive here as null, and then there is
    // nothing to search.
    if (!root) return;
    for (const MeshRenderer* renderer : root->getAllInChildren<MeshRenderer>(true)) {
        if (!renderer->model) continue;
        for (const Part& part : renderer->model->parts)
            if (part.shape == Shape::Image) findSprite(part.text);
    }
}

/// A clip is built only when something is asked of it.
void buildClip(const std::string& name) {
    // The player is a throwaway: asking it for the clip's length is what triggers the build.
    Animation player;
    player.add(findClip(name));
    player.length(name);
}

void buildSprite(const std::string& name) {
    if (const Sprite* sprite = findSprite(name)) paint::spriteSize(*sprite);
    findImages(findPicture(name).scene);
}

/// Returns how many names it built.
template <class Build>
int buildAll(const std::vector<std::string>& names, const std::vector<std::string>& prefixes, Build build) {
    int count = 0;
    for (const std::string& name : names) {
        const auto begins = [&](const std::string& prefix) { return name.starts_with(prefix); };
        // No prefixes means every name. With the prefix "char", "charjimothy" is built and
        // counted, while a name that begins otherwise is skipped.
        if (!prefixes.empty() && std::ranges::none_of(prefixes, begins)) continue;
        build(name);
        ++count;
    }
    return count;
}

}  // namespace

void checkCommand(const Arguments& arguments) {
    const int templates = buildAll(assetNames(AssetKind::Template), arguments.names,
                                   [](const std::string& name) { findImages(findTemplate(name)); });
    const int clips = buildAll(assetNames(AssetKind::Clip), arguments.names, buildClip);
    const int sprites = buildAll(spriteNames(), arguments.names, buildSprite);
    fmt::print("{} templates, {} clips, {} sprites and pictures: {} mistakes, {} names missing\n", templates, clips,
               sprites, assetErrors().size(), missingAssets().size());
}
