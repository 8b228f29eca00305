#pragma once

#include <span>
#include <vector>

#include "platform/model.h"
#include "platform/render/burial.h"
#include "platform/render/gl.h"
#include "platform/render/view.h"

namespace engine {
class Lighting;
}

namespace engine::render {

/// In world units.
constexpr float kOutlineWidth = 0.028f;
/// Of outlines, around shapes and letters alike.
constexpr Color kInk{0.06f, 0.04f, 0.10f};

struct Vertex {
    Vec3 position;
    /// As `packedNormal` makes it.
    std::array<std::int8_t, 4> normal;
    Rgba8 color;
    /// As shares of 255: how much it is lit, pushed out as an outline, drawn early in depth, and hides what is behind.
    Rgba8 traits;
};

struct Instance {
    Affine toWorld;
    Color tint;
    float outlineWidth = 0;
};

/// How the triangles of a draw are coloured: across their corners, or each wholly as its last corner.
enum class Shading { Smooth, Flat };
constexpr Shading kShadings[] = {Shading::Smooth, Shading::Flat};

/// The triangles of parts, worked out without the graphics driver, so on any thread.
struct MeshShape {
    MeshShape(std::span<const Part* const> parts, float tolerance, bool withOutline);

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    int smoothEnd = 0, opaqueEnd = 0, outlineEnd = 0, end = 0;
    bool unculledTranslucent = false;
    /// The convex parts whose outlines these are, each behind which its outline's far side may lie hidden.
    std::vector<ConvexSolid> hiders;
    /// Of each vertex of an outline, 1 more than the index of its part in `hiders`; 0 for any other vertex.
    std::vector<std::uint16_t> hiderOf;
};

/// Parts on the graphics card. Its indices are the opaque parts' that are drawn smooth, then those drawn flat, then
/// their outline's, which is drawn flat, then the translucent parts'.
class Mesh {
public:
    enum class Layer { Opaque, Outlined, Translucent };

    Mesh(std::span<const Part* const> parts, float tolerance, bool withOutline)
        : Mesh(MeshShape(parts, tolerance, withOutline)) {}
    explicit Mesh(MeshShape shape);

    explicit operator bool() const { return static_cast<bool>(array_); }
    /// Counts up as meshes are made, to order them alike on every run.
    unsigned serial() const { return serial_; }
    bool has(Layer layer) const { return layer == Layer::Translucent ? end_ > outlineEnd_ : opaqueEnd_ > 0; }
    /// Its translucent parts are drawn from either side.
    bool isUnculledTranslucent() const { return unculledTranslucent_; }
    /// Either all of the instances mirror or none does.
    void draw(Layer layer, Shading shading, std::span<const Instance> instances) const;

    /// Kept for merging with other meshes.
    std::span<const Vertex> vertices() const { return vertices_; }
    /// As `MeshShape` has them.
    std::span<const ConvexSolid> hiders() const { return hiders_; }
    std::span<const std::uint16_t> hiderOf() const { return hiderOf_; }
    /// Those of the layer that are drawn with that shading.
    std::span<const std::uint32_t> indices(Layer layer, Shading shading) const;

private:
    static inline unsigned made = 0;

    unsigned serial_ = ++made;
    GlObject array_, vertexBuffer_, indexBuffer_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<ConvexSolid> hiders_;
    std::vector<std::uint16_t> hiderOf_;
    int smoothEnd_ = 0, opaqueEnd_ = 0, outlineEnd_ = 0, end_ = 0;
    /// Its translucent parts have one face each and are drawn without culling.
    bool unculledTranslucent_ = false;
};

/// Holds for every mesh drawn until the next call.
void setMeshView(const View& view, const Lighting& lighting);
/// What the light makes of a white surface that faces along `normal`.
Color lightOn(Vec3 normal, const Lighting& lighting);

/// For Mesh: binds the shader, and the buffer of instances to the bound vertex array.
void useMeshProgram(Shading shading = Shading::Smooth);
/// For merged meshes, whose vertices say which of the instances set by `setSlots` moves them.
void useSlotProgram(Shading shading);
/// For merged meshes whose vertices are placed already, all with that tint and outline.
void usePlacedProgram(Shading shading, Color tint, float outlineWidth);
/// How many instances one merged draw can take.
int mostSlots();
/// For the bound slot program.
void setSlots(std::span<const Instance> instances, Shading shading);
void attachInstances();
void uploadInstances(std::span<const Instance> instances);

}  // namespace engine::render
