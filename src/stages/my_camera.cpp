/*
 * Reaches the scene's camera through the registered `myCamera`; without one, reading gives the
 * last followed position and writing does nothing.
 */
#include "stages/my_camera.h"

#include "platform/graphics.h"

Vec3 MyCamera::scenePosition() {
    return myCamera ? myCamera->object().position() : pos;
}

void MyCamera::placeAt(Vec3 position) {
    if (myCamera) myCamera->object().setPosition(position);
}

void MyCamera::setFieldOfView(float degrees) {
    auto* camera = myCamera ? myCamera->object().getInChildren<engine::Camera>() : nullptr;
    if (camera) camera->fieldOfView = degrees;
}
