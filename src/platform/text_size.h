#pragma once

#include "platform/math.h"

namespace engine {

class Text;

/// The canvas units that a text fills at its full size, when its lines may be this wide. A longer word stays
/// whole. Needs no display.
Vec2 naturalSize(const Text& text, float width);

}  // namespace engine
