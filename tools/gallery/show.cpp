/*
 * Photographs templates from the angles and at the clip times asked for, all on one contact sheet.
 * For each name, propBounds first goes through every shot to measure the exhibit, then the floor
 * and the camera are set once, and a second pass poses and shoots. Scale and viewpoint thus stay
 * the same across an exhibit's pictures.
 */
#include <fmt/format.h>

#include "platform/assets.h"
#include "platform/graphics.h"
#include "platform/ui.h"
#include "tools/gallery/command.h"
#include "tools/gallery/contact_sheet.h"
#include "tools/gallery/studio.h"

using namespace engine;

namespace {

constexpr std::array kScreenSize{1280, 720}, kCellSize{360, 400};
/// Anything wider is scenery: it brings its own ground and is seen as in the game.
constexpr float kWidestProp = 14;
constexpr Vec3 kUsualTarget{0, 1.2f, 0};

struct Shot {
    float yaw, time;
};

// Times change fastest: yaws 0 and 90 with times 0 and 0.5 give 0 at 0, 0 at 0.5, 90 at 0, 90 at
// 0.5. If either list is empty there are no shots.
std::vector<Shot> shotsOf(const Arguments& arguments) {
    std::vector<Shot> shots;
    for (const float yaw : arguments.yaws)
        for (const float time : arguments.times) shots.push_back({yaw, time});
    return shots;
}

void arrange(Object& exhibit, const Arguments& arguments, Shot shot) {
    exhibit.setLocalEulerAngles({0, shot.yaw, 0});
    // Without a clip the time has no effect on the pose.
    if (!arguments.clip.empty()) holdPose(exhibit, arguments.clip, shot.time);
}

/// Over all the shots, so that they share one view. Nothing for scenery and canvases.
std::optional<Bounds> propBounds(Object& exhibit, const Arguments& arguments) {
    std::optional<Bounds> all;
    for (const Shot shot : shotsOf(arguments)) {
        arrange(exhibit, arguments, shot);
        if (const auto bounds = visibleBounds(exhibit)) all = all ? all->joined(*bounds) : *bounds;
    }
    // The width is that of the joined box, so turning a long exhibit can carry it past the limit.
    // Exactly 14 still counts as a prop.
    return all && all->size().x <= kWidestProp && !exhibit.getInChildren<Canvas>() ? all : std::nullopt;
}

void aim(const Arguments& arguments, const std::optional<Bounds>& prop) {
    const float pitch = arguments.pitch.value_or(kGameCameraPitch);
    if (prop && !arguments.at && !arguments.zoom) return aimCameraAt(*prop, pitch);
    const auto& at = arguments.at;
    // A zoom of 2 halves the height in view, from 8.69 to 4.345 units.
    aimCamera(at ? Vec3{(*at)[0], (*at)[1], (*at)[2]} : kUsualTarget, kGameViewHeight / arguments.zoom.value_or(1),
              pitch);
}

/// A backdrop that brings a camera is seen through it, unless another view is asked for.
void preferOwnCamera(Object& exhibit, const Arguments& arguments) {
    Camera* own = exhibit.getInChildren<Camera>();
    // This has to follow aim, which sets up the studio's camera with its high priority; one more
    // than the main camera's puts the exhibit's own in front.
    if (own && !arguments.at && !arguments.zoom) own->priority = Camera::main()->priority + 1;
}

std::string captionOf(const std::string& name, const Arguments& arguments, Shot shot) {
    return name + (arguments.yaws.size() > 1 ? fmt::format("  {}°", shot.yaw) : "") +
           (arguments.times.size() > 1 ? fmt::format("  t={}", shot.time) : "");
}

}  // namespace

void showCommand(const Arguments& arguments) {
    const std::vector<std::string> names = expandNames(arguments.names, assetNames(AssetKind::Template));
    // Counted after the stars are expanded, so a pattern that matches one template still gets the
    // large picture without a caption.
    const bool single = names.size() * shotsOf(arguments).size() == 1;
    const auto [width, height] = arguments.size.value_or(single ? kScreenSize : kCellSize);
    ContactSheet sheet(width, height);
    Object& floor = placeFloor();
    for (const std::string& name : names) {
        Object& exhibit = placeExhibit(name);
        const std::optional<Bounds> prop = propBounds(exhibit, arguments);
        // The floor would cut through a prop that reaches below -0.2, so it is hidden for that, as
        // for scenery, canvases and anything with its own lighting.
        floor.setActive(prop && prop->min().y > -0.2f && !exhibit.getInChildren<Lighting>());
        aim(arguments, prop);
        preferOwnCamera(exhibit, arguments);
        for (const Shot shot : shotsOf(arguments)) {
            arrange(exhibit, arguments, shot);
            sheet.shoot(single ? "" : captionOf(name, arguments, shot));
        }
        destroy(&exhibit);
    }
    sheet.save(arguments.out);
}
