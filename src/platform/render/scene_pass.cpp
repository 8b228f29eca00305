#include "platform/render/scene_pass.h"

#include <algorithm>

#include "platform/render/batch.h"
#include "platform/render/fonts.h"
#include "platform/render/merged_mesh.h"
#include "platform/render/ribbon.h"
#include "platform/render/text.h"
#include "platform/render/window.h"

namespace engine::render {
namespace {

/// In ems.
constexpr float kTextOutline = 0.11f;
/// Behind everything drawn so far.
void drawSky(const Lighting& lighting) {
    if (lighting.sky == lighting.horizon) return;
    const Rgba8 top = toBytes(premultiplied(lighting.sky)), bottom = toBytes(premultiplied(lighting.horizon));
    constexpr float kFarthest = -1;
    batch::setProjection(pixelsToClip({1, 1}));
    batch::addQuad({}, {{{{0, 0, kFarthest}, {}, top},
                         {{1, 0, kFarthest}, {}, top},
                         {{1, 1, kFarthest}, {}, bottom},
                         {{0, 1, kFarthest}, {}, bottom}}});
    batch::flush();
}

void drawBlended(const MeshDraw& draw) {
    batch::flush();
    draw.mesh->draw(Mesh::Layer::Translucent, {&draw.instance, 1});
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

void drawBlended(const TextDraw& draw) {
    const TextBlock block(draw.text, {.size = 1}, {});
    const Vec2 ems = block.extent().size;
    const float inkHeight = ems.y - 1 + fontOrDefault(nullptr).capitalHeight;
    const float scale = draw.size.y / inkHeight;
    const Affine plane = draw.plane * Affine::of({}, {}, {std::min(scale, draw.size.x / ems.x), -scale, 1});
    if (draw.outlined) block.draw(plane, {}, toBytes(premultiplied(kInk.withAlpha(draw.color.a))), kTextOutline);
    block.draw(plane, {}, toBytes(draw.color));
}

void drawBlended(const Trail* trail) {
    addRibbon(*trail);
}

void setBlending(bool blending) {
    blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    glDepthMask(!blending);
}

void clearTo(const Lighting& lighting) {
    setBlending(false);
    const Color sky = premultiplied(lighting.sky);
    glClearColor(sky.r, sky.g, sky.b, sky.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

/// Behind most menus: there are no edges to smooth.
void drawBareSky(const Lighting& lighting, const Target& target) {
    target.bind();
    clearTo(lighting);
    drawSky(lighting);
    setBlending(true);
}

}  // namespace

void drawDrawList(const DrawList& list, const Target& target) {
    if (list.isEmpty()) return drawBareSky(list.lighting, target);
    target.beginScene();
    clearTo(list.lighting);
    glEnable(GL_DEPTH_TEST);
    setMeshView(list.view, list.lighting);

    drawGathered(list.scenery, Mesh::Layer::Opaque);
    drawSky(list.lighting);
    setBlending(true);
    drawInstanced(list.shadows, Mesh::Layer::Translucent);
    handOverDrawing();
    setBlending(false);
    drawGathered(list.figures, Mesh::Layer::Outlined);

    setBlending(true);
    batch::setProjection(list.view.toClip());
    for (const BlendedDraw& draw : list.blended) std::visit([](const auto& what) { drawBlended(what); }, draw.what);
    batch::flush();

    glDisable(GL_DEPTH_TEST);
    target.endScene();
    handOverDrawing();
}

}  // namespace engine::render
