#pragma once

#include "platform/render/draw_list.h"

namespace engine::render {

/// Drivers compile a shader for each kind of drawing when they first meet it, which would stall a fight at its first
/// spark or after-image. So each of the first frames on a target, counted from 0, draws one rarer kind at no size.
void addRehearsal(DrawList& list, int frame);

}  // namespace engine::render
