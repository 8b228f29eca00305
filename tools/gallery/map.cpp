#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <map>
#include <stdexcept>

#include "director/game_ui.h"
#include "platform/application.h"
#include "platform/assets.h"
#include "platform/graphics.h"
#include "stages/camera_bound.h"
#include "stages/camera_limits.h"
#include "stages/map_manager.h"
#include "stages/scripts/scenery.h"
#include "stages/spawners/placed_spawners.h"
#include "tools/gallery/command.h"
#include "tools/gallery/contact_sheet.h"
#include "tools/gallery/studio.h"

namespace {

constexpr std::array kCellSize{640, 360};
constexpr std::string_view kStandIn = "charjimothy";

/// A place in the range that a zone allows its camera, from 0 to 1 on each axis, and the shape of the screen.
struct Viewpoint {
    const char* caption;
    Vec3 share;
    float aspect;
};

constexpr Viewpoint kViewpoints[] = {
    {"21:9 left", {0, 0, 0}, 21.f / 9},
    {"", {0.5f, 0, 0}, 16.f / 9},
    {"4:3 high, far", {0.5f, 1, 1}, 4.f / 3},
    {"21:9 right", {1, 0, 0}, 21.f / 9},
};

/// A map's number, or else the name of its template.
std::string templateOf(const std::string& id) {
    int number = 0;
    std::from_chars(id.data(), id.data() + id.size(), number);
    return number > 0 ? GameUI::getMapURL(number) : id;
}

Vec3 cameraPosition(const CameraBound& zone, Vec3 share) {
    MapManager::takeZoneValues(zone);
    const Bounds box = meshBounds(zone.object());
    const Vec3 low = limitCamera(kOne * -9999, box), high = limitCamera(kOne * 9999, box);
    return low + (high - low) * share;
}

/// Shows where the opponents of a stage would stand.
void placeStandIns(const Object& map) {
    if (!engine::hasAsset(engine::AssetKind::Template, kStandIn)) return;
    for (const spawnerBasic* point : map.getAllInChildren<spawnerBasic>()) {
        Object& figure = placeExhibit(std::string(kStandIn));
        figure.setPosition(point->object().position());
        figure.setEulerAngles({0, 225, 0});
        figure.setLocalScale(kOne * 1.1f);
    }
}

std::string pathOf(const Object& node) {
    return node.parent()->parent() ? pathOf(*node.parent()) + "/" + node.name : node.name;
}

/// Arranges the exhibit as the scripts have by the time that the players are in this zone.
void dressFor(const CameraBound& zone, const Object& exhibit, float cameraX) {
    constexpr std::string_view kSectionOfStage[] = {kStreetSection, kSubwaySection, kSubwaySection, kCliffSection,
                                                    kOfficeSection};
    const std::string_view kept = kSectionOfStage[std::clamp(static_cast<int>(zone.boundID), 1, 5) - 1];
    for (const std::string_view name : kSectionOfStage)
        if (Object* section = exhibit.find(name)) section->setActive(name == kept);

    if (zone.startTransition != "trainmove") return;
    for (std::size_t index = 0; index <= 5; ++index) {
        Object* prop = zone.link(index) ? exhibit.find(pathOf(*zone.link(index))) : nullptr;
        if (!prop) continue;
        prop->setActive(index == 0);
        prop->setPosition({cameraX - 30, prop->position().y, prop->position().z});
    }
}

double fragmentsPerPixel(const engine::Bitmap& counts) {
    double sum = 0;
    for (std::size_t i = 0; i < counts.bytes.size(); i += engine::Bitmap::kChannels) sum += counts.bytes[i];
    return sum / engine::kCoverageStep / (static_cast<double>(counts.width) * counts.height);
}

double coveredNow() {
    engine::setCountingCoverage(true);
    engine::runFrame(0);
    engine::setCountingCoverage(false);
    return fragmentsPerPixel(engine::captureScreen());
}

engine::Bitmap drawnNow() {
    engine::runFrame(0);
    return engine::captureScreen();
}

long trianglesNow() {
    return engine::lastFrameCounts().triangles;
}

/// The share of the pixels that differ between two pictures of the same size.
double shareChanged(const engine::Bitmap& one, const engine::Bitmap& other) {
    long changed = 0;
    for (std::size_t i = 0; i < one.bytes.size(); i += engine::Bitmap::kChannels)
        changed += !std::equal(&one.bytes[i], &one.bytes[i] + 3, &other.bytes[i]);
    return static_cast<double>(changed) / (static_cast<double>(one.width) * one.height);
}

/// With GALLERY_COVERAGE set, prints how many fragments a pixel the view rasterises, and for each node of the map
/// that gives some of them, how many (the view again without it), the share of the screen where it shows and its
/// triangles, as a software rasteriser pays for every fragment, seen or not, and its calling thread for each triangle.
/// The lively shapes move on meanwhile, so the sheet is not one to compare with another.
void printCoverage(const Object& exhibit, const std::string& view) {
    const double whole = coveredNow();
    const engine::Bitmap picture = drawnNow();
    const long triangles = trianglesNow();
    std::cout << fmt::format("{:<44} {:6.3f} {:6}", view, whole, triangles);
    // Pick-ups and the like, one node each, are summed by name.
    std::map<std::string, std::pair<double, long>> small;
    for (Object* node : exhibit.children()) {
        if (!node->activeSelf()) continue;
        node->setActive(false);
        const double without = coveredNow();
        const engine::Bitmap rest = drawnNow();
        const long fewer = triangles - trianglesNow();
        node->setActive(true);
        if (whole - without >= 0.05)
            std::cout << fmt::format("  {} {:.2f} ({:.2f}, {})", node->name, whole - without,
                                     shareChanged(picture, rest), fewer);
        else if (fewer > 0) {
            small[node->name].first += whole - without;
            small[node->name].second += fewer;
        }
    }
    for (const auto& [name, counts] : small)
        if (counts.second >= 1000) std::cout << fmt::format("  {}s {:.2f} ({})", name, counts.first, counts.second);
    std::cout << "\n";
}

}  // namespace

void mapCommand(const Arguments& arguments) {
    if (arguments.names.empty()) throw std::runtime_error("name a map, and after it any zones to keep to");
    const std::string name = templateOf(arguments.names.front());
    if (name.empty()) throw std::runtime_error("there is no map " + arguments.names.front());
    const auto wanted = std::span(arguments.names).subspan(1);
    const auto [width, height] = arguments.size.value_or(kCellSize);
    ContactSheet sheet(width, height, std::size(kViewpoints));

    const Object& exhibit = placeExhibit(name);
    const Object& map = *engine::findTemplate(name);
    placeStandIns(map);
    engine::Camera& camera = engine::createObject("camera").add<engine::Camera>();

    for (const CameraBound* zone : map.getAllInChildren<CameraBound>()) {
        const std::string number = fmt::format("{}", zone->boundID);
        const auto isNamed = [&](const std::string& start) { return number.starts_with(start); };
        if (!wanted.empty() && std::ranges::none_of(wanted, isNamed)) continue;
        for (const Viewpoint& view : kViewpoints) {
            const Vec3 position = cameraPosition(*zone, view.share);
            dressFor(*zone, exhibit, position.x);
            camera.fieldOfView = zone->fieldOfView;
            camera.object().setPosition(position);
            camera.object().lookAt(position - MapManager::camOffset + MapManager::kLookAbove);
            sheet.shoot(fmt::format("zone {}  {}", number, view.caption), view.aspect);
            if (std::getenv("GALLERY_COVERAGE"))
                printCoverage(exhibit, fmt::format("zone {} {} (eye {:g},{:g},{:g})", number, view.caption, position.x,
                                                   position.y, position.z));
        }
    }
    sheet.save(arguments.out.ends_with(".png") ? arguments.out : arguments.out + "/" + name + ".png");
}
