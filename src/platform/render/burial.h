#pragma once

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/render/shapes.h"

namespace engine::render {

/// A convex part, less how far its triangles may lie inside its true shape, so that its triangles hold all of it.
class ConvexSolid {
public:
    /// None for a part that is not convex or is thinner than the tolerance.
    static std::optional<ConvexSolid> of(const Part& part, float tolerance);

    /// In the model's space.
    bool contains(Vec3 point) const { return containsOwn(fromModel_.point(point)); }
    /// Into its own space.
    const Affine& fromModel() const { return fromModel_; }
    /// In the model's space.
    float volume() const { return volume_; }
    /// The middle and how far from it the solid reaches, in the space that `toModel` takes the model's space to.
    std::pair<Vec3, float> reachIn(const Affine& toModel) const;
    /// Whether some of the sight line from `eye` to `point` runs through it, both in its own space: then its front
    /// faces, drawn whole and with the eye well outside them, cover `point`. What it so hides from one eye is convex,
    /// so a triangle whose corners it hides is hidden whole. Says no when unsure.
    bool hides(Vec3 eye, Vec3 point) const;

private:
    /// In its own space, where its middle is the origin.
    bool containsOwn(Vec3 point) const;

    Affine fromModel_, toModel_;
    Vec3 half_;
    Shape shape_;
    float round_, taper_, height_, volume_;
};

/// The insides of a model's opaque parts. Figures are built of parts sunk into each other, so that a good share of
/// their triangles can never be seen.
class Burial {
public:
    /// `tolerance` is how far the parts' triangles may lie inside their true shapes.
    Burial(std::span<const Part* const> parts, float tolerance);

    /// Drops the triangles that lie wholly inside one part, once each point has moved by `push` along its normal.
    void dropBuried(Surface& surface, const Part& owner, float push = 0) const;

private:
    struct Buried {
        const Part* part;
        Bounds bounds;
        ConvexSolid solid;
    };

    std::vector<Buried> solids_;
};

}  // namespace engine::render
