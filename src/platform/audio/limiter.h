#pragma once

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {

/// Turns a mix down for as long as it would clip, as it does when many blows land at once.
class Limiter {
public:
    static constexpr float kCeiling = 0.95f;

    void process(std::span<float> samples) {
        for (float& sample : samples) {
            peak_ = std::max({std::fabs(sample), peak_ * kRelease, kCeiling});
            sample *= kCeiling / peak_;
        }
    }

private:
    /// Per sample; recovers 6 dB in about a sixth of a second.
    static constexpr float kRelease = 0.99995f;

    float peak_ = kCeiling;
};

}  // namespace engine
