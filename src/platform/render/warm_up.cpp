#include "platform/render/warm_up.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "platform/render/baked_model.h"
#include "platform/render/batch.h"
#include "platform/render/cards.h"
#include "platform/render/frame.h"
#include "platform/render/scene_pass.h"
#include "platform/render/shader_cache_record.h"
#include "platform/render/target.h"

namespace engine::render {
namespace {

constexpr Affine kNoSize{{}, {}, {}, {}};
/// The first target more than four of its 64-pixel tiles wide and more than one high that a software rasteriser brings
/// together costs it tens of milliseconds more than any after it, as measured. Drawing every kind into one such target
/// pays for that within the 45 ms that bringing the first one of any size together costs: a small one and then a wide
/// one took 30 ms more.
constexpr int kTargetWidth = 320, kTargetHeight = 180;
/// A kind whose first drawing ran the calling thread for longer was compiled, not read back from the shader cache on
/// disk: the rasteriser does both on that thread. Its time and not the clock's, since on a busy machine a read-back
/// waited tens of milliseconds for a processor.
constexpr std::chrono::milliseconds kCompiledAnew{10};
/// Every kind of a scene read back, as measured: 15 to 18 ms of it; with one compiled, 38 or more.
constexpr std::chrono::milliseconds kListReadBack{27};
/// Enlarged too, no side is a power of two, as none of the screen's is: the rasteriser keys the variant of the shader
/// that shrinks a scene on it.
constexpr int kRehearsalSide = 5;

/// One part of each finish, opaque and translucent, and a curved one of each opacity, since curves and flat faces are
/// drawn with programs of their own: the curves of a thing that fades as a whole were otherwise first drawn in a
/// stage's ready state.
const Model& sampleModel() {
    static const Model& model = *new Model{{
        Part{},
        Part{.finish = Finish::Unlit},
        Part{.finish = Finish::Glow, .soft = true, .color = {1, 1, 1, 0.5f}},
        Part{.color = {1, 1, 1, 0.5f}},
        Part{.shape = Shape::Ball},
        Part{.shape = Shape::Ball, .color = {1, 1, 1, 0.5f}},
    }};
    return model;
}

const Trail* stillTrail() {
    static Trail& trail = *new Trail;
    trail.rungs.resize(2);
    return &trail;
}

/// A texture of no power of two, as every sprite and picture has, and one of a power of two with its depth, as the
/// pages of cards and of figures' pictures are: the rasteriser keys its variants of a shader on which it samples.
struct Textures {
    GlObject texture = createTexture(3, 3, GL_RGBA8);
    GlObject page = createTexture(4, 4, GL_RGBA8), pageDepth = createDepthTexture(4, 4);
    /// The glyphs' field, a power of two as its atlas is.
    GlObject field = createTexture(4, 4, GL_R8);
};

DrawList everyKind(const Textures& textures) {
    const GlObject& texture = textures.texture;
    const Mesh& plain = chunksOf(sampleModel()).front().mesh(0, false);
    const Mesh& outlined = chunksOf(sampleModel()).front().mesh(0, true);
    const Instance nowhere{kNoSize};
    DrawList list;
    // Two of one tree are drawn merged, as the meshes of a map or a fighter are.
    const void* tree = &sampleModel();
    list.scenery = {{&plain, nowhere}, {&plain, nowhere, tree}, {&outlined, nowhere, tree}};
    for (const GlObject* sheet : {&texture, &textures.page})
        list.cards.push_back({kNoSize, sheet->name(), {0, 0, 1, 1}, kWhite});
    list.shadows.push_back({&plain, nowhere});
    list.figures = {{&outlined, nowhere}, {&outlined, nowhere, tree}, {&plain, nowhere, tree}};
    static constexpr Vec2 kCorner[] = {{}, {}, {}};
    static constexpr std::uint32_t kTriangle[] = {0, 1, 2};
    list.pictures.push_back({kNoSize,
                             kForward,
                             1,
                             1,
                             0,
                             {0, 0, 1, 1},
                             kCorner,
                             kTriangle,
                             textures.page.name(),
                             textures.pageDepth.name()});
    list.blended = {
        {0, MeshDraw{&plain, nowhere}},
        {0, GhostDraw{nullptr, {{&plain, nowhere}}, true}},
        {0, ImageDraw{kNoSize, texture.name(), kWhite}},
        {0, stillTrail()},
        {0, TextDraw{kNoSize, "A", {1, 1}, kWhite}},
        {0, TextDraw{kNoSize, "A", {1, 1}, kWhite, true}},
    };
    return list;
}

/// Every fill, as the painter paints it: blended and with no depth, into a target without one, as the screen's own
/// and the canvases' picture are. The first frames that painted and showed the canvases' picture compiled these there.
void paintEveryFill(const Target& target, const Textures& textures) {
    target.bind();
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    batch::setProjection(pixelsToClip({kTargetWidth, kTargetHeight}));
    const batch::Material fills[] = {
        {},
        {batch::Fill::Image, textures.texture.name()},
        {batch::Fill::Glyph, textures.field.name()},
        {batch::Fill::Cutout, textures.texture.name()},
    };
    for (const batch::Material& fill : fills) batch::addRect(fill, kNoSize, {0, 0, 1, 1}, {0, 0, 1, 1}, {});
    batch::flush();
    // A part of the canvases' picture is cleared by drawing over it unblended.
    glDisable(GL_BLEND);
    batch::addRect({}, kNoSize, {0, 0, 1, 1}, {}, {});
    batch::flush();
    glEnable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

/// How long the calling thread has run.
std::chrono::nanoseconds threadTime() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

}  // namespace

void warmUpDrawing(Smoothing smoothing, WarmedUp kinds) {
    const Textures textures;
    suspendPainting();
    const Target target(kTargetWidth, kTargetHeight, smoothing);
    DrawList list = everyKind(textures);
    const bool whereCompiled = kinds == WarmedUp::WhereCompiled;
    const bool wasUnsettled = whereCompiled && mayLackKinds();
    if (whereCompiled) {
        // What every kind shares with the scenery, which the first frame draws anyway, is made first and left out of
        // the times: the meshes' programs and the rasteriser's first drawing, 25 to 30 ms even when read back.
        DrawList scenery;
        scenery.scenery.push_back(list.scenery.front());
        drawDrawList(scenery, target);
        glFinish();
    }
    if (whereCompiled && !wasUnsettled) {
        // An after-image: compiled, 22 to 25 ms here and 50 to 80 in a frame of the title; read back, under 1.
        DrawList probe;
        probe.blended.push_back(list.blended[1]);
        const auto start = threadTime();
        drawDrawList(probe, target);
        glFinish();
        if (threadTime() - start < kCompiledAnew) return resumePainting();
        recordMayLackKinds(true);
    }
    const auto start = threadTime();
    drawDrawList(list, target);
    const auto drawn = threadTime();
    paintEveryFill(target, textures);
    if (whereCompiled) warmUpPages();
    resumePainting();
    glFinish();
    // Each part read back from the cache whole, with no kind compiled, the cache has settled.
    if (wasUnsettled && drawn - start < kListReadBack && threadTime() - drawn < kCompiledAnew)
        recordMayLackKinds(false);
}

void rehearseScene(DrawList list, Smoothing smoothing, Rehearsed part) {
    // Never destroyed: at exit the graphics driver may be gone already.
    static auto& target = *new Target;
    if (!target.matches(kRehearsalSide, kRehearsalSide, smoothing)) {
        target = {};
        target = Target(kRehearsalSide, kRehearsalSide, smoothing);
    }
    const std::vector<MeshDraw> figures = std::move(list.figures);
    const bool isBackdrop = part == Rehearsed::Backdrop;
    // The figures are the larger share, so each part takes the figures of about half of their trees, the larger
    // first, the same half in both frames however they move. A tree's meshes are merged together, so a tree stays
    // whole.
    std::map<const void*, std::size_t> drawsOfTree;
    for (const MeshDraw& draw : figures) ++drawsOfTree[draw.tree ? draw.tree : draw.mesh];
    std::vector<std::pair<const void*, std::size_t>> trees(drawsOfTree.begin(), drawsOfTree.end());
    std::ranges::stable_sort(trees, std::greater{}, &std::pair<const void*, std::size_t>::second);
    // The scenery goes with the first half, so the largest tree with the second.
    std::set<const void*> firstHalf;
    std::size_t first = 0, second = 0;
    for (const auto& [tree, draws] : trees) {
        if (first < second) firstHalf.insert(tree);
        (first < second ? first : second) += draws;
    }
    list.figures.clear();
    for (const MeshDraw& draw : figures)
        if (firstHalf.contains(draw.tree ? draw.tree : draw.mesh) == isBackdrop) list.figures.push_back(draw);
    if (isBackdrop) {
        list.pictures.clear();
        list.blended.clear();
    } else {
        list.scenery.clear();
        list.cards.clear();
        list.shadows.clear();
    }
    drawDrawList(list, target);
}

}  // namespace engine::render
