#include "platform/render/merged_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "platform/frame_probe.h"

namespace engine::render {
namespace {

/// Merged meshes that have not been drawn for this many scenes are let go.
constexpr unsigned kForgetAfterPasses = 120;
constexpr unsigned kSweepEveryPasses = 30;

/// Of the triangles that draws of meshes left out of a merged mesh still hand over, at most this share of those drawn.
constexpr std::size_t kMostLeftOutPerDrawn = 8;

/// Of the parts of a merged mesh, the largest that an outline's corners are tested against besides their own:
/// the body, the head and the upper legs of a figure hide most of what hides.
constexpr std::size_t kLargestHiders = 6;
/// Of the bits that say which hiders are known to hide an outline's corner: that its sight line is worked out.
constexpr std::uint16_t kCornerPlaced = 0x8000;
static_assert(kLargestHiders < 15);

/// That place the figures' vertices beside the calling thread and the rasteriser's: with two, the calling thread
/// seldom finds a merged mesh unplaced when it comes to draw it.
constexpr std::size_t kPlacingThreads = 2;

struct Merge {
    MergedMesh mesh;
    unsigned lastPass = 0;
    /// Of each of its meshes, in both shadings.
    std::vector<std::size_t> indexCounts;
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
    if (!merge.mesh) {
        merge.mesh = MergedMesh(meshes, layer);
        for (const Mesh* mesh : meshes)
            merge.indexCounts.push_back(mesh->indices(layer, Shading::Smooth).size() +
                                        mesh->indices(layer, Shading::Flat).size());
    }
    merge.lastPass = passes;
    return merge.mesh;
}

/// The first instance that places its mesh somewhere: all of them mirror or none does.
const Instance& facingOf(std::span<const Instance> instances) {
    for (const Instance& instance : instances)
        if (dot(instance.toWorld.x, instance.toWorld.x) > 0) return instance;
    return instances.front();
}

}  // namespace

void forgetUnusedMerges() {
    if (++passes % kSweepEveryPasses != 0) return;
    std::erase_if(merges(), [](const auto& entry) { return passes - entry.second.lastPass > kForgetAfterPasses; });
}

MergedMesh::MergedMesh(std::span<const Mesh* const> meshes, Mesh::Layer layer) {
    probe::tally("merges");
    std::vector<Vertex> vertices;
    std::vector<float> slots;
    std::vector<std::uint32_t> indices;
    // Where the hiders of each mesh begin among all of them.
    std::vector<std::size_t> firstHider;
    for (std::size_t slot = 0; slot < meshes.size(); ++slot) {
        firstHider.push_back(hiders_.size());
        for (const ConvexSolid& solid : meshes[slot]->hiders())
            hiders_.push_back({solid, static_cast<std::uint8_t>(slot)});
    }
    for (std::size_t hider = 0; hider < hiders_.size() && hider <= UINT16_MAX; ++hider)
        largest_.push_back(static_cast<std::uint16_t>(hider));
    const auto volumeOf = [this](std::uint16_t hider) { return hiders_[hider].solid.volume(); };
    const std::size_t largest = std::min(kLargestHiders, largest_.size());
    std::ranges::partial_sort(largest_, largest_.begin() + static_cast<std::ptrdiff_t>(largest), std::greater{},
                              volumeOf);
    largest_.resize(largest);
    for (const Shading shading : kShadings) {
        for (std::size_t slot = 0; slot < meshes.size(); ++slot) {
            const std::span<const Vertex> source = meshes[slot]->vertices();
            const std::span<const std::uint16_t> hiderOf = meshes[slot]->hiderOf();
            // Only the vertices that this layer uses.
            std::vector<std::uint32_t> placeOf(source.size(), UINT32_MAX);
            for (const std::uint32_t index : meshes[slot]->indices(layer, shading)) {
                if (placeOf[index] == UINT32_MAX) {
                    placeOf[index] = static_cast<std::uint32_t>(vertices.size());
                    vertices.push_back(source[index]);
                    slots.push_back(static_cast<float>(slot));
                    const std::size_t hider = index < hiderOf.size() ? hiderOf[index] : 0;
                    const std::size_t merged = hider == 0 ? 0 : firstHider[slot] + hider;
                    hiderOf_.push_back(static_cast<std::uint16_t>(merged <= UINT16_MAX ? merged : 0));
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

    unplaced_ = std::move(vertices);
    slotOf_.assign(slots.begin(), slots.end());
    indexList_ = std::move(indices);
}

std::size_t MergedMesh::place(std::span<const Instance> instances, const Matrix& toClip, Vec3 eye,
                              std::vector<Vertex>& placed, std::vector<std::uint32_t>& kept, PlacingRoom& room) const {
    struct Placing {
        Affine toWorld, normals;
        /// How far the program pushes an outline's corner along its packed normal, for each step of its trait.
        float pushPerTrait;
    };
    std::vector<Placing> placings;
    placings.reserve(instances.size());
    for (const Instance& instance : instances) {
        const auto& [x, y, z, origin] = instance.toWorld;
        Affine normals{cross(y, z), cross(z, x), cross(x, y), {}};
        // As the vertex shader turns them.
        if (dot(normals.x, x) < 0) normals = {-normals.x, -normals.y, -normals.z, {}};
        placings.push_back({instance.toWorld, normals, instance.outlineWidth * 2 / 255.f / 127.f});
    }
    const auto byte = [](float value) {
        return static_cast<std::int8_t>(std::clamp(value + (value < 0 ? -0.5f : 0.5f), -127.f, 127.f));
    };
    // Outlines of several widths are pushed out here, since the program pushes every one alike.
    const float width = instances.front().outlineWidth;
    const bool isPushedHere =
        std::ranges::any_of(instances, [width](const Instance& instance) { return instance.outlineWidth != width; });
    constexpr float kLeastDepth = 1e-4f;
    const float none = std::numeric_limits<float>::quiet_NaN();
    const Matrix& m = toClip;
    std::vector<Vec2>& seen = room.seen;
    placed.resize(unplaced_.size());
    seen.resize(unplaced_.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placing& placing = placings[slotOf_[i]];
        const Vertex& vertex = unplaced_[i];
        // The packed normal's length says how far an outline's corner is pushed, so it keeps it.
        const auto [nx, ny, nz, unused] = vertex.normal;
        const Vec3 packed{static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz)};
        const Vec3 turned = placing.normals.direction(packed);
        const float turnedSquared = dot(turned, turned);
        const Vec3 normal = turnedSquared > 0 ? turned * std::sqrt(dot(packed, packed) / turnedSquared) : turned;
        const Vec3 position = placing.toWorld.point(vertex.position);
        const std::int8_t normalX = byte(normal.x), normalY = byte(normal.y), normalZ = byte(normal.z);
        placed[i] = {position, {normalX, normalY, normalZ, 0}, vertex.color, vertex.traits};
        // Where the program puts it on the screen; nowhere when it is behind the eye.
        const float push = static_cast<float>(vertex.traits[1]) * placing.pushPerTrait;
        const float x = position.x + static_cast<float>(normalX) * push;
        const float y = position.y + static_cast<float>(normalY) * push;
        const float z = position.z + static_cast<float>(normalZ) * push;
        if (isPushedHere) {
            placed[i].position = {x, y, z};
            placed[i].traits[1] = 0;
        }
        const float w = m[3] * x + m[7] * y + m[11] * z + m[15];
        const float across = 1 / w;
        seen[i] = {w > kLeastDepth ? (m[0] * x + m[4] * y + m[8] * z + m[12]) * across : none,
                   (m[1] * x + m[5] * y + m[9] * z + m[13]) * across};
    }
    // Of each hider, from the world into its own space, and the eye there. Seen from the eye, it lies within a cone
    // about the way to its middle and no nearer than its middle less its reach, so that the points outside those
    // need no closer look. One that reaches nearer than the near plane, where its front may be cut away, or whose
    // mesh is placed nowhere, hides nothing.
    struct Sight {
        Affine fromWorld;
        Vec3 eye;
        bool isSeen;
        Vec3 towards;
        float leastAlong, nearest;
        bool isSomewhere;
    };
    const float nearPlane = -m[14] / (m[10] + 1);
    std::vector<Sight> sights;
    sights.reserve(hiders_.size());
    for (const auto& [solid, slot] : hiders_) {
        const Affine& toWorld = instances[slot].toWorld;
        const Affine fromWorld = solid.fromModel() * toWorld.inverse();
        const auto [middle, reach] = solid.reachIn(toWorld);
        const Vec3 toMiddle = middle - eye;
        const float distance = toMiddle.length();
        const float depth = m[3] * middle.x + m[7] * middle.y + m[11] * middle.z + m[15];
        const bool isSomewhere = dot(toWorld.x, toWorld.x) > 0;
        sights.push_back({fromWorld, fromWorld.point(eye), isSomewhere && depth - reach > nearPlane,
                          toMiddle * (1 / std::max(distance, reach)),
                          std::sqrt(std::max(1 - reach * reach / (distance * distance), 0.f)), distance - reach,
                          isSomewhere});
    }
    // Of each corner of an outline that faces the eye, once asked: where it shows, and which hiders are known to
    // hide it or not, a bit for each: its own part's, then those of the largest parts.
    std::vector<PlacingRoom::Corner>& corners = room.corners;
    for (const std::uint32_t i : room.asked) corners[i].known = 0;
    room.asked.clear();
    corners.resize(placed.size());
    const auto hides = [&](std::size_t at, std::uint32_t i) {
        PlacingRoom::Corner& corner = corners[i];
        if (corner.known == 0) {
            room.asked.push_back(i);
            const Vertex& vertex = placed[i];
            const float push = static_cast<float>(vertex.traits[1]) * placings[slotOf_[i]].pushPerTrait;
            corner.point =
                vertex.position + Vec3{static_cast<float>(vertex.normal[0]), static_cast<float>(vertex.normal[1]),
                                       static_cast<float>(vertex.normal[2])} *
                                      push;
            const Vec3 fromEye = corner.point - eye;
            corner.distance = fromEye.length();
            corner.along = fromEye * (1 / std::max(corner.distance, 1e-6f));
            corner.known = kCornerPlaced;
        }
        const auto bit = static_cast<std::uint16_t>(1 << at);
        if (!(corner.known & bit)) {
            corner.known |= bit;
            const std::size_t hider = at == 0 ? hiderOf_[i] - 1 : largest_[at - 1];
            const Sight& sight = sights[hider];
            const bool isHidden = sight.isSeen && corner.distance > sight.nearest &&
                                  dot(corner.along, sight.towards) >= sight.leastAlong &&
                                  hiders_[hider].solid.hides(sight.eye, sight.fromWorld.point(corner.point));
            corner.hidden = isHidden ? corner.hidden | bit : corner.hidden & ~bit;
        }
        return (corner.hidden & bit) != 0;
    };
    // One hider of all three corners of an outline's triangle, which share a part, hides the whole triangle. The
    // triangles of a mesh placed nowhere are kept, as above.
    const auto isHidden = [&](std::uint32_t i0, std::uint32_t i1, std::uint32_t i2) {
        const std::size_t own = hiderOf_[i0] - 1;
        if (!sights[own].isSomewhere) return false;
        for (std::size_t at = 0; at <= largest_.size(); ++at)
            if ((at == 0 || largest_[at - 1] != own) && hides(at, i0) && hides(at, i1) && hides(at, i2)) return true;
        return false;
    };
    // Turned away by more than about half a degree, so that neither rounding nor the rasteriser's snapping to its
    // grid could turn it to the eye. A front face turns clockwise on the screen unless the mesh mirrors. A corner
    // behind the eye makes the turn unknown, and the triangle is kept.
    constexpr float kLeastTurn = 0.005f;
    const float away = facingOf(instances).toWorld.mirrors() ? -1.f : 1.f;
    kept.resize(indexList_.size());
    std::uint32_t* out = kept.data();
    const auto keep = [&](std::size_t from, std::size_t to) {
        for (std::size_t at = from; at < to; at += 3) {
            const std::uint32_t i0 = indexList_[at], i1 = indexList_[at + 1], i2 = indexList_[at + 2];
            const Vec2 a = seen[i0], b = seen[i1], c = seen[i2];
            const float ux = b.x - a.x, uy = b.y - a.y, vx = c.x - a.x, vy = c.y - a.y;
            const float turn = (ux * vy - vx * uy) * away;
            out[0] = i0;
            out[1] = i1;
            out[2] = i2;
            // Not written over unless it faces away, without a branch, which would guess wrong for many of them. A
            // comparison with an unknown turn is false. The corners of a mesh placed nowhere meet, and it is kept:
            // the driver is rehearsed with such draws.
            bool isLeftOut = turn > kLeastTurn * (ux * ux + uy * uy + vx * vx + vy * vy);
            if (!isLeftOut && hiderOf_[i0] != 0) isLeftOut = isHidden(i0, i1, i2);
            out += 3 - 3 * static_cast<std::ptrdiff_t>(isLeftOut);
        }
    };
    keep(0, static_cast<std::size_t>(smoothCount_));
    const auto smoothKept = static_cast<std::size_t>(out - kept.data());
    keep(static_cast<std::size_t>(smoothCount_), indexList_.size());
    kept.resize(static_cast<std::size_t>(out - kept.data()));
    return smoothKept;
}

void MergedMesh::drawPlaced(std::span<const Vertex> placed, std::span<const std::uint32_t> kept, std::size_t smoothKept,
                            std::uint64_t placing, const Instance& first, Shading shading) const {
    const std::size_t start = shading == Shading::Smooth ? 0 : smoothKept;
    const auto count = static_cast<GLsizei>(shading == Shading::Smooth ? smoothKept : kept.size() - smoothKept);
    if (!placedArray_) {
        placedArray_ = GlObject(GlObject::Kind::VertexArray);
        glBindVertexArray(placedArray_.name());
        placedIndices_ = GlObject(GlObject::Kind::Buffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, placedIndices_.name());
        placedVertices_ = GlObject(GlObject::Kind::Buffer);
        glBindBuffer(GL_ARRAY_BUFFER, placedVertices_.name());
        setAttributes(0, sizeof(Vertex), 0,
                      {{3, GL_FLOAT, offsetof(Vertex, position)},
                       {4, GL_BYTE, offsetof(Vertex, normal)},
                       {4, GL_UNSIGNED_BYTE, offsetof(Vertex, color)},
                       {4, GL_UNSIGNED_BYTE, offsetof(Vertex, traits)}});
    }
    glBindVertexArray(placedArray_.name());
    if (std::exchange(handedPlacing_, placing) != placing) {
        glBindBuffer(GL_ARRAY_BUFFER, placedVertices_.name());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(placed.size_bytes()), placed.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(kept.size_bytes()), kept.data(), GL_STREAM_DRAW);
    }
    if (count == 0) return;
    usePlacedProgram(shading, first.tint, first.outlineWidth);
    glFrontFace(first.toWorld.mirrors() ? GL_CCW : GL_CW);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(start * sizeof(std::uint32_t)));
    countDraw(count);
}

void MergedMesh::draw(std::span<const Instance> instances, Shading shading, bool culled) const {
    const GLsizei count = shading == Shading::Smooth ? smoothCount_ : flatCount_;
    if (count == 0) return;
    const std::size_t first = shading == Shading::Smooth ? 0 : smoothCount_;
    useSlotProgram(shading);
    if (!culled) glDisable(GL_CULL_FACE);
    setSlots(instances, shading);
    glFrontFace(facingOf(instances).toWorld.mirrors() ? GL_CCW : GL_CW);
    glBindVertexArray(array_.name());
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
    countDraw(count);
}

void drawMerged(std::span<const MeshDraw> draws, Mesh::Layer layer, bool culled) {
    std::vector<Instance> instances;
    for (const MeshDraw& draw : draws) instances.push_back(draw.instance);
    mergedFor(draws, layer).draw(instances, Shading::Smooth, culled);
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

namespace {

struct Grouped {
    std::vector<std::pair<const MergedMesh*, std::vector<Instance>>> merged;
    std::vector<MeshDraw> alone;
};

/// Draws of a tree from `first` on with a merged mesh made before that holds their meshes in their order among others,
/// whose instances place the others nowhere, so that they draw nothing. Returns where the draws it took end, `first`
/// if none holds that draw's mesh. A camera that moves brings parts of a map into view and takes others out of it in
/// most frames, and merging the meshes anew for each set seen took a few milliseconds and megabytes of fresh memory.
std::size_t drawAsMerged(std::span<const MeshDraw> tree, std::size_t first, Mesh::Layer layer,
                         std::vector<std::pair<const MergedMesh*, std::vector<Instance>>>& merged) {
    Merge* best = nullptr;
    const MergeKey* bestKey = nullptr;
    std::size_t bestEnd = first, bestLeftOut = 0;
    for (auto& [key, merge] : merges()) {
        if (key.front() != static_cast<unsigned>(layer)) continue;
        std::size_t end = first, drawn = 0, leftOut = 0;
        for (std::size_t slot = 1; slot < key.size(); ++slot) {
            const bool isDrawn = end < tree.size() && key[slot] == tree[end].mesh->serial();
            end += isDrawn;
            (isDrawn ? drawn : leftOut) += merge.indexCounts[slot - 1];
        }
        if (end == first || leftOut * kMostLeftOutPerDrawn > drawn) continue;
        if (end > bestEnd || (end == bestEnd && leftOut < bestLeftOut)) {
            best = &merge;
            bestKey = &key;
            bestEnd = end;
            bestLeftOut = leftOut;
        }
    }
    if (!best) return first;
    best->lastPass = passes;
    const Instance& facing = tree[first].instance;
    const Instance nowhere{{{}, {}, {}, facing.toWorld.origin}, facing.tint, facing.outlineWidth};
    auto& [mesh, instances] = merged.emplace_back(&best->mesh, std::vector<Instance>{});
    std::size_t next = first;
    for (std::size_t slot = 1; slot < bestKey->size(); ++slot) {
        const bool isDrawn = next < bestEnd && (*bestKey)[slot] == tree[next].mesh->serial();
        instances.push_back(isDrawn ? tree[next++].instance : nowhere);
    }
    return bestEnd;
}

Grouped grouped(std::vector<MeshDraw> draws, Mesh::Layer layer) {
    // Trees in the order in which they first come, so that every run draws alike.
    std::map<std::pair<const void*, bool>, std::size_t> treeAt;
    std::vector<std::vector<MeshDraw>> trees;
    Grouped result;
    for (const MeshDraw& draw : draws) {
        if (!draw.mesh->has(layer)) continue;
        if (!draw.tree) {
            result.alone.push_back(draw);
            continue;
        }
        const auto [entry, isNew] = treeAt.try_emplace({draw.tree, draw.instance.toWorld.mirrors()}, trees.size());
        if (isNew) trees.emplace_back();
        trees[entry->second].push_back(draw);
    }
    for (const std::vector<MeshDraw>& tree : trees) {
        if (tree.size() == 1) {
            result.alone.push_back(tree.front());
            continue;
        }
        for (std::size_t first = 0; first < tree.size();) {
            if (const std::size_t end = drawAsMerged(tree, first, layer, result.merged); end > first) {
                first = end;
                continue;
            }
            const auto share = std::span(tree).subspan(first, std::min<std::size_t>(mostSlots(), tree.size() - first));
            auto& [mesh, instances] = result.merged.emplace_back(&mergedFor(share, layer), std::vector<Instance>{});
            for (const MeshDraw& draw : share) instances.push_back(draw.instance);
            first += share.size();
        }
    }
    return result;
}

/// The flat calls, with the outlines, are the larger share.
std::size_t handOverAt(Shading shading, std::size_t calls) {
    return shading == Shading::Smooth ? calls : calls / 2;
}

}  // namespace

void drawGathered(std::vector<MeshDraw> draws, Mesh::Layer layer, void (*handOver)()) {
    Grouped groups = grouped(std::move(draws), layer);
    const auto& merged = groups.merged;
    for (const Shading shading : kShadings)
        for (std::size_t i = 0; i < merged.size(); ++i) {
            merged[i].first->draw(merged[i].second, shading);
            if (handOver && i + 1 == handOverAt(shading, merged.size())) handOver();
        }
    drawInstanced(std::move(groups.alone), layer);
}

PlacedDraws::PlacedDraws(std::vector<MeshDraw> draws, Mesh::Layer layer, const Matrix& toClip, Vec3 eye)
    : layer_(layer), toClip_(toClip), eye_(eye) {
    Grouped groups = grouped(std::move(draws), layer);
    alone_ = std::move(groups.alone);
    for (auto& [mesh, instances] : groups.merged) {
        const Instance& front = instances.front();
        const auto alike = [&front](const Instance& instance) {
            return std::memcmp(&instance.tint, &front.tint, sizeof(Color)) == 0;
        };
        const bool isPlaced = std::ranges::all_of(instances, alike);
        static std::uint64_t placings = 0;
        merged_.push_back({mesh, std::move(instances), {}, {}, 0, isPlaced, ++placings});
    }
    isPlaced_ = std::make_unique<std::atomic<bool>[]>(merged_.size());
    if (std::ranges::none_of(merged_, &Merged::isPlaced)) return;
    for (std::size_t thread = 0; thread < std::min(kPlacingThreads, merged_.size()); ++thread)
        placing_.push_back(std::async(std::launch::async, [this] {
            MergedMesh::PlacingRoom room;
            while (placeNext(room)) {
            }
        }));
}

PlacedDraws::~PlacedDraws() {
    for (const std::future<void>& placing : placing_) placing.wait();
}

bool PlacedDraws::placeNext(MergedMesh::PlacingRoom& room) {
    const std::size_t i = nextToPlace_.fetch_add(1);
    if (i >= merged_.size()) return false;
    Merged& merged = merged_[i];
    if (merged.isPlaced)
        merged.smoothKept = merged.mesh->place(merged.instances, toClip_, eye_, merged.placed, merged.kept, room);
    isPlaced_[i].store(true, std::memory_order_release);
    isPlaced_[i].notify_all();
    return true;
}

void PlacedDraws::awaitPlaced(std::size_t i) {
    MergedMesh::PlacingRoom room;
    // What no placing thread has started on yet is placed here rather than waited for.
    while (!isPlaced_[i].load(std::memory_order_acquire)) {
        if (!placeNext(room)) isPlaced_[i].wait(false, std::memory_order_acquire);
    }
}

void PlacedDraws::draw(void (*handOver)()) {
    for (const Shading shading : kShadings)
        for (std::size_t i = 0; i < merged_.size(); ++i) {
            const Merged& merged = merged_[i];
            const Instance& first = facingOf(merged.instances);
            if (shading == Shading::Smooth) awaitPlaced(i);
            merged.isPlaced
                ? merged.mesh->drawPlaced(merged.placed, merged.kept, merged.smoothKept, merged.serial, first, shading)
                : merged.mesh->draw(merged.instances, shading);
            if (handOver && i + 1 == handOverAt(shading, merged_.size())) handOver();
        }
    drawInstanced(std::move(alone_), layer_);
}

}  // namespace engine::render
