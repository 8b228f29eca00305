#pragma once

namespace engine {
class Trail;
}

namespace engine::render {

/// Adds the ribbon of a trail of at least one rung to the batch.
void addRibbon(const Trail& trail);

}  // namespace engine::render
