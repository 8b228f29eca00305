#pragma once

#include <span>
#include <vector>

#include "platform/render/shapes.h"

namespace engine::render {

/// The insides of a model's opaque parts. Figures are built of parts sunk into each other, so that a good share of
/// their triangles can never be seen.
class Burial {
public:
    /// `tolerance` is how far the parts' triangles may lie inside their true shapes.
    Burial(std::span<const Part* const> parts, float tolerance);

    /// Drops the triangles that lie wholly inside one part, once each point has moved by `push` along its normal.
    void dropBuried(Surface& surface, const Part& owner, float push = 0) const;

private:
    /// A convex part, in its own space.
    struct Solid {
        const Part* part;
        Bounds bounds;
        Affine fromModel;
        /// Less the tolerance.
        Vec3 half;

        bool contains(Vec3 point) const;
    };

    std::vector<Solid> solids_;
};

}  // namespace engine::render
