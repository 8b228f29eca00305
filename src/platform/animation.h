#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace engine {

class Clip;

/// Null, and recorded as missing, when the assets have no such clip.
const Clip* findClip(std::string_view name);
const std::string& clipName(const Clip& clip);

/// Plays one clip at a time on the descendants of its object, and calls the clip's events on the object's components.
class Animation : public Component {
public:
    /// A clip that plays from the start.
    std::string autoplay;

    bool has(std::string_view clip) const { return indexOf(clip) >= 0; }
    /// Does nothing when it has the clip already.
    void add(const Clip* clip);
    std::vector<std::string> clipNames() const;

    /// The clip that is playing goes on; any other starts from its beginning. False, and recorded, for one it lacks.
    bool play(std::string_view clip);
    /// Keeps the pose.
    void stop();
    bool isPlaying() const { return playing_; }
    bool isPlaying(std::string_view clip) const;

    /// In seconds; 0 for a clip it lacks.
    float length(std::string_view clip) const;
    /// Whether the clip calls that method at some point; false for a clip it lacks.
    bool calls(std::string_view clip, std::string_view method) const;
    /// 1 is the clip's own pace and 0 holds the pose. Each clip keeps its speed until it is set again.
    void setSpeed(std::string_view clip, float speed);
    /// From 0 to 1 along the clip last played; 0 for any other.
    float normalizedTime(std::string_view clip) const;
    /// Poses the model without firing events. Only for the clip last played.
    void setNormalizedTime(std::string_view clip, float time);

    /// Moves the clip on by one step; the loop calls it.
    void advance();
    void onStart() override;

private:
    struct Entry {
        const Clip* clip;
        float speed = 1;
        /// For each track of the clip its place in `nodes_`, found when the clip is first played.
        std::vector<int> nodes;
    };

    /// A keyed node with the pose it had before any clip touched it.
    struct Node {
        Ref<Object> object;
        Vec3 position, euler, scale;
        bool active;
    };

    int indexOf(std::string_view clip) const;
    bool isCurrent(std::string_view clip) const;
    void bind(Entry& entry);
    void restoreNodes(const Entry& leaving, const Entry& entering);
    void pose();
    bool fireEvents(float after, float upTo);

    std::vector<Entry> entries_;
    std::vector<Node> nodes_;
    int current_ = -1;
    /// In steps.
    float time_ = 0;
    bool playing_ = false;
    bool atStart_ = false;
    /// Counts every stop, start and jump in time, so that an event can cancel those after it.
    unsigned interruptions_ = 0;
};

}  // namespace engine
