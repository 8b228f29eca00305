/*
 * Lifts the engine's common types and constants into the global namespace, so that game code can
 * write Vec3 or Ref without a prefix.
 */
#pragma once

#include "platform/scene.h"

// The engine's everyday types, under their plain names for the game.
namespace engine {
// Declared here so that the using lines below can find the names; creating one or calling its
// methods needs the full class definition.
class Animation;
class AudioSource;
class BoxCollider;
class CharacterController;
class MeshRenderer;
class RigidBody;
class SpriteRenderer;
}  // namespace engine

using engine::Animation;
using engine::AudioSource;
using engine::Bounds;
using engine::BoxCollider;
using engine::CharacterController;
using engine::Collider;
using engine::Color;
using engine::Component;
using engine::MeshRenderer;
using engine::Object;
using engine::Quat;
using engine::Rect;
using engine::Ref;
using engine::RigidBody;
using engine::Routine;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

using engine::kDegToRad;
using engine::kForward;
using engine::kOne;
using engine::kPi;
using engine::kRadToDeg;
using engine::kRight;
using engine::kUp;
