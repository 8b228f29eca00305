#pragma once

#include "platform/render/target.h"

namespace engine::render {

/// Drivers compile a shader for each kind of drawing, and a blit for each kind of target, when they first meet them:
/// tens of milliseconds each on a software rasteriser. This draws every kind, at no size, into a small target with
/// this smoothing, so that none of that falls into a frame that the player sees.
void warmUpDrawing(Smoothing smoothing);

}  // namespace engine::render
