#pragma once

#include "platform/render/painter.h"

namespace engine::render {

/// Adds a panel in the xy plane that `plane` maps to pixels.
void addPanel(const Affine& plane, Rect area, const paint::Panel& look);

}  // namespace engine::render
