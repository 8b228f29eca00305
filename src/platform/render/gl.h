#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math.h"

// Every colour that reaches a buffer or a texture is premultiplied, so adding light is blending with an alpha of 0.
namespace engine::render {

/// Owns one OpenGL object. Caches outlive the display, so it reads as empty once its context has gone.
class GlObject {
public:
    enum class Kind { Buffer, VertexArray, Texture, Renderbuffer, Framebuffer, Program };

    GlObject() = default;
    explicit GlObject(Kind kind);
    GlObject(GlObject&& other) noexcept { swap(other); }
    GlObject& operator=(GlObject&& other) noexcept {
        swap(other);
        return *this;
    }
    ~GlObject();

    explicit operator bool() const { return name_ != 0 && context_ == currentContext; }
    GLuint name() const { return name_; }

    static void forgetContext() { ++currentContext; }

private:
    void swap(GlObject& other) {
        std::swap(kind_, other.kind_);
        std::swap(name_, other.name_);
        std::swap(context_, other.context_);
    }

    static inline unsigned currentContext = 1;

    Kind kind_ = Kind::Buffer;
    GLuint name_ = 0;
    unsigned context_ = 0;
};

/// The sources come without their version line. Throws std::runtime_error with the compiler's complaint.
GlObject linkProgram(std::string_view vertexSource, std::string_view fragmentSource);

/// Of data that stays as it is; left bound to `binding`.
template <class T>
GlObject uploadBuffer(GLenum binding, const std::vector<T>& items) {
    GlObject buffer(GlObject::Kind::Buffer);
    glBindBuffer(binding, buffer.name());
    glBufferData(binding, items.size() * sizeof(T), items.data(), GL_STATIC_DRAW);
    return buffer;
}

/// Linearly filtered and left bound. `format` is GL_RGBA8 or GL_R8.
GlObject createTexture(int width, int height, GLenum format);
/// Counts textures made and texels written into them, so that a scene can tell that none of its textures has changed.
void noteTextureChange(GLuint texture);
unsigned textureChanges();
/// The count of changes when that texture last changed, or 0. A name that the driver gives again counts as changed.
unsigned lastChangeOf(GLuint texture);

struct Attribute {
    GLint size;
    GLenum type;
    std::size_t offset;
};
/// Points consecutive locations of the bound vertex array at the bound buffer. Integers are normalised.
void setAttributes(GLuint firstLocation, GLsizei stride, GLuint divisor, std::initializer_list<Attribute> attributes);

bool countsCoverage();
void setCountsCoverage(bool counting);
/// The body of a fragment shader, for any inputs, that adds `kCoverageStep` to the pixel.
std::string coverageFragmentMain();

/// Tallies a draw call of `indices` triangle corners, `instances` times, for the frame's counts.
void countDraw(GLsizei indices, GLsizei instances = 1);
/// Closes the frame's counts.
void endFrameCounts();

using Rgba8 = std::array<std::uint8_t, 4>;
Rgba8 toBytes(Color color);
/// Image files begin with their top row, and OpenGL with the bottom one.
void flipRows(std::span<Rgba8> pixels, int width);

constexpr Color premultiplied(Color color) {
    return {color.r * color.a, color.g * color.a, color.b * color.a, color.a};
}

constexpr Color mix(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace engine::render
