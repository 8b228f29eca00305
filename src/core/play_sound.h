#pragma once

#include "core/common.h"

/// Lets a clip's events play cues by name.
class PlaySound : public Component {
public:
    void Play(const std::string& file) { Common::PlayForcedSound(file); }
};
