/*
 * Builds triangle meshes from shared points and triples of indices, and derives from a mesh the
 * hull that lies around it. Points are added first, because triangles take their winding from the
 * normals of their corners, and quads and grids are built from triangles. The hull welds points
 * that share a place, keeps their positions, and stores in the length of each normal how far that
 * corner is to be pushed.
 */
#include <algorithm>
#include <array>
#include <map>

#include "platform/render/shapes.h"

namespace engine::render {
namespace {

/// Keeps the hull of a sharp tip from growing a long spike.
constexpr float kLongestPush = 1.75f;

// Places within the same cell of 1/4096 count as one: 1 and 1.0001 both give 4096. Two places
// closer than that can still round to neighbouring cells and stay apart.
std::array<long, 3> weldingKey(Vec3 position) {
    constexpr float kCellsPerUnit = 4096;
    return {std::lround(position.x * kCellsPerUnit), std::lround(position.y * kCellsPerUnit),
            std::lround(position.z * kCellsPerUnit)};
}

void flipTriangles(std::vector<std::uint32_t>& indices) {
    for (std::size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i], indices[i + 1]);
}

}  // namespace

int Surface::add(Vec3 position, Vec3 normal, float opacity) {
    points.push_back({position, normal, opacity});
    return static_cast<int>(points.size()) - 1;
}

void Surface::triangle(int a, int b, int c) {
    const Vec3 facing = cross(points[b].position - points[a].position, points[c].position - points[a].position);
    // The squared length is that of twice the area, so slivers and triangles with coinciding
    // corners are dropped here.
    if (dot(facing, facing) < 1e-13f) return;
    // Turned to face the way its normals point, so callers may give the corners in either order.
    if (dot(facing, points[a].normal + points[b].normal + points[c].normal) < 0) std::swap(b, c);
    for (const int corner : {a, b, c}) indices.push_back(corner);
}

// The corners go around the edge. Each half is checked by itself, so a quad with two neighbouring
// corners in one place leaves one triangle, as at the pole of a sphere.
void Surface::quad(int a, int b, int c, int d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

void Surface::grid(int first, int rows, int columns) {
    for (int row = 0; row + 1 < rows; ++row)
        for (int column = 0; column + 1 < columns; ++column) {
            // Points lie row by row from `first`. With first 10 and 4 columns, row 1 and column 2
            // give 16, and the quad 16, 17, 21, 20.
            const int corner = first + row * columns + column;
            quad(corner, corner + 1, corner + columns + 1, corner + columns);
        }
}

void Surface::transform(const Affine& map) {
    // Normals need the cross products of the axes to stay upright on a stretched surface: doubling
    // x turns the direction (1, 1, 0) into (1, 2, 0). A mirroring map would leave them pointing
    // inwards, which `side` undoes.
    const Affine normalMap{cross(map.y, map.z), cross(map.z, map.x), cross(map.x, map.y), {}};
    const float side = map.mirrors() ? -1 : 1;
    for (Point& point : points) {
        point.position = map.point(point.position);
        const Vec3 normal = normalMap.direction(point.normal);
        point.normal = normal * (side / std::max(normal.length(), 1e-20f));
    }
    if (map.mirrors()) flipTriangles(indices);
}

int quarterSegments(float radius, float tolerance) {
    constexpr float kMost = 12;
    // A chord over the angle t strays from its arc by about radius * t * t / 8. Radius 1 and
    // tolerance 0.01 need 5.55, so 6 segments to a quarter.
    const float needed = std::ceil(kPi / 2 * std::sqrt(std::max(radius, 0.f) / (8 * tolerance)));
    return needed > 1 ? static_cast<int>(std::min(needed, kMost)) : 1;
}

Surface hullOf(const Surface& surface) {
    Surface hull;
    std::map<std::array<long, 3>, int> welded;
    std::vector<int> weldOf;
    for (const Surface::Point& point : surface.points) {
        // A new entry gets the index that the add below is about to return, so nothing may be
        // added in between.
        const auto [entry, isNew] = welded.try_emplace(weldingKey(point.position), hull.points.size());
        if (isNew) hull.add(point.position, {});
        hull.points[entry->second].normal += point.normal;
        weldOf.push_back(entry->second);
    }

    // A corner has to move further than the faces that meet in it.
    std::vector<float> agreement(hull.points.size(), 1);
    for (Surface::Point& point : hull.points) point.normal = point.normal.normalized();
    for (std::size_t i = 0; i < weldOf.size(); ++i)
        agreement[weldOf[i]] =
            std::min(agreement[weldOf[i]], dot(surface.points[i].normal, hull.points[weldOf[i]].normal));
    // Dividing by the cosine moves each face by a full unit: at a cube's corner it is 0.577, which
    // gives a length of 1.73. Sharper corners stop at kLongestPush. This counts on the surface's
    // normals having length 1.
    for (std::size_t i = 0; i < agreement.size(); ++i)
        hull.points[i].normal *= 1 / std::max(agreement[i], 1 / kLongestPush);

    for (const std::uint32_t index : surface.indices) hull.indices.push_back(weldOf[index]);
    // Inside out, so that with back faces culled only the hull's far side is drawn.
    flipTriangles(hull.indices);
    return hull;
}

}  // namespace engine::render
