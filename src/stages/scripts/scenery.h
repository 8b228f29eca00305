#pragma once

#include <string_view>

#include "core/engine.h"

class CameraBound;
class GameObj;

// The sections of the campaign map, which its scripts show and hide whole.
constexpr std::string_view kStreetSection = "rookwynestreet";
constexpr std::string_view kSubwaySection = "rookwynesubwaytrain";
constexpr std::string_view kCliffSection = "rookwynecliff";
constexpr std::string_view kOfficeSection = "office";

/// Does nothing on a map that lacks the section.
void showSection(std::string_view section, bool isShown);

/// The object base of one of the zone's props; null when the prop is missing or has none.
GameObj* linkedProp(const CameraBound& zone, std::size_t index);
void showLinks(const CameraBound& zone, std::size_t first, std::size_t last, bool isShown);

/// Makes scenery that repeats every 30 units seem endless, by bringing it back before its end comes into view.
void keepBesideCamera(GameObj& scenery);
