#include "platform/render/scene_pass.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

#include "platform/frame_probe.h"
#include "platform/render/batch.h"
#include "platform/render/fonts.h"
#include "platform/render/merged_mesh.h"
#include "platform/render/ribbon.h"
#include "platform/render/text.h"
#include "platform/render/window.h"

namespace engine::render {
namespace {

using Clock = std::chrono::steady_clock;
using Cursor = SceneCursor;

/// In ems.
constexpr float kTextOutline = 0.11f;
/// Of a picture drawn in pieces: its meshes each cover many of the rasteriser's tiles.
constexpr std::size_t kPieceDraws = 4;
/// Of the screen's scene drawn in pieces, whose larger meshes alone can take a few milliseconds.
constexpr std::size_t kScreenPieceDraws = 1;

/// With the probe waiting for the rasteriser, the wait for what was handed over since the last mark is a piece too.
void markRasterised(const char* piece) {
    probe::mark(piece);
    if (!probe::isOn || !probe::waitsForRasteriser) return;
    glFinish();
    probe::mark((std::string(piece) + " rasterised").c_str());
}

/// The passes of a scene, in the order in which they are drawn.
enum Pass { kScenery, kShadows, kFigures, kBlended, kFinished };
/// Of the piece that each pass ends with: the shadows' pass ends with the pick-ups' pictures.
constexpr const char* kPassNames[] = {"scenery", "pictures", "figures", "blended"};
/// Over the viewport, at the depth that a clear leaves.
void drawFarthest(Rgba8 top, Rgba8 bottom) {
    constexpr float kFarthest = -1;
    batch::setProjection(pixelsToClip({1, 1}));
    batch::addQuad({}, {{{{0, 0, kFarthest}, {}, top},
                         {{1, 0, kFarthest}, {}, top},
                         {{1, 1, kFarthest}, {}, bottom},
                         {{0, 1, kFarthest}, {}, bottom}}});
    batch::flush();
}

/// Behind everything drawn so far.
void drawSky(const Lighting& lighting) {
    if (lighting.sky == lighting.horizon) return;
    drawFarthest(toBytes(premultiplied(lighting.sky)), toBytes(premultiplied(lighting.horizon)));
}

void drawBlended(const GhostDraw& ghost) {
    batch::flush();
    if (ghost.overlaps) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_TRUE);
        drawInstanced(ghost.meshes, Mesh::Layer::Opaque);
        glDepthMask(GL_FALSE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    drawInstanced(ghost.meshes, Mesh::Layer::Opaque);
}

void drawBlended(const ImageDraw& image) {
    batch::addRect({batch::Fill::Image, image.texture}, image.plane, {-0.5f, -0.5f, 1, 1}, paint::kWholeSprite,
                   toBytes(image.color));
}

/// The fewest pixels that a unit of the xy plane that `plane` places spans in any direction, at the corners of the
/// rectangle of that plane from -`half` to `half`: seen in perspective, a flat text stands smallest at a corner. 0
/// where a corner lies behind the eye.
float fewestPixels(const View& view, const Affine& plane, Vec2 half) {
    const Vec2 scale{view.pixels.x / (2 * view.spread.x), view.pixels.y / (2 * view.spread.y)};
    const Vec3 alongX = view.fromWorld.direction(plane.x), alongY = view.fromWorld.direction(plane.y);
    float fewest = INFINITY;
    for (const Vec2 corner : {Vec2{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}}) {
        const Vec3 at = view.fromWorld.point(plane.point({corner.x, corner.y, 0}));
        if (!(at.z > view.nearPlane())) return 0;
        // How far the pixel moves for a unit along each axis of the plane.
        const auto moved = [&](Vec3 along) {
            return Vec2{scale.x * (along.x * at.z - at.x * along.z), scale.y * (along.y * at.z - at.y * along.z)} *
                   (1 / (at.z * at.z));
        };
        const Vec2 u = moved(alongX), v = moved(alongY);
        // The least stretch of that map: the square root of the lesser eigenvalue of its square.
        const float a = u.x * u.x + u.y * u.y, b = u.x * v.x + u.y * v.y, c = v.x * v.x + v.y * v.y;
        const float least = (a + c) / 2 - std::sqrt(((a - c) / 2) * ((a - c) / 2) + b * b);
        fewest = std::min(fewest, std::sqrt(std::max(least, 0.f)));
    }
    return fewest;
}

void drawBlended(const TextDraw& draw, const View& view) {
    const TextBlock block(draw.text, {.size = 1}, {});
    const Vec2 ems = block.extent().size;
    const float inkHeight = ems.y - 1 + fontOrDefault(nullptr).capitalHeight;
    const float scale = draw.size.y / inkHeight;
    const Affine plane = draw.plane * Affine::of({}, {}, {std::min(scale, draw.size.x / ems.x), -scale, 1});
    const float pixels = fewestPixels(view, plane, ems * 0.5f);
    if (draw.outlined)
        block.draw(plane, {}, toBytes(premultiplied(kInk.withAlpha(draw.color.a))), kTextOutline, pixels);
    block.draw(plane, {}, toBytes(draw.color), 0, pixels);
}

void drawBlended(const Trail* trail) {
    addRibbon(*trail);
}

/// With the scenery, whose depth they keep: one call for each page of pictures.
void drawCards(const DrawList& list) {
    if (list.cards.empty()) return;
    std::vector<const CardDraw*> cards;
    for (const CardDraw& card : list.cards) cards.push_back(&card);
    std::ranges::stable_sort(cards, {}, &CardDraw::texture);
    batch::setProjection(list.view.toClip());
    constexpr Vec2 kSquare[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    constexpr std::uint32_t kSquareTriangles[] = {0, 1, 2, 0, 2, 3};
    std::vector<batch::Point> points;
    for (const CardDraw* card : cards) {
        const bool isSquare = card->outline.empty();
        const std::span<const Vec2> outline = isSquare ? std::span(kSquare) : card->outline;
        const Rgba8 tint = toBytes(premultiplied(card->tint));
        const Rect& texels = card->texels;
        points.clear();
        for (const Vec2 corner : outline) {
            const Vec3 texel{texels.x + (corner.x + 0.5f) * texels.width, texels.y + (corner.y + 0.5f) * texels.height,
                             0};
            points.push_back({card->plane.point({corner.x, corner.y, 0}), texel, tint});
        }
        batch::addTriangles({batch::Fill::Cutout, card->texture}, points,
                            isSquare ? std::span(kSquareTriangles) : card->triangles);
    }
    batch::flush();
}

/// Meshes that come one after another among what is blended, drawn in their order from either side or from the front.
void drawBlended(std::span<const MeshDraw> meshes) {
    batch::flush();
    const bool isUnculled = meshes.front().mesh->isUnculledTranslucent();
    if (std::ranges::all_of(meshes, [&](const MeshDraw& draw) { return draw.mesh == meshes.front().mesh; })) {
        std::vector<Instance> copies;
        for (const MeshDraw& draw : meshes) copies.push_back(draw.instance);
        return meshes.front().mesh->draw(Mesh::Layer::Translucent, Shading::Smooth, copies);
    }
    drawMerged(meshes, Mesh::Layer::Translucent, !isUnculled);
}

void drawBlended(const MeshDraw& draw) {
    drawBlended(std::span(&draw, 1));
}

/// From far to near. Meshes that come one after another, such as pick-ups' pools of light and glows lying together,
/// go out as one call, which draws them in the same order: each call costs a software driver tens of microseconds,
/// however small its mesh.
void drawBlended(const std::vector<BlendedDraw>& draws, const View& view) {
    std::vector<MeshDraw> meshes;
    const auto drawMeshes = [&] {
        if (!meshes.empty()) drawBlended(meshes);
        meshes.clear();
    };
    for (const BlendedDraw& draw : draws) {
        const auto* mesh = std::get_if<MeshDraw>(&draw.what);
        if (!mesh) {
            drawMeshes();
            std::visit(
                [&](const auto& what) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(what)>, TextDraw>)
                        drawBlended(what, view);
                    else
                        drawBlended(what);
                },
                draw.what);
            continue;
        }
        const auto alike = [&](const MeshDraw& other) {
            return other.instance.toWorld.mirrors() == mesh->instance.toWorld.mirrors() &&
                   other.mesh->isUnculledTranslucent() == mesh->mesh->isUnculledTranslucent();
        };
        if (!meshes.empty() && (!alike(meshes.front()) || meshes.size() == static_cast<std::size_t>(mostSlots())))
            drawMeshes();
        meshes.push_back(*mesh);
    }
    drawMeshes();
    batch::flush();
}

void setBlending(bool blending) {
    // Counts are added up.
    blending = blending || countsCoverage();
    blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    glDepthMask(!blending);
}

/// A scene drawn whole under a sky that runs from one colour to another gives its every pixel the colour of what is
/// drawn there or of the sky, which is drawn behind everything. A software rasteriser then leaves the colour as it was,
/// since clearing it takes some 0.6 ms of its work a frame at 1280 by 720; a graphics card clears it for next to
/// nothing, and one that draws in tiles would read back what it was otherwise.
void clearTo(const Lighting& lighting, bool isDrawnWhole = false) {
    setBlending(false);
    const bool isSkyDrawn = lighting.sky != lighting.horizon;
    if (isDrawnWhole && isSkyDrawn && drawsInSoftware() && !countsCoverage()) return glClear(GL_DEPTH_BUFFER_BIT);
    const Color sky = countsCoverage() ? Color{0, 0, 0, 0} : premultiplied(lighting.sky);
    glClearColor(sky.r, sky.g, sky.b, sky.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

/// As `clearTo`, but only within the scissor, and by drawing: a software driver's first clear of a part of a target
/// took it 6 ms on the calling thread.
void clearByDrawing(const Lighting& lighting) {
    setBlending(false);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    const Rgba8 sky = toBytes(premultiplied(lighting.sky));
    drawFarthest(sky, sky);
    glDepthFunc(GL_LEQUAL);
}

/// Behind most menus: there are no edges to smooth.
void drawBareSky(const Lighting& lighting, const Target& target) {
    target.bind();
    clearTo(lighting, true);
    drawSky(lighting);
    setBlending(true);
}

/// The draws of the current pass from the cursor on, `most` at most. Moves the cursor past them.
template <class Draw>
std::vector<Draw> takeDraws(const std::vector<Draw>& draws, Cursor& at, std::size_t most) {
    const std::size_t left = draws.size() - std::min(at.next, draws.size());
    const auto taken = std::span(draws).subspan(draws.size() - left, std::min(left, most));
    at.next += taken.size();
    if (at.next >= draws.size()) at = {at.pass + 1, 0};
    return {taken.begin(), taken.end()};
}

/// A picture drawn in pieces is drawn once, so merging the meshes of a tree would only copy them.
void drawOpaque(std::vector<MeshDraw> draws, Mesh::Layer layer, bool isWhole, void (*handOver)() = nullptr) {
    isWhole ? drawGathered(std::move(draws), layer, handOver) : drawInstanced(std::move(draws), layer);
}

/// What a backdrop draws after its scenery and cards: the sky, and what is blended behind every figure.
void drawSkyAndBehind(const DrawList& list) {
    drawSky(list.lighting);
    setBlending(true);
    batch::setProjection(list.view.toClip());
    drawBlended(std::vector(list.blended.begin(), list.blended.begin() + list.blendedBehind()), list.view);
}

/// Draws on from the cursor, all of the scene when there is no deadline, and then brings it into the target's
/// texture. True once every pass is drawn. Drawn whole, the scene may take the rows of its backdrop below `keptRows`
/// from the target's copy of it, and draw its backdrop above them alone.
bool drawFrom(const DrawList& list, const Target& target, Cursor& at, std::optional<Clock::time_point> deadline,
              std::size_t pieceDraws = kPieceDraws, Backdrop backdrop = Backdrop::Draw, int keptRows = 0) {
    const bool isWhole = !deadline;
    const std::size_t most = isWhole ? SIZE_MAX : pieceDraws;
    target.beginScene();
    const bool isStart = at.pass == kScenery && at.next == 0;
    const bool isPartlyKept = isWhole && backdrop != Backdrop::Restore && keptRows > 0;
    // A card's every fragment reads its picture, which costs a software rasteriser about five times what a fragment
    // of the scenery costs. Drawn after the figures rather than with the scenery, they leave the scenery's share of
    // the rasteriser lighter while the figures are handed over, and skip what the figures hide; opaque and
    // depth-tested, they show the same. A backdrop kept or drawn in pieces keeps them with its scenery.
    const bool areCardsLate = isWhole && !isPartlyKept && backdrop != Backdrop::Restore;
    // What is blended behind every figure is kept with the backdrop.
    const std::size_t behind = backdrop == Backdrop::Restore || isPartlyKept ? list.blendedBehind() : 0;
    // Their vertices are placed meanwhile, while the scenery and the shadows are drawn. A graphics card looks their
    // placements up for next to nothing.
    std::optional<PlacedDraws> figures;
    if (isWhole && drawsInSoftware() && isStart)
        figures.emplace(list.figures, Mesh::Layer::Outlined, list.view.toClip(), list.view.eye);
    if (isStart) {
        forgetUnusedMerges();
        if (backdrop == Backdrop::Restore) {
            setBlending(false);
            target.restoreBackdrop();
            at = {kShadows, 0};
        } else if (isPartlyKept) {
            // Only the rows that are drawn anew are cleared.
            setBlending(false);
            target.restoreBackdrop(keptRows);
            target.scissorRows(keptRows, INT_MAX);
            clearByDrawing(list.lighting);
        } else {
            clearTo(list.lighting, isWhole);
        }
    }
    // What is hidden is counted too: the rasteriser pays for it before its depth test.
    if (!countsCoverage()) glEnable(GL_DEPTH_TEST);
    setMeshView(list.view, list.lighting);
    for (bool isFirst = true; at.pass != kFinished && (isFirst || isWhole || Clock::now() < *deadline);
         isFirst = false) {
        switch (at.pass) {
            case kScenery:
                setBlending(false);
                drawOpaque(takeDraws(list.scenery, at, most), Mesh::Layer::Opaque, isWhole);
                if (at.pass != kScenery && !areCardsLate) drawCards(list);
                if (at.pass != kScenery && isPartlyKept) {
                    drawSkyAndBehind(list);
                    glDisable(GL_SCISSOR_TEST);
                }
                break;
            case kShadows:
                if (backdrop != Backdrop::Restore && !isPartlyKept) drawSky(list.lighting);
                setBlending(true);
                drawInstanced(takeDraws(list.shadows, at, SIZE_MAX), Mesh::Layer::Translucent);
                if (isWhole) markRasterised("shadows");
                // A picture sets the depth of each of its pixels, so the rasteriser runs its whole program wherever it
                // lies, hidden or not. Opaque and depth-tested, it shows the same before the figures as after them,
                // and is rasterised while they are handed over rather than while the rasteriser has them to finish.
                setBlending(false);
                showPictures(list.pictures, list.view);
                handOverDrawing();
                break;
            case kFigures:
                setBlending(false);
                // The figures crowd a few of the rasteriser's tiles, which take it longer than it takes to hand
                // them over: it starts on their smooth faces, then on half of the flat ones, meanwhile.
                if (figures) {
                    takeDraws(list.figures, at, most);
                    figures->draw(handOverDrawing);
                } else {
                    drawOpaque(takeDraws(list.figures, at, most), Mesh::Layer::Outlined, isWhole, handOverDrawing);
                }
                // The figures are rasterised while what is blended and the HUD are handed over.
                if (at.pass != kFigures) {
                    if (isWhole) markRasterised("figures");
                    if (areCardsLate) {
                        drawCards(list);
                        markRasterised("cards");
                    }
                    handOverDrawing();
                }
                break;
            default:
                setBlending(true);
                batch::setProjection(list.view.toClip());
                at.next = std::max(at.next, behind);
                drawBlended(takeDraws(list.blended, at, most), list.view);
        }
        if (isWhole) markRasterised(kPassNames[at.pass - 1]);
        if (!isWhole) glFinish();
    }
    glDisable(GL_DEPTH_TEST);
    if (at.pass == kFinished && isWhole) target.endScene();
    if (isWhole) markRasterised("shrunk");
    // A software rasteriser starts on what it has been given.
    handOverDrawing();
    return at.pass == kFinished;
}

/// Bands of the backdrop alone, as a scene draws it before its shadows, with what is blended behind every figure,
/// into the target's copy of it.
void drawBackdropAside(const DrawList& list, const Target& target, int piece, int bands) {
    target.beginBackdrop();
    const int end = piece + bands;
    target.scissorRows(target.bandBottom(piece, kBackdropPieces),
                       end < kBackdropPieces ? target.bandBottom(end, kBackdropPieces) : INT_MAX);
    // Only the bands drawn: the rasteriser's first clear of all of the copy took its threads some 20 ms more.
    clearByDrawing(list.lighting);
    setMeshView(list.view, list.lighting);
    drawOpaque(list.scenery, Mesh::Layer::Opaque, true);
    drawCards(list);
    drawSkyAndBehind(list);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    target.bind();
    handOverDrawing();
}

}  // namespace

void drawDrawList(const DrawList& list, const Target& target, Backdrop backdrop, int piece, int bands) {
    if (list.isEmpty()) return drawBareSky(list.lighting, target);
    Cursor start;
    // The bands kept in the frames before are brought back, and the backdrop drawn above them alone.
    const int keptRows = backdrop == Backdrop::DrawAndKeep ? target.bandBottom(piece, kBackdropPieces) : 0;
    drawFrom(list, target, start, std::nullopt, kPieceDraws,
             backdrop == Backdrop::Restore ? Backdrop::Restore : Backdrop::Draw, keptRows);
    // Drawn again after the scene rather than copied out of it: a copy would wait there for the rasteriser to finish
    // the backdrop, while this is rasterised behind the frame's HUD and the next frame's step.
    if (backdrop == Backdrop::DrawAndKeep) drawBackdropAside(list, target, piece, bands);
}

bool drawSomeOf(const DrawList& list, const Target& target, Cursor& at, Clock::time_point deadline) {
    const bool isDrawn = drawFrom(list, target, at, deadline, kScreenPieceDraws);
    target.bind();
    setBlending(true);
    return isDrawn;
}

SceneInPieces::SceneInPieces(DrawList list, int width, int height, Smoothing smoothing)
    : list_(std::move(list)), width_(width), height_(height), smoothing_(smoothing) {}

SceneInPieces::~SceneInPieces() {
    if (drawn_) glDeleteSync(drawn_);
}

bool SceneInPieces::drawOn(Clock::time_point deadline) {
    if (!target_) {
        target_ = Target::withDepthLater(width_, height_, smoothing_);
        return false;
    }
    if (!target_.hasDepth()) {
        target_.makeDepth();
        return false;
    }
    if (!makeUnmade(list_, deadline)) return false;
    if (list_.isEmpty()) {
        drawBareSky(list_.lighting, target_);
        return true;
    }
    if (!drawn_) {
        if (drawFrom(list_, target_, cursor_, deadline)) drawn_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        return false;
    }
    // Bringing the samples together waits for every one of them to be drawn.
    if (glClientWaitSync(drawn_, GL_SYNC_FLUSH_COMMANDS_BIT, 0) == GL_TIMEOUT_EXPIRED) return false;
    target_.beginScene();
    target_.endScene();
    return true;
}

}  // namespace engine::render
