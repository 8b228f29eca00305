#include "platform/render/sprites.h"

#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include "platform/assets.h"
#include "platform/assets/pictures.h"
#include "platform/clock.h"
#include "platform/frame_probe.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/render/frame.h"
#include "platform/render/painter.h"
#include "platform/render/scene_pass.h"
#include "platform/render/svg_size.h"
#include "platform/render/window.h"

namespace engine {

struct Sprite {
    struct Raster {
        /// Over the sprite's own size.
        float scale;
        render::GlObject texture;
        long lastFrame;
        /// The frame from which one that came after the sprite was first asked for fades in.
        std::optional<long> fadesFrom = std::nullopt;
    };

    std::string name;
    /// Empty for a picture.
    std::string file;
    /// Zero for a sprite that cannot be read.
    mutable std::optional<Vec2> size;
    mutable std::vector<Raster> rasters;
    mutable bool beingDrawn = false;
};

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kLongestSide = 2560, kShortestSide = 16;
/// An SVG that covers more of the screen than this is a backdrop, which is stretched rather than kept waiting for.
constexpr float kMostOfScreen = 0.6f;
/// So is a tiny one that is drawn larger than this.
constexpr float kMostMagnified = 16;
/// A raster serves while it is drawn at between these shares of its size.
constexpr float kMostShrunk = 0.55f, kMostStretched = 1.06f;
/// A sprite that has changed its size once is probably still growing.
constexpr float kRoomToGrow = 1.35f;
constexpr float kPictureCurveError = 0.7f;

/// In a window a frame draws pictures for this long, and the rest wait: a screen of portraits fills in over a few
/// frames, and a thumbnail of a whole map is drawn over several, instead of holding the game up.
constexpr std::chrono::microseconds kPictureTimePerFrame{4000};
/// A sprite that was not ready when first asked for fades in over this many frames, from the plate behind it.
constexpr long kFadeFrames = 8;
/// Rasters of more pixels than an icon or a portrait are dropped when they have not been shown for a while.
constexpr float kMostPixelsKept = 200 * 200;
constexpr long kIdleFrames = 30 * kStepsPerSecond;

long frame = 0;

std::map<std::string, Sprite, std::less<>>& allSprites() {
    // Never destroyed: at exit the graphics driver may be gone already.
    static auto& sprites = *new std::map<std::string, Sprite, std::less<>>;
    return sprites;
}

using SurfacePointer = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// A size of 0 is the file's own.
SurfacePointer loadSvg(const std::string& file, int width, int height) {
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    SurfacePointer surface(stream ? IMG_LoadSizedSVG_RW(stream, width, height) : nullptr, SDL_FreeSurface);
    if (stream) SDL_RWclose(stream);
    return surface;
}

}  // namespace

Vec2 render::rasterisedSvgSize(const std::string& file) {
    const SurfacePointer surface = loadSvg(file, 0, 0);
    if (surface && surface->w > 0 && surface->h > 0)
        return {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    return {};
}

namespace {

Vec2 readSize(const Sprite& sprite) {
    if (sprite.file.empty()) return pictureSize(sprite.name);
    // Rasterising the title's logo whole only to learn its size held the first frame for 16 ms.
    if (const std::optional<Vec2> size = render::plainSvgFileSize(sprite.file)) return *size;
    if (const Vec2 size = render::rasterisedSvgSize(sprite.file); size.x > 0) return size;
    report(sprite.file + ": not a readable SVG image");
    recordMissingAsset("sprite", sprite.name);
    return {};
}

/// An SVG file's texels, premultiplied and bottom row first. Needs no graphics, so any thread can make it.
struct Texels {
    int width = 0, height = 0;
    std::vector<render::Rgba8> texels;
};

Texels readSvg(const std::string& file, int width, int height) {
    const SurfacePointer surface = loadSvg(file, width, height);
    if (!surface) return {};
    const auto* first = static_cast<const render::Rgba8*>(surface->pixels);
    Texels read{surface->w, surface->h, {first, first + surface->w * surface->h}};
    for (render::Rgba8& texel : read.texels)
        for (int channel = 0; channel < 3; ++channel) texel[channel] = (texel[channel] * texel[3] + 127) / 255;
    render::flipRows(read.texels, surface->w);
    return read;
}

render::GlObject textureOf(const Texels& read) {
    if (read.texels.empty()) return {};
    render::GlObject texture = render::createTexture(read.width, read.height, GL_RGBA8);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, read.width, read.height, GL_RGBA, GL_UNSIGNED_BYTE, read.texels.data());
    return texture;
}

render::GlObject rasteriseSvg(const Sprite& sprite, int width, int height) {
    return textureOf(readSvg(sprite.file, width, height));
}

/// Reads SVG files on a thread of its own while frames go on: a large one takes longer than a frame has. The sprite
/// shows its last raster, or nothing, until the texels are ready for the main thread to make a texture of.
class SvgReader {
public:
    struct Request {
        const Sprite* sprite;
        float scale;
        int width, height;
    };
    struct Result {
        Request request;
        Texels texels;
    };

    bool isWaiting(const Sprite& sprite) {
        const std::scoped_lock lock(mutex_);
        return waiting_.contains(&sprite);
    }

    void ask(const Request& request) {
        const std::scoped_lock lock(mutex_);
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
        waiting_.insert(request.sprite);
        requests_.push_back(request);
        wake_.notify_one();
    }

    std::vector<Result> takeResults() {
        const std::scoped_lock lock(mutex_);
        for (const Result& result : results_) waiting_.erase(result.request.sprite);
        return std::exchange(results_, {});
    }

private:
    void work() {
        for (std::unique_lock lock(mutex_);; wake_.wait(lock, [this] { return !requests_.empty(); })) {
            while (!requests_.empty()) {
                const Request request = requests_.front();
                requests_.pop_front();
                lock.unlock();
                Texels texels = readSvg(request.sprite->file, request.width, request.height);
                lock.lock();
                results_.push_back({request, std::move(texels)});
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> requests_;
    std::vector<Result> results_;
    std::set<const Sprite*> waiting_;
    std::thread worker_;
};

SvgReader& svgReader() {
    // Never destroyed: its thread waits for work until the program ends.
    static auto& reader = *new SvgReader;
    return reader;
}

/// Null when there is no such picture. Whatever the picture lends is back by the time this returns.
std::optional<render::DrawList> gatherPicture(const Sprite& sprite, int width, int height,
                                              std::optional<Clock::time_point> makeUntil = std::nullopt) {
    const PictureLoan picture(sprite.name);
    if (!picture.scene()) return std::nullopt;
    sprite.beingDrawn = true;
    const Vec2 pixels{static_cast<float>(width), static_cast<float>(height)};
    render::DrawList list = render::gatherPicture(*picture.scene(), pixels, kPictureCurveError, makeUntil);
    sprite.beingDrawn = false;
    return list;
}

render::GlObject drawPicture(const Sprite& sprite, int width, int height) {
    const std::optional<render::DrawList> list = gatherPicture(sprite, width, height);
    if (!list) return {};
    render::suspendPainting();
    render::Target target(width, height, render::pictureSmoothing());
    render::drawDrawList(*list, target);
    render::resumePainting();
    return std::move(target).takeTexture();
}

void addLateRaster(const Sprite& sprite, float scale, render::GlObject texture) {
    probe::tally(sprite.file.empty() ? "pictures" : "sprites");
    const std::optional<long> fadesFrom = sprite.rasters.empty() ? std::optional(frame) : std::nullopt;
    sprite.rasters.push_back({scale, std::move(texture), frame, fadesFrom});
}

/// Draws pictures over frames in a window, in the order asked for. What each needs is built a few lines a frame; the
/// picture is built and gathered in one, since what its loan lends has to be back before the game runs on, its meshes
/// made for the rest of that frame and the following ones, and then drawn a piece at a time; it shows once the
/// rasteriser has finished it, which may be a frame or two later.
class PictureQueue {
public:
    bool hasPicturesToDraw() const { return !waiting_.empty(); }

    /// What is shown goes before what is asked for ahead, and one asked for ahead comes forward once it is shown.
    void ask(const Sprite& sprite, float scale, int width, int height, bool isAhead) {
        const auto firstAhead = std::ranges::find_if(waiting_, &Job::isAhead);
        const auto isFor = [&](const Job& job) { return job.sprite == &sprite; };
        if (const auto asked = std::ranges::find_if(waiting_, isFor); asked != waiting_.end()) {
            if (!isAhead && asked->isAhead) waiting_.splice(firstAhead, waiting_, asked);
            asked->isAhead &= isAhead;
            return;
        }
        if (std::ranges::any_of(finishing_, isFor)) return;
        // Field by field: a job cannot be moved, and not every compiler builds an aggregate from parentheses.
        Job& job = *waiting_.emplace(isAhead ? waiting_.end() : firstAhead);
        job.sprite = &sprite;
        job.scale = scale;
        job.width = width;
        job.height = height;
        job.isAhead = isAhead;
    }

    void workUntil(Clock::time_point deadline) {
        std::erase_if(finishing_, [](Job& job) {
            if (glClientWaitSync(job.finished, 0, 0) == GL_TIMEOUT_EXPIRED) return false;
            glDeleteSync(job.finished);
            addLateRaster(*job.sprite, job.scale, std::move(*job.scene).takeTexture());
            return true;
        });
        const auto isDue = [deadline] { return Clock::now() >= deadline; };
        auto job = waiting_.begin();
        for (int started = 0; job != waiting_.end() && started < kPicturesAtOnce && !isDue();) {
            if (!job->scene) {
                const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
                const bool isPrepared = preparePicture(job->sprite->name, left);
                probe::mark("picture's template");
                if (!isPrepared) return;
                const bool isFound = gather(*job, deadline);
                returnLentTemplates();
                probe::mark("picture gathered");
                // Asked for again, a missing one will be missing again.
                if (!isFound) {
                    job = waiting_.erase(job);
                    continue;
                }
            }
            if (isDue()) return;
            const bool isDrawn = job->scene->drawOn(deadline);
            probe::mark("picture's piece");
            if (!isDrawn) {
                // Out of time, or waiting for the rasteriser while the next one starts.
                ++started;
                ++job;
                continue;
            }
            job->finished = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
            glFlush();
            finishing_.splice(finishing_.end(), waiting_, job++);
        }
    }

private:
    /// Pictures that have been gathered and wait for the rasteriser hold their models and targets meanwhile. Those
    /// asked for ahead that a shown one has overtaken hold theirs too, so there may be twice as many.
    static constexpr int kPicturesAtOnce = 3;

    struct Job {
        const Sprite* sprite;
        float scale;
        int width, height;
        bool isAhead = false;
        std::optional<render::SceneInPieces> scene = std::nullopt;
        GLsync finished = nullptr;
    };

    /// Meshes not made by the deadline are made by the frames that draw the picture.
    static bool gather(Job& job, Clock::time_point deadline) {
        std::optional<render::DrawList> list = gatherPicture(*job.sprite, job.width, job.height, deadline);
        if (list) job.scene.emplace(std::move(*list), job.width, job.height, render::pictureSmoothing());
        return list.has_value();
    }

    std::list<Job> waiting_, finishing_;
};

PictureQueue& pictureQueue() {
    // Never destroyed: at exit the graphics driver may be gone already.
    static auto& queue = *new PictureQueue;
    return queue;
}

float largestScale(const Sprite& sprite, Vec2 size) {
    const float fitting = kLongestSide / std::max(size.x, size.y);
    if (sprite.file.empty()) return fitting;
    return std::min(
        {fitting, kMostMagnified, std::sqrt(kMostOfScreen * screenWidth() * screenHeight() / (size.x * size.y))});
}

/// Never a power of two: a software rasteriser compiles the drawing of a texture anew for each side that is one, when
/// it first meets it, which held a screen for 40 to 60 ms when a thumbnail or an icon of 16 texels first showed. A
/// texel more does not show.
int sideAt(float length, float scale) {
    auto side = static_cast<unsigned>(std::max(1L, std::lround(length * scale)));
    while (std::has_single_bit(side)) ++side;
    return static_cast<int>(side);
}

render::SpriteTexture shown(Sprite::Raster& raster) {
    raster.lastFrame = frame;
    if (!raster.fadesFrom) return {raster.texture.name()};
    const float opacity = static_cast<float>(frame - *raster.fadesFrom + 1) / kFadeFrames;
    if (opacity >= 1) raster.fadesFrom.reset();
    return {raster.texture.name(), std::min(opacity, 1.f)};
}

render::SpriteTexture addRaster(const Sprite& sprite, float scale) {
    probe::tally(sprite.file.empty() ? "pictures" : "sprites");
    const auto side = [scale](float length) { return sideAt(length, scale); };
    render::GlObject texture =
        (sprite.file.empty() ? drawPicture : rasteriseSvg)(sprite, side(sprite.size->x), side(sprite.size->y));
    return shown(sprite.rasters.emplace_back(Sprite::Raster{scale, std::move(texture), frame}));
}

/// What a picture shows cannot wait, since the picture is drawn only once.
bool isPictureBeingDrawn() {
    return std::ranges::any_of(allSprites(), [](const auto& entry) { return entry.second.beingDrawn; });
}

/// In a window an SVG is read, and a picture drawn, on the side; in a file, or in a picture, it has to be whole at
/// once.
bool isMadeOnTheSide() {
    return render::isWatched() && !isPictureBeingDrawn();
}

/// Nothing when the sprite cannot be drawn at that size now.
std::optional<float> scaleFor(const Sprite& sprite, Vec2 pixels) {
    // A picture of no size takes the shape of the place where it is first shown.
    if (sprite.file.empty() && paint::spriteSize(sprite).x == 0) sprite.size = pixels;
    const Vec2 size = paint::spriteSize(sprite);
    const float wanted = std::max(pixels.x / size.x, pixels.y / size.y);
    if (!(size.x > 0 && size.y > 0 && wanted > 0) || sprite.beingDrawn) return std::nullopt;
    return std::min(std::max(wanted, kShortestSide / std::max(size.x, size.y)), largestScale(sprite, size));
}

Sprite::Raster* servingRaster(const Sprite& sprite, float scale) {
    for (Sprite::Raster& raster : sprite.rasters)
        if (raster.texture && scale >= raster.scale * kMostShrunk && scale <= raster.scale * kMostStretched)
            return &raster;
    return nullptr;
}

render::SpriteTexture lastRaster(const Sprite& sprite) {
    return sprite.rasters.empty() ? render::SpriteTexture{} : shown(sprite.rasters.back());
}

}  // namespace

const Sprite* findSprite(std::string_view name) {
    auto& sprites = allSprites();
    if (const auto found = sprites.find(name); found != sprites.end()) return &found->second;
    std::string file = findAssetFile(name, ".svg");
    if (file.empty() && !hasPicture(name)) {
        recordMissingAsset("sprite", name);
        return nullptr;
    }
    return &sprites.emplace(name, Sprite{std::string(name), std::move(file)}).first->second;
}

Vec2 paint::spriteSize(const Sprite& sprite) {
    if (!sprite.size) sprite.size = readSize(sprite);
    return *sprite.size;
}

render::SpriteTexture render::textureOf(const Sprite& sprite, Vec2 pixels) {
    const std::optional<float> fitting = scaleFor(sprite, pixels);
    if (!fitting) return {};
    float scale = *fitting;
    std::erase_if(sprite.rasters, [](const Sprite::Raster& raster) { return !raster.texture; });
    if (Sprite::Raster* raster = servingRaster(sprite, scale)) return shown(*raster);

    const float largest = largestScale(sprite, *sprite.size);
    if (!sprite.rasters.empty() && scale > sprite.rasters.back().scale) scale = std::min(scale * kRoomToGrow, largest);
    if (!isMadeOnTheSide()) return addRaster(sprite, scale);
    const int width = sideAt(sprite.size->x, scale), height = sideAt(sprite.size->y, scale);
    if (!sprite.file.empty() && !svgReader().isWaiting(sprite)) svgReader().ask({&sprite, scale, width, height});
    if (sprite.file.empty()) pictureQueue().ask(sprite, scale, width, height, false);
    return lastRaster(sprite);
}

bool render::isPicture(const Sprite& sprite) {
    return sprite.file.empty();
}

void render::drawAhead(const Sprite& sprite, Vec2 pixels) {
    if (!isPicture(sprite) || !isMadeOnTheSide()) return;
    const std::optional<float> scale = scaleFor(sprite, pixels);
    if (!scale) return;
    if (Sprite::Raster* raster = servingRaster(sprite, *scale)) {
        raster->lastFrame = frame;
        return;
    }
    const Vec2 size = *sprite.size;
    pictureQueue().ask(sprite, *scale, sideAt(size.x, *scale), sideAt(size.y, *scale), true);
}

bool render::isDrawnWhole(const Sprite& sprite, Vec2 pixels) {
    const std::optional<float> scale = scaleFor(sprite, pixels);
    const Sprite::Raster* raster = scale ? servingRaster(sprite, *scale) : nullptr;
    return raster && (!raster->fadesFrom || frame - *raster->fadesFrom + 1 >= kFadeFrames);
}

render::Smoothing render::pictureSmoothing() {
    return drawsInSoftware() ? Smoothing::Doubled : Smoothing::Multisampled;
}

bool render::hasPicturesToDraw() {
    return pictureQueue().hasPicturesToDraw();
}

void render::beginSpriteFrame() {
    ++frame;
    for (const SvgReader::Result& result : svgReader().takeResults())
        addLateRaster(*result.request.sprite, result.request.scale, textureOf(result.texels));
    pictureQueue().workUntil(Clock::now() + kPictureTimePerFrame);
    if (frame % kStepsPerSecond != 0) return;
    for (const auto& entry : allSprites()) {
        const Sprite& sprite = entry.second;
        std::erase_if(sprite.rasters, [&](const Sprite::Raster& raster) {
            const Vec2 pixels = *sprite.size * raster.scale;
            return frame - raster.lastFrame > kIdleFrames && pixels.x * pixels.y > kMostPixelsKept;
        });
    }
}

}  // namespace engine
