#pragma once

#include <initializer_list>

#include "core/engine.h"

enum class CameraLimit { XMin, XMax, YMin, YMax, ZMin, ZMax };

/// Keeps a camera position within its margins of a zone's box. A later limit wins over an earlier one.
Vec3 limitCamera(Vec3 position, const Bounds& box, std::initializer_list<CameraLimit> limits);
/// All six limits. In a box too small for both of an axis, x and z end at the upper limit and y at the lower.
Vec3 limitCamera(Vec3 position, const Bounds& box);

/// Puts the camera at a position and has the camera follow take it as its own.
void holdCameraAt(Vec3 position);
/// Moves the camera towards `MapManager::targetCamPos` by at most the scroll speed on each axis.
void scrollCamera();
