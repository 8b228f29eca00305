// A reference street of the game's look, built from rounded boxes in world space, ready to upload.
#include <algorithm>
#include <cstdint>

#include "tools/bench/look_study.h"

namespace study {
namespace {

using engine::Affine;
using engine::Color;
using engine::Quat;
using engine::Vec3;

// Poses and sizes in addFighter are unscaled; this enters once, through `root`.
constexpr float kFighterScale = 1.1f;
constexpr Color kInk{0.06f, 0.04f, 0.10f};
constexpr Color kShadow{0.05f, 0.03f, 0.12f, 0.55f};
// Alpha 0 makes `spot` keep the colour as it is, so under premultiplied blending it adds light and
// darkens nothing.
constexpr Color kLamplight{0.30f, 0.24f, 0.12f, 0};

std::array<std::uint8_t, 4> bytesOf(Color color) {
    // Rounds to nearest, so 0.5 gives 128. The clamp matters because `Jitter` can leave the range:
    // 0.95 + 0.06 is 1.01, which would not fit a byte.
    const auto byte = [](float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.f, 1.f) * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

/// Small repeated detail differs a little in colour, the same way on every run.
class Jitter {
public:
    Color operator()(Color color, float amount = 0.06f) {
        // Unsigned overflow wraps, which the generator relies on. Each call advances the state, so
        // adding, dropping or moving one call changes the colour of all jittered detail built
        // after it.
        state_ = state_ * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and give a share in [0, 1), so the shift lies in
        // [-amount, amount). All three channels get the same shift, which changes brightness and
        // leaves alpha alone.
        const float shift = (static_cast<float>(state_ >> 8) / (1 << 24) - 0.5f) * 2 * amount;
        return {color.r + shift, color.g + shift, color.b + shift, color.a};
    }

private:
    std::uint32_t state_ = 12345;
};

/// Adds shapes to one batch. Every triangle runs clockwise as seen from outside.
class Shaper {
public:
    // Keeps a reference, so the batch must outlive the shaper.
    explicit Shaper(Batch& batch) : batch_(batch) {}

    /// A box within `radius` of its core, with `steps` pieces to each eighth of a corner's turn; 0 makes it sharp.
    void box(const Affine& pose, Vec3 half, float radius, Color color, int steps = 1, bool lit = true) {
        constexpr Vec3 kAxes[] = {engine::kRight, engine::kUp, engine::kForward};
        // Capping the radius at the smallest half extent keeps the core from going negative. A
        // radius equal to all three half extents gives a ball, as for the fists.
        radius = steps > 0 ? std::min({radius, half.x, half.y, half.z}) : 0;
        const Vec3 core = half - engine::kOne * radius;
        for (int axis = 0; axis < 3; ++axis)
            for (const float side : {-1.f, 1.f}) {
                // The face lies across `axis`; `u` and `v` are the other two axes, which its grid
                // runs along.
                const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                const std::vector<float> us = stops(at(core, u), radius, steps), vs = stops(at(core, v), radius, steps);
                // Faces share no vertices, so a sharp box keeps a separate normal for each side of
                // an edge. That makes 24 vertices and 12 triangles with 0 steps, and up to 96 and
                // 108 with 1.
                const auto first = static_cast<std::uint32_t>(batch_.vertices.size());
                for (const float b : vs)
                    for (const float a : us) {
                        Vec3 onCube = kAxes[axis] * (side * at(half, axis)) + kAxes[u] * a + kAxes[v] * b;
                        Vec3 normal = kAxes[axis] * side, position = onCube;
                        // Each grid point on the sharp cube is pulled to `radius` from the nearest
                        // point of the core. With half 0.5 and radius 0.1, the corner (0.5, 0.5,
                        // 0.5) has its inner point at 0.4 on each axis and lands at about 0.458,
                        // while points over the core stay on the flat face at 0.5.
                        if (radius > 0) {
                            const Vec3 inner{std::clamp(onCube.x, -core.x, core.x),
                                             std::clamp(onCube.y, -core.y, core.y),
                                             std::clamp(onCube.z, -core.z, core.z)};
                            normal = (onCube - inner).normalized();
                            position = inner + normal * radius;
                        }
                        // Normalized again because a pose may carry a scale, as a fighter's does.
                        // This suits even scales; an uneven one would tilt the normals.
                        add(pose.point(position), pose.direction(normal).normalized(), color, lit);
                    }
                const auto columns = static_cast<std::uint32_t>(us.size());
                for (std::uint32_t row = 0; row + 1 < vs.size(); ++row)
                    for (std::uint32_t column = 0; column + 1 < columns; ++column) {
                        // Vertices were added row by row, so the one above is `columns` further
                        // on. The four corners are passed in order round the cell, as `quad`
                        // needs.
                        const std::uint32_t a = first + row * columns + column;
                        quad(a, a + 1, a + columns + 1, a + columns, pose.direction(kAxes[axis] * side));
                    }
            }
    }

    /// The parts added since `first`, turned inside out and dark: drawn with back faces culled, only their rim shows.
    void outline(std::size_t first, std::size_t firstIndex) {
        // The copies follow in the same order, so adding this offset to an old index gives its
        // copy. Both marks must be taken together, before the first part, or indices would point
        // past the copied range.
        const auto offset = static_cast<std::uint32_t>(batch_.vertices.size() - first);
        // Both ends are fixed before the loops, which append to the very vectors they read.
        const std::size_t end = batch_.vertices.size(), endIndex = batch_.indices.size();
        for (std::size_t i = first; i < end; ++i) {
            // Copied by value, since push_back may move the vertices. Position and normal stay as
            // they were; only colour and traits set the hull apart.
            Vertex hull = batch_.vertices[i];
            hull.color = bytesOf(kInk);
            hull.traits = {0, 255, 0, 0};
            batch_.vertices.push_back(hull);
        }
        // Swapping the second and third corner of each triangle reverses its winding.
        for (std::size_t i = firstIndex; i < endIndex; i += 3)
            for (const std::size_t corner : {i, i + 2, i + 1})
                batch_.indices.push_back(batch_.indices[corner] + offset);
    }

    /// A flat disc facing up, solid to half its radius and fading to nothing at its rim.
    void spot(Vec3 center, float radius, Color color, int sides = 16) {
        const auto middle = static_cast<std::uint32_t>(batch_.vertices.size());
        // Shadow red of 0.05 at alpha 0.55 becomes 0.0275. A colour with alpha 0 would turn black
        // here, so the next line passes it through unmultiplied.
        const Color premultiplied{color.r * color.a, color.g * color.a, color.b * color.a, color.a};
        const Color solid = color.a > 0 ? premultiplied : color;
        add(center, engine::kUp, solid, false);
        // The inner ring has the centre's colour and the outer one is zero in all four channels,
        // so interpolation fades colour and alpha together. With 16 sides this makes 33 vertices.
        for (const float share : {0.5f, 1.f})
            for (int i = 0; i < sides; ++i) {
                const float angle = 2 * engine::kPi * i / sides;
                add(center + Vec3{std::cos(angle), 0, std::sin(angle)} * (radius * share), engine::kUp,
                    share < 1 ? solid : Color{0, 0, 0, 0}, false);
            }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(sides); ++i) {
            // The modulo joins the last side to the first: with 16 sides, i = 15 gives next = 0.
            // The outer ring starts `sides` vertices after the inner one.
            const std::uint32_t next = (i + 1) % sides, inner = middle + 1, outer = inner + sides;
            triangle(middle, inner + i, inner + next, engine::kUp);
            quad(inner + i, outer + i, outer + next, inner + next, engine::kUp);
        }
    }

    /// Flat and unlit, in the plane of `pose`'s x and y, facing along its -z.
    void star(const Affine& pose, float outer, float inner, int points, Color color) {
        const auto middle = static_cast<std::uint32_t>(batch_.vertices.size());
        const Vec3 facing = pose.direction(-engine::kForward);
        add(pose.origin, facing, color, false);
        for (int i = 0; i < 2 * points; ++i) {
            // Even corners are tips and odd ones notches, half a point's turn apart: 9 points give
            // 18 corners, 20 degrees from one to the next.
            const float angle = engine::kPi * i / points, reach = i % 2 ? inner : outer;
            add(pose.point({std::cos(angle) * reach, std::sin(angle) * reach, 0}), facing, color, false);
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(2 * points); ++i)
            triangle(middle, middle + 1 + i, middle + 1 + (i + 1) % (2 * points), facing);
    }

    // These two counts are the marks that `outline` takes.
    std::size_t vertexCount() const { return batch_.vertices.size(); }
    std::size_t indexCount() const { return batch_.indices.size(); }

private:
    static float at(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

    /// Where the grid lines of a face cross one axis: evenly turned through each rounded edge, one span between.
    static std::vector<float> stops(float core, float radius, int steps) {
        // The tangent spaces the lines so that, once pulled onto the rounding, they stand at equal
        // angles. Core 0.4, radius 0.1 and 2 steps give 0.4, 0.441 and 0.5, mirrored on the
        // negative side. The last stop is always core + radius, so neighbouring faces meet without
        // a gap.
        std::vector<float> ends;
        for (int k = steps; k >= 1; --k) ends.push_back(-core - radius * std::tan(engine::kPi / 4 * k / steps));
        ends.push_back(-core);
        // With no core left, both ends would coincide and yield a strip of empty quads, so just
        // one is kept.
        if (core > 1e-5f) ends.push_back(core);
        for (int k = 1; k <= steps; ++k) ends.push_back(core + radius * std::tan(engine::kPi / 4 * k / steps));
        return ends;
    }

    void add(Vec3 position, Vec3 normal, Color color, bool lit) {
        batch_.vertices.push_back(
            {position, normal, bytesOf(color), {static_cast<std::uint8_t>(lit ? 255 : 0), 0, 0, 0}});
    }

    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outwards) {
        const auto& points = batch_.vertices;
        // Callers need not care about winding, but the three vertices must already be in the
        // batch. In a spot, the edges (1, 0, 0) and (0, 0, 1) cross to (0, -1, 0), against up, so
        // two corners are swapped.
        if (dot(cross(points[b].position - points[a].position, points[c].position - points[a].position), outwards) < 0)
            std::swap(b, c);
        batch_.indices.insert(batch_.indices.end(), {a, b, c});
    }

    // Corners must come in order round the quad, either way, since it is split along a to c.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, Vec3 outwards) {
        triangle(a, b, c, outwards);
        triangle(a, c, d, outwards);
    }

    Batch& batch_;
};

Affine placed(Vec3 position, Vec3 degrees = {}) {
    return Affine::of(position, Quat::euler(degrees), engine::kOne);
}

/// A box whose long axis runs from `from` to `to`.
Affine between(Vec3 from, Vec3 to) {
    // The two points must differ, or there is no direction to normalize.
    const Vec3 y = (to - from).normalized();
    // A helper axis nearly parallel to y would make the cross product vanish. The forearm of a
    // full punch has y.z of about 0.95 and so takes `kRight`.
    const Vec3 x = cross(y, std::fabs(y.z) < 0.9f ? engine::kForward : engine::kRight).normalized();
    return {x, y, cross(x, y), (from + to) * 0.5f};
}

struct Look {
    Color skin, shirt, trousers, hair, shoes;
    /// Spikes of a crest, or a cap.
    bool crest;
};

struct Stance {
    // The origin of the fighter's own space; a height above 0 puts it in the air.
    Vec3 feet;
    // In degrees. Values near 90 face along +x, those near 270 along -x.
    float yaw;
    /// How far forward the leading fist and foot reach, from 0 (a guard) to 1.
    float punch, kick;
    Look look;
};

constexpr Look kPunk{{0.96f, 0.76f, 0.62f}, {0.82f, 0.12f, 0.16f}, {0.12f, 0.11f, 0.14f},
                     {0.95f, 0.30f, 0.55f}, {0.95f, 0.95f, 0.95f}, true};
constexpr Look kHero{{0.94f, 0.72f, 0.56f}, {0.16f, 0.44f, 0.86f}, {0.12f, 0.16f, 0.36f},
                     {0.36f, 0.20f, 0.12f}, {0.95f, 0.95f, 0.95f}, false};
constexpr Look kKicker{{0.55f, 0.36f, 0.24f}, {0.98f, 0.80f, 0.12f}, {0.92f, 0.30f, 0.38f},
                       {0.12f, 0.08f, 0.08f}, {0.95f, 0.95f, 0.95f}, false};
constexpr Look kBruiser{{0.90f, 0.66f, 0.46f}, {0.92f, 0.52f, 0.14f}, {0.30f, 0.40f, 0.20f},
                        {0.22f, 0.24f, 0.26f}, {0.40f, 0.26f, 0.14f}, false};
constexpr Look kGreen{{0.94f, 0.74f, 0.58f}, {0.14f, 0.12f, 0.16f}, {0.48f, 0.18f, 0.62f},
                      {0.20f, 0.80f, 0.30f}, {0.18f, 0.16f, 0.22f}, true};

constexpr Stance kStances[] = {
    {{-7.2f, 0, -1.2f}, 100, 0.2f, 0, kPunk},     {{-4.3f, 0.9f, 0.6f}, 95, 0, 1, kKicker},
    {{-0.6f, 0, -2.2f}, 80, 1, 0.3f, kHero},      {{1.8f, 0, -1.0f}, 260, 0.4f, 0, kGreen},
    {{4.4f, 0, 1.6f}, 250, 0.3f, 0.1f, kBruiser}, {{3.9f, 0, -4.3f}, 265, 0.1f, 0.4f, kPunk},
    {{-4.5f, 0, -6.2f}, 75, 0.6f, 0.2f, kHero},
};

// Builds the fighter facing +z with its feet at the origin, and lets `root` turn, scale and place
// it. What is added before the call to `outline` gets a hull; the face comes after it.
void addFighter(Shaper& shape, const Stance& stance, Jitter& jitter) {
    const Affine root = Affine::of(stance.feet, Quat::euler({0, stance.yaw, 0}), engine::kOne * kFighterScale);
    const std::size_t first = shape.vertexCount(), firstIndex = shape.indexCount();
    const Look& look = stance.look;
    const auto part = [&](const Affine& pose, Vec3 half, float radius, Color color, int steps = 1) {
        shape.box(root * pose, half, radius, color, steps);
    };
    const auto limb = [&](Vec3 from, Vec3 to, float thickness, Color color) {
        // Half the thickness is added so that the rounded ends are centred on the joints. Two
        // limbs of equal thickness then share a ball at the elbow or knee, and no gap opens when
        // they bend.
        const float half = (to - from).length() / 2 + thickness / 2;
        part(between(from, to), {thickness / 2, half, thickness / 2}, thickness / 2, color);
    };

    part(placed({0, 0.78f, 0}), {0.3f, 0.14f, 0.22f}, 0.08f, look.trousers);
    part(placed({0, 1.15f, 0}), {0.31f, 0.31f, 0.21f}, 0.1f, look.shirt);
    for (const float side : {-1.f, 1.f}) {
        // Legs: the leading one kicks forward.
        const bool leads = side > 0;
        const float kick = leads ? stance.kick : 0;
        // A full kick lifts the ankle from 0.1 to 0.45 and carries it from 0.12 to 0.72 forward.
        // Without one, the feet stand 0.12 before and behind the hip.
        const Vec3 hip{side * 0.15f, 0.72f, 0}, knee{side * 0.17f, 0.4f + 0.2f * kick, 0.1f + 0.35f * kick},
            ankle{side * 0.18f, 0.1f + 0.35f * kick, (leads ? 0.12f : -0.12f) + 0.6f * kick};
        limb(hip, knee, 0.23f, look.trousers);
        limb(knee, ankle, 0.23f, look.trousers);
        part(placed(ankle + Vec3{0, -0.02f, 0.1f}), {0.14f, 0.09f, 0.22f}, 0.07f, look.shoes);
        // Arms: the leading one punches.
        const float punch = leads ? stance.punch : 0;
        // A full punch moves the wrist from 0.38 to 0.78 forward at the same height and raises the
        // elbow to 1.28, which levels the forearm.
        const Vec3 shoulder{side * 0.38f, 1.36f, 0}, elbow{side * 0.42f, 1.12f + 0.16f * punch, 0.2f + 0.2f * punch},
            wrist{side * 0.3f, 1.28f, 0.38f + 0.4f * punch};
        limb(shoulder, elbow, 0.23f, look.skin);
        limb(elbow, wrist, 0.23f, look.skin);
        part(placed(wrist + Vec3{0, 0, 0.08f}), {0.15f, 0.15f, 0.15f}, 0.15f, look.skin);
    }

    // The head turns a quarter of the way toward the camera.
    const float turn = stance.yaw < 180 ? 25 : -25;
    const Affine head = Affine::of({0, 1.82f, 0.02f}, Quat::euler({0, turn, 0}), engine::kOne);
    // Two steps give the large head a smoother curve than the other parts have.
    part(head, {0.34f, 0.33f, 0.31f}, 0.2f, look.skin, 2);
    for (const float side : {-1.f, 1.f})
        part(head * placed({side * 0.35f, 0, 0}), {0.05f, 0.09f, 0.07f}, 0.05f, look.skin);
    part(head * placed({0, -0.02f, 0.33f}), {0.06f, 0.07f, 0.06f}, 0.06f, jitter(look.skin, 0.04f));
    if (look.crest) {
        // The spikes fan out from -20 to 20 degrees, the middle one upright. They draw five
        // colours from `jitter`, so changing a look's crest also shifts later colours.
        for (int i = 0; i < 5; ++i)
            part(head * placed({0, 0.36f, -0.24f + 0.12f * i}, {-20.f + 10 * i, 0, 0}), {0.05f, 0.12f, 0.05f}, 0.05f,
                 jitter(look.hair));
    } else {
        part(head * placed({0, 0.28f, -0.03f}), {0.36f, 0.1f, 0.32f}, 0.08f, look.hair);
        part(head * placed({0, 0.1f, -0.26f}), {0.35f, 0.2f, 0.08f}, 0.06f, look.hair);
    }
    shape.outline(first, firstIndex);

    // The face has no outline of its own.
    for (const float side : {-1.f, 1.f}) {
        // The head's front is at 0.31. The whites end at 0.325 and the pupils at 0.335, so the
        // layers never share a plane and flicker.
        shape.box(root * head * placed({side * 0.13f, 0.04f, 0.315f}), {0.07f, 0.07f, 0.01f}, 0, {1, 1, 1}, 0);
        shape.box(root * head * placed({side * 0.12f, 0.03f, 0.325f}), {0.035f, 0.05f, 0.01f}, 0, kInk, 0);
        shape.box(root * head * placed({side * 0.13f, 0.15f, 0.32f}, {0, 0, side * 12}), {0.09f, 0.025f, 0.01f}, 0,
                  kInk, 0);
    }
    shape.box(root * head * placed({0, -0.16f, 0.315f}), {0.08f, 0.02f, 0.01f}, 0, {0.55f, 0.2f, 0.2f}, 0);
}

void addCrateAndBin(Shaper& shape, Jitter& jitter) {
    std::size_t first = shape.vertexCount(), firstIndex = shape.indexCount();
    const Affine crate = placed({7.6f, 0.5f, -3.8f}, {0, 20, 0});
    shape.box(crate, {0.5f, 0.5f, 0.5f}, 0.05f, {0.66f, 0.40f, 0.20f});
    for (const float side : {-1.f, 1.f})
        shape.box(crate * placed({0, 0, side * 0.5f}), {0.44f, 0.44f, 0.03f}, 0.03f, jitter({0.56f, 0.33f, 0.16f}));
    shape.outline(first, firstIndex);

    // Marks are taken afresh, or the bin's outline would copy the crate and its hull again.
    first = shape.vertexCount(), firstIndex = shape.indexCount();
    const Affine bin = placed({3.6f, 0.6f, 4.2f});
    shape.box(bin, {0.4f, 0.6f, 0.4f}, 0.08f, {0.22f, 0.48f, 0.32f});
    shape.box(bin * placed({0, 0.64f, 0}), {0.44f, 0.06f, 0.44f}, 0.05f, {0.20f, 0.42f, 0.28f});
    shape.outline(first, firstIndex);
}

struct Shop {
    float left;
    Color wall, awning, door;
};

// Shops start 8 apart, so their walls join from -12 to 12. The street lies toward smaller z, so
// details subtract from `kWallFront` to stand out.
constexpr float kShopWidth = 8, kWallFront = 5.2f;
constexpr Shop kShops[] = {
    {-12, {0.56f, 0.26f, 0.22f}, {0.98f, 0.70f, 0.16f}, {0.82f, 0.22f, 0.34f}},
    {-4, {0.20f, 0.38f, 0.46f}, {0.92f, 0.28f, 0.34f}, {0.16f, 0.58f, 0.48f}},
    {4, {0.46f, 0.32f, 0.22f}, {0.24f, 0.66f, 0.46f}, {0.88f, 0.62f, 0.16f}},
};

void addShop(Shaper& shape, const Shop& shop, Jitter& jitter) {
    constexpr Color kCream{0.98f, 0.94f, 0.84f}, kFrame{0.16f, 0.12f, 0.16f};
    const float middle = shop.left + kShopWidth / 2;
    shape.box(placed({middle, 4.5f, kWallFront + 0.2f}), {kShopWidth / 2, 4.5f, 0.2f}, 0, shop.wall, 0);
    // Bricks stand a little proud of the wall, in staggered rows.
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 4; ++column) {
            // The last brick of an odd row is centred at 7.7 and ends at 8, exactly the shop's
            // edge.
            const float x = shop.left + 0.8f + column * 2 + (row % 2) * 0.9f;
            const float y = 0.6f + row * 0.55f;
            // Leaves out bricks the window would hide. The door needs no such test, as its frame
            // reaches further out than they do. A skipped brick draws no colour from `jitter`.
            if (y > 1.2f && y < 4.2f && x > shop.left + 0.4f && x < shop.left + 5.4f) continue;
            shape.box(placed({x, y, kWallFront - 0.01f}), {0.3f, 0.1f, 0.02f}, 0, jitter(shop.wall, 0.05f), 0);
        }
    // The window, its frame, and goods on a shelf.
    const float windowMiddle = shop.left + 2.9f;
    // Each layer reaches further out than the last: frame 0.08, pane 0.10, bar 0.13, shelf 0.32.
    shape.box(placed({windowMiddle, 2.6f, kWallFront - 0.04f}), {2.5f, 1.55f, 0.04f}, 0.03f, kFrame);
    // Unlit, so the pane keeps its full colour whatever the light.
    shape.box(placed({windowMiddle, 2.6f, kWallFront - 0.08f}), {2.35f, 1.4f, 0.02f}, 0, jitter(kCream, 0.03f), 0,
              false);
    shape.box(placed({windowMiddle, 2.6f, kWallFront - 0.11f}), {0.05f, 1.4f, 0.02f}, 0, kFrame, 0);
    shape.box(placed({windowMiddle, 1.45f, kWallFront - 0.2f}), {2.35f, 0.05f, 0.12f}, 0, kFrame, 0);
    for (int i = 0; i < 8; ++i) {
        // Half the height, from 0.15 to 0.35 in a mixed order. Raising the centre by the same
        // amount rests every item on the shelf's top at 1.5.
        const float height = 0.15f + 0.05f * (i * 7 % 5);
        const Color goods = i % 3 == 0 ? shop.awning : i % 3 == 1 ? shop.door : Color{0.24f, 0.6f, 0.48f};
        shape.box(placed({shop.left + 0.8f + i * 0.58f, 1.5f + height, kWallFront - 0.2f}), {0.16f, height, 0.08f},
                  0.03f, jitter(goods));
    }
    // The door.
    const float doorMiddle = shop.left + 6.6f;
    shape.box(placed({doorMiddle, 1.6f, kWallFront - 0.04f}), {0.8f, 1.6f, 0.05f}, 0.03f, kFrame);
    shape.box(placed({doorMiddle, 1.5f, kWallFront - 0.08f}), {0.65f, 1.5f, 0.03f}, 0.02f, shop.door);
    shape.box(placed({doorMiddle, 2.2f, kWallFront - 0.12f}), {0.35f, 0.4f, 0.01f}, 0, jitter(kCream, 0.03f), 0, false);
    shape.box(placed({doorMiddle - 0.5f, 1.4f, kWallFront - 0.14f}), {0.03f, 0.1f, 0.03f}, 0, kCream, 0);
    // The awning: stripes of two colours with a rolled front edge.
    for (int i = 0; i < 8; ++i) {
        const Color stripe = i % 2 ? kCream : shop.awning;
        const float x = shop.left + 0.45f + i * 0.62f;
        // The tilt lowers the front edge by about 0.33 and leaves it about 1.16 from the wall,
        // where the roll covers it. Stripes are 0.62 wide and 0.62 apart, so they meet.
        shape.box(Affine::of({x, 4.55f, kWallFront - 0.6f}, Quat::euler({-30, 0, 0}), engine::kOne),
                  {0.31f, 0.03f, 0.65f}, 0.02f, jitter(stripe, 0.02f), 1);
        shape.box(placed({x, 4.1f, kWallFront - 1.15f}), {0.31f, 0.12f, 0.06f}, 0.05f, jitter(stripe, 0.02f), 1);
    }
}

void addStreet(Shaper& shape, Jitter& jitter) {
    constexpr Color kRoad{0.26f, 0.26f, 0.32f}, kSlab{0.62f, 0.60f, 0.66f}, kKerb{0.70f, 0.68f, 0.74f},
        kPaint{0.88f, 0.74f, 0.34f}, kIron{0.14f, 0.13f, 0.16f};
    shape.box(placed({0, -0.2f, -4}), {14, 0.2f, 5}, 0, kRoad, 0);
    for (int i = 0; i < 7; ++i)
        shape.box(placed({-12 + i * 4.f, 0.005f, -6.2f}), {1.2f, 0.01f, 0.12f}, 0, jitter(kPaint, 0.03f), 0);
    shape.box(placed({-4.4f, 0.01f, -3.2f}), {0.8f, 0.01f, 0.38f}, 0, kIron, 0);
    for (int i = 0; i < 6; ++i)
        shape.box(placed({-5.0f + i * 0.24f, 0.02f, -3.2f}), {0.05f, 0.01f, 0.3f}, 0, {0.08f, 0.07f, 0.1f}, 0);
    for (int i = 0; i < 12; ++i)
        shape.box(placed({-13.2f + i * 2.4f, 0.1f, 1.15f}), {1.18f, 0.12f, 0.16f}, 0.05f, jitter(kKerb, 0.04f), 1);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 18; ++i)
            shape.box(placed({-13.6f + i * 1.6f + (row % 2) * 0.8f, 0.06f, 1.75f + row * 1.15f}), {0.78f, 0.06f, 0.56f},
                      0, jitter(kSlab, 0.04f), 0);
    // Its top at 0.02 lies below the slabs' 0.12 and shows as the joints between them.
    shape.box(placed({0, 0, 3.2f}), {14, 0.02f, 2}, 0, {0.4f, 0.38f, 0.44f}, 0);
    for (const Shop& shop : kShops) addShop(shape, shop, jitter);
    // Lamp posts.
    for (const float x : {-3.9f, 5.2f}) {
        shape.box(placed({x, 0.2f, 3.8f}), {0.2f, 0.2f, 0.2f}, 0.06f, kIron);
        shape.box(placed({x, 3.4f, 3.8f}), {0.07f, 3.4f, 0.07f}, 0.03f, kIron);
    }
}

}  // namespace

// One `Jitter` runs through street, fighters and props, so their order is part of the result. The
// shapers refer to the batches of the local `scene` and are done before it is returned.
Scene buildStreet() {
    Scene scene;
    Jitter jitter;
    Shaper scenery(scene.scenery), spots(scene.spots), figures(scene.figures);
    addStreet(scenery, jitter);
    for (const Stance& stance : kStances) {
        addFighter(figures, stance, jitter);
        // Takes only x and z from the feet, so the shadow of a fighter in the air stays below.
        spots.spot({stance.feet.x, 0.03f, stance.feet.z}, 0.75f, kShadow);
    }
    addCrateAndBin(figures, jitter);
    spots.spot({7.6f, 0.03f, -3.8f}, 0.9f, kShadow);
    spots.spot({3.6f, 0.03f, 4.2f}, 0.6f, kShadow);
    for (const float x : {-3.9f, 5.2f}) spots.spot({x, 0.04f, 2.6f}, 2.4f, kLamplight, 24);
    // Placed just past the fist of the stance with a full punch, so it must follow if that stance
    // moves.
    const Affine spark = Affine::of({0.6f, 1.5f, -2.2f}, Quat::euler({25, 0, 0}), engine::kOne);
    figures.star(spark, 0.75f, 0.3f, 9, {1.0f, 0.82f, 0.2f});
    // Moved 0.01 along the side it faces, so that it lies in front of the larger star.
    figures.star(spark * placed({0, 0, -0.01f}), 0.45f, 0.2f, 9, {1, 1, 0.9f});
    return scene;
}

}  // namespace study
