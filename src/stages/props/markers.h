#pragma once

#include <vector>

#include "core/engine.h"

/// A trigger that fighters can climb.
class Ladder : public Component {
public:
    /// Cannot be taken from more than 4 above its object.
    bool isOneWay = false;
};

/// Sticks to a sticky ball that touches it.
class ClingObj : public Component {};

class CheckPoint : public Component {};

class MapArea : public Component {
public:
    std::vector<Ref<MapArea>> objLink;
};
