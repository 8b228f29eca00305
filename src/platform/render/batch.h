#pragma once

#include <span>

#include "platform/render/gl.h"
#include "platform/render/view.h"

// Unlit, blended triangles that are made anew each frame: everything painted, and the flat things of the scene.
namespace engine::render::batch {

enum class Fill {
    Plain,
    Image,
    /// The texture is the glyph atlas, and the third texture coordinate the distance at which ink begins.
    Glyph,
    /// Opaque where the premultiplied texture is at least half covered, and not drawn elsewhere.
    Cutout,
};

struct Material {
    Fill fill = Fill::Plain;
    GLuint texture = 0;

    bool operator==(const Material&) const = default;
};

struct Point {
    Vec3 position;
    Vec3 texture;
    /// Premultiplied.
    Rgba8 color;
};

/// Holds for what is added after it.
void setProjection(const Matrix& toClip);
/// While on, what is added lies in the xy plane, in pixels, and triangles that can cover no pixel in common may be
/// drawn in another order, which lets those of one material go out in one call. Changing a program costs a
/// software driver ten times what a call does.
void setMayReorder(bool mayReorder);

void addTriangles(Material material, std::span<const Point> points, std::span<const std::uint32_t> indices);
/// While set, what is added goes to `recorder` instead of being drawn.
using Recorder = void (*)(Material material, std::span<const Point> points, std::span<const std::uint32_t> indices);
void setRecorder(Recorder recorder);
/// The corners go round the quad.
void addQuad(Material material, const std::array<Point, 4>& corners);
/// `area` of the xy plane that `plane` places, showing `texels` of the texture from its corner (x, y) on.
void addRect(Material material, const Affine& plane, Rect area, Rect texels, Rgba8 color, float inkEdge = 0);

/// Covers the bound target's viewport with the whole of `texture`, linearly filtered, as blending and the scissor
/// leave it. Draws what was added before it first, and counts as no draw of the frame's.
void coverWith(GLuint texture);

/// Draws what has been added. Needed before any change to OpenGL's state, and before a texture that is drawn changes.
void flush();

}  // namespace engine::render::batch
