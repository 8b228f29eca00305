/*
 * Holds the buffers that a scene is drawn into and brings the result into one texture at the size
 * asked for. Drawing goes between beginScene and endScene; the latter shrinks an enlarged scene,
 * resolves a multisampled one, or has nothing to copy when the scene was drawn straight into the
 * texture. A target that keeps a backdrop has a second pair of colour and depth buffers, filled
 * after beginBackdrop and copied back under a scene by restoreBackdrop. The methods work through
 * OpenGL's bound framebuffer, so their order matters.
 */
#include "platform/render/target.h"

#include <algorithm>

#include "platform/frame_probe.h"
#include "platform/render/batch.h"

namespace engine::render {
namespace {

constexpr int kSamples = 4;
constexpr float kEnlargement = 1.4f;

bool isShrunkByDrawing(Smoothing smoothing) {
    return smoothing == Smoothing::Enlarged || smoothing == Smoothing::Doubled;
}

// Leaves the new framebuffer bound, since the attaching functions act on whichever is bound.
GlObject bindNewFramebuffer() {
    GlObject framebuffer(GlObject::Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.name());
    return framebuffer;
}

// Zero samples give an ordinary buffer with a single value to a pixel.
GlObject attachRenderbuffer(GLenum attachment, GLenum format, int width, int height, int samples) {
    GlObject buffer(GlObject::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.name());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.name());
    return buffer;
}

// A side of 101 becomes 141 when enlarged and 202 when doubled. Each side is capped by itself, so
// near the driver's limit the two may grow by different factors.
int sceneSide(int side, Smoothing smoothing) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    const float enlargement = smoothing == Smoothing::Enlarged ? kEnlargement : smoothing == Smoothing::Doubled ? 2 : 1;
    return std::min(static_cast<int>(side * enlargement), largest);
}

void attachTexture(const GlObject& texture) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.name(), 0);
}

/// Between buffers of one size and kind, which a software driver copies as they are.
void copyScene(const GlObject& from, const GlObject& to, int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.name());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.name());
    // Depth can only be blitted with GL_NEAREST and between equal depth formats. The rows are
    // copied from the bottom up to `height`.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

}  // namespace

Target::Target(int width, int height, Smoothing smoothing, bool keepsBackdrop)
    : Target(width, height, smoothing, keepsBackdrop, true) {}

Target Target::withDepthLater(int width, int height, Smoothing smoothing) {
    return {width, height, smoothing, false, false};
}

// Does nothing when there is depth already; otherwise it leaves the scene's framebuffer bound.
void Target::makeDepth() {
    if (depth_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.name());
    // Has to match the samples of the colour buffer, or the framebuffer is incomplete.
    const int samples = smoothing_ == Smoothing::Multisampled ? kSamples : 0;
    depth_ = attachRenderbuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, sceneWidth_, sceneHeight_, samples);
}

Target::Target(int width, int height, Smoothing smoothing, bool keepsBackdrop, bool hasDepth)
    : width_(width),
      height_(height),
      sceneWidth_(sceneSide(width, smoothing)),
      sceneHeight_(sceneSide(height, smoothing)),
      smoothing_(smoothing) {
    probe::tally("targets");
    texture_ = createTexture(width, height, GL_RGBA8);
    flat_ = bindNewFramebuffer();
    attachTexture(texture_);

    scene_ = bindNewFramebuffer();
    const int samples = smoothing == Smoothing::Multisampled ? kSamples : 0;
    if (smoothing == Smoothing::None) {
        // The scene and the flat framebuffer share one texture here, so endScene has nothing to
        // bring together.
        attachTexture(texture_);
    } else if (isShrunkByDrawing(smoothing)) {
        fineTexture_ = createTexture(sceneWidth_, sceneHeight_, GL_RGBA8);
        attachTexture(fineTexture_);
    } else {
        fineColor_ = attachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, sceneWidth_, sceneHeight_, samples);
    }
    if (hasDepth) makeDepth();
    // A multisampled buffer cannot be copied into.
    if (!keepsBackdrop || samples > 0) return;
    // Made with the size and formats of the scene's own buffers, as copyScene needs.
    backdrop_ = bindNewFramebuffer();
    backdropColor_ = createTexture(sceneWidth_, sceneHeight_, GL_RGBA8);
    attachTexture(backdropColor_);
    backdropDepth_ = attachRenderbuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, sceneWidth_, sceneHeight_, 0);
}

// Clears nothing, and leaves the scissor as it was.
void Target::beginScene() const {
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.name());
    glViewport(0, 0, sceneWidth_, sceneHeight_);
}

void Target::endScene() const {
    if (isShrunkByDrawing(smoothing_)) {
        // Drawn with the shader of images: a software driver compiles its blit the first time it is used, for tens
        // of milliseconds, and the blit costs no less a pixel.
        bind();
        const bool wasBlending = glIsEnabled(GL_BLEND);
        // The scene has to replace what the texture held. Blended, its transparent pixels would
        // let the previous content show through.
        glDisable(GL_BLEND);
        batch::coverWith(fineTexture_.name());
        if (wasBlending) glEnable(GL_BLEND);
        return;
    }
    if (smoothing_ != Smoothing::None) {
        // Only the drawing side is bound anew: the scene's framebuffer must still be bound for
        // reading, as beginScene leaves it. Resolving samples also needs both sides to be of one
        // size, which they are as multisampling does not enlarge.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, flat_.name());
        glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    bind();
}

void Target::beginBackdrop() const {
    glBindFramebuffer(GL_FRAMEBUFFER, backdrop_.name());
    glViewport(0, 0, sceneWidth_, sceneHeight_);
}

// Piece i reaches from this row to that of piece i + 1. Bands are rounded up to whole tiles: 1000
// rows in 4 pieces give 256 each, so the bottoms are 0, 256, 512 and 768, and the last band ends
// at 1000. In a low scene the last pieces can be empty: 100 rows in 4 give 0, 64, 100 and 100.
int Target::bandBottom(int piece, int pieces) const {
    constexpr int kTile = 64;
    const int band = (sceneHeight_ / std::max(pieces, 1) + kTile - 1) / kTile * kTile;
    return std::clamp(piece * band, 0, sceneHeight_);
}

// The scissor stays on after this and limits clears and blits too, so it has to be switched off
// before the whole target is drawn or copied. A top below the bottom gives an empty band.
void Target::scissorRows(int bottom, int top) const {
    bottom = std::clamp(bottom, 0, sceneHeight_);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, bottom, sceneWidth_, std::clamp(top, bottom, sceneHeight_) - bottom);
}

// Needs a target that was made with a backdrop. Depth comes back along with colour, so what is
// drawn next is still hidden by the scenery in front of it.
void Target::restoreBackdrop(int top) const {
    copyScene(backdrop_, scene_, sceneWidth_, std::clamp(top, 0, sceneHeight_));
    // The copy leaves different framebuffers bound for reading and drawing; this binds the scene
    // for both.
    beginScene();
}

// The flat framebuffer has no depth buffer, so what is drawn here covers by order alone.
void Target::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, flat_.name());
    glViewport(0, 0, width_, height_);
}

}  // namespace engine::render
