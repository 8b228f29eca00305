/*
 * Opens the window and its OpenGL ES context, passes on its events and shows finished frames. The
 * functions share one `screen`, which `openDisplay` fills and `closeDisplay` resets. A display is
 * a visible window, a hidden one on SDL's offscreen driver, or none, when only the fonts are
 * opened and the size is kept. A visible window appears with the first `showFrame` or the second
 * `pollWindowEvents`, whichever comes sooner.
 */
#include "platform/render/window.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "platform/frame_probe.h"
#include "platform/graphics.h"
#include "platform/input/events.h"
#include "platform/render/fonts.h"
#include "platform/render/gl.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/heap.h"
#include "platform/render/sprites.h"
#include "platform/render/warm_up.h"
#include "platform/system/backends.h"

namespace engine {
namespace {

constexpr int kLargestSide = 8192;
constexpr int kSmallestWindowWidth = 480, kSmallestWindowHeight = 270;

// The defaults describe a closed display. A window with `visible` unset is one that is drawn for
// but never shown, and its events are not read.
struct Screen {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool visible = false;
    bool paced = false;
    /// A window opens hidden and shows itself with its first frame, so that it is never seen empty; or after the first
    /// frame, if that was not painted.
    bool shown = false;
    bool hasRunFrame = false;
    bool minimised = false;
    bool drawsInSoftware = false;
    int width = 1280, height = 720;
} screen;

// The message is put together before the display closes, since the SDL calls made there may
// replace the last error.
[[noreturn]] void fail(const std::string& what) {
    const std::string line = what + " (" + SDL_GetError() + ").";
    closeDisplay();
    throw std::runtime_error(line);
}

// A side of 0 becomes 1, so that what divides by the stored size, as a view's aspect does, has
// something to divide by.
void storeSize(int width, int height) {
    screen.width = std::clamp(width, 1, kLargestSide);
    screen.height = std::clamp(height, 1, kLargestSide);
}

void startVideo() {
    if (screen.visible) {
        // Left to itself SDL falls back on a driver that shows nothing. SDL_VIDEODRIVER still overrides this.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("XDG_RUNTIME_DIR") ? "x11,wayland,kmsdrm" : "x11,kmsdrm");
    } else {
        // The override priority beats SDL_VIDEODRIVER too, so a display meant to stay unseen does
        // not open on the desktop. Hints for the driver must come before the video subsystem
        // starts, which picks it.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Without a window nobody reads the event queue, where SDL would park an interrupt.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("There is no display to open a window on");
}

void createWindow(const std::string& title) {
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    // The window needs no depth of its own: `showFrame` copies only finished colour into it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | (screen.visible ? SDL_WINDOW_RESIZABLE : 0);
    screen.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.width,
                                     screen.height, flags);
    if (!screen.window) fail("Cannot open a window with OpenGL ES 3.0");
    screen.context = SDL_GL_CreateContext(screen.window);
    if (!screen.context) fail("The graphics driver does not offer OpenGL ES 3.0");
    if (!screen.visible) return;
    SDL_SetWindowMinimumSize(screen.window, kSmallestWindowWidth, kSmallestWindowHeight);
    // The loop keeps the pace; a frame that is late should not wait for the next refresh as well.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(0);
}

// Only a change is passed on: a window maximised without having been minimised also arrives here
// with false, and must not resume what was not paused by it.
void setMinimised(bool minimised) {
    if (std::exchange(screen.minimised, minimised) != minimised) setApplicationPaused(minimised);
}

void handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        // SDL sends this for sizes set by the program as well as by the user, so switching to full
        // screen updates the stored size here too.
        case SDL_WINDOWEVENT_SIZE_CHANGED: storeSize(event.data1, event.data2); break;
        case SDL_WINDOWEVENT_MINIMIZED: setMinimised(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: setMinimised(false); break;
        default: break;
    }
}

bool isFullScreenKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) return false;
    const SDL_Keysym& key = event.key.keysym;
    return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT));
}

void showWindow() {
    if (!std::exchange(screen.shown, true)) SDL_ShowWindow(screen.window);
}

void toggleFullScreen() {
    const bool isFull = SDL_GetWindowFlags(screen.window) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(screen.window, isFull ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace

void openDisplay(const ApplicationOptions& options) {
    storeSize(options.width, options.height);
    render::openFonts();
    if (options.display == Display::None) return;
    render::prepareGlyphs();
    probe::mark("fonts");
    screen.visible = options.display == Display::Window;
    screen.paced = screen.visible || options.isPaced;
    render::prepareHeapForDrawing();
    startVideo();
    probe::mark("video");
    createWindow(options.title);
    render::fillHeapReserve();
    probe::mark("window");
    const std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    screen.drawsInSoftware = renderer.starts_with("llvmpipe");
    // Rows of texels come without padding. At the default alignment of 4, a one-byte texture 3
    // wide would be read as if each row took 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Colours must arrive already multiplied by their alpha: white at half opacity is 0.5 in all
    // four channels.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
}

void warmUpDisplay() {
    if (!screen.window) return;
    // Made here rather than in the frames that first meet them, where they are not in a software rasteriser's shader
    // cache on disk.
    const render::Smoothing pictures = render::pictureSmoothing();
    render::warmUpDrawing(pictures, pictures == render::Smoothing::Multisampled ? render::WarmedUp::Everything
                                                                                : render::WarmedUp::WhereCompiled);
    probe::mark("warm-up");
}

// Undoes the opening backwards, the context before its window and both before the video subsystem.
// Each is checked first because `fail` comes here from a display opened only in part, such as a
// window without a context. The reset at the end also puts the size back to 1280 by 720.
void closeDisplay() {
    render::GlObject::forgetContext();
    if (screen.context) SDL_GL_DeleteContext(screen.context);
    if (screen.window) SDL_DestroyWindow(screen.window);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    screen = {};
}

void pollWindowEvents() {
    if (!screen.visible) return;
    // The first call only sets the flag; the second shows the window if no frame has done so by
    // then.
    if (std::exchange(screen.hasRunFrame, true)) showWindow();
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (isFullScreenKey(event)) {
            // Repeats of a held key are swallowed without toggling, or the window would flip to
            // and fro while it is down. Neither they nor the first press reach the input.
            if (!event.key.repeat) toggleFullScreen();
            continue;
        }
        if (event.type == SDL_QUIT) quit();
        if (event.type == SDL_WINDOWEVENT) handleWindowEvent(event.window);
        // Quit and window events go on to the input as well, after they have been handled here.
        handleInputEvent(event);
    }
}

int screenWidth() {
    return screen.width;
}

int screenHeight() {
    return screen.height;
}

void setScreenSize(int width, int height) {
    storeSize(width, height);
    if (!screen.visible) return;
    SDL_SetWindowSize(screen.window, screen.width, screen.height);
    // Read back because SDL may settle on another size: 100 by 100 asked for becomes at least the
    // smallest window, 480 by 270.
    SDL_GetWindowSize(screen.window, &screen.width, &screen.height);
}

void setScreenNeverSleeps(bool neverSleeps) {
    if (screen.visible) neverSleeps ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

bool render::canDraw() {
    return screen.context != nullptr;
}

// True also for an unseen display whose options ask for pacing.
bool render::isWatched() {
    return screen.paced;
}

bool render::drawsInSoftware() {
    return screen.drawsInSoftware;
}

// The flush sets queued commands going without waiting for them to finish.
void render::handOverDrawing() {
    if (screen.drawsInSoftware) glFlush();
}

void render::showFrame(int width, int height) {
    // With nothing to show, waiting for the drawing to finish takes the place of the swap.
    if (!screen.visible) return glFinish();
    showWindow();
    // Only the drawing side is bound to the window. The blit reads from whatever framebuffer the
    // caller left bound for reading, which must hold the finished frame, and copies it pixel for
    // pixel without scaling.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    SDL_GL_SwapWindow(screen.window);
}

}  // namespace engine
