#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "platform/graphics.h"
#include "platform/render/merged_mesh.h"
#include "platform/render/view.h"
#include "tools/common/game_run.h"

using namespace engine;
using namespace engine::render;

namespace {

constexpr float kThinnerOutline = kOutlineWidth * 0.93f;
/// Of the points tested along each side of an outline's triangle left out.
constexpr int kSteps = 12;

using Triangle = std::array<Vec3, 3>;

/// How far along the sight line from `eye` to `point` it meets the triangle, or a number above 1. A line through an
/// edge meets both triangles there, as the rasteriser leaves no crack between them.
float meets(Vec3 eye, Vec3 point, const Triangle& triangle) {
    const Vec3 along = point - eye, u = triangle[1] - triangle[0], v = triangle[2] - triangle[0];
    const Vec3 across = cross(along, v);
    const float det = dot(u, across);
    if (std::fabs(det) < 1e-12f) return 2;
    const Vec3 from = eye - triangle[0];
    const float a = dot(from, across) / det;
    const Vec3 up = cross(from, u);
    const float b = dot(along, up) / det;
    if (a < -1e-4f || b < -1e-4f || a + b > 1 + 1e-4f) return 2;
    return dot(v, up) / det;
}

/// Faces the eye as the driver culls: a front face turns clockwise when seen from outside, and the world's axes
/// are left-handed; a mirrored mesh's turn the other way.
bool facesEye(const Triangle& triangle, Vec3 eye, bool mirrored) {
    return (dot(cross(triangle[1] - triangle[0], triangle[2] - triangle[0]), eye - triangle[0]) > 0) != mirrored;
}

class PlacedOutline : public testing::Test {
protected:
    void SetUp() override {
        openEngine({.display = Display::Offscreen, .width = 640, .height = 360});
        Object& rig = createObject("camera");
        camera_ = &rig.add<Camera>();
    }

    Camera* camera_ = nullptr;
};

// A body, an arm sunk into it and a head, the head's outline thinner, as one tree's merged mesh.
TEST_F(PlacedOutline, LeavesOutOnlyOutlineThatTheFiguresOwnFacesHideFromEverySideMirroredOrNot) {
    const Part body{.size = {0.62f, 0.62f, 0.42f}, .round = 0.1f, .color = {1, 0, 0}};
    const Part arm{.shape = Shape::Cylinder,
                   .size = {0.23f, 0.7f, 0.23f},
                   .round = 0.06f,
                   .color = {0, 1, 0},
                   .placement = Affine::of({0.4f, -0.1f, 0}, Quat::euler({0, 0, 0.3f}), kOne)};
    const Part head{.shape = Shape::Ball, .size = kOne * 0.6f, .color = {0, 0, 1}};
    const Affine headAt = Affine::of({0.05f, 0.66f, 0}, Quat::euler({0.2f, 0.4f, 0}), kOne * 0.93f);
    const Affine mirror = Affine::of({}, {}, {-1, 1, 1});

    std::size_t hiddenLeftOut = 0, outlineKept = 0;
    // As fine as a fight's fighters are drawn, and much coarser.
    for (const float tolerance : {0.01f, 0.03f}) {
        const Part* torso[] = {&body, &arm};
        const Part* top[] = {&head};
        const Mesh torsoMesh(torso, tolerance, true), headMesh(top, tolerance, true);
        const Mesh* meshes[] = {&torsoMesh, &headMesh};
        const MergedMesh merged(meshes, Mesh::Layer::Outlined);
        for (const bool mirrored : {false, true})
            for (int turn = 0; turn < 12; ++turn)
                for (const float height : {-3.f, 0.f, 4.f}) {
                    const Affine root = mirrored ? mirror : Affine{};
                    const Instance instances[] = {{root, kWhite, kOutlineWidth},
                                                  {root * headAt, kWhite, kThinnerOutline}};
                    const float angle = static_cast<float>(turn) * 0.5236f + 0.1f;
                    const Vec3 eye{10 * std::sin(angle), height, -10 * std::cos(angle)};
                    SCOPED_TRACE(testing::Message()
                                 << "seen from " << eye.x << ", " << eye.y << ", " << eye.z
                                 << (mirrored ? ", mirrored" : "") << " at a tolerance of " << tolerance);
                    camera_->object().setPosition(eye);
                    camera_->object().lookAt({0, 0.3f, 0});
                    const View view = View::ofScreen(*camera_);
                    std::vector<Vertex> placed;
                    std::vector<std::uint32_t> kept;
                    MergedMesh::PlacingRoom room;
                    merged.place(instances, view.toClip(), view.eye, placed, kept, room);

                    // The outlines' widths differ, so their corners come pushed out already.
                    const auto corners = [&](const std::uint32_t* at) {
                        for (int corner = 0; corner < 3; ++corner) EXPECT_EQ(placed[at[corner]].traits[1], 0);
                        return Triangle{placed[at[0]].position, placed[at[1]].position, placed[at[2]].position};
                    };
                    // The figure's faces that the driver draws, and the outline's that it would draw if handed them.
                    std::vector<Triangle> faces;
                    std::map<std::array<std::uint32_t, 3>, int> outline;
                    const std::span<const std::uint32_t> all = merged.indices();
                    for (std::size_t at = 0; at < all.size(); at += 3) {
                        const Triangle triangle = corners(&all[at]);
                        if (!facesEye(triangle, view.eye, mirrored)) continue;
                        if (merged.isOutline(all[at]))
                            ++outline[{all[at], all[at + 1], all[at + 2]}];
                        else
                            faces.push_back(triangle);
                    }
                    std::size_t facesKept = 0, bodyKept = 0;
                    for (std::size_t at = 0; at < kept.size(); at += 3) {
                        if (!merged.isOutline(kept[at])) {
                            ++bodyKept;
                            facesKept += facesEye(corners(&kept[at]), view.eye, mirrored);
                        } else if (auto found = outline.find({kept[at], kept[at + 1], kept[at + 2]});
                                   found != outline.end() && found->second > 0) {
                            --found->second;
                            ++outlineKept;
                        }
                    }
                    ASSERT_GT(facesKept * 10, bodyKept * 8) << "the faces kept are those that face the eye";
                    for (const auto& [at, count] : outline) {
                        if (count == 0) continue;
                        ++hiddenLeftOut;
                        const Triangle triangle = corners(at.data());
                        // Points all over it lie behind some face of the figure.
                        for (int u = 0; u <= kSteps; ++u)
                            for (int v = 0; u + v <= kSteps; ++v) {
                                const Vec3 point = triangle[0] +
                                                   (triangle[1] - triangle[0]) * (static_cast<float>(u) / kSteps) +
                                                   (triangle[2] - triangle[0]) * (static_cast<float>(v) / kSteps);
                                bool isHidden = false;
                                for (const Triangle& face : faces)
                                    isHidden = isHidden || meets(view.eye, point, face) < 0.999f;
                                EXPECT_TRUE(isHidden)
                                    << "an outline's point at " << point.x << ", " << point.y << ", " << point.z;
                            }
                    }
                }
    }
    EXPECT_GT(hiddenLeftOut, outlineKept / 6) << "a good share of the outline that faces the eye is left out";
}

}  // namespace
