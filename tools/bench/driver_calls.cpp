// Every call into the graphics driver that the game makes, timed for the frame probe while it is on. The linker
// sends the game's calls here (the names are read from this file by tools/CMakeLists.txt), and each goes on to the
// driver by its real name.
#include <GLES3/gl3.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <string_view>

#include "platform/frame_probe.h"

namespace {

// Processor time the calling thread has used so far, in milliseconds. It stands still while the
// thread is blocked, and what the driver's other threads do is not in it. For example, 2 s and
// 500000 ns give 2000.5. Only the difference of two readings on the same thread means anything
// here.
double threadMs() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
}

/// A software driver compiles the variant of a shader that a draw's state needs on the thread that draws, or else waits
/// for its rasteriser there, and touches fresh memory in a call that makes a buffer or a texture: the thread's own time
/// in the call tells work from waiting. Reading it costs a call into the system, which the others, the most of a
/// frame's calls, are spared.
bool mayWorkOrWait(std::string_view name) {
    // These are beginnings of names, so one entry takes in a family: "glDraw" matches both
    // glDrawElements and glDrawElementsInstanced, and "glTex" matches glTexStorage2D,
    // glTexSubImage2D and also glTexParameteri. "glRenderbuffer" does not match
    // glGenRenderbuffers, since the match must start at the first letter.
    constexpr std::string_view kKinds[] = {"glDraw",         "glClear",   "glBlit", "glBufferData", "glTex",
                                           "glRenderbuffer", "glCompile", "glLink", "glReadPixels"};
    return std::ranges::any_of(kKinds, [&](std::string_view kind) { return name.starts_with(kind); });
}

// Times one driver call by its own lifetime. The wrapper makes it just before the real call, and
// it is destroyed after the return expression has been evaluated, so the same code serves calls
// that return a value and calls that return nothing.
class Timed {
public:
    // The state of the probe is settled here once for the whole call: a null name means off. The
    // destructor looks at the name and not at the switch, so it never reports a start that was not
    // taken.
    explicit Timed(const char* name) : name_(engine::probe::isOn ? name : nullptr) {
        // With the probe off a wrapped call costs this test and no reading of a clock.
        if (!name_) return;
        // The switch is tested first, which spares the search through the names when thread time
        // is not wanted.
        if (engine::probe::timesCallsRan && mayWorkOrWait(name_)) ran_ = threadMs();
        // Read last, so that the system call for the thread's time just above does not count
        // towards the call's wall time.
        start_ = engine::probe::Clock::now();
    }
    // A copy would report the same call a second time when it is destroyed.
    Timed(const Timed&) = delete;
    Timed& operator=(const Timed&) = delete;
    ~Timed() {
        if (!name_) return;
        // Taken before the second reading of the thread's time, for the same reason that the
        // constructor takes its start last. The conversion to double keeps fractions of a
        // millisecond.
        const std::chrono::duration<double, std::milli> spent = engine::probe::Clock::now() - start_;
        // Passes -1 when the thread's time was not taken. Otherwise, with 12.5 at the start and 14
        // now, the thread ran for 1.5 ms; if the wall time was 4 ms, it spent the other 2.5 ms off
        // the processor.
        engine::probe::noteCall(name_, spent.count(), ran_ < 0 ? -1 : threadMs() - ran_);
    }

private:
    // Points at the literal that the macro makes from the function's name, so it needs no copy and
    // no owner.
    const char* name_;
    engine::probe::Clock::time_point start_;
    // Below zero stands for not measured; a real reading is not negative, so the two cannot be
    // confused.
    double ran_ = -1;
};

}  // namespace

// Relies on the linker's wrap option: a call to glClear lands in __wrap_glClear, and
// __real_glClear is the driver's own. Both need C linkage, because the linker matches plain symbol
// names. The parameters and the arguments each come in their own parentheses, which keep their
// commas from splitting the macro's arguments and also serve as the parentheses of the declaration
// and of the call. The two lists must name the same things in the same order.
#define WRAP(result, name, parameters, arguments) \
    extern "C" result __real_##name parameters;   \
    extern "C" result __wrap_##name parameters {  \
        const Timed timed(#name);                 \
        return __real_##name arguments;           \
    }

/// As WRAP, and adds `amount` to the frame's tally of `kind`: what it made, or handed over to the driver.
#define WRAP_TALLIED(result, name, parameters, arguments, kind, amount) \
    extern "C" result __real_##name parameters;                         \
    extern "C" result __wrap_##name parameters {                        \
        const Timed timed(#name);                                       \
        engine::probe::tally(kind, amount);                             \
        return __real_##name arguments;                                 \
    }

namespace {

constexpr double kKilobyte = 1024;

/// Of what glTexSubImage2D is handed: the glyphs' atlas has one byte a texel, the rest four.
double texelBytes(GLenum format) {
    // Any format but GL_RED counts as four bytes, so an upload in a format of another size needs
    // its own case here. An area of 256 by 256 tallies as 64 kB in GL_RED and 256 kB otherwise.
    // The double result also makes the caller's product with width and height a floating one,
    // which cannot overflow an int.
    return format == GL_RED ? 1 : 4;
}

}  // namespace

// clang-format off
WRAP(void, glAttachShader, (GLuint program, GLuint shader), (program, shader))
WRAP(void, glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))
WRAP(void, glBindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))
WRAP(void, glBindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer))
WRAP(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))
WRAP(void, glBindVertexArray, (GLuint array), (array))
WRAP(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))
WRAP(void, glBlitFramebuffer, (GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0, GLint dstX1, GLint dstY1, GLbitfield mask, GLenum filter), (srcX0, srcY0, srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask, filter))
WRAP_TALLIED(void, glBufferData, (GLenum target, GLsizeiptr size, const void *data, GLenum usage), (target, size, data, usage), "kB of buffers", size / kKilobyte)
WRAP(void, glClear, (GLbitfield mask), (mask))
WRAP(void, glClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha))
WRAP(GLenum, glClientWaitSync, (GLsync sync, GLbitfield flags, GLuint64 timeout), (sync, flags, timeout))
WRAP(void, glColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha), (red, green, blue, alpha))
WRAP_TALLIED(void, glCompileShader, (GLuint shader), (shader), "shaders compiled", 1)
WRAP(GLuint, glCreateProgram, (void), ())
WRAP(GLuint, glCreateShader, (GLenum type), (type))
WRAP(void, glDeleteBuffers, (GLsizei n, const GLuint *buffers), (n, buffers))
WRAP(void, glDeleteFramebuffers, (GLsizei n, const GLuint *framebuffers), (n, framebuffers))
WRAP(void, glDeleteProgram, (GLuint program), (program))
WRAP(void, glDeleteRenderbuffers, (GLsizei n, const GLuint *renderbuffers), (n, renderbuffers))
WRAP(void, glDeleteShader, (GLuint shader), (shader))
WRAP(void, glDeleteSync, (GLsync sync), (sync))
WRAP(void, glDeleteTextures, (GLsizei n, const GLuint *textures), (n, textures))
WRAP(void, glDeleteVertexArrays, (GLsizei n, const GLuint *arrays), (n, arrays))
WRAP(void, glDepthFunc, (GLenum func), (func))
WRAP(void, glDepthMask, (GLboolean flag), (flag))
WRAP(void, glDisable, (GLenum cap), (cap))
WRAP(void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void *indices), (mode, count, type, indices))
WRAP(void, glDrawElementsInstanced, (GLenum mode, GLsizei count, GLenum type, const void *indices, GLsizei instancecount), (mode, count, type, indices, instancecount))
WRAP(void, glEnable, (GLenum cap), (cap))
WRAP(void, glEnableVertexAttribArray, (GLuint index), (index))
WRAP(GLsync, glFenceSync, (GLenum condition, GLbitfield flags), (condition, flags))
WRAP(void, glFinish, (void), ())
WRAP(void, glFlush, (void), ())
WRAP(void, glFramebufferRenderbuffer, (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer), (target, attachment, renderbuffertarget, renderbuffer))
WRAP(void, glFramebufferTexture2D, (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level), (target, attachment, textarget, texture, level))
WRAP(void, glFrontFace, (GLenum mode), (mode))
WRAP_TALLIED(void, glGenBuffers, (GLsizei n, GLuint *buffers), (n, buffers), "buffers", n)
WRAP_TALLIED(void, glGenFramebuffers, (GLsizei n, GLuint *framebuffers), (n, framebuffers), "framebuffers", n)
WRAP(void, glGenRenderbuffers, (GLsizei n, GLuint *renderbuffers), (n, renderbuffers))
WRAP_TALLIED(void, glGenTextures, (GLsizei n, GLuint *textures), (n, textures), "textures", n)
WRAP(void, glGenVertexArrays, (GLsizei n, GLuint *arrays), (n, arrays))
WRAP(void, glGetIntegerv, (GLenum pname, GLint *data), (pname, data))
WRAP(void, glGetProgramiv, (GLuint program, GLenum pname, GLint *params), (program, pname, params))
WRAP(void, glGetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei *length, GLchar *infoLog), (shader, bufSize, length, infoLog))
WRAP(void, glGetShaderiv, (GLuint shader, GLenum pname, GLint *params), (shader, pname, params))
WRAP(const GLubyte *, glGetString, (GLenum name), (name))
WRAP(GLint, glGetUniformLocation, (GLuint program, const GLchar *name), (program, name))
WRAP(GLboolean, glIsEnabled, (GLenum cap), (cap))
WRAP(void, glLinkProgram, (GLuint program), (program))
WRAP(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))
WRAP(void, glReadPixels, (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void *pixels), (x, y, width, height, format, type, pixels))
WRAP_TALLIED(void, glRenderbufferStorageMultisample, (GLenum target, GLsizei samples, GLenum internalformat, GLsizei width, GLsizei height), (target, samples, internalformat, width, height), "kB of storage", 4.0 * std::max(samples, 1) * width * height / kKilobyte)
WRAP(void, glScissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
WRAP(void, glShaderSource, (GLuint shader, GLsizei count, const GLchar *const *string, const GLint *length), (shader, count, string, length))
WRAP(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
WRAP_TALLIED(void, glTexStorage2D, (GLenum target, GLsizei levels, GLenum internalformat, GLsizei width, GLsizei height), (target, levels, internalformat, width, height), "kB of storage", 4.0 * width * height / kKilobyte)
WRAP_TALLIED(void, glTexSubImage2D, (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format, GLenum type, const void *pixels), (target, level, xoffset, yoffset, width, height, format, type, pixels), "kB of texels", texelBytes(format) * width * height / kKilobyte)
WRAP(void, glUniform1f, (GLint location, GLfloat v0), (location, v0))
WRAP(void, glUniform3f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2), (location, v0, v1, v2))
WRAP(void, glUniform4fv, (GLint location, GLsizei count, const GLfloat *value), (location, count, value))
WRAP(void, glUniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat *value), (location, count, transpose, value))
WRAP(void, glUseProgram, (GLuint program), (program))
WRAP(void, glVertexAttribDivisor, (GLuint index, GLuint divisor), (index, divisor))
WRAP(void, glVertexAttribPointer, (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void *pointer), (index, size, type, normalized, stride, pointer))
WRAP(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
// clang-format on
