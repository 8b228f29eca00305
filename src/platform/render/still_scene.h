#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/draw_list.h"

namespace engine::render {

/// Remembers what the last scene drew, so that a screen on which nothing moves, such as a menu's backdrop, is drawn
/// once and then shown again from its buffer.
class StillScene {
public:
    /// All that a scene draws, or only its backdrop (the view, the light, the scenery, the cards with their pictures,
    /// and what is blended behind every figure), before which fighters may move.
    enum class Extent { Whole, Backdrop };
    explicit StillScene(Extent extent = Extent::Whole) : extent_(extent) {}

    /// True when `list` would draw just what the list given before it drew, with every texture as it was then.
    bool isUnchanged(const DrawList& list);
    void forget() { last_.clear(); }

private:
    Extent extent_;
    std::vector<std::uint32_t> last_, next_;
};

}  // namespace engine::render
