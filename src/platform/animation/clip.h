#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/value.h"

namespace engine {

struct Line;

enum class Ease { Smooth, Linear, In, Out, Step };

/// The keys of one property of one node, in the order of time. Times are steps.
struct Channel {
    struct Key {
        float time;
        Vec3 value;
        /// How the key is reached.
        Ease ease;
        /// Not added to the node's own value.
        bool absolute = false;
        /// Per step, for smooth keys.
        Vec3 slope;
    };

    std::vector<Key> keys;

    void set(const Key& key);
    /// Once all keys are set: starts the channel from `neutral` if it has no key at 0, and works out the slopes.
    void finish(Vec3 neutral, bool loops);
    Vec3 sample(float time, Vec3 rest = {}) const;
    /// The last key at or before the time, or null.
    const Key* keyAt(float time) const;
};

struct Track {
    std::string path;
    Channel position, rotation, scale, active, alpha;
};

struct ClipEvent {
    float time;
    std::string method;
    Value argument;
};

struct ClipData {
    float length = 1;
    bool loops = false;
    std::vector<Track> tracks;
    std::vector<ClipEvent> events;
};

class Clip {
public:
    Clip(std::string name, const Line& definition) : name_(std::move(name)), definition_(definition) {}

    const std::string& name() const { return name_; }
    /// Built when first asked for, since a run plays few of all the clips.
    const ClipData& data() const {
        if (!data_) build();
        return *data_;
    }

private:
    void build() const;

    std::string name_;
    const Line& definition_;
    mutable std::optional<ClipData> data_;
};

}  // namespace engine
