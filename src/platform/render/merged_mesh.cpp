#include "platform/render/merged_mesh.h"

#include <algorithm>
#include <map>

namespace engine::render {
namespace {

/// Merged meshes that have not been drawn for this many scenes are let go.
constexpr unsigned kForgetAfterPasses = 120;
constexpr unsigned kSweepEveryPasses = 30;

struct Merge {
    MergedMesh mesh;
    unsigned lastPass = 0;
};

/// By the layer, then the meshes' serials.
using MergeKey = std::vector<unsigned>;

unsigned passes = 0;

std::map<MergeKey, Merge>& merges() {
    static auto& all = *new std::map<MergeKey, Merge>;
    return all;
}

const MergedMesh& mergedFor(std::span<const MeshDraw> draws, Mesh::Layer layer) {
    MergeKey key{static_cast<unsigned>(layer)};
    std::vector<const Mesh*> meshes;
    for (const MeshDraw& draw : draws) {
        key.push_back(draw.mesh->serial());
        meshes.push_back(draw.mesh);
    }
    Merge& merge = merges()[std::move(key)];
    if (!merge.mesh) merge.mesh = MergedMesh(meshes, layer);
    merge.lastPass = passes;
    return merge.mesh;
}

}  // namespace

void forgetUnusedMerges() {
    if (++passes % kSweepEveryPasses != 0) return;
    std::erase_if(merges(), [](const auto& entry) { return passes - entry.second.lastPass > kForgetAfterPasses; });
}

MergedMesh::MergedMesh(std::span<const Mesh* const> meshes, Mesh::Layer layer) {
    std::vector<Vertex> vertices;
    std::vector<float> slots;
    std::vector<std::uint32_t> indices;
    for (const Shading shading : kShadings) {
        for (std::size_t slot = 0; slot < meshes.size(); ++slot) {
            const std::span<const Vertex> source = meshes[slot]->vertices();
            // Only the vertices that this layer uses.
            std::vector<std::uint32_t> placeOf(source.size(), UINT32_MAX);
            for (const std::uint32_t index : meshes[slot]->indices(layer, shading)) {
                if (placeOf[index] == UINT32_MAX) {
                    placeOf[index] = static_cast<std::uint32_t>(vertices.size());
                    vertices.push_back(source[index]);
                    slots.push_back(static_cast<float>(slot));
                }
                indices.push_back(placeOf[index]);
            }
        }
        if (shading == Shading::Smooth) smoothCount_ = static_cast<GLsizei>(indices.size());
    }
    flatCount_ = static_cast<GLsizei>(indices.size()) - smoothCount_;
    array_ = GlObject(GlObject::Kind::VertexArray);
    glBindVertexArray(array_.name());
    indices_ = uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    vertices_ = uploadBuffer(GL_ARRAY_BUFFER, vertices);
    setAttributes(0, sizeof(Vertex), 0,
                  {{3, GL_FLOAT, offsetof(Vertex, position)},
                   {4, GL_BYTE, offsetof(Vertex, normal)},
                   {4, GL_UNSIGNED_BYTE, offsetof(Vertex, color)},
                   {4, GL_UNSIGNED_BYTE, offsetof(Vertex, traits)}});
    slots_ = uploadBuffer(GL_ARRAY_BUFFER, slots);
    setAttributes(4, sizeof(float), 0, {{1, GL_FLOAT, 0}});
}

void MergedMesh::draw(std::span<const Instance> instances, Shading shading) const {
    const GLsizei count = shading == Shading::Smooth ? smoothCount_ : flatCount_;
    if (count == 0) return;
    const std::size_t first = shading == Shading::Smooth ? 0 : smoothCount_;
    useSlotProgram(shading);
    setSlots(instances, shading);
    glFrontFace(instances.front().toWorld.mirrors() ? GL_CCW : GL_CW);
    glBindVertexArray(array_.name());
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
    countDraw(count);
}

void drawInstanced(std::vector<MeshDraw> draws, Mesh::Layer layer) {
    const auto keyOf = [](const MeshDraw& draw) {
        return std::pair{draw.mesh->serial(), draw.instance.toWorld.mirrors()};
    };
    std::ranges::stable_sort(draws, {}, keyOf);
    std::vector<std::pair<const Mesh*, std::vector<Instance>>> groups;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        if (i == 0 || keyOf(draws[i - 1]) != keyOf(draws[i]))
            groups.emplace_back(draws[i].mesh, std::vector<Instance>{});
        groups.back().second.push_back(draws[i].instance);
    }
    // Each shading has a program of its own, and changing programs costs a software driver more than a draw.
    for (const Shading shading : kShadings)
        for (const auto& [mesh, instances] : groups) mesh->draw(layer, shading, instances);
}

void drawGathered(std::vector<MeshDraw> draws, Mesh::Layer layer, void (*handOver)()) {
    // Trees in the order in which they first come, so that every run draws alike.
    std::map<std::pair<const void*, bool>, std::size_t> treeAt;
    std::vector<std::vector<MeshDraw>> trees;
    std::vector<MeshDraw> alone;
    for (const MeshDraw& draw : draws) {
        if (!draw.mesh->has(layer)) continue;
        if (!draw.tree) {
            alone.push_back(draw);
            continue;
        }
        const auto [entry, isNew] = treeAt.try_emplace({draw.tree, draw.instance.toWorld.mirrors()}, trees.size());
        if (isNew) trees.emplace_back();
        trees[entry->second].push_back(draw);
    }
    std::vector<std::pair<const MergedMesh*, std::vector<Instance>>> merged;
    for (const std::vector<MeshDraw>& tree : trees) {
        if (tree.size() == 1) {
            alone.push_back(tree.front());
            continue;
        }
        for (std::size_t first = 0; first < tree.size(); first += mostSlots()) {
            const auto share = std::span(tree).subspan(first, std::min<std::size_t>(mostSlots(), tree.size() - first));
            auto& [mesh, instances] = merged.emplace_back(&mergedFor(share, layer), std::vector<Instance>{});
            for (const MeshDraw& draw : share) instances.push_back(draw.instance);
        }
    }
    for (const Shading shading : kShadings) {
        // The flat calls, with the outlines, are the larger share.
        const std::size_t handOverAt = shading == Shading::Smooth ? merged.size() : merged.size() / 2;
        for (std::size_t i = 0; i < merged.size(); ++i) {
            merged[i].first->draw(merged[i].second, shading);
            if (handOver && i + 1 == handOverAt) handOver();
        }
    }
    drawInstanced(std::move(alone), layer);
}

}  // namespace engine::render
