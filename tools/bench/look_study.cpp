// The look study, drawn as barely as OpenGL allows: three draw calls into a 1280 x 720 buffer, with or without four
// samples a pixel. The frame benchmarks are judged against it. Set LOOK_STUDY_PICTURE to a path to see it.
#include "tools/bench/look_study.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <optional>

#include "platform/bitmap.h"
#include "tools/bench/frame_tally.h"
#include "tools/bench/game.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kFrames = 180;

// The game's light and outline: colour x mix(shade, light, n.l), worked out for each corner as the game does.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in vec4 traits;
uniform mat4 toClip;
out vec4 shaded;
const vec3 toLight = vec3(-0.38, 0.74, -0.555);
const vec3 shade = vec3(0.48, 0.46, 0.66), light = vec3(1.1, 1.03, 0.92);
void main() {
    gl_Position = toClip * vec4(position + normal * (traits.y * 0.028), 1.0);
    float exposure = max(mix(dot(normal, toLight), 1.0, 0.25), 0.0);
    vec3 lighting = mix(vec3(1.0), mix(shade, light, exposure), traits.x);
    shaded = vec4(min(color.rgb * lighting, 1.0), color.a);
})";

constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
in vec4 shaded;
out vec4 pixel;
void main() { pixel = shaded; })";

/// Adds a step of grey for each fragment, as the game's renderer does while it counts coverage.
constexpr const char* kCountingShader = R"(#version 300 es
precision highp float;
out vec4 pixel;
uniform float step;
void main() { pixel = vec4(vec3(step), 0.0); })";

constexpr float kSky[] = {0.10f, 0.09f, 0.20f};

GLuint compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Both programs share the vertex shader, so the counting pass covers the same pixels as the
// picture.
GLuint link(const char* fragmentShader) {
    const GLuint program = glCreateProgram();
    const GLuint stages[] = {compile(GL_VERTEX_SHADER, kVertexShader), compile(GL_FRAGMENT_SHADER, fragmentShader)};
    for (const GLuint stage : stages) glAttachShader(program, stage);
    glLinkProgram(program);
    // This just marks them: OpenGL keeps an attached shader until its program is deleted.
    for (const GLuint stage : stages) glDeleteShader(stage);
    return program;
}

/// Every OpenGL object of the study, made when it is first drawn and gone with it.
class Study {
public:
    // Needs a current OpenGL context, as does the destructor; measureStudy has the game launched
    // before it makes a Study.
    explicit Study(bool multisampled)
        : samples_(multisampled ? 4 : 0), program_(link(kFragmentShader)), countingProgram_(link(kCountingShader)) {
        const study::Scene scene = study::buildStreet();
        glGenVertexArrays(1, &array_);
        glBindVertexArray(array_);
        glGenBuffers(2, buffers_);
        std::vector<study::Vertex> vertices;
        std::vector<std::uint32_t> indices;
        // The three batches go into one pair of buffers, and draw relies on this order: scenery,
        // spots, figures.
        for (const study::Batch* batch : {&scene.scenery, &scene.spots, &scene.figures}) {
            // The offset is in bytes, as glDrawElements takes it, and is read before this batch's
            // indices are added: 300 indices already there give 1200.
            draws_.push_back({static_cast<GLsizei>(batch->indices.size()), indices.size() * sizeof(std::uint32_t)});
            // Indices count from the start of their own batch, so they are shifted by the vertices
            // already stored: index 5 after 100 vertices becomes 105. That is why the vertices are
            // appended afterwards.
            for (const std::uint32_t index : batch->indices) indices.push_back(index + vertices.size());
            vertices.insert(vertices.end(), batch->vertices.begin(), batch->vertices.end());
            triangles_ += batch->triangles();
        }
        glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
        glBufferData(GL_ARRAY_BUFFER, std::span(vertices).size_bytes(), vertices.data(), GL_STATIC_DRAW);
        // The vertex array remembers this binding, so it has to be made while the array is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
        const auto attribute = [](GLuint location, GLint size, GLenum type, std::size_t offset) {
            glEnableVertexAttribArray(location);
            // Whatever is not a float is normalised, so a byte of 255 reaches the shader as 1.0.
            glVertexAttribPointer(location, size, type, type != GL_FLOAT, sizeof(study::Vertex),
                                  reinterpret_cast<const void*>(offset));
        };
        attribute(0, 3, GL_FLOAT, offsetof(study::Vertex, position));
        attribute(1, 3, GL_FLOAT, offsetof(study::Vertex, normal));
        attribute(2, 4, GL_UNSIGNED_BYTE, offsetof(study::Vertex, color));
        attribute(3, 4, GL_UNSIGNED_BYTE, offsetof(study::Vertex, traits));
        glBindVertexArray(0);

        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, kWidth, kHeight);
        glGenFramebuffers(2, framebuffers_);
        // The first framebuffer holds the finished picture that is read back, the second is the
        // one drawn into. With four samples the second has its own colour buffer, which finish
        // resolves into the texture; without them both share the texture and nothing is copied.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[0]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        glGenRenderbuffers(2, renderbuffers_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[1]);
        if (samples_)
            attachRenderbuffer(renderbuffers_[0], GL_COLOR_ATTACHMENT0, GL_RGBA8);
        else
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        attachRenderbuffer(renderbuffers_[1], GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24);
    }

    ~Study() {
        glDeleteFramebuffers(2, framebuffers_);
        glDeleteRenderbuffers(2, renderbuffers_);
        glDeleteTextures(1, &texture_);
        glDeleteBuffers(2, buffers_);
        glDeleteVertexArrays(1, &array_);
        glDeleteProgram(program_);
        glDeleteProgram(countingProgram_);
    }

    // A copy would delete the same OpenGL objects a second time.
    Study(const Study&) = delete;
    Study& operator=(const Study&) = delete;

    std::size_t triangles() const { return triangles_; }
    int drawCalls() const { return static_cast<int>(draws_.size()); }

    void draw() const {
        begin(program_, kSky);
        glEnable(GL_DEPTH_TEST);
        drawBatch(draws_[0]);
        glEnable(GL_BLEND);
        // The blended spots are tested against the scenery's depth but write none, so they cannot
        // hide the figures drawn after them.
        glDepthMask(GL_FALSE);
        drawBatch(draws_[1]);
        glDisable(GL_BLEND);
        // Back on for the figures, which have to hide one another by depth.
        glDepthMask(GL_TRUE);
        drawBatch(draws_[2]);
        finish();
    }

    /// Draws the study once more with every fragment added up, hidden or not, and reads how many covered a pixel.
    double fragmentsPerPixel() const {
        constexpr float kNone[] = {0, 0, 0};
        begin(countingProgram_, kNone);
        // A uniform is set on the program in use, so begin must come first. Each fragment adds
        // kCoverageStep levels out of 255: were the step 10, three fragments would leave 30, which
        // divides back to 3. A channel stops at 255, which limits how many can be counted.
        glUniform1f(glGetUniformLocation(countingProgram_, "step"), engine::kCoverageStep / 255.f);
        // With the depth test off, fragments behind others count too; faces turned away are still
        // culled by begin.
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        // The counting shader writes an alpha of 0, so this blend is a plain sum.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Draw& draw : draws_) drawBatch(draw);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        finish();
        // The leading colons reach the function in frame_tally.h, which this method's name would
        // otherwise hide.
        return ::fragmentsPerPixel(picture());
    }

    void savePicture(const std::string& path) const {
        const Bitmap bitmap = picture();
        Bitmap upright = bitmap;
        // OpenGL gives the bottom row first and a picture starts at the top, so row 0 takes row
        // 719.
        for (int y = 0; y < kHeight; ++y)
            std::copy_n(bitmap.at(0, kHeight - 1 - y), kWidth * engine::Bitmap::kChannels, upright.at(0, y));
        engine::savePng(upright, path);
    }

private:
    using Bitmap = engine::Bitmap;

    // Sets the state that a pass depends on instead of trusting what the game or the last pass
    // left. The scissor test and the depth mask come before the clear because both restrict it.
    void begin(GLuint program, const float (&clearColor)[3]) const {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[1]);
        glViewport(0, 0, kWidth, kHeight);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glClearColor(clearColor[0], clearColor[1], clearColor[2], 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_CULL_FACE);
        // Clockwise triangles are the front ones here, the reverse of OpenGL's default.
        glFrontFace(GL_CW);
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "toClip"), 1, GL_FALSE, glm::value_ptr(toClip()));
        glBindVertexArray(array_);
    }

    void finish() const {
        glBindVertexArray(0);
        glDisable(GL_DEPTH_TEST);
        if (samples_) {
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers_[0]);
            // The second framebuffer is still bound for reading, so this averages its samples into
            // the texture. A resolve needs both rectangles to be the same size.
            glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        // Waits until the drawing is done; otherwise an iteration would time little more than the
        // handing over of commands.
        glFinish();
    }

    // Holds the last finished pass, bottom row first, so finish must have run.
    Bitmap picture() const {
        Bitmap bitmap(kWidth, kHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[0]);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.bytes.data());
        return bitmap;
    }

    struct Draw {
        GLsizei count;
        std::size_t offset;
    };

    static glm::mat4 toClip() {
        // The game's camera: 15 up and 30 back from the followed point, looking just above it.
        const glm::mat4 view = glm::lookAtLH(glm::vec3{0, 15, -30}, glm::vec3{0, 1.2f, 0}, glm::vec3{0, 1, 0});
        // A vertical field of 15 degrees, left-handed, with depth from -1 to 1 as OpenGL expects.
        return glm::perspectiveLH_NO(glm::radians(15.f), static_cast<float>(kWidth) / kHeight, 1.f, 300.f) * view;
    }

    static void drawBatch(const Draw& draw) {
        glDrawElements(GL_TRIANGLES, draw.count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(draw.offset));
    }

    // Attaches to the framebuffer bound at the time. A sample count of 0 gives ordinary storage,
    // so the depth buffer takes this path in both cases.
    void attachRenderbuffer(GLuint buffer, GLenum attachment, GLenum format) const {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, format, kWidth, kHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    }

    int samples_;
    GLuint program_, countingProgram_;
    GLuint array_ = 0, buffers_[2] = {}, texture_ = 0, framebuffers_[2] = {}, renderbuffers_[2] = {};
    std::vector<Draw> draws_;
    std::size_t triangles_ = 0;
};

void measureStudy(benchmark::State& state, bool multisampled) {
    // As the other benchmarks leave the game, so that they may run in any order.
    returnToTitle();
    const Study study(multisampled);
    // One frame drawn before the timing, so the costs of first use stay out of it.
    study.draw();
    std::optional<FrameTally> tally;
    for (auto _ : state) {
        // Made inside the loop, so its clocks start with the first timed frame and not with the
        // setup.
        if (!tally) tally.emplace();
        study.draw();
        tally->add({study.drawCalls(), static_cast<long>(study.triangles())});
    }
    // The tally exists because configure asks for 180 iterations, so the loop has run.
    tally->report(state);
    // The multisampled case adds a suffix, so the two pictures do not overwrite each other.
    if (const char* path = std::getenv("LOOK_STUDY_PICTURE"))
        study.savePicture(multisampled ? std::string(path) + ".msaa.png" : path);
    // Counted after the loop, so the extra pass is in none of the times.
    state.counters["fragments_per_pixel"] = study.fragmentsPerPixel();
}

void configure(benchmark::internal::Benchmark* frames) {
    // Judged by wall time, since the calling thread's processor time would miss what glFinish
    // waits for.
    frames->Iterations(kFrames)->UseRealTime()->Unit(benchmark::kMillisecond)->Apply(addLeastFrame);
}

BENCHMARK_CAPTURE(measureStudy, , false)->Name("LookStudy")->Apply(configure);
BENCHMARK_CAPTURE(measureStudy, , true)->Name("LookStudy/msaa")->Apply(configure);

}  // namespace
