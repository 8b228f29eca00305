/*
 * Collects the names of all sprites that can be listed, from the SVG files in the assets folder
 * and from the pictures. A set puts them in order and drops repeats.
 */
#include "tools/gallery/sprite_names.h"

#include <filesystem>
#include <set>

#include "platform/assets.h"
#include "platform/paths.h"

using namespace engine;

namespace {

/// What a family's star stands for is the end of the name of the template that it needs.
void addMembers(const std::string& family, std::set<std::string>& names) {
    const auto member = [&](const std::string& match) {
        return std::string(family).replace(family.find('*'), 1, match);
    };
    // A family that accepts even "?" would accept every ending, so it has no list of members and
    // is left out.
    const bool takesAnyName = hasPicture(member("?"));
    if (takesAnyName) return;
    // Tries every ending of every template name: charpaul offers charpaul, harpaul and so on down
    // to l, and those that make a picture are kept.
    for (const std::string& needed : assetNames(AssetKind::Template))
        for (std::size_t start = 0; start < needed.size(); ++start)
            if (hasPicture(member(needed.substr(start)))) names.insert(member(needed.substr(start)));
}

}  // namespace

std::vector<std::string> spriteNames() {
    std::set<std::string> names;
    for (const auto& file : std::filesystem::recursive_directory_iterator(assetsFolder()))
        if (file.path().extension() == ".svg") names.insert(file.path().stem());
    for (const std::string& picture : assetNames(AssetKind::Picture)) {
        if (picture.find('*') == picture.npos)
            names.insert(picture);
        else
            addMembers(picture, names);
    }
    return {names.begin(), names.end()};
}
