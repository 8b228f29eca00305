/*
 * Photographs fighters from two angles, in batches that each become a numbered sheet. One fighter
 * at a time stands on a floor shared by all batches, and is destroyed before the next is placed so
 * that no two share a picture. Names from the command line lack the "char" prefix, which is added
 * for the lookup and cut off again for the caption.
 */
#include <algorithm>

#include "platform/assets.h"
#include "tools/gallery/command.h"
#include "tools/gallery/contact_sheet.h"
#include "tools/gallery/studio.h"

using namespace engine;

namespace {

constexpr std::array kCellSize{240, 290};
constexpr int kColumns = 8;
constexpr std::size_t kFightersPerSheet = 12;
/// As in a fight, and as on the select screen.
constexpr float kYaws[] = {90, 150};

std::vector<std::string> allFighters() {
    std::vector<std::string> names = assetNames(AssetKind::Template);
    // The prefix alone is not enough: a template counts as a fighter only if it also has a head at
    // this path.
    std::erase_if(names, [](const std::string& name) {
        return !name.starts_with("char") || !findTemplate(name)->find("body/head");
    });
    return names;
}

}  // namespace

void fightersCommand(const Arguments& arguments) {
    std::vector<std::string> names;
    for (const std::string& word : arguments.names) names.push_back("char" + word);
    if (names.empty()) names = allFighters();

    const auto [width, height] = arguments.size.value_or(kCellSize);
    placeFloor();
    for (std::size_t first = 0; first < names.size(); first += kFightersPerSheet) {
        ContactSheet sheet(width, height, kColumns);
        aimCamera({0, 1.35f, 0}, 3.5f);
        for (std::size_t i = first; i < std::min(first + kFightersPerSheet, names.size()); ++i) {
            Object& fighter = placeExhibit(names[i]);
            holdPose(fighter, "charjimothyidle", 0);
            for (const float yaw : kYaws) {
                fighter.setLocalEulerAngles({0, yaw, 0});
                // Only the first of a fighter's two shots carries the name.
                sheet.shoot(yaw == kYaws[0] ? names[i].substr(4) : "");
            }
            destroy(&fighter);
        }
        // Numbers start at 1: the batch that begins at index 12 goes to fighters-2.png. A full
        // batch makes 24 shots, or 3 rows of 8.
        sheet.save(arguments.out + "/fighters-" + std::to_string(first / kFightersPerSheet + 1) + ".png");
    }
}
