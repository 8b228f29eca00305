#include "platform/render/batch.h"

#include <string>
#include <vector>

#include "platform/render/glyph_atlas.h"

namespace engine::render::batch {
namespace {

constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 texturePlace;
layout(location = 2) in vec4 color;
uniform mat4 toClip;
out vec3 place;
out vec4 tint;
void main() {
    gl_Position = toClip * vec4(position, 1.0);
    place = texturePlace;
    tint = color;
})";

constexpr std::string_view kFragmentInputs = R"(
in vec3 place;
in vec4 tint;
uniform sampler2D image;
uniform float fieldSlope;
out vec4 pixel;
)";

// One for each Fill: a software rasteriser would pay for every branch of a shared one.
constexpr std::string_view kFragmentBodies[] = {
    "void main() { pixel = tint; }",
    "void main() { pixel = texture(image, place.xy) * tint; }",
    R"(void main() {
        float perPixel = 0.5 * fieldSlope * (length(dFdx(place.xy)) + length(dFdy(place.xy)));
        float field = texture(image, place.xy).r;
        pixel = tint * clamp(min((field - place.z) / perPixel + 0.5, field * 32.0), 0.0, 1.0);
    })",
};

struct Program {
    GlObject object;
    GLint toClip = 0;
};

struct State {
    /// Those that draw, then those that count coverage.
    std::array<Program, 2 * std::size(kFragmentBodies)> programs;
    GlObject array, pointBuffer, indexBuffer;
    Matrix toClip{};
    Material material;
    std::vector<Point> points;
    std::vector<std::uint32_t> indices;
};

State& state = *new State;

void bindBuffers() {
    const bool isNew = !state.array;
    if (isNew) {
        state.array = GlObject(GlObject::Kind::VertexArray);
        state.pointBuffer = GlObject(GlObject::Kind::Buffer);
        state.indexBuffer = GlObject(GlObject::Kind::Buffer);
    }
    glBindVertexArray(state.array.name());
    glBindBuffer(GL_ARRAY_BUFFER, state.pointBuffer.name());
    if (!isNew) return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state.indexBuffer.name());
    setAttributes(0, sizeof(Point), 0,
                  {{3, GL_FLOAT, offsetof(Point, position)},
                   {3, GL_FLOAT, offsetof(Point, texture)},
                   {4, GL_UNSIGNED_BYTE, offsetof(Point, color)}});
}

void useProgram(Fill fill) {
    const auto index = static_cast<std::size_t>(fill);
    Program& program = state.programs[index + (countsCoverage() ? std::size(kFragmentBodies) : 0)];
    if (!program.object) {
        const std::string body = countsCoverage() ? coverageFragmentMain() : std::string(kFragmentBodies[index]);
        program.object = linkProgram(kVertexShader, std::string(kFragmentInputs).append(body));
        program.toClip = glGetUniformLocation(program.object.name(), "toClip");
        glUseProgram(program.object.name());
        glUniform1f(glGetUniformLocation(program.object.name(), "fieldSlope"), kFieldSlope);
    }
    glUseProgram(program.object.name());
    glUniformMatrix4fv(program.toClip, 1, GL_FALSE, state.toClip.data());
}

}  // namespace

void setProjection(const Matrix& toClip) {
    flush();
    state.toClip = toClip;
}

void addTriangles(Material material, std::span<const Point> points, std::span<const std::uint32_t> indices) {
    if (material != state.material) flush();
    state.material = material;
    for (const std::uint32_t index : indices) state.indices.push_back(index + state.points.size());
    state.points.insert(state.points.end(), points.begin(), points.end());
}

void addQuad(Material material, const std::array<Point, 4>& corners) {
    constexpr std::uint32_t kIndices[] = {0, 1, 2, 0, 2, 3};
    addTriangles(material, corners, kIndices);
}

void addRect(Material material, const Affine& plane, Rect area, Rect texels, Rgba8 color, float inkEdge) {
    const auto corner = [&](float u, float v) {
        return Point{plane.point({area.x + u * area.width, area.y + v * area.height, 0}),
                     {texels.x + u * texels.width, texels.y + v * texels.height, inkEdge},
                     color};
    };
    addQuad(material, {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)});
}

void flush() {
    if (!state.indices.empty()) {
        useProgram(state.material.fill);
        bindBuffers();
        glBindTexture(GL_TEXTURE_2D, state.material.texture);
        glDisable(GL_CULL_FACE);
        glBufferData(GL_ARRAY_BUFFER, std::span(state.points).size_bytes(), state.points.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(state.indices).size_bytes(), state.indices.data(),
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, state.indices.size(), GL_UNSIGNED_INT, nullptr);
        countDraw(state.indices.size());
    }
    state.points.clear();
    state.indices.clear();
}

}  // namespace engine::render::batch
