#pragma once

#include <cstdint>
#include <vector>

#include "platform/model.h"

namespace engine::render {

/// Triangles whose corners run clockwise when seen from outside.
struct Surface {
    struct Point {
        Vec3 position, normal;
        float opacity = 1;
    };

    std::vector<Point> points;
    std::vector<std::uint32_t> indices;

    int add(Vec3 position, Vec3 normal, float opacity = 1);
    /// Takes its corners in either order and faces the way their normals do. One without area is left out.
    void triangle(int a, int b, int c);
    void quad(int a, int b, int c, int d);
    /// Joins the points from `first` on, which were added row by row.
    void grid(int first, int rows, int columns);
    void transform(const Affine& map);
};

constexpr bool isFlat(Shape shape) {
    return shape == Shape::Quad || shape == Shape::Disc || shape == Shape::Star;
}

/// How many straight pieces a quarter circle needs to stray from it by no more than `tolerance`.
int quarterSegments(float radius, float tolerance);

/// Which faces of a flat shape are made: both, or only the one toward -z, for drawing without culling.
enum class FlatSides { Both, Front };

/// The surface of a part in its model's space; empty for texts, images and volumes.
Surface tessellate(const Part& part, float tolerance, FlatSides sides = FlatSides::Both);
/// Of a quad, disc or star, before its placement.
Surface flatSurface(const Part& part, float tolerance, FlatSides sides);

/// The surface turned inside out and without seams. Its normals say how to move each point to grow it by 1.
Surface hullOf(const Surface& surface);

}  // namespace engine::render
