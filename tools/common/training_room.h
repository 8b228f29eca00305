#pragma once

#include <string>

#include "world/player.h"

// The training room, emptied and arranged for one exercise. The game must have been launched.

/// Enters the room afresh with a level-1 fighter such as "sally", who stands in the middle facing right, ready to
/// fight. Throws std::runtime_error for a fighter that does not exist.
Player& enterTrainingRoom(const std::string& fighter);

/// A clone of a template, placed relative to the local player's feet. It has not started yet.
/// Throws std::runtime_error for a template that does not exist.
Object& placeInRoom(const std::string& templateName, Vec3 offset);

/// A fighter on another side who stands so far to the right of the local player, takes hits and does nothing.
Player& placeTarget(float distance, float health = 1000);
