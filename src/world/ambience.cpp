/*
 * Animates small scenery: floating labels, a ball that picks things up and bystanders who play
 * idle clips. The three components are independent and keep their own counters.
 */
#include "world/ambience.h"

#include "core/common.h"
#include "platform/animation.h"
#include "platform/graphics.h"
#include "platform/physics.h"
#include "stages/my_camera.h"
#include "stages/props/markers.h"

namespace {

constexpr int kPopSteps = 5;
constexpr int kSolidSteps = 30;
constexpr int kLabelSteps = 120;

Color labelColor(int colorID) {
    if (colorID == 0) return engine::kWhite;
    return colorID == 2 ? Color{0.2f, 1, 0.2f} : Color{1, 0.4f, 0.2f};
}

}  // namespace

void FloatingText::onStart() {
    const Vec3 place = object().position();
    // Aims at the camera's mirror image beyond the label: with the camera at z 0 and the label at
    // 10, that is 20. Forward thus points away from the camera, and moving back along it brings
    // the label nearer.
    object().lookAt(place * 2 - MyCamera::scenePosition());
    // In front of whoever it is about.
    object().setPosition(place - object().forward() * 5);
}

void FloatingText::onStep() {
    // Fading starts at step 31 and takes about 40 steps, so the label is invisible well before it
    // is destroyed at step 121.
    if (++stateFrame > kSolidSteps && alpha > 0) alpha -= 0.025f;
    if (auto* text = object().getInChildren<engine::TextMesh>()) text->color = labelColor(colorID).withAlpha(alpha);
    object().setPosition(object().position() + Vec3{0, 0.04f, -0.03f});
    // Grows by 0.2 for five steps and shrinks for five, so a scale of 1 peaks at 2 and returns to
    // 1.
    if (stateFrame <= 2 * kPopSteps)
        object().setLocalScale(object().localScale() + kOne * (stateFrame <= kPopSteps ? 0.2f : -0.2f));
    if (stateFrame > kLabelSteps) engine::destroy(&object());
}

void PlayerBall::onTriggerEnter(Collider& other) {
    Object& touched = other.object();
    if (!touched.get<ClingObj>()) return;
    touched.setParent(&object());
    // Relative to the ball once it is the parent, so the object sinks towards its centre: 2 away
    // becomes 1.4.
    touched.setLocalPosition(touched.localPosition() * 0.7f);
}

void Civilian::onStep() {
    if (Common::frameCount <= endFrame) return;
    // The random part keeps bystanders from moving in unison.
    endFrame = Common::frameCount + Common::Rnd(180) + 180;
    const std::string clip = "charcivilianidle" + std::to_string(Common::Rnd(4) + 1);
    if (auto* clips = object().get<Animation>()) clips->play(clip);
}
