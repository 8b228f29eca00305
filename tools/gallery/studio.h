#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene.h"

/// The game's camera, as distance, downward angle and the height that it takes in at that distance.
constexpr float kGameCameraDistance = 33.02f, kGameCameraPitch = 24.7f, kGameViewHeight = 8.69f;

/// A copy of a template that only shows: it has none of the game's components. Throws when there is no such template.
engine::Object& placeExhibit(const std::string& templateName);
/// Holds a clip at a time from 0 to 1. Throws when there is no such clip.
void holdPose(engine::Object& exhibit, const std::string& clip, float time);
/// Around all the shapes that show on and below an object; nothing when none does.
std::optional<engine::Bounds> visibleBounds(const engine::Object& object);

/// A calm floor at a height of 0, for things that bring none.
engine::Object& placeFloor();

/// Points the studio's camera, which outranks the game's, so that `height` units fit the screen's present size.
void aimCamera(engine::Vec3 target, float height = kGameViewHeight, float pitch = kGameCameraPitch);
void aimCameraAt(const engine::Bounds& bounds, float pitch = kGameCameraPitch);

/// Replaces each name that ends in "*" by the known names that begin so.
std::vector<std::string> expandNames(const std::vector<std::string>& names, const std::vector<std::string>& known);
