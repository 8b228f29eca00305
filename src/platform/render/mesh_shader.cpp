/*
 * Links and feeds the shader programs that draw meshes lit per vertex. One shared piece of GLSL
 * places, lights and tints a vertex, and three main functions feed it a placement: from attributes
 * of each instance, from a uniform array of slots, or from the identity for vertices already
 * placed. Programs are linked lazily, one set for drawing and one for counting coverage, and each
 * set has a flat and a smooth variant. setMeshView fills the uniforms common to the current set,
 * so it must run before drawing with that set; then one of the use functions selects a program and
 * the instance or slot data follows.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/render/mesh.h"

namespace engine::render {
namespace {

/// Towards the key light: up, to the left and in front.
constexpr Vec3 kToLight{-0.38f, 0.74f, -0.555f};
/// The light reaches this far round the side that is turned away, which keeps faces seen in profile bright.
constexpr float kLightWrap = 0.25f;
/// How far, in world units, a part of the highest precedence is drawn in front of where it is.
constexpr float kPrecedenceDepth = 0.008f;
// Locations 0 to 3 hold the vertex's own attributes, so those of an instance start here, matching
// the layout numbers in kInstancedMain.
constexpr GLuint kFirstInstanceLocation = 4;

// All the shading is done here: on a software rasteriser pixels outnumber vertices twenty to one.
constexpr std::string_view kShading = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 halfNormal;
layout(location = 2) in vec4 color;
layout(location = 3) in vec4 traits;
uniform mat4 toClip;
uniform vec3 toLight, shade, light;
uniform float lightWrap, precedence;
SHADING out vec4 shaded;
invariant gl_Position;

void place(vec3 axisX, vec3 axisY, vec3 axisZ, vec3 origin, vec4 tint, float outlineWidth) {
    mat3 cofactors = mat3(cross(axisY, axisZ), cross(axisZ, axisX), cross(axisX, axisY));
    vec3 normal = cofactors * halfNormal.xyz;
    normal *= inversesqrt(dot(normal, normal) + 1e-20) * (dot(cofactors[0], axisX) < 0.0 ? -1.0 : 1.0);
    float push = traits.y * outlineWidth * 2.0 * length(halfNormal.xyz);
    gl_Position = toClip * vec4(mat3(axisX, axisY, axisZ) * position + origin + normal * push, 1.0);
    gl_Position.z -= traits.z * precedence / max(gl_Position.w, 1.0);

    float exposure = max(mix(dot(normal, toLight), 1.0, lightWrap), 0.0);
    vec3 lighting = mix(vec3(1.0), mix(shade, light, exposure), traits.x);
    float alpha = color.a * tint.a;
    shaded = vec4(min(color.rgb * tint.rgb * lighting, 1.0) * alpha, alpha * traits.w);
}
)";

/// Each drawn copy of a mesh brings its placement.
constexpr std::string_view kInstancedMain = R"(
layout(location = 4) in vec3 axisX;
layout(location = 5) in vec3 axisY;
layout(location = 6) in vec3 axisZ;
layout(location = 7) in vec3 origin;
layout(location = 8) in vec4 tint;
layout(location = 9) in float outlineWidth;
void main() { place(axisX, axisY, axisZ, origin, tint, outlineWidth); }
)";

/// Each vertex of a merged mesh names the placement that moves it: axes with the outline's width, origin, tint.
constexpr std::string_view kSlotMain = R"(
layout(location = 4) in float slot;
uniform vec4 slots[MOST_SLOTS * 5];
void main() {
    int at = int(slot) * 5;
    vec4 x = slots[at];
    place(x.xyz, slots[at + 1].xyz, slots[at + 2].xyz, slots[at + 3].xyz, slots[at + 4], x.w);
}
)";

/// Of a merged mesh whose vertices were placed before they were handed over.
constexpr std::string_view kPlacedMain = R"(
uniform vec4 tint;
uniform float outlineWidth;
void main() { place(vec3(1.0, 0.0, 0.0), vec3(0.0, 1.0, 0.0), vec3(0.0, 0.0, 1.0), vec3(0.0), tint, outlineWidth); }
)";

constexpr int kMostSlots = 64;
// Must equal the factor 5 written into kSlotMain, both in the array's size and in the index of a
// slot.
constexpr int kVectorsPerSlot = 5;

constexpr std::string_view kFragmentShader = R"(
SHADING in vec4 shaded;
out vec4 pixel;
void main() { pixel = shaded; })";

/// Of each shading.
struct Programs {
    // Indexed by indexOf. A uniform location holds only for the program it was asked of, so each
    // shading keeps its own.
    std::array<GlObject, 2> program, slotProgram, placedProgram;
    std::array<GLint, 2> slots{}, tint{}, outlineWidth{};
};

struct MeshShader {
    Programs drawing, counting;
    GlObject instances;
};

// How many slots the uniform array can have on this driver. A limit of 256 vectors gives (256 -
// 16) / 5 = 48 slots; 1024 would give 201, which is cut to 64. The lower bound of 1 keeps the
// array's size legal in GLSL.
int slotCount() {
    GLint vectors = 0;
    glGetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &vectors);
    // Room for the other uniforms.
    constexpr int kOthers = 16;
    return std::clamp((vectors - kOthers) / kVectorsPerSlot, 1, kMostSlots);
}

std::size_t indexOf(Shading shading) {
    return static_cast<std::size_t>(shading);
}

Programs linkPrograms(std::string_view fragmentShader) {
    const std::string slots = "#define MOST_SLOTS " + std::to_string(slotCount()) + "\n";
    Programs programs;
    for (const Shading shading : kShadings) {
        const std::size_t at = indexOf(shading);
        // Both stages get the same define, because the interpolation qualifier of `shaded` has to
        // agree between them for the program to link.
        const std::string qualifier = shading == Shading::Flat ? "#define SHADING flat\n" : "#define SHADING\n";
        const std::string fragment = qualifier + std::string(fragmentShader);
        programs.program[at] = linkProgram(qualifier + std::string(kShading).append(kInstancedMain), fragment);
        programs.slotProgram[at] = linkProgram(qualifier + slots + std::string(kShading).append(kSlotMain), fragment);
        programs.slots[at] = glGetUniformLocation(programs.slotProgram[at].name(), "slots");
        programs.placedProgram[at] = linkProgram(qualifier + std::string(kShading).append(kPlacedMain), fragment);
        programs.tint[at] = glGetUniformLocation(programs.placedProgram[at].name(), "tint");
        programs.outlineWidth[at] = glGetUniformLocation(programs.placedProgram[at].name(), "outlineWidth");
    }
    return programs;
}

MeshShader& shader() {
    // Allocated and never destroyed, so no GL object is deleted during static destruction, when
    // the context may be gone.
    static auto& shared = *new MeshShader;
    if (!shared.instances) shared.instances = GlObject(GlObject::Kind::Buffer);
    return shared;
}

/// The programs that draw, or those that count coverage, linked when first used.
const Programs& programs() {
    MeshShader& shared = shader();
    Programs& chosen = countsCoverage() ? shared.counting : shared.drawing;
    // The first program stands for the whole set, as linkPrograms fills all of it before the
    // assignment. The string joined for counting lives until the end of this statement, so the
    // view passed on stays valid.
    if (!chosen.program[0])
        chosen = linkPrograms(countsCoverage() ? "out vec4 pixel;\n" + coverageFragmentMain() : kFragmentShader);
    return chosen;
}

}  // namespace

void useMeshProgram(Shading shading) {
    glUseProgram(programs().program[indexOf(shading)].name());
    glEnable(GL_CULL_FACE);
}

void useSlotProgram(Shading shading) {
    glUseProgram(programs().slotProgram[indexOf(shading)].name());
    glEnable(GL_CULL_FACE);
}

// The tint and outline are uniforms of this program alone and stay until the next call with the
// same shading.
void usePlacedProgram(Shading shading, Color tint, float outlineWidth) {
    const Programs& all = programs();
    const std::size_t at = indexOf(shading);
    glUseProgram(all.placedProgram[at].name());
    glUniform4f(all.tint[at], tint.r, tint.g, tint.b, tint.a);
    glUniform1f(all.outlineWidth[at], outlineWidth);
    glEnable(GL_CULL_FACE);
}

int mostSlots() {
    static const int most = slotCount();
    return most;
}

// Needs useSlotProgram with the same shading just before, since glUniform writes to the program in
// use. Takes at most mostSlots() instances; the one at index i fills vectors 5i to 5i + 4, which
// is where a vertex with slot i reads.
void setSlots(std::span<const Instance> instances, Shading shading) {
    std::vector<float> values;
    values.reserve(instances.size() * kVectorsPerSlot * 4);
    for (const Instance& instance : instances) {
        const auto& [x, y, z, origin] = instance.toWorld;
        const Color& tint = instance.tint;
        // The outline's width rides in the fourth component of the x axis, where kSlotMain reads
        // it as x.w; the zeros only pad to whole vectors.
        values.insert(values.end(), {x.x,      x.y,      x.z,      instance.outlineWidth,
                                     y.x,      y.y,      y.z,      0,
                                     z.x,      z.y,      z.z,      0,
                                     origin.x, origin.y, origin.z, 0,
                                     tint.r,   tint.g,   tint.b,   tint.a});
    }
    glUniform4fv(programs().slots[indexOf(shading)], static_cast<GLsizei>(instances.size() * kVectorsPerSlot),
                 values.data());
}

void attachInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, shader().instances.name());
    // The order of this list follows locations 4 to 9 in kInstancedMain, so the two must change
    // together.
    setAttributes(kFirstInstanceLocation, sizeof(Instance), 1,
                  {{3, GL_FLOAT, offsetof(Instance, toWorld.x)},
                   {3, GL_FLOAT, offsetof(Instance, toWorld.y)},
                   {3, GL_FLOAT, offsetof(Instance, toWorld.z)},
                   {3, GL_FLOAT, offsetof(Instance, toWorld.origin)},
                   {4, GL_FLOAT, offsetof(Instance, tint)},
                   {1, GL_FLOAT, offsetof(Instance, outlineWidth)}});
}

// Replaces the whole contents but keeps the buffer's name, so attributes attached earlier read the
// new instances. Draw one upload's instances before the next upload.
void uploadInstances(std::span<const Instance> instances) {
    glBindBuffer(GL_ARRAY_BUFFER, shader().instances.name());
    glBufferData(GL_ARRAY_BUFFER, instances.size_bytes(), instances.data(), GL_STREAM_DRAW);
}

void setMeshView(const View& view, const Lighting& lighting) {
    const Programs& all = programs();
    for (const GlObject* program : {&all.program[0], &all.program[1], &all.slotProgram[0], &all.slotProgram[1],
                                    &all.placedProgram[0], &all.placedProgram[1]}) {
        // Uniform values belong to a program and glUniform acts on the one in use, so each of the
        // six is selected in turn. A uniform that the linker dropped has location -1, which GL
        // ignores.
        glUseProgram(program->name());
        const auto uniform = [&](const char* name) { return glGetUniformLocation(program->name(), name); };
        glUniformMatrix4fv(uniform("toClip"), 1, GL_FALSE, view.toClip().data());
        glUniform3f(uniform("toLight"), kToLight.x, kToLight.y, kToLight.z);
        glUniform3f(uniform("shade"), lighting.shade.r, lighting.shade.g, lighting.shade.b);
        glUniform3f(uniform("light"), lighting.light.r, lighting.light.g, lighting.light.b);
        glUniform1f(uniform("lightWrap"), kLightWrap);
        // With a far plane much farther than the near one, moving a point d nearer at distance w
        // changes its clip depth by about 2 * near * d / w. The shader does the division by w. A
        // near plane of 0.1 gives 0.0016 here.
        glUniform1f(uniform("precedence"), 2 * view.nearPlane() * kPrecedenceDepth);
    }
    useMeshProgram();
}

// The same exposure as in kShading, for colours worked out on the CPU; change both together. The
// normal must have unit length, as it isn't normalised here. Facing the light gives about 1,
// edge-on 0.25, and from a dot product of -1/3 downwards 0, which is the plain shade.
Color lightOn(Vec3 normal, const Lighting& lighting) {
    const float exposure = std::max(std::lerp(dot(normal, kToLight), 1.f, kLightWrap), 0.f);
    return mix(lighting.shade, lighting.light, exposure).withAlpha(1);
}

}  // namespace engine::render
