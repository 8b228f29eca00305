#pragma once

#include <vector>

#include "core/engine.h"

/// Marks the object that carries the game's camera.
class MyCamera : public Component {
public:
    /// Backdrops that the director switches on and off.
    std::vector<Ref<Object>> wallPaper;

    static inline Ref<MyCamera> myCamera;
    /// Where the camera follow last put the camera.
    static inline Vec3 pos;

    void onStart() override { myCamera = this; }

    static MyCamera* getInstance() { return myCamera; }

    // These three are safe without a camera.
    static Vec3 scenePosition();
    static void placeAt(Vec3 position);
    static void setFieldOfView(float degrees);
};
