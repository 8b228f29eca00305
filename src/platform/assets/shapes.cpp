/*
 * Turns shape and collider lines into parts of a node's model and into box colliders. addShape
 * looks the word up in a table of defaults, reads text, size, flags and colours in that order,
 * then lets keys override the defaults. placeBox places both shapes and colliders, so what is seen
 * and what is hit agree. addPart goes last, as it takes the part away.
 */
#include <algorithm>

#include "platform/assets/template_builder.h"
#include "platform/graphics.h"
#include "platform/physics.h"

namespace engine {
namespace {

// What a word starts from; `taper`, `sides` and `inner` can be changed by keys of the same name,
// while `flat` is fixed and takes away the depth.
struct ShapeWord {
    std::string_view word;
    Shape shape;
    bool flat = false;
    float taper = 1;
    int sides = 0;
    float inner = 0;
};

constexpr ShapeWord kShapeWords[] = {
    {"box", Shape::Box},
    {"ball", Shape::Ball},
    {"cylinder", Shape::Cylinder},
    {.word = "cone", .shape = Shape::Cylinder, .taper = 0},
    {"wedge", Shape::Wedge},
    {"torus", Shape::Torus},
    {"volume", Shape::Volume},
    {.word = "quad", .shape = Shape::Quad, .flat = true},
    {.word = "disc", .shape = Shape::Disc, .flat = true},
    {.word = "star", .shape = Shape::Star, .flat = true, .sides = 5, .inner = 0.45f},
    {.word = "text", .shape = Shape::Text, .flat = true},
    {.word = "image", .shape = Shape::Image, .flat = true},
};

constexpr int kMaxSides = 64;

/// False for a word that is no flag.
bool readFlag(std::string_view word, Part& part) {
    // "solid" is accepted without touching the part, because addShape looks for that flag itself
    // when it adds colliders.
    if (word == "unlit")
        part.finish = Finish::Unlit;
    else if (word == "glow")
        part.finish = Finish::Glow;
    else if (word == "soft")
        part.soft = true;
    else if (word == "noline")
        part.noOutline = true;
    else
        return word == "solid";
    return true;
}

void addPart(Object& node, Part part) {
    std::shared_ptr<const Model>& shared = node.getOrAdd<MeshRenderer>().model;
    // A model that came with an embedded template is still that template's.
    if (shared.use_count() != 1)
        shared = shared ? std::make_shared<Model>(Model{shared->parts, shared->bounds}) : std::make_shared<Model>();
    // The node is the model's one owner by now, so writing through the const pointer changes no
    // other node's mesh.
    Model& model = const_cast<Model&>(*shared);
    const Bounds bounds = boundsOf(part);
    // The first part replaces the bounds, as an empty model's bounds would otherwise be joined in.
    model.bounds = model.parts.empty() ? bounds : model.bounds.joined(bounds);
    model.parts.push_back(std::move(part));
}

BoxCollider& addBox(Object& node, const Placement& placed, Vec3 size) {
    BoxCollider& box = node.add<BoxCollider>();
    box.center = placed.matrix.origin;
    box.rotation = placed.rotation;
    // A mirroring scale is negative, but the box's size must not be.
    box.size = abs(size * placed.scale);
    return box;
}

/// A slab whose upper face is the wedge's slope.
void addSlope(Object& node, const Placement& placed, Vec3 size) {
    constexpr float kThickness = 0.5f;
    // A wedge 4 wide and 3 high gives a tilt of about 36.9 degrees and a slab 5 long. Its centre
    // sinks 0.25 along the tilted up, half its thickness, so that the upper face passes through
    // the wedge's centre.
    const Quat tilt = Quat::euler({0, 0, std::atan2(size.y, size.x) * kRadToDeg});
    addBox(node, placed.then(tilt * kUp * (-kThickness / 2), tilt, kOne),
           {std::hypot(size.x, size.y), kThickness, size.z});
}

}  // namespace

Placement TemplateBuilder::placeBox(const Line& line, Vec3 size) {
    // `at` gives the centre, `on` the middle of the foot, and `on` wins if both are there. A shape
    // 2 high standing on height 0 gets its centre at 1.
    const bool standing = line.find("on") != nullptr;
    const Vec3 anchor = vectorFor(line, standing ? "on" : "at");
    const Quat turn = Quat::euler(vectorFor(line, "rot"));
    // A standing shape leans about its foot.
    return placement_.then(standing ? anchor + turn * kUp * (size.y / 2) : anchor, turn, kOne);
}

// False only when the word names no shape, so that runStatement can try its other meanings;
// mistakes within a shape throw.
bool TemplateBuilder::addShape(const Line& line) {
    const auto kind = std::ranges::find(kShapeWords, line.word, &ShapeWord::word);
    if (kind == std::end(kShapeWords)) return false;
    allowKeys(line, {"at", "on", "rot", "round", "taper", "sides", "inner", "above"});

    Part part{.shape = kind->shape, .sides = kind->sides, .taper = kind->taper, .inner = kind->inner, .card = card_};
    std::size_t next = 0;
    if (part.shape == Shape::Text || part.shape == Shape::Image) part.text = valueAt(line, next++).asText();
    const Value size = valueAt(line, next++);
    part.size = abs(size.asVec3());
    if (kind->flat) part.size.z = 0;
    // Two numbers give a solid shape a square base: 2 by 3 becomes 2, 3, 2.
    if (!kind->flat && size.count == 2) part.size.z = part.size.x;
    // Whatever is no flag must be a colour, and the last one counts.
    for (; next < line.values.size(); ++next)
        if (!readFlag(line.values[next], part)) part.color = valueAt(line, next).asColor();
    if (const auto round = valueFor(line, "round")) part.round = std::max(round->asFloat(), 0.0f);
    if (const auto taper = valueFor(line, "taper")) part.taper = std::max(taper->asFloat(), 0.0f);
    // 100 becomes 64, and -3 becomes 0.
    if (const auto sides = valueFor(line, "sides")) part.sides = std::clamp(sides->asInt(), 0, kMaxSides);
    if (const auto inner = valueFor(line, "inner")) part.inner = std::clamp(inner->asFloat(), 0.0f, 1.0f);
    if (const auto above = valueFor(line, "above"); above && kind->flat) part.above = above->asFloat();

    const Placement placed = placeBox(line, part.size);
    part.placement = placed.matrix;
    if (line.hasFlag("solid") && part.shape == Shape::Wedge) addSlope(*node_, placed, part.size);
    if (line.hasFlag("solid") && part.shape != Shape::Wedge) addBox(*node_, placed, part.size);
    addPart(*node_, std::move(part));
    return true;
}

void TemplateBuilder::addCollider(const Line& line) {
    allowKeys(line, {"at", "on", "rot"});
    const Vec3 size = valueAt(line, 0).asVec3();
    // Both "solid" and "trigger" lines come here, and the word tells them apart.
    addBox(*node_, placeBox(line, size), size).isTrigger = line.word == "trigger";
}

}  // namespace engine
