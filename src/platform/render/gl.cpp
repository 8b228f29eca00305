/*
 * Wraps the OpenGL objects that the renderer makes, so that their names are freed with their
 * owners, and builds shader programs and textures on top of them. Texture changes are numbered
 * from one running counter, by which a caller can tell whether a texture has changed since it last
 * looked. Draw calls are tallied into one set of counts while a frame is drawn, and ending the
 * frame moves them to the set that is reported.
 */
#include "platform/render/gl.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/graphics.h"

namespace engine::render {
namespace {

// Counted up before it is stored, so the first change is 1 and 0 is left to mean a texture with
// none noted.
unsigned texturesChanged = 0;
/// By texture, the value of `texturesChanged` after its last change.
std::unordered_map<GLuint, unsigned>& lastChanges = *new std::unordered_map<GLuint, unsigned>;

void attachShader(GLuint program, GLenum stage, std::string_view body) {
    // The version must be the very first line of a shader, so the bodies passed in must not bring
    // their own.
    const std::string source = "#version 300 es\nprecision highp float;\n" + std::string(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    char complaint[512] = "";
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    glGetShaderInfoLog(shader, sizeof complaint, nullptr, complaint);
    // An attached shader is only marked for deletion here and goes with its program. Doing it
    // before the throw leaves nothing behind on failure.
    glDeleteShader(shader);
    if (!compiled) throw std::runtime_error(std::string("The graphics driver refused a shader: ") + complaint);
}

// The frame in progress, and the last one ended.
FrameCounts counting, counted;

}  // namespace

GlObject::GlObject(Kind kind) : kind_(kind), context_(currentContext) {
    switch (kind) {
        case Kind::Buffer: glGenBuffers(1, &name_); break;
        case Kind::VertexArray: glGenVertexArrays(1, &name_); break;
        case Kind::Texture: glGenTextures(1, &name_); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &name_); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &name_); break;
        case Kind::Program: name_ = glCreateProgram(); break;
    }
}

// Frees by the kind that the constructor made, so a new kind needs a case in both switches.
GlObject::~GlObject() {
    if (!*this) return;
    switch (kind_) {
        case Kind::Buffer: glDeleteBuffers(1, &name_); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &name_); break;
        case Kind::Texture: glDeleteTextures(1, &name_); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &name_); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &name_); break;
        case Kind::Program: glDeleteProgram(name_); break;
    }
}

// On a throw from any step, the local `program` is destroyed and takes its attached shaders with
// it.
GlObject linkProgram(std::string_view vertexSource, std::string_view fragmentSource) {
    GlObject program(GlObject::Kind::Program);
    attachShader(program.name(), GL_VERTEX_SHADER, vertexSource);
    attachShader(program.name(), GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(program.name());
    GLint linked = 0;
    glGetProgramiv(program.name(), GL_LINK_STATUS, &linked);
    if (!linked) throw std::runtime_error("The graphics driver could not link a shader program.");
    return program;
}

void noteTextureChange(GLuint texture) {
    lastChanges[texture] = ++texturesChanged;
}

unsigned lastChangeOf(GLuint texture) {
    const auto found = lastChanges.find(texture);
    return found == lastChanges.end() ? 0 : found->second;
}

unsigned textureChanges() {
    return texturesChanged;
}

GlObject createTexture(int width, int height, GLenum format) {
    GlObject texture(GlObject::Kind::Texture);
    // OpenGL may hand out the name of a deleted texture again; a new number keeps the old one's
    // from being taken for it.
    noteTextureChange(texture.name());
    glBindTexture(GL_TEXTURE_2D, texture.name());
    glTexStorage2D(GL_TEXTURE_2D, 1, format, width, height);
    // The default filter expects mipmaps, and with the single level allocated above the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Works on the vertex array and buffer bound at the time, giving consecutive locations in list
// order. A divisor of 0 steps per vertex, 1 per instance.
void setAttributes(GLuint firstLocation, GLsizei stride, GLuint divisor, std::initializer_list<Attribute> attributes) {
    GLuint location = firstLocation;
    for (const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(location);
        // Types other than float are normalised: an unsigned byte of 255 reaches the shader as
        // 1.0.
        glVertexAttribPointer(location, attribute.size, attribute.type, attribute.type != GL_FLOAT, stride,
                              reinterpret_cast<const void*>(attribute.offset));
        glVertexAttribDivisor(location++, divisor);
    }
}

void flipRows(std::span<Rgba8> pixels, int width) {
    // Swaps rows from the outside in. With three rows the outer two change places, then both
    // iterators meet at the middle one, which stays.
    for (auto top = pixels.begin(), bottom = pixels.end() - width; top < bottom; top += width, bottom -= width)
        std::swap_ranges(top, top + width, bottom);
}

bool countingCoverage = false;

bool countsCoverage() {
    return countingCoverage;
}

void setCountsCoverage(bool counting) {
    countingCoverage = counting;
}

std::string coverageFragmentMain() {
    // An alpha of 0 adds the colour to what is there.
    return "void main() { pixel = vec4(vec3(" + std::to_string(kCoverageStep) + ".0 / 255.0), 0.0); }";
}

void countDraw(GLsizei indices, GLsizei instances) {
    ++counting.drawCalls;
    // Takes the indices as separate triangles: 36 indices in 10 instances count 120. Widened
    // before multiplying by the instances.
    counting.triangles += static_cast<long>(indices / 3) * instances;
}

void endFrameCounts() {
    counted = std::exchange(counting, {});
}

Rgba8 toBytes(Color color) {
    // Adding a half rounds to the nearest: 0.5 becomes 128, and 1 gives 255.5, cut to 255.
    // Clamping first keeps the result within a byte.
    const auto byte = [](float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.f, 1.f) * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

}  // namespace engine::render

void engine::setCountingCoverage(bool counting) {
    render::setCountsCoverage(counting);
}

engine::FrameCounts engine::lastFrameCounts() {
    return render::counted;
}
