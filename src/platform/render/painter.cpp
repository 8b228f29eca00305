#include "platform/render/painter.h"

#include <algorithm>

#include "platform/graphics.h"
#include "platform/render/batch.h"
#include "platform/render/frame.h"
#include "platform/render/panel.h"
#include "platform/render/sprites.h"
#include "platform/render/text.h"

namespace engine {
namespace {

using namespace render;

struct Painter {
    bool painting = false;
    Affine plane;
    std::optional<Rect> clip;
} painter;

Vec2 screenSize() {
    return {static_cast<float>(screenWidth()), static_cast<float>(screenHeight())};
}

void applyClip() {
    if (!painter.clip) return glDisable(GL_SCISSOR_TEST);
    const auto [x, y, width, height] = *painter.clip;
    const int left = std::lround(x), right = std::lround(x + width);
    const int top = std::lround(y), bottom = std::lround(y + height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, screenHeight() - bottom, std::max(right - left, 0), std::max(bottom - top, 0));
}

Vec2 inPixels(Vec2 size) {
    return {std::fabs(size.x) * painter.plane.x.length(), std::fabs(size.y) * painter.plane.y.length()};
}

bool shows(Color color) {
    return painter.painting && color.a > 0;
}

void addImage(SpriteTexture texture, Rect area, Rect part, Color color) {
    if (texture.name == 0) return;
    batch::addRect({batch::Fill::Image, texture.name}, painter.plane, area,
                   {part.x, 1 - part.y, part.width, -part.height},
                   toBytes(premultiplied(color.withAlpha(color.a * texture.opacity))));
}

}  // namespace

void render::suspendPainting() {
    batch::setMayReorder(false);
    glDisable(GL_SCISSOR_TEST);
}

void render::resumePainting() {
    if (!painter.painting) return;
    // The painter blends and tests no depth, whatever was drawn before it: a software driver compiles its shaders anew
    // for each other state that it meets, which held a frame that drew no scene after a picture's piece for 90 ms.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    bindScreen();
    batch::setProjection(pixelsToClip(screenSize()));
    batch::setMayReorder(true);
    applyClip();
}

void render::setPainting(bool painting) {
    suspendPainting();
    painter = {painting};
    resumePainting();
}

bool paint::isPainting() {
    return painter.painting;
}

void paint::setTransform(const Transform& transform) {
    const auto lifted = [](Vec2 v) { return Vec3{v.x, v.y, 0}; };
    painter.plane = {lifted(transform.x), lifted(transform.y), kForward, lifted(transform.origin)};
}

void paint::setClip(std::optional<Rect> clip) {
    if (!painter.painting || clip == painter.clip) return;
    batch::flush();
    painter.clip = clip;
    applyClip();
}

void paint::rect(Rect area, Color color) {
    if (shows(color)) batch::addRect({}, painter.plane, area, {}, toBytes(premultiplied(color)));
}

void paint::sprite(Rect area, const Sprite& sprite, Color color, Rect part) {
    if (!shows(color) || part.width == 0 || part.height == 0) return;
    addImage(textureOf(sprite, inPixels({area.width / part.width, area.height / part.height})), area, part, color);
}

void paint::slicedSprite(Rect area, const Sprite& sprite, float border, Color color) {
    if (!shows(color)) return;
    const Vec2 size = spriteSize(sprite);
    const SpriteTexture texture = textureOf(sprite, inPixels(size));
    const float edge = std::min({border, area.width / 2, area.height / 2});
    const Vec2 share{std::min(border / size.x, 0.5f), std::min(border / size.y, 0.5f)};
    const float xs[] = {area.x, area.x + edge, area.x + area.width - edge, area.x + area.width};
    const float ys[] = {area.y, area.y + edge, area.y + area.height - edge, area.y + area.height};
    const float us[] = {0, share.x, 1 - share.x, 1}, vs[] = {0, share.y, 1 - share.y, 1};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](const float* across, const float* down) {
                return Rect{across[column], down[row], across[column + 1] - across[column], down[row + 1] - down[row]};
            };
            addImage(texture, cell(xs, ys), cell(us, vs), color);
        }
}

void paint::panel(Rect area, const Panel& look) {
    if (painter.painting && look.opacity > 0) addPanel(painter.plane, area, look);
}

void paint::text(Rect area, std::string_view text, const TextStyle& style) {
    if (!shows(style.color) || text.empty()) return;
    const TextBlock block(text, style, {area.width, area.height});
    const auto faded = [&](Color color) { return toBytes(premultiplied(color.withAlpha(color.a * style.color.a))); };
    if (style.shadowOffset != Vec2{}) {
        const Rect moved{area.x + style.shadowOffset.x, area.y + style.shadowOffset.y, area.width, area.height};
        block.draw(painter.plane, moved, faded(style.shadowColor), style.outline);
    }
    if (style.outline > 0) block.draw(painter.plane, area, faded(style.outlineColor), style.outline);
    block.draw(painter.plane, area, toBytes(premultiplied(style.color)));
}

paint::TextExtent paint::measureText(std::string_view text, const TextStyle& style, Vec2 room) {
    return TextBlock(text, style, room).extent();
}

}  // namespace engine
