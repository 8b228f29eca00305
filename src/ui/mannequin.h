#pragma once

#include "core/engine.h"

// Fighters and items that are only on show: they keep their looks and clips, and neither act nor collide.

/// A clone under the stand, named as its template is. Null when either is missing.
Object* placeMannequin(const Object* original, Object* stand);
void playWalk(Object& fighter);

/// Turns every fighter below its object into a mannequin.
class Mannequins : public Component {
public:
    void onCreate() override;
};
