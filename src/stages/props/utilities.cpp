/*
 * Small independent components for stage objects: timed removal, facing the camera, showing or
 * dropping objects by stage, a ball-rolling rig and repeating scenery. They share no state with
 * one another.
 */
#include "stages/props/utilities.h"

#include <cmath>

#include "core/common.h"
#include "director/game_ui.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "stages/my_camera.h"

namespace {

float keyAxis(engine::Key negative, engine::Key positive) {
    // Both keys held cancel out to 0.
    return static_cast<float>(engine::keyHeld(positive) - engine::keyHeld(negative));
}

}  // namespace

void SelfDestructer::onStart() {
    endFrame = Common::frameCount + static_cast<int>(lifeSpan * engine::kStepsPerSecond);
}

void SelfDestructer::onStep() {
    if (Common::frameCount > endFrame) engine::destroy(&object());
}

void FaceCamera2::onStep() {
    object().lookAt(MyCamera::scenePosition());
}

void ShowObject::onStart() {
    for (MeshRenderer* mesh : object().getAllInChildren<MeshRenderer>()) mesh->setEnabled(true);
    for (SpriteRenderer* sprite : object().getAllInChildren<SpriteRenderer>()) sprite->setEnabled(true);
}

void StageOnly::onStart() {
    // With stage 3 and isThere false, stage 3 compares true against false and the object goes; on
    // stage 4 both are false and it stays.
    if ((GameUI::stageID == stage) != isThere) engine::destroy(&object());
}

void ShareMaterials::onStart() {
    engine::log("list=" + std::to_string(object().getAllInChildren<MeshRenderer>().size()));
}

void BallPusher::onStart() {
    if (objBall) rb = objBall->get<RigidBody>();
}

void BallPusher::onStep() {
    using engine::Key;
    if (!objBall) return;
    Object& rig = object();
    rig.setPosition(objBall->position());
    if (rb) rb->addTorque(rig.right() * (100 * keyAxis(Key::S, Key::W)));
    rig.setEulerAngles(rig.eulerAngles() + kUp * keyAxis(Key::A, Key::D));

    MyCamera::placeAt(rig.position() - rig.forward() * 30 + rig.up() * 10);
    if (MyCamera::myCamera) MyCamera::myCamera->object().lookAt(rig.position() + rig.up() * 2);
}

void Treadmill::onLateFrame() {
    if (!object().parent()) return;
    const float x = object().parent()->localPosition().x;
    const float jump = x - parentX_;
    // Updated even when nothing jumps, so that the next difference spans a single frame.
    parentX_ = x;
    // With a period of 50 and a local x of 0, a parent jumping from -130 to 0 gives fmod(-130, 50)
    // = -30. The scenery moves from -130 to -30, two whole periods, so it looks unchanged.
    // Leftward motion and jumps of up to one period leave it alone.
    if (jump > period) object().setLocalPosition({std::fmod(object().localPosition().x - jump, period), 0, 0});
}
