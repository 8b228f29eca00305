/*
 * Photographs fighters, one contact sheet each, with nine moments to a clip. movesCommand places a
 * fighter, fixes a marker to its hit box and hands the wanted clips to shootClip, which gets its
 * moments from stepsToShow and poses the fighter for each shot. Victim and fighter are destroyed
 * after use, so that they do not stand in later pictures.
 */
#include <fmt/format.h>

#include <utility>

#include "platform/animation.h"
#include "platform/assets.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "tools/gallery/command.h"
#include "tools/gallery/contact_sheet.h"
#include "tools/gallery/studio.h"

using namespace engine;

namespace {

constexpr std::array kCellSize{200, 150};
constexpr int kFramesPerClip = 9;

constexpr const char* kHitBoxMarker = R"(
template hitboxmarker: box 1.5 #ff203030 at=0,0,-.3 unlit
)";

void attach(const std::string& templateName, Object* node) {
    if (node) placeExhibit(templateName).setParent(node, false);
}

/// Even steps, each moved on to the next moment at which the hit box is on if that comes before the following one.
std::vector<int> stepsToShow(Object& fighter, const std::string& clip, int length) {
    const Object* hitBox = fighter.find("areaattack");
    std::vector<int> steps;
    for (int frame = 0; frame < kFramesPerClip; ++frame) {
        // With a length of 30, frame 1 covers steps 3 to 5 and starts out with step 4, the middle
        // one.
        const int from = frame * length / kFramesPerClip, to = (frame + 1) * length / kFramesPerClip;
        steps.push_back((from + to) / 2);
        // Going backwards lets the last write win, which leaves the earliest step with the hit box
        // on. Without a hit box the middle step stands.
        for (int step = to - 1; hitBox && step >= from; --step) {
            holdPose(fighter, clip, static_cast<float>(step) / static_cast<float>(length));
            if (hitBox->activeSelf()) steps.back() = step;
        }
    }
    return steps;
}

void shootClip(ContactSheet& sheet, Object& fighter, const std::string& clip) {
    const int length = static_cast<int>(std::lround(fighter.get<Animation>()->length(clip) * kStepsPerSecond));
    Object* victim = nullptr;
    if (Object* hand = fighter.find("chardummy"); hand && clip.find("throw") != clip.npos) {
        victim = &placeExhibit("charjimothy_easy");
        victim->setParent(hand, false);
        holdPose(*victim, "charjimothyhurt", 1);
    }
    bool first = true;
    for (const int step : stepsToShow(fighter, clip, length)) {
        holdPose(fighter, clip, static_cast<float>(step) / static_cast<float>(length));
        // The first picture of a row carries the clip's name without its first four characters, so
        // charjimothyhurt would read jimothyhurt; the others carry their step.
        sheet.shoot(std::exchange(first, false) ? clip.substr(4) : fmt::format("{}", step));
    }
    destroy(victim);
}

}  // namespace

/// A row for each of a fighter's clips, with its hit box in red; a clip with "throw" in its name gets a victim.
void movesCommand(const Arguments& arguments) {
    if (arguments.names.empty()) throw std::runtime_error("name a fighter");
    // This has to come before attach, since placeExhibit throws for a template that it cannot
    // find.
    addAssetText("gallery", kHitBoxMarker);
    const auto [width, height] = arguments.size.value_or(kCellSize);
    placeFloor();
    for (const std::string& word : arguments.names) {
        Object& fighter = placeExhibit("char" + word);
        if (!fighter.get<Animation>()) throw std::runtime_error("'" + word + "' has no clips");
        fighter.setLocalEulerAngles({0, 90, 0});
        attach("hitboxmarker", fighter.find("areaattack"));

        ContactSheet sheet(width, height, kFramesPerClip);
        // The view grows with the fighter: at a scale of 2 it is 7.4 units high.
        aimCamera({0.7f, 1.25f, 0}, 3.7f * fighter.localScale().y);
        for (const std::string& clip : fighter.get<Animation>()->clipNames())
            if (arguments.clip.empty() || clip.find(arguments.clip) != clip.npos) shootClip(sheet, fighter, clip);
        sheet.save(arguments.out + "/moves-" + word + ".png");
        destroy(&fighter);
    }
}
