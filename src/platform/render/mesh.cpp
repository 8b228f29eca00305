/*
 * Splits parts into opaque and translucent, tessellates them into one vertex array and one index
 * array, and draws ranges of those indices for a batch of instances. The shape's constructor does
 * the geometry; the mesh's constructor uploads the result, which needs a current GL context, and
 * keeps the arrays in memory. Four offsets into the indices, none smaller than the one before,
 * tell the drawing code where each range lies. A change to the order in which geometry is appended
 * must therefore be matched in the offsets and in `Mesh::indices`.
 */
#include "platform/render/mesh.h"

#include <algorithm>

#include "platform/frame_probe.h"
#include "platform/render/facets.h"

namespace engine::render {
namespace {

/// An outline has a trace of the colour it surrounds.
constexpr float kColorInInk = 0.1f;

struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    /// As `MeshShape::hiderOf`.
    std::vector<std::uint16_t> hiderOf;

    void add(const Surface& surface, Color color, Color traits, std::uint16_t hider = 0) {
        const Rgba8 traitBytes = toBytes(traits);
        // Must run before the vertices are added, while their count is still the offset that this
        // surface's own numbering needs: with 8 vertices present, its index 2 becomes 10.
        for (const std::uint32_t index : surface.indices) indices.push_back(index + vertices.size());
        for (const auto& [position, normal, opacity] : surface.points)
            vertices.push_back(
                {position, packedNormal(normal), toBytes(color.withAlpha(color.a * opacity)), traitBytes});
        // Fills in only the vertices just added, since resizing leaves earlier entries alone, and
        // keeps one entry for each vertex.
        hiderOf.resize(vertices.size(), hider);
    }

    void append(const Geometry& other) {
        for (const std::uint32_t index : other.indices) indices.push_back(index + vertices.size());
        vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
        hiderOf.insert(hiderOf.end(), other.hiderOf.begin(), other.hiderOf.end());
    }

    int end() const { return static_cast<int>(indices.size()); }
};

bool isTranslucent(const Part& part) {
    return part.color.a < 1 || part.soft || part.finish == Finish::Glow;
}

/// Where two faces lie in one plane, the smaller part is the detail and has to win instead of flickering.
float precedenceOf(const Part& part) {
    constexpr float kLargest = 128, kHalvings = 12, kFlatBonus = 0.2f;
    // A length of 128 or more gives 0. A length of 2 gives log2(64) / 12 = 0.5, which the next
    // line scales to 0.4, or 0.6 for a flat shape.
    const float smallness = std::log2(kLargest / part.placement.direction(part.size).length()) / kHalvings;
    return std::clamp(smallness, 0.f, 1.f) * (1 - kFlatBonus) + (isFlat(part.shape) ? kFlatBonus : 0);
}

Color traitsOf(const Part& part) {
    return {part.finish == Finish::Lit ? 1.f : 0.f, 0, precedenceOf(part), part.finish == Finish::Glow ? 0.f : 1.f};
}

}  // namespace

MeshShape::MeshShape(std::span<const Part* const> parts, float tolerance, bool withOutline) {
    std::vector<const Part*> opaque, translucent;
    for (const Part* part : parts) (isTranslucent(*part) ? translucent : opaque).push_back(part);
    // Translucent triangles are drawn in this order, highest origin first; parts at equal height
    // keep the caller's order.
    std::ranges::stable_sort(translucent, std::greater{}, [](const Part* part) { return part->placement.origin.z; });

    // Flat faces go apart from curves, to share their corners with the faces they meet. The outline is one colour
    // a part, so it is drawn flat too.
    Geometry geometry, faceted;
    const Burial burial(withOutline ? std::span(opaque) : std::span<const Part*>{}, tolerance);
    struct Hull {
        Surface surface;
        Color color;
        std::uint16_t hider;
    };
    std::vector<Hull> hulls;
    for (const Part* part : opaque) {
        Surface surface = tessellate(*part, tolerance);
        if (withOutline && !part->noOutline && !isFlat(part->shape)) {
            const std::optional<ConvexSolid> solid = ConvexSolid::of(*part, tolerance);
            // The limit lets the count after the push still fit 16 bits, with 0 left to mean no
            // hider. A part without a solid, or past the limit, still gets its outline.
            const bool hides = solid && hiders.size() < UINT16_MAX;
            if (hides) hiders.push_back(*solid);
            const auto hider = static_cast<std::uint16_t>(hides ? hiders.size() : 0);
            // The hull is taken from the whole surface, so this has to come before the surface
            // loses its buried triangles below.
            hulls.push_back({hullOf(surface), mix(kInk, part->color, kColorInInk), hider});
            burial.dropBuried(hulls.back().surface, *part, kOutlineWidth);
        }
        burial.dropBuried(surface, *part);
        const Facets facets = splitFacets(surface);
        geometry.add(facets.curved, part->color, traitsOf(*part));
        faceted.add(facets.flat, part->color, traitsOf(*part));
    }
    smoothEnd = geometry.end();
    // Taken before the hulls join `faceted`, so it excludes them. With 300 smooth, 120 flat and 60
    // outline indices, the ends are 300, 420 and 480.
    opaqueEnd = smoothEnd + faceted.end();

    for (const auto& [hull, color, hider] : hulls) faceted.add(hull, color, {0, 1, 0, 1}, hider);
    geometry.append(faceted);
    outlineEnd = geometry.end();

    // Glows, halos and shadows are flat and unlit, so one face drawn from either side shows them as two did.
    unculledTranslucent = std::ranges::all_of(
        translucent, [](const Part* part) { return isFlat(part->shape) && part->finish != Finish::Lit; });
    const FlatSides sides = unculledTranslucent ? FlatSides::Front : FlatSides::Both;
    for (const Part* part : translucent)
        geometry.add(tessellate(*part, tolerance, sides), part->color, traitsOf(*part));
    end = geometry.end();
    vertices = std::move(geometry.vertices);
    indices = std::move(geometry.indices);
    hiderOf = std::move(geometry.hiderOf);
}

Mesh::Mesh(MeshShape shape)
    : smoothEnd_(shape.smoothEnd),
      opaqueEnd_(shape.opaqueEnd),
      outlineEnd_(shape.outlineEnd),
      end_(shape.end),
      unculledTranslucent_(shape.unculledTranslucent) {
    probe::tally("meshes");
    array_ = GlObject(GlObject::Kind::VertexArray);
    // Bound before the uploads because a vertex array records its index buffer and attribute
    // sources while it is bound.
    glBindVertexArray(array_.name());
    indexBuffer_ = uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, shape.indices);
    vertexBuffer_ = uploadBuffer(GL_ARRAY_BUFFER, shape.vertices);
    // Moved only after both uploads have read them.
    vertices_ = std::move(shape.vertices);
    indices_ = std::move(shape.indices);
    hiders_ = std::move(shape.hiders);
    hiderOf_ = std::move(shape.hiderOf);
    setAttributes(0, sizeof(Vertex), 0,
                  {{3, GL_FLOAT, offsetof(Vertex, position)},
                   {4, GL_BYTE, offsetof(Vertex, normal)},
                   {4, GL_UNSIGNED_BYTE, offsetof(Vertex, color)},
                   {4, GL_UNSIGNED_BYTE, offsetof(Vertex, traits)}});
    attachInstances();
}

// The outlined layer's flat range runs on from the opaque one's, so a single call covers both.
// Translucent parts have no flat range.
std::span<const std::uint32_t> Mesh::indices(Layer layer, Shading shading) const {
    const auto range = [&](int first, int end) { return std::span(indices_).subspan(first, end - first); };
    if (layer == Layer::Translucent) return shading == Shading::Smooth ? range(outlineEnd_, end_) : range(0, 0);
    if (shading == Shading::Smooth) return range(0, smoothEnd_);
    return range(smoothEnd_, layer == Layer::Outlined ? outlineEnd_ : opaqueEnd_);
}

// `instances` must not be empty once the range has triangles, as the first one decides the winding
// for all.
void Mesh::draw(Layer layer, Shading shading, std::span<const Instance> instances) const {
    const std::span<const std::uint32_t> range = indices(layer, shading);
    if (range.empty()) return;
    const auto first = range.data() - indices_.data();
    const auto count = static_cast<GLsizei>(range.size());
    useMeshProgram(shading);
    if (layer == Layer::Translucent && unculledTranslucent_) glDisable(GL_CULL_FACE);
    uploadInstances(instances);
    // Mirroring reverses the order in which a triangle's corners run on screen, so the front face
    // is swapped to match.
    glFrontFace(instances.front().toWorld.mirrors() ? GL_CCW : GL_CW);
    glBindVertexArray(array_.name());
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(first * sizeof(std::uint32_t)), instances.size());
    countDraw(count, instances.size());
}

}  // namespace engine::render
