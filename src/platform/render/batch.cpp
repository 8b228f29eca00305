#include "platform/render/batch.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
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
    R"(void main() {
        vec4 texel = texture(image, place.xy);
        if (texel.a < 0.5) discard;
        pixel = vec4(texel.rgb / texel.a, 1.0) * tint;
    })",
};

struct Program {
    GlObject object;
    GLint toClip = 0;
};

/// In pixels, from the least corner to the greatest.
struct Box {
    Vec2 least{INFINITY, INFINITY}, most{-INFINITY, -INFINITY};

    void add(const Box& other) {
        least = {std::min(least.x, other.least.x), std::min(least.y, other.least.y)};
        most = {std::max(most.x, other.most.x), std::max(most.y, other.most.y)};
    }
    /// Boxes that only touch share no pixel: one whose centre lies on a shared edge is drawn by one side alone.
    bool meets(const Box& other) const {
        return least.x < other.most.x && other.least.x < most.x && least.y < other.most.y && other.least.y < most.y;
    }
};

/// Triangles of one material, to be drawn in one call.
struct Run {
    Material material;
    std::vector<Point> points;
    std::vector<std::uint32_t> indices;
    /// Where its triangles lie: a box for each stretch of them added one after another, and one round all.
    std::vector<Box> boxes;
    Box bounds;

    bool meets(const Box& box) const {
        return bounds.meets(box) && std::ranges::any_of(boxes, [&](const Box& own) { return own.meets(box); });
    }
};

/// Runs waiting to be drawn beyond this many are drawn first.
constexpr std::size_t kMostRuns = 8;

struct State {
    /// Those that draw, then those that count coverage.
    std::array<Program, 2 * std::size(kFragmentBodies)> programs;
    GlObject array, pointBuffer, indexBuffer;
    Matrix toClip{};
    bool mayReorder = false;
    Recorder recorder = nullptr;
    /// In the order in which they are drawn.
    std::vector<Run> runs;
    /// The run that was added to last.
    std::size_t lastRun = 0;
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

void useProgram(Fill fill, bool mayCount = true);

void sendRun(const Run& run, bool mayCount = true) {
    useProgram(run.material.fill, mayCount);
    bindBuffers();
    glBindTexture(GL_TEXTURE_2D, run.material.texture);
    glDisable(GL_CULL_FACE);
    glBufferData(GL_ARRAY_BUFFER, std::span(run.points).size_bytes(), run.points.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(run.indices).size_bytes(), run.indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, run.indices.size(), GL_UNSIGNED_INT, nullptr);
}

void draw(const Run& run) {
    sendRun(run);
    countDraw(run.indices.size());
}

/// Where triangles of that material lying in `box` go: in the latest run of that material that nothing drawn after it
/// meets, or in a new one.
std::size_t runFor(Material material, const Box& box) {
    std::vector<Run>& runs = state.runs;
    if (state.mayReorder) {
        for (std::size_t i = runs.size(); i-- > 0;) {
            if (runs[i].material == material) return i;
            if (runs[i].meets(box)) break;
        }
    } else if (!runs.empty() && runs.back().material == material) {
        return runs.size() - 1;
    }
    if (runs.size() >= kMostRuns) flush();
    runs.push_back({material});
    return runs.size() - 1;
}

void useProgram(Fill fill, bool mayCount) {
    const auto index = static_cast<std::size_t>(fill);
    const bool isCounting = mayCount && countsCoverage();
    Program& program = state.programs[index + (isCounting ? std::size(kFragmentBodies) : 0)];
    if (!program.object) {
        const std::string body = isCounting ? coverageFragmentMain() : std::string(kFragmentBodies[index]);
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

void setMayReorder(bool mayReorder) {
    flush();
    state.mayReorder = mayReorder;
}

void setRecorder(Recorder recorder) {
    state.recorder = recorder;
}

void addTriangles(Material material, std::span<const Point> points, std::span<const std::uint32_t> indices) {
    if (state.recorder) return state.recorder(material, points, indices);
    Box box;
    for (const Point& point : points) {
        const Vec2 place{point.position.x, point.position.y};
        box.add({place, place});
    }
    const std::size_t last = std::exchange(state.lastRun, runFor(material, box));
    Run& run = state.runs[state.lastRun];
    // Triangles added one after another mostly lie together, as the letters of a word do.
    if (state.lastRun == last && !run.boxes.empty())
        run.boxes.back().add(box);
    else
        run.boxes.push_back(box);
    run.bounds.add(box);
    for (const std::uint32_t index : indices) run.indices.push_back(index + run.points.size());
    run.points.insert(run.points.end(), points.begin(), points.end());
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

void coverWith(GLuint texture) {
    flush();
    // In clip space, where the texture's first row is the bottom one, as it is in a target's texture.
    constexpr Matrix kUnchanged{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const Matrix kept = std::exchange(state.toClip, kUnchanged);
    constexpr Rgba8 kWhole{255, 255, 255, 255};
    Run run{{Fill::Image, texture}};
    run.points = {{{-1, -1, 0}, {0, 0, 0}, kWhole},
                  {{1, -1, 0}, {1, 0, 0}, kWhole},
                  {{1, 1, 0}, {1, 1, 0}, kWhole},
                  {{-1, 1, 0}, {0, 1, 0}, kWhole}};
    run.indices = {0, 1, 2, 0, 2, 3};
    // What a finer buffer holds is copied, counts and all.
    sendRun(run, false);
    state.toClip = kept;
}

void flush() {
    for (const Run& run : state.runs)
        if (!run.indices.empty()) draw(run);
    state.runs.clear();
    state.lastRun = 0;
}

}  // namespace engine::render::batch
