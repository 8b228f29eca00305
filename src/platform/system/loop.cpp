#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

#include "platform/application.h"
#include "platform/frame_probe.h"
#include "platform/gui.h"
#include "platform/http.h"
#include "platform/network.h"
#include "platform/preferences.h"
#include "platform/random.h"
#include "platform/scene/lifecycle.h"
#include "platform/services.h"
#include "platform/system/backends.h"

namespace engine {
namespace {

/// A slower frame than this many steps slows the game down rather than making the next frame slower still.
constexpr int kMaxStepsPerFrame = 5;
/// Frames that are this close to their target count as exact, so that each holds one step and motion is even.
constexpr float kFrameTolerance = 0.002f;

Display display = Display::None;
float scale = 1;
float frameSeconds = kStepSeconds;
double secondsSinceStart = 0;
double stepsDue = 0;
int targetFrameRate = kStepsPerSecond;
bool quitting = false;

/// Named, a piece of the frame for the probe.
void runPhase(void (*phase)(), const char* name = nullptr) {
    phase();
    Lifecycle::endPhase();
    if (name) probe::mark(name);
}

void runStep() {
    beginInputStep();
    runPhase(Lifecycle::stepAll);
    runPhase(stepRigidBodies);
    runPhase(reportContacts);
    runPhase(advanceClips);
    endInputStep();
}

void runDueSteps() {
    constexpr double kRounding = 1e-4;
    stepsDue = std::min<double>(stepsDue + frameTime() * kStepsPerSecond, kMaxStepsPerFrame);
    for (; stepsDue >= 1 - kRounding && scale > 0; stepsDue = std::max(stepsDue - 1, 0.0)) runStep();
    if (scale <= 0) dropStepInput();
}

void runGuiEvent(GuiEvent event) {
    setGuiEvent(event);
    runPhase(Lifecycle::guiAll);
}

void drawFrame(bool paint, std::chrono::steady_clock::time_point frameStart) {
    runGuiEvent(GuiEvent::Layout);
    probe::mark("layout");
    if (paint) {
        drawWorld(frameStart);
        drawCanvases();
        probe::mark("canvases");
    }
    runGuiEvent(GuiEvent::Repaint);
    probe::mark("repaint");
    if (paint) {
        drawServices();
        presentFrame();
        probe::mark("present");
    } else {
        showLastFrame();
    }
}

}  // namespace

float timeScale() {
    return scale;
}

void setTimeScale(float newScale) {
    scale = std::max(newScale, 0.0f);
}

float frameTime() {
    return frameSeconds * scale;
}

float unscaledFrameTime() {
    return frameSeconds;
}

float realTime() {
    return static_cast<float>(secondsSinceStart);
}

void openApplication(const ApplicationOptions& options) {
    display = options.display;
    if (options.seed) seedRandom(*options.seed);
    registerGraphicsComponents();
    registerUiComponents();
    registerPhysicsComponents();
    registerAnimationComponents();
    {
        // The display takes as long to open as the assets to read and the first scene to build, and needs none of
        // them.
        std::future<void> indexing = std::async(std::launch::async, [&options] {
            indexAssets();
            if (options.besideDisplay) options.besideDisplay();
        });
        openDisplay(options);
        probe::mark("display");
        indexing.get();
        probe::mark("assets indexed");
    }
    warmUpDisplay();
    openInput(display == Display::Window);
    openAudio(display == Display::Window);
    probe::mark("input and audio");
}

void closeApplication() {
    showLastFrame();
    flushPreferences();
    closeAudio();
    closeDisplay();
}

void runFrame(float seconds, bool draw) {
    const auto start = std::chrono::steady_clock::now();
    frameSeconds = seconds;
    secondsSinceStart += seconds;
    markWaitingRoutines();
    if (display == Display::Window) pollWindowEvents();
    beginInputFrame();
    // A frame's input goes either to a service that fills the screen or to the game, never to both.
    const bool isCovered = servicesHoldInput();
    setInputHidden(isCovered);
    Lifecycle::endPhase();
    probe::mark("input");
    runDueSteps();
    probe::mark("steps");
    runPhase(pumpNetwork, "network");
    runPhase(pumpHttp, "http");
    setInputHidden(!isCovered);
    runPhase(pumpServices, "services");
    setInputHidden(isCovered);
    if (isCovered) dropStepInput();
    runPhase(dispatchUiEvents, "ui events");
    runPhase(Lifecycle::frameAll, "frame");
    runPhase(resumeRoutines, "routines");
    runPhase(Lifecycle::lateFrameAll, "late frame");
    updateAudio();
    drawFrame(draw && display != Display::None, start);
    flushPreferencesAside();
    probe::mark("preferences");
}

void runApplication() {
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<float>;
    // The first frame counts as one on time, so that it runs a step: with none it would show an empty scene, whatever
    // the game opens with.
    const auto firstTarget = std::chrono::duration_cast<Clock::duration>(Seconds(1.0f / targetFrameRate));
    Clock::time_point nextStart = Clock::now(), lastStart = nextStart - firstTarget;
    for (quitting = false; !quitting;) {
        const float target = 1.0f / static_cast<float>(targetFrameRate);
        const Clock::time_point start = Clock::now();
        const float elapsed = Seconds(start - lastStart).count();
        lastStart = start;
        runFrame(std::fabs(elapsed - target) < kFrameTolerance ? target : std::min(elapsed, 0.25f));
        nextStart = std::max(nextStart + std::chrono::duration_cast<Clock::duration>(Seconds(target)), Clock::now());
        // A frame on time is shown at once; a late one while the next runs its steps.
        if (Clock::now() < nextStart) showLastFrame();
        std::this_thread::sleep_until(nextStart);
    }
}

void quit() {
    quitting = true;
}

void setApplicationPaused(bool paused) {
    Lifecycle::pauseAll(paused);
}

void setTargetFrameRate(int framesPerSecond) {
    targetFrameRate = std::max(framesPerSecond, 1);
}

}  // namespace engine
