#include <algorithm>
#include <span>

#include "platform/render/shapes.h"

namespace engine::render {
namespace {

constexpr int kMostSides = 64;
constexpr int kMostBallSegments = 8;
/// A sharp corner stands 0.41 of the radius off its rounding, so rounding up to the tolerance is left sharp.
constexpr float kLeastRounding = 1;

void addFace(Surface& surface, Vec3 normal, std::initializer_list<Vec3> corners) {
    const int first = static_cast<int>(surface.points.size());
    for (const Vec3 corner : corners) surface.add(corner, normal);
    for (int i = 2; i < std::ssize(corners); ++i) surface.triangle(first, first + i - 1, first + i);
}

Surface sharpBox(Vec3 half) {
    Surface surface;
    surface.points.reserve(24);
    surface.indices.reserve(36);
    constexpr Vec3 kAxes[] = {kRight, kUp, kForward};
    for (int axis = 0; axis < 3; ++axis)
        for (const float side : {-1.f, 1.f}) {
            const Vec3 normal = kAxes[axis] * side, middle = normal * half;
            const Vec3 u = kAxes[(axis + 1) % 3] * half, v = kAxes[(axis + 2) % 3] * half;
            addFace(surface, normal, {middle - u - v, middle + u - v, middle + u + v, middle - u + v});
        }
    return surface;
}

/// One ring of a rounded box: `ring` + 1 points around each of the four corners. Returns the first point.
int addRing(Surface& surface, Vec3 core, float radius, float side, int ring, int segments) {
    constexpr Vec2 kCorners[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    const int first = static_cast<int>(surface.points.size());
    const float fromPole = kPi / 2 * ring / segments;
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= ring; ++i) {
            const float around = kPi / 2 * (corner + static_cast<float>(i) / std::max(ring, 1));
            const Vec3 normal{std::sin(fromPole) * std::cos(around), side * std::cos(fromPole),
                              std::sin(fromPole) * std::sin(around)};
            surface.add(core * Vec3{kCorners[corner].x, side, kCorners[corner].y} + normal * radius, normal);
        }
    return first;
}

/// Joins the ring of `count` points a corner that starts at `inner` to the next larger one.
void joinRings(Surface& surface, int inner, int outer, int count) {
    for (int corner = 0; corner < 4; ++corner) {
        const int in = inner + corner * count, out = outer + corner * (count + 1), next = (corner + 1) % 4;
        for (int i = 0; i < count; ++i) {
            surface.triangle(in + i, out + i, out + i + 1);
            if (i + 1 < count) surface.triangle(in + i, out + i + 1, in + i + 1);
        }
        surface.quad(in + count - 1, out + count, outer + next * (count + 1), inner + next * count);
    }
}

/// Everything within `radius` of a box. Rings shrink towards the poles, which spares half of a corner's triangles.
Surface roundedBox(Vec3 core, float radius, int segments) {
    Surface surface;
    int equators[2] = {};
    for (const int half : {0, 1}) {
        const float side = half == 0 ? 1 : -1;
        int previous = addRing(surface, core, radius, side, 0, segments);
        surface.quad(previous, previous + 1, previous + 2, previous + 3);
        for (int ring = 1; ring <= segments; ++ring) {
            const int current = addRing(surface, core, radius, side, ring, segments);
            joinRings(surface, previous, current, ring);
            previous = current;
        }
        equators[half] = previous;
    }
    const int count = 4 * (segments + 1);
    for (int i = 0; i < count; ++i) {
        const int next = (i + 1) % count;
        surface.quad(equators[0] + i, equators[0] + next, equators[1] + next, equators[1] + i);
    }
    return surface;
}

/// A flat side narrower than twice the tolerance between two roundings, as along a limb, is left out and the roundings
/// stretched to meet: that spares the strips beside it, a quarter of the box's triangles for each such side and near
/// half of a limb's, and the surface stays inside the box, straying from it by at most half a tolerance more. With one
/// segment a quarter the side is what keeps the chamfers from meeting in a point, so it stays, and so does the last of
/// a box that is nearly a ball, which would then be coarser than a ball is made.
Surface box(Vec3 half, float round, float tolerance) {
    const float radius = std::min({round, half.x, half.y, half.z});
    if (radius < tolerance * kLeastRounding) return sharpBox(half);
    const int segments = std::min(quarterSegments(radius, tolerance), kMostBallSegments);
    Vec3 core = half - kOne * radius, stretch = kOne;
    if (segments > 1) {
        float Vec3::*axes[] = {&Vec3::x, &Vec3::y, &Vec3::z};
        std::ranges::sort(axes, {}, [&](float Vec3::*axis) { return core.*axis; });
        for (float Vec3::*axis : std::span(axes).first(2)) {
            if (core.*axis >= tolerance) break;
            stretch.*axis = half.*axis / radius;
            core.*axis = 0;
        }
    }
    Surface surface = roundedBox(core, radius, segments);
    if (stretch != kOne) surface.transform(Affine::of({}, {}, stretch));
    return surface;
}

/// One segment, eight faces, strays by 0.42 of the radius: a ball small enough for that is a seed or a stud.
Surface ball(Vec3 half, float tolerance) {
    const int segments = quarterSegments(std::max({half.x, half.y, half.z}), tolerance / 2);
    Surface surface = roundedBox({}, 1, std::min(segments, kMostBallSegments));
    surface.transform(Affine::of({}, {}, half));
    return surface;
}

/// A point of the line that is turned around y; x is the distance from the axis.
struct ProfilePoint {
    Vec2 position, normal;
};
using Profile = std::vector<ProfilePoint>;

void addArc(Profile& profile, Vec2 center, float radius, float fromAngle, float toAngle, int segments) {
    for (int i = 0; i <= segments; ++i) {
        const float angle = fromAngle + (toAngle - fromAngle) * i / segments;
        const Vec2 normal{std::cos(angle), std::sin(angle)};
        profile.push_back({center + normal * radius, normal});
    }
}

/// Turns a profile that is `radius` wide around y and stretches it to `half`. A flat side faces the camera.
Surface lathe(const Profile& profile, float radius, Vec3 half, int sides, float tolerance) {
    const bool faceted = sides >= 3;
    sides = faceted ? std::min(sides, kMostSides)
                    : 4 * std::max(2, quarterSegments(std::max(half.x, half.z), tolerance / 2));
    Surface surface;
    const auto addColumn = [&](float place, float facing) {
        const auto outwards = [&](float side) {
            const float angle = 2 * kPi * (side - (faceted ? 0.5f : 0)) / sides;
            return Vec3{std::sin(angle), 0, -std::cos(angle)};
        };
        const Vec3 along = outwards(place), normal = outwards(facing);
        for (const ProfilePoint& point : profile)
            surface.add(along * point.position.x + kUp * point.position.y,
                        normal * point.normal.x + kUp * point.normal.y);
    };
    const int length = static_cast<int>(profile.size());
    if (faceted) {
        for (int side = 0; side < sides; ++side) {
            addColumn(side, side + 0.5f);
            addColumn((side + 1) % sides, side + 0.5f);
            surface.grid(side * 2 * length, 2, length);
        }
    } else {
        for (int side = 0; side <= sides; ++side) addColumn(side % sides, side % sides);
        surface.grid(0, sides + 1, length);
    }
    surface.transform(Affine::of({}, {}, {half.x / radius, 1, half.z / radius}));
    return surface;
}

Surface cylinder(const Part& part, Vec3 half, float tolerance) {
    const float radius = std::min(half.x, half.z);
    float edge = std::min({part.round, radius, half.y});
    if (edge < tolerance * kLeastRounding) edge = 0;
    const int segments = quarterSegments(edge, tolerance);
    Profile profile{{{0, -half.y}, {0, -1}}};
    addArc(profile, {radius - edge, edge - half.y}, edge, -kPi / 2, 0, segments);
    addArc(profile, {radius - edge, half.y - edge}, edge, 0, kPi / 2, segments);
    profile.push_back({{0, half.y}, {0, 1}});
    return lathe(profile, radius, half, part.sides, tolerance);
}

Surface torus(Vec3 half, float tolerance) {
    const float radius = std::min(half.x, half.z), tube = std::min(half.y, radius / 2);
    Profile profile;
    // A tube as thin as a chain's link is square in section, straying from round by no more than the tolerance.
    addArc(profile, {radius - tube, 0}, tube, 0, 2 * kPi, 4 * quarterSegments(tube, tolerance));
    return lathe(profile, radius, half, 0, tolerance);
}

Surface wedge(Vec3 half) {
    const auto [x, y, z] = half;
    Surface surface;
    addFace(surface, -kUp, {{-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}});
    addFace(surface, kRight, {{x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z}});
    addFace(surface, Vec3{-y, x, 0}.normalized(), {{-x, -y, -z}, {x, y, -z}, {x, y, z}, {-x, -y, z}});
    for (const float side : {-1.f, 1.f})
        addFace(surface, kForward * side, {{-x, -y, side * z}, {x, -y, side * z}, {x, y, side * z}});
    return surface;
}

/// The bottom keeps the size of the part.
Surface tapered(Surface surface, float taper, float halfHeight) {
    if (taper == 1) return surface;
    const float slope = (taper - 1) / (2 * halfHeight);
    for (auto& [position, normal, opacity] : surface.points) {
        const float width = std::max(1 + slope * (position.y + halfHeight), 1e-4f);
        normal.y = normal.y * width - slope * (position.x * normal.x + position.z * normal.z);
        normal = normal.normalized();
        position *= Vec3{width, 1, width};
    }
    return surface;
}

Surface unplacedSurface(const Part& part, float tolerance, FlatSides sides) {
    constexpr float kThinnest = 1e-4f;
    const Vec3 given = abs(part.size) / 2;
    const Vec3 half{std::max(given.x, kThinnest), std::max(given.y, kThinnest), std::max(given.z, kThinnest)};
    switch (part.shape) {
        case Shape::Box: return tapered(box(half, part.round, tolerance), part.taper, half.y);
        case Shape::Ball: return ball(half, tolerance);
        case Shape::Cylinder: return tapered(cylinder(part, half, tolerance), part.taper, half.y);
        case Shape::Wedge: return wedge(half);
        case Shape::Torus: return torus(half, tolerance);
        default: return isFlat(part.shape) ? flatSurface(part, tolerance, sides) : Surface{};
    }
}

}  // namespace

Surface tessellate(const Part& part, float tolerance, FlatSides sides) {
    const Affine& placement = part.placement;
    const float scale = std::max({placement.x.length(), placement.y.length(), placement.z.length(), 1e-3f});
    Surface surface = unplacedSurface(part, tolerance / scale, sides);
    surface.transform(placement);
    return surface;
}

}  // namespace engine::render
