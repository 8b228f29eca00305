#include "platform/render/frame.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "platform/bitmap.h"
#include "platform/frame_probe.h"
#include "platform/graphics.h"
#include "platform/render/cards.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/rehearsal.h"
#include "platform/render/scene_pass.h"
#include "platform/render/sprites.h"
#include "platform/render/still_scene.h"
#include "platform/render/warm_up.h"
#include "platform/render/window.h"
#include "platform/system/backends.h"

namespace engine {
namespace {

struct Quality {
    render::Smoothing smoothing;
    /// How many pixels a curve may stray from its true shape.
    float curveError;
};

// The levels below the first of these draw as it does.
constexpr int kFastLevel = 6;
constexpr Quality kQualities[] = {
    {render::Smoothing::None, 2},
    {render::Smoothing::Enlarged, 1.2f},
    {render::Smoothing::Multisampled, 1.2f},
};
/// Multisampling would take a software rasteriser 20 ms for a busy frame.
constexpr Quality kSoftwareQualities[std::size(kQualities)] = {
    {render::Smoothing::None, 2},
    {render::Smoothing::None, 1.2f},
    {render::Smoothing::Enlarged, 1.2f},
};
constexpr int kBestLevel = kFastLevel + std::ssize(kQualities) - 1;
/// A frame under a cover makes meshes until it has run this long in all, so that with a step that did much it makes
/// fewer, but always some. One that made meshes leaves the drawing to the next and shows no more than the cover, so it
/// spends more of a frame than one that draws, but not all: a single part's mesh or a page of pictures is made whole,
/// and the rasteriser's share of the pictures that it drew is waited for at its end, up to 10 ms more in all.
constexpr std::chrono::milliseconds kCoveredMaking{8};
constexpr std::chrono::milliseconds kLeastMakingWhileCovered{2};
/// A frame under a cover draws a scene that stands still a piece at a time until it has run this long, each piece
/// finished before the next.
constexpr std::chrono::milliseconds kCoveredFrameWork{5};
/// A gathering that took longer than this made meshes.
constexpr std::chrono::milliseconds kGatheringAlone{1};
/// Under a cover, the frames that look at a scene to tell whether it stands still.
constexpr int kMostLooks = 3;
/// Frames that a backdrop stands still before the first of the frames that keep it, each a band of it, which it draws
/// twice while it brings back the bands that the frames before kept. Kept whole in one frame after ten still ones, it
/// held the frame after for the rasteriser's 70 ms, and the title's first ten frames drew all of it each.
constexpr int kStillFramesToKeep = 1;
/// The bands that the first frame on a new target keeps: all of them, so that the frames after it bring the backdrop
/// back from the first. With two, the next two frames drew the rest, 14.2 and 15.2 ms at the median at a load of 17
/// against 12.6 and 13.7, and the first frame is no later, since the glyphs are made before it.
constexpr int kFirstFrameBands = render::kBackdropPieces;

int level = kBestLevel;
int framesOnTarget = 0;
render::StillScene lastScene;
render::StillScene lastBackdrop(render::StillScene::Extent::Backdrop);
/// Frames in a row whose backdrop was the one before's. The screen's target holds a band of it from each frame that
/// made this `kStillFramesToKeep` or more, and all of it once `render::kBackdropPieces` have.
int stillBackdropFrames = 0;
/// The screen's finer buffer holds all of the scene that `lastScene` remembers.
bool isSceneKept = false;
/// Under a cover a scene that stands still is drawn a piece at a time, for a frame's share of its work, rather than
/// whole in one frame: the world map's island costs a software rasteriser as much as a fight, and held the frame that
/// drew it for 30 ms. A scene is first looked at until two frames in a row see it alike, which tells that it stands
/// still; one that moves is drawn whole once it has been looked at for a few frames.
std::optional<render::SceneCursor> piecesDrawn;
int looks = 0;
/// Frames under the cover since the looks rehearsed a scene that moves.
int coveredRehearsals = 0;
bool isCovered = false, isUnmade = false;
/// Drawn and handed over, but not yet shown: the rasteriser finishes it while the next frame runs its steps.
bool isFramePending = false, hasShownFrame = false;

render::Target& screenTarget() {
    // Never destroyed: at exit the graphics driver may be gone already.
    static auto& target = *new render::Target;
    return target;
}

void forgetBackdrop() {
    lastBackdrop.forget();
    stillBackdropFrames = 0;
}

struct BackdropUse {
    render::Backdrop backdrop = render::Backdrop::Draw;
    /// Of `DrawAndKeep`: the first band, and how many.
    int piece = 0, bands = 1;
};

/// The title's fighters stand before a city of several layers, drawn 1.4 times finer. Keeping a copy of it draws a
/// band of it again in each of a few frames, so only one that stands still is kept, as a menu's does, and a fight's
/// seldom.
BackdropUse backdropFor(const render::DrawList& list, const render::Target& target) {
    // An empty scene is drawn as bare sky and keeps no band: a scene after it that brought the bands back would show
    // black where the sky should be.
    if (list.isEmpty()) {
        forgetBackdrop();
        return {};
    }
    if (!target.keepsBackdrop() || render::countsCoverage() || !lastBackdrop.isUnchanged(list)) {
        // The first frame on a new target, the title's at start-up, keeps the bands already, which it waits for
        // before it is shown.
        const bool isFirst = framesOnTarget == 1 && target.keepsBackdrop() && !render::countsCoverage();
        stillBackdropFrames = isFirst ? kStillFramesToKeep + kFirstFrameBands - 1 : 0;
        if (isFirst) return {render::Backdrop::DrawAndKeep, 0, kFirstFrameBands};
        return {};
    }
    ++stillBackdropFrames;
    const int piece = stillBackdropFrames - kStillFramesToKeep;
    if (piece < 0) return {};
    return {piece < render::kBackdropPieces ? render::Backdrop::DrawAndKeep : render::Backdrop::Restore, piece};
}

/// Whether a mesh of the scene's figures was not among those of the frame before: the merges that draw them are
/// made for their sets of meshes. Meshes are told apart by serial, since a new one may take a freed one's address.
bool hasNewFigures(const render::DrawList& list) {
    static auto& last = *new std::vector<unsigned>;
    std::vector<unsigned> figures;
    for (const render::MeshDraw& draw : list.figures) figures.push_back(draw.mesh->serial());
    std::ranges::sort(figures);
    figures.erase(std::unique(figures.begin(), figures.end()), figures.end());
    const bool isNew = !std::ranges::includes(last, figures);
    last = std::move(figures);
    return isNew;
}

}  // namespace

int qualityLevel() {
    return level;
}

void setQualityLevel(int newLevel) {
    level = std::clamp(newLevel, 0, kBestLevel);
}

void setSceneCovered(bool covered) {
    isCovered = covered;
    if (!covered) isUnmade = false;
}

bool isSceneUnmade() {
    return isUnmade;
}

void drawWorld(std::chrono::steady_clock::time_point frameStart) {
    if (!render::canDraw()) return;
    // Else the pictures' first piece would wait for the last frame, and take their share of the frame for it.
    if (render::hasPicturesToDraw()) showLastFrame();
    render::beginSpriteFrame();
    probe::mark("pictures");
    render::beginGlyphFrame();
    probe::mark("glyphs");
    const int choice = std::max(level - kFastLevel, 0);
    const Quality& quality = render::drawsInSoftware() ? kSoftwareQualities[choice] : kQualities[choice];
    render::Target& target = screenTarget();
    if (!target.matches(screenWidth(), screenHeight(), quality.smoothing)) {
        // The old buffers go first, so that the new ones can have their memory.
        showLastFrame();
        target = {};
        // A software rasteriser pays for every fragment of a backdrop drawn again, and copies one for a fraction of
        // that.
        target = render::Target(screenWidth(), screenHeight(), quality.smoothing, render::drawsInSoftware());
        framesOnTarget = 0;
        lastScene.forget();
        isSceneKept = false;
        forgetBackdrop();
    }
    // In the first frame under a cover, before it makes meshes for what is left of its share: at start-up it took the
    // first frame 6 to 9 ms longer.
    static bool arePagesWarm = false;
    if (isCovered && !std::exchange(arePagesWarm, true)) {
        render::warmUpPages();
        probe::mark("pages warmed");
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point gatherStart = Clock::now();
    const auto makeUntil =
        isCovered ? std::optional(std::max(frameStart + kCoveredMaking, gatherStart + kLeastMakingWhileCovered))
                  : std::nullopt;
    render::DrawList list = render::gatherScene(quality.curveError, makeUntil);
    probe::mark("gather");
    const Clock::time_point gatherEnd = Clock::now();
    // Any that made meshes: one that made them for 2 ms with time left and drew a fight after took 25 ms.
    const bool spentShare = makeUntil && gatherEnd - gatherStart >= kGatheringAlone;
    // Before anything is drawn into the texture that it is shown from.
    showLastFrame();
    probe::mark("last shown");
    render::copySettledPage();
    probe::mark("pages copied");
    // Nothing of it shows, and what the screen held before is covered too.
    isUnmade = list.isPartial || spentShare;
    if (isUnmade) {
        lastScene.forget();
        piecesDrawn.reset();
        looks = 0;
        return render::setPainting(true);
    }
    // A menu's backdrop stands still, and costs a software rasteriser as much as a busy fight.
    const bool keepsScene = !render::countsCoverage() && target.keepsScene() && !list.isEmpty();
    // Fighters whose meshes were made before come on under the black after the looks, in a frame that would draw
    // them whole and first: that frame and the next look at the scene again and rehearse it.
    const bool isNewFigure = hasNewFigures(list);
    if (isNewFigure && keepsScene && isCovered && looks == kMostLooks) looks = kMostLooks - 2;
    render::addRehearsal(list, framesOnTarget++);
    const bool isStill = keepsScene && lastScene.isUnchanged(list);
    if (!keepsScene) lastScene.forget();
    const bool isStillCovered = isStill && isCovered && !isSceneKept;
    if (isStill && isSceneKept) {
        forgetBackdrop();
        target.showSceneAgain();
        probe::mark("scene again");
    } else if (isStillCovered || (keepsScene && isCovered && looks < kMostLooks)) {
        forgetBackdrop();
        looks = isStill ? 0 : looks + 1;
        if (!isStill) piecesDrawn.reset();
        if (isStill && !piecesDrawn) piecesDrawn.emplace();
        isSceneKept = isStill && render::drawSomeOf(list, target, *piecesDrawn,
                                                    std::max(frameStart + kCoveredFrameWork, Clock::now()));
        if (isSceneKept) piecesDrawn.reset();
        // After the last looks a scene that moves is drawn whole. Its first drawing made the merges of the scenery's
        // and the figures' meshes and the buffers of their vertices, which held the ready state's first frame with
        // the fighters in view for 25 to 28 ms: the last two looks make them, half each.
        const bool isRehearsed = !isStill && looks >= kMostLooks - 1;
        if (isRehearsed)
            render::rehearseScene(std::move(list), quality.smoothing,
                                  looks == kMostLooks ? render::Rehearsed::Figures : render::Rehearsed::Backdrop);
        coveredRehearsals = 0;
        // The next frame shows it whole, or draws on.
        isUnmade = true;
        probe::mark(isStill ? "scene's piece" : isRehearsed ? "scene rehearsed" : "scene looked at");
    } else if (keepsScene && isCovered) {
        // Drawn whole, a scene that moves under the cover after its looks shows nowhere, and held its frames as long
        // as a fight's: the ready state's black lasts about forty of them. It is rehearsed instead, half of it a
        // frame, so that what changes in it meanwhile is made before the first frame that shows it. The screen keeps
        // what it held, which the cover hides.
        forgetBackdrop();
        piecesDrawn.reset();
        isSceneKept = false;
        render::rehearseScene(std::move(list), quality.smoothing,
                              coveredRehearsals++ % 2 == 0 ? render::Rehearsed::Backdrop : render::Rehearsed::Figures);
        probe::mark("scene rehearsed");
    } else {
        // A scene that moves under the cover is not looked at again.
        if (!isCovered) looks = 0;
        piecesDrawn.reset();
        const BackdropUse use = backdropFor(list, target);
        render::drawDrawList(list, target, use.backdrop, use.piece, use.bands);
        isSceneKept = keepsScene;
        probe::mark("scene");
    }
    render::setPainting(true);
}

void presentFrame() {
    render::endFrameCounts();
    const render::Target& target = screenTarget();
    if (!target) return;
    render::setPainting(false);
    if (probe::isOn && probe::waitsForRasteriser) {
        probe::mark("painted");
        glFinish();
        probe::mark("painted rasterised");
    }
    render::handOverDrawing();
    isFramePending = true;
    // Nothing waits to be shown before the first frame. Under a cover the next frame's share of making and drawing
    // counts from its start, so the wait stays in this one.
    if (!hasShownFrame || isCovered) showLastFrame();
}

void showLastFrame() {
    if (!std::exchange(isFramePending, false)) return;
    hasShownFrame = true;
    const render::Target& target = screenTarget();
    target.bind();
    render::showFrame(target.width(), target.height());
}

void render::bindScreen() {
    screenTarget().bind();
}

Bitmap captureScreen() {
    const render::Target& target = screenTarget();
    if (!target) return {};
    Bitmap bitmap(target.width(), target.height());
    target.bind();
    glReadPixels(0, 0, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.bytes.data());
    const std::span pixels(reinterpret_cast<render::Rgba8*>(bitmap.bytes.data()), bitmap.width * bitmap.height);
    render::flipRows(pixels, bitmap.width);
    for (render::Rgba8& pixel : pixels) pixel[3] = 255;
    return bitmap;
}

bool savePng(const Bitmap& bitmap, const std::string& path) {
    if (bitmap.bytes.empty()) return false;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bitmap.bytes.data()), bitmap.width, bitmap.height,
                                           32, bitmap.width * Bitmap::kChannels, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

bool saveScreenshot(const std::string& path) {
    return savePng(captureScreen(), path);
}

}  // namespace engine
