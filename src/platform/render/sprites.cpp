#include "platform/render/sprites.h"

#include <SDL_image.h>

#include <algorithm>
#include <map>
#include <optional>

#include "platform/assets.h"
#include "platform/bitmap.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/render/frame.h"
#include "platform/render/painter.h"
#include "platform/render/scene_pass.h"

namespace engine {

struct Sprite {
    struct Raster {
        /// Over the sprite's own size.
        float scale;
        render::GlObject texture;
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

constexpr float kLongestSide = 2560, kShortestSide = 16;
/// A raster serves while it is drawn at between these shares of its size.
constexpr float kMostShrunk = 0.55f, kMostStretched = 1.06f;
/// A sprite that has changed its size once is probably still growing.
constexpr float kRoomToGrow = 1.35f;
constexpr float kPictureCurveError = 0.5f;

using SurfacePointer = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// A size of 0 is the file's own.
SurfacePointer loadSvg(const std::string& file, int width, int height) {
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    SurfacePointer surface(stream ? IMG_LoadSizedSVG_RW(stream, width, height) : nullptr, SDL_FreeSurface);
    if (stream) SDL_RWclose(stream);
    return surface;
}

Vec2 readSize(const Sprite& sprite) {
    if (sprite.file.empty()) return findPicture(sprite.name).size;
    const SurfacePointer surface = loadSvg(sprite.file, 0, 0);
    if (surface && surface->w > 0 && surface->h > 0)
        return {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    report(sprite.file + ": not a readable SVG image");
    recordMissingAsset("sprite", sprite.name);
    return {};
}

render::GlObject rasteriseSvg(const Sprite& sprite, int width, int height) {
    const SurfacePointer surface = loadSvg(sprite.file, width, height);
    if (!surface) return {};
    Bitmap bitmap(surface->w, surface->h);
    for (int y = 0; y < bitmap.height; ++y) {
        const auto* from = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        std::uint8_t* to = bitmap.at(0, bitmap.height - 1 - y);
        for (int x = 0; x < bitmap.width; ++x, from += Bitmap::kChannels, to += Bitmap::kChannels) {
            for (int channel = 0; channel < 3; ++channel) to[channel] = (from[channel] * from[3] + 127) / 255;
            to[3] = from[3];
        }
    }
    render::GlObject texture = render::createTexture(bitmap.width, bitmap.height, GL_RGBA8);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    bitmap.bytes.data());
    return texture;
}

render::GlObject drawPicture(const Sprite& sprite, int width, int height) {
    const Object* scene = findPicture(sprite.name).scene;
    if (!scene) return {};
    sprite.beingDrawn = true;
    const Vec2 pixels{static_cast<float>(width), static_cast<float>(height)};
    const render::DrawList list = render::gatherPicture(*scene, pixels, kPictureCurveError);
    sprite.beingDrawn = false;
    render::suspendPainting();
    render::Target target(width, height, render::Smoothing::Multisampled);
    render::drawDrawList(list, target);
    render::resumePainting();
    return std::move(target).takeTexture();
}

}  // namespace

const Sprite* findSprite(std::string_view name) {
    static auto& sprites = *new std::map<std::string, Sprite, std::less<>>;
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

GLuint render::textureOf(const Sprite& sprite, Vec2 pixels) {
    // A picture of no size takes the shape of the place where it is first shown.
    if (sprite.file.empty() && paint::spriteSize(sprite).x == 0) sprite.size = pixels;
    const Vec2 size = paint::spriteSize(sprite);
    const float wanted = std::max(pixels.x / size.x, pixels.y / size.y);
    if (!(size.x > 0 && size.y > 0 && wanted > 0) || sprite.beingDrawn) return 0;
    const float longest = std::max(size.x, size.y);
    float scale = std::clamp(wanted, kShortestSide / longest, kLongestSide / longest);

    std::erase_if(sprite.rasters, [](const Sprite::Raster& raster) { return !raster.texture; });
    for (const Sprite::Raster& raster : sprite.rasters)
        if (scale >= raster.scale * kMostShrunk && scale <= raster.scale * kMostStretched) return raster.texture.name();

    if (!sprite.rasters.empty() && scale > sprite.rasters.back().scale)
        scale = std::min(scale * kRoomToGrow, kLongestSide / longest);
    const auto side = [scale](float length) { return std::max(1, static_cast<int>(std::lround(length * scale))); };
    GlObject texture = (sprite.file.empty() ? drawPicture : rasteriseSvg)(sprite, side(size.x), side(size.y));
    return sprite.rasters.emplace_back(Sprite::Raster{scale, std::move(texture)}).texture.name();
}

}  // namespace engine
