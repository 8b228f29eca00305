/*
 * Clamps camera positions to a zone's box and moves the camera towards its target, for the camera
 * follow to call in that order.
 */
#include "stages/camera_limits.h"

#include <algorithm>

#include "stages/map_manager.h"
#include "stages/my_camera.h"

Vec3 limitCamera(Vec3 position, const Bounds& box, std::initializer_list<CameraLimit> limits) {
    // A box from 0 to 40 in x with margins 6 and -6 allows x from 6 to 34.
    const Vec3 low = box.min() + MapManager::camMin;
    const Vec3 high = box.max() + MapManager::camMax;
    for (CameraLimit limit : limits) {
        switch (limit) {
            case CameraLimit::XMin: position.x = std::max(position.x, low.x); break;
            case CameraLimit::XMax: position.x = std::min(position.x, high.x); break;
            case CameraLimit::YMin: position.y = std::max(position.y, low.y); break;
            case CameraLimit::YMax: position.y = std::min(position.y, high.y); break;
            case CameraLimit::ZMin: position.z = std::max(position.z, low.z); break;
            case CameraLimit::ZMax: position.z = std::min(position.z, high.z); break;
        }
    }
    return position;
}

Vec3 limitCamera(Vec3 position, const Bounds& box) {
    using enum CameraLimit;
    // YMax comes before YMin so that the lower limit wins: with limits 15 and 9.5, y drops to 9.5
    // and is then raised to 15.
    return limitCamera(position, box, {XMin, XMax, YMax, YMin, ZMin, ZMax});
}

void holdCameraAt(Vec3 position) {
    MyCamera::pos = position;
    MyCamera::placeAt(position);
}

void scrollCamera() {
    const float speed = MapManager::maxScrollSpeed;
    // At speed 0.1 a gap of 0.3 gives 0.1 and a gap of -0.04 gives -0.04, so the camera lands on
    // its target without overshooting.
    const auto stride = [speed](float gap) { return std::max(std::min(gap, speed), -speed); };
    const Vec3 from = MyCamera::scenePosition();
    const Vec3 gap = MapManager::targetCamPos - from;
    holdCameraAt(from + Vec3{stride(gap.x), stride(gap.y), stride(gap.z)});
}
