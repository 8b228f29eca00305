#include "platform/render/target.h"

#include <algorithm>

namespace engine::render {
namespace {

GlObject bindNewFramebuffer() {
    GlObject framebuffer(GlObject::Kind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.name());
    return framebuffer;
}

GlObject attachRenderbuffer(GLenum attachment, GLenum format, int width, int height, int samples) {
    GLint mostSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
    GlObject buffer(GlObject::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.name());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, std::min(samples, mostSamples), format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.name());
    return buffer;
}

void attachTexture(const GlObject& texture) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.name(), 0);
}

}  // namespace

Target::Target(int width, int height, int samples) : width_(width), height_(height), samples_(samples) {
    texture_ = createTexture(width, height, GL_RGBA8);
    flat_ = bindNewFramebuffer();
    attachTexture(texture_);

    scene_ = bindNewFramebuffer();
    if (samples > 0)
        sampledColor_ = attachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, width, height, samples);
    else
        attachTexture(texture_);
    depth_ = attachRenderbuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, width, height, samples);
}

void Target::beginScene() const {
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.name());
    glViewport(0, 0, width_, height_);
}

void Target::endScene() const {
    if (samples_ > 0) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, flat_.name());
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    bind();
}

void Target::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, flat_.name());
    glViewport(0, 0, width_, height_);
}

}  // namespace engine::render
