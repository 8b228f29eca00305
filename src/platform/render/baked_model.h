#pragma once

#include <map>
#include <span>
#include <vector>

#include "platform/ref.h"
#include "platform/render/cards.h"
#include "platform/render/mesh.h"

namespace engine {

namespace render {

/// Parts that lie close together, and are culled, baked and drawn as one.
class Chunk {
public:
    Bounds bounds;
    std::vector<const Part*> shapes;
    /// Texts and images.
    std::vector<const Part*> signs;
    /// In a chunk of cards, whose shapes are their parts: a scene draws them as cards, from the sheet made for them
    /// when first seen, and a picture as shapes.
    std::vector<CardParts> cards;
    CardSheet sheet;
    /// The renderer whose eye the sheet was drawn for. Another that shows the model elsewhere draws the parts as
    /// shapes.
    engine::detail::Handle sheetFor;
    /// Of a small model that may be drawn as a picture of itself, shared by every renderer that shows it.
    PictureSet pictures;

    /// Its curves stray by up to 2 to the power of `coarseness`, in the model's units. Baked when first asked for.
    const Mesh& mesh(int coarseness, bool withOutline);
    bool hasMesh(int coarseness, bool withOutline) const;
    void keepMesh(int coarseness, bool withOutline, Mesh mesh);

private:
    std::map<std::pair<int, bool>, Mesh> meshes_;
};

/// One for a small model; a grid of them for scenery.
std::vector<Chunk>& chunksOf(const Model& model);

struct MeshOrder {
    Chunk* chunk;
    int coarseness;
    bool withOutline;
};
/// Makes those of the meshes that are not made yet, their triangles worked out on a few threads at once: a scene's
/// first frame makes tens of them, which took the title's 40 ms on one.
void makeMeshes(std::span<const MeshOrder> orders);

}  // namespace render

struct BakedModel {
    /// Tells a copied model, whose parts lie elsewhere, from the one that this was made for.
    const Part* parts = nullptr;
    std::size_t partCount = 0;
    std::vector<render::Chunk> chunks;
};

}  // namespace engine
