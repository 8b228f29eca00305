#pragma once

namespace engine {

constexpr int kStepsPerSecond = 60;
constexpr float kStepSeconds = 1.0f / kStepsPerSecond;

/// At 0 no step runs and frames go on.
float timeScale();
void setTimeScale(float scale);

/// The length of the current frame in seconds, times the time scale.
float frameTime();
float unscaledFrameTime();
/// Seconds since start-up as of this frame, whatever the time scale. Virtual when there is no window.
float realTime();

}  // namespace engine
