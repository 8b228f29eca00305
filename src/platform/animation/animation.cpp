/*
 * Plays clips on an object's descendants, one at a time and measured in steps. play binds the
 * clip's tracks to nodes, undoes what the previous clip leaves unkeyed and poses at time 0; each
 * advance then moves the time on, poses, and calls the events it has passed. The rest poses in
 * `nodes_` are shared by the entries, so offsets start from the same base whichever clip runs. An
 * event may itself play, stop or move the clip, which is why `interruptions_` is compared after
 * each one.
 */
#include "platform/animation.h"

#include <algorithm>

#include "platform/animation/clip.h"
#include "platform/assets.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "platform/system/backends.h"

namespace engine {
namespace {

constexpr int kNoNode = -1;

}  // namespace

int Animation::indexOf(std::string_view clip) const {
    if (isCurrent(clip)) return current_;
    const auto found = std::ranges::find_if(entries_, [&](const Entry& entry) { return entry.clip->name() == clip; });
    return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

bool Animation::isCurrent(std::string_view clip) const {
    return current_ >= 0 && entries_[current_].clip->name() == clip;
}

void Animation::add(const Clip* clip) {
    if (clip && std::ranges::find(entries_, clip, &Entry::clip) == entries_.end()) entries_.push_back({clip});
}

std::vector<std::string> Animation::clipNames() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries_) names.push_back(entry.clip->name());
    return names;
}

void Animation::onStart() {
    if (autoplay.empty()) return;
    add(findClip(autoplay));
    play(autoplay);
}

void Animation::bind(Entry& entry) {
    const std::vector<Track>& tracks = entry.clip->data().tracks;
    // Starts where the last binding ended, so a clip that is played again looks nothing up and
    // keeps its places.
    for (std::size_t i = entry.nodes.size(); i < tracks.size(); ++i) {
        Object* node = tracks[i].path == "." ? &object() : object().find(tracks[i].path);
        const auto known = std::ranges::find_if(nodes_, [&](const Node& other) { return other.object == node; });
        // For a node not met before, `known` is the end of the list, which is the index where the
        // push below puts it: with 3 nodes known, the new one gets place 3.
        entry.nodes.push_back(node ? static_cast<int>(known - nodes_.begin()) : kNoNode);
        if (node && known == nodes_.end())
            nodes_.push_back(
                {node, node->localPosition(), node->localEulerAngles(), node->localScale(), node->activeSelf()});
    }
}

// Puts back only what the leaving clip keyed and the entering one does not: if the first keys an
// arm's position and rotation and the second its rotation alone, the position returns to rest and
// the rotation is left to pose().
void Animation::restoreNodes(const Entry& leaving, const Entry& entering) {
    static const Track kUnkeyed;
    for (std::size_t i = 0; i < leaving.nodes.size(); ++i) {
        if (leaving.nodes[i] == kNoNode || !nodes_[leaving.nodes[i]].object) continue;
        const Node& node = nodes_[leaving.nodes[i]];
        const auto shared = std::ranges::find(entering.nodes, leaving.nodes[i]);
        const Track& was = leaving.clip->data().tracks[i];
        const Track& next =
            shared == entering.nodes.end() ? kUnkeyed : entering.clip->data().tracks[shared - entering.nodes.begin()];
        const auto dropped = [&](Channel Track::*channel) {
            return !(was.*channel).keys.empty() && (next.*channel).keys.empty();
        };
        if (dropped(&Track::position)) node.object->setLocalPosition(node.position);
        if (dropped(&Track::rotation)) node.object->setLocalEulerAngles(node.euler);
        if (dropped(&Track::scale)) node.object->setLocalScale(node.scale);
        if (dropped(&Track::active)) node.object->setActive(node.active);
    }
}

bool Animation::play(std::string_view clip) {
    if (isPlaying(clip)) return true;
    const int index = indexOf(clip);
    if (index < 0) {
        if (!clip.empty()) recordMissingAsset("clip", clip);
        return false;
    }
    // Must come first, since restoreNodes reads the entering clip's nodes.
    bind(entries_[index]);
    if (current_ >= 0 && current_ != index) restoreNodes(entries_[current_], entries_[index]);
    current_ = index;
    time_ = 0;
    playing_ = atStart_ = true;
    ++interruptions_;
    pose();
    return true;
}

void Animation::stop() {
    playing_ = false;
    ++interruptions_;
}

bool Animation::isPlaying(std::string_view clip) const {
    return playing_ && isCurrent(clip);
}

float Animation::length(std::string_view clip) const {
    const int index = indexOf(clip);
    return index < 0 ? 0 : entries_[index].clip->data().length / kStepsPerSecond;
}

bool Animation::calls(std::string_view clip, std::string_view method) const {
    const int index = indexOf(clip);
    return index >= 0 && std::ranges::any_of(entries_[index].clip->data().events,
                                             [method](const ClipEvent& event) { return event.method == method; });
}

void Animation::setSpeed(std::string_view clip, float speed) {
    if (const int index = indexOf(clip); index >= 0) entries_[index].speed = std::isfinite(speed) ? speed : 0;
}

float Animation::normalizedTime(std::string_view clip) const {
    // The builder keeps the length at 1 or more, so this never divides by zero.
    return isCurrent(clip) ? time_ / entries_[current_].clip->data().length : 0;
}

void Animation::setNormalizedTime(std::string_view clip, float time) {
    if (!isCurrent(clip) || !std::isfinite(time)) return;
    const ClipData& data = entries_[current_].clip->data();
    // A looping clip wraps: 1.25 on a clip of 40 steps gives 0.25 * 40 = 10. Exactly 1 stays at
    // the end, and a negative time becomes 0 with or without looping.
    const float steps = (data.loops && time > 1 ? time - std::floor(time) : std::clamp(time, 0.0f, 1.0f)) * data.length;
    if (steps == time_) return;
    time_ = steps;
    // At 0 the next advance must still fire the events that stand at 0.
    atStart_ = time_ == 0;
    ++interruptions_;
    pose();
}

void Animation::pose() {
    const std::vector<Track>& tracks = entries_[current_].clip->data().tracks;
    // A component may react to a key by playing another clip, so the index of the posed entry is
    // kept apart from `current_`.
    const int posed = current_;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const int place = entries_[posed].nodes[i];
        Object* target = place == kNoNode ? nullptr : nodes_[place].object.get();
        if (!target) continue;
        const Node& rest = nodes_[place];
        const Track& track = tracks[i];
        // Offsets start from the rest value, not from the node's present one, or they would add up
        // step after step.
        if (!track.position.keys.empty()) target->setLocalPosition(track.position.sample(time_, rest.position));
        if (!track.rotation.keys.empty()) target->setLocalEulerAngles(track.rotation.sample(time_, rest.euler));
        if (!track.scale.keys.empty()) target->setLocalScale(rest.scale * track.scale.sample(time_));
        if (!track.alpha.keys.empty())
            for (Component* component : target->components()) component->onOpacityKey(track.alpha.sample(time_).x);
        if (!track.active.keys.empty()) {
            const Channel::Key* key = track.active.keyAt(time_);
            target->setActive(key ? key->value.x != 0 : rest.active);
        }
    }
}

bool Animation::fireEvents(float after, float upTo) {
    const unsigned before = interruptions_;
    for (const ClipEvent& event : entries_[current_].clip->data().events) {
        // Takes in times after `after` up to and including `upTo`, so consecutive steps neither
        // miss nor repeat an event.
        if (event.time <= after || event.time > upTo) continue;
        callMethod(object(), event.method, event.argument);
        // The event has stopped, restarted or moved the clip, so the remaining events belong to a
        // time that no longer holds.
        if (interruptions_ != before) return false;
    }
    return true;
}

void Animation::advance() {
    if (!playing_ || entries_[current_].speed <= 0) return;
    const ClipData& clip = entries_[current_].clip->data();
    // Below 0 at the start, so that events at time 0 fall within the range.
    const float after = atStart_ ? -1 : time_;
    const float reached = time_ + entries_[current_].speed;
    time_ = std::min(reached, clip.length);
    atStart_ = false;
    pose();
    if (!fireEvents(after, time_) || reached < clip.length) return;

    playing_ = clip.loops;
    if (!clip.loops) return;
    // The end has been posed and its events fired; what is left over goes into the next round.
    // With length 30, time 29.5 and speed 1, `reached` is 30.5 and the clip goes on at 0.5.
    // `atStart_` stays false, as the events at 0 fire just below.
    time_ = std::fmod(reached, clip.length);
    pose();
    fireEvents(-1, time_);
}

void advanceClips() {
    // An event may clone or switch off other animated objects; those wait for the next step.
    static std::vector<Animation*> playing;
    playing.clear();
    forEachLive<Animation>([](Animation& animation) {
        if (animation.isPlaying()) playing.push_back(&animation);
    });
    for (Animation* animation : playing)
        if (animation->isLive()) animation->advance();
}

void registerAnimationComponents() {
    registerComponent<Animation>("Animation").field("autoplay", &Animation::autoplay);
}

}  // namespace engine
