#pragma once

#include "platform/render/draw_list.h"
#include "platform/render/target.h"

namespace engine::render {

/// Leaves the finished scene in the target's texture, which stays bound, with blending on and depth off.
void drawDrawList(const DrawList& list, const Target& target);

}  // namespace engine::render
