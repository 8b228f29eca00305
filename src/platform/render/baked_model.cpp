#include "platform/render/baked_model.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <optional>
#include <set>
#include <thread>
#include <tuple>

#include "platform/frame_probe.h"

namespace engine::render {
namespace {

/// About a third of what the game's camera sees each way.
constexpr Vec3 kCell{5, 4, 10};
constexpr std::size_t kMostUnsplitParts = 128;
/// Threads that work out meshes beside the calling one, one for every two meshes at most: a scene's first frame has
/// the processors to itself, since nothing is drawn before its meshes are made.
constexpr std::size_t kMeshWorkers = 7;

/// The grid, its cell, and whether the chunk holds cards.
using CellKey = std::array<int, 5>;

/// A large part goes into a coarser grid, so that one long road does not keep the pebbles beside it in view.
CellKey cellOf(const Bounds& bounds, bool isCards) {
    constexpr int kCoarsestGrid = 4;
    constexpr float kGrowth = 4;
    Vec3 cell = kCell;
    int grid = 0;
    const Vec3 size = bounds.size();
    for (; grid < kCoarsestGrid && (size.x > cell.x || size.y > cell.y || size.z > cell.z); ++grid) cell *= kGrowth;
    // The ground lies at a height of 0, and should not be cut in two there.
    const Vec3 place = bounds.center + kUp;
    const auto index = [](float at, float width) { return static_cast<int>(std::floor(at / width)); };
    return {grid, index(place.x, cell.x), index(place.y, cell.y), index(place.z, cell.z), isCards};
}

bool isSign(const Part& part) {
    return part.shape == Shape::Text || part.shape == Shape::Image;
}

bool goesOnCard(const Part& part) {
    return part.card != 0 && !isSign(part) && part.color.a >= 1 && part.finish != Finish::Glow;
}

std::vector<Chunk> split(const Model& model) {
    std::vector<Chunk> chunks;
    std::map<CellKey, std::size_t> chunkAt;
    const bool isSplit = model.parts.size() > kMostUnsplitParts;
    const auto chunkFor = [&](const Bounds& bounds, bool isCards) -> Chunk& {
        const CellKey key = isSplit ? cellOf(bounds, isCards) : CellKey{0, 0, 0, 0, isCards};
        const auto [entry, isNew] = chunkAt.try_emplace(key, chunks.size());
        Chunk& chunk = isNew ? chunks.emplace_back() : chunks[entry->second];
        chunk.bounds = isNew ? bounds : chunk.bounds.joined(bounds);
        return chunk;
    };
    // The parts of a card stay together, in a chunk of cards, which a picture draws as shapes.
    std::map<std::uint16_t, CardParts> cards;
    for (const Part& part : model.parts) {
        if (part.shape == Shape::Volume) continue;
        if (goesOnCard(part)) {
            CardParts& card = cards[part.card];
            card.bounds = card.parts.empty() ? boundsOf(part) : card.bounds.joined(boundsOf(part));
            card.parts.push_back(&part);
            continue;
        }
        Chunk& chunk = chunkFor(boundsOf(part), false);
        (isSign(part) ? chunk.signs : chunk.shapes).push_back(&part);
    }
    for (auto& [number, card] : cards) {
        Chunk& chunk = chunkFor(card.bounds, true);
        chunk.shapes.insert(chunk.shapes.end(), card.parts.begin(), card.parts.end());
        chunk.cards.push_back(std::move(card));
    }
    return chunks;
}

}  // namespace

const Mesh& Chunk::mesh(int coarseness, bool withOutline) {
    const std::pair key{coarseness, withOutline};
    const auto found = meshes_.find(key);
    if (found != meshes_.end() && found->second) return found->second;
    return meshes_.insert_or_assign(key, Mesh(shapes, std::ldexp(1.f, coarseness), withOutline)).first->second;
}

bool Chunk::hasMesh(int coarseness, bool withOutline) const {
    const auto found = meshes_.find({coarseness, withOutline});
    return found != meshes_.end() && found->second;
}

void Chunk::keepMesh(int coarseness, bool withOutline, Mesh mesh) {
    meshes_.insert_or_assign({coarseness, withOutline}, std::move(mesh));
}

void makeMeshes(std::span<const MeshOrder> orders) {
    std::vector<MeshOrder> missing;
    std::set<std::tuple<const Chunk*, int, bool>> seen;
    for (const MeshOrder& order : orders)
        if (!order.chunk->hasMesh(order.coarseness, order.withOutline) &&
            seen.emplace(order.chunk, order.coarseness, order.withOutline).second)
            missing.push_back(order);
    if (missing.empty()) return;
    probe::mark("gather's own");
    std::vector<std::optional<MeshShape>> shapes(missing.size());
    // The largest first, so that none is begun last and left to one thread while the rest wait.
    std::vector<std::size_t> byWork(missing.size());
    std::iota(byWork.begin(), byWork.end(), std::size_t{0});
    std::ranges::stable_sort(byWork, [&](std::size_t a, std::size_t b) {
        return std::pair(missing[a].chunk->shapes.size(), -missing[a].coarseness) >
               std::pair(missing[b].chunk->shapes.size(), -missing[b].coarseness);
    });
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t taken; (taken = next++) < missing.size();) {
            const MeshOrder& order = missing[byWork[taken]];
            shapes[byWork[taken]].emplace(order.chunk->shapes, std::ldexp(1.f, order.coarseness), order.withOutline);
        }
    };
    {
        std::vector<std::jthread> workers;
        const std::size_t workerCount = std::min(kMeshWorkers, missing.size() / 2);
        for (std::size_t worker = 0; worker < workerCount; ++worker) workers.emplace_back(work);
        work();
    }
    probe::mark("meshes worked out");
    // In the order asked for, which numbers them alike on every run.
    for (std::size_t i = 0; i < missing.size(); ++i)
        missing[i].chunk->keepMesh(missing[i].coarseness, missing[i].withOutline, Mesh(std::move(*shapes[i])));
    probe::mark("meshes handed over");
}

std::vector<Chunk>& chunksOf(const Model& model) {
    if (!model.baked || model.baked->parts != model.parts.data() || model.baked->partCount != model.parts.size())
        model.baked = std::make_shared<BakedModel>(BakedModel{model.parts.data(), model.parts.size(), split(model)});
    return model.baked->chunks;
}

}  // namespace engine::render
