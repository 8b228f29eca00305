/*
 * Turns a clip's definition into tracks and events when they are first needed, and keeps the clips
 * by name. Clip::data calls build, which has the Expander run the definition's lines; `at`, `key`
 * and `event` come back through runStatement, while `time_` and `ease_` hold the setting of the
 * innermost `at`. Channels are finished only after the lines have run, when their keys are
 * complete.
 */
#include <algorithm>

#include "platform/animation.h"
#include "platform/animation/clip.h"
#include "platform/assets/expander.h"
#include "platform/registry.h"

namespace engine {
namespace {

constexpr std::pair<std::string_view, Ease> kEases[] = {
    {"smooth", Ease::Smooth}, {"linear", Ease::Linear}, {"in", Ease::In}, {"out", Ease::Out}, {"step", Ease::Step},
};

class ClipBuilder final : public Expander {
public:
    explicit ClipBuilder(const std::string& name) : Expander(name), name_(name) {}

    ClipData build(const Line& definition) {
        runDefinition(AssetKind::Clip, definition, {{"name", Value::of(name_)}});
        // Without a `length` the latest `at` decides, even one that sets no keys. At least 1,
        // since times are divided by it.
        clip_.length = std::max(length_.value_or(lastTime_), 1.0f);
        // `active` is not finished: it has no neutral value, and before its first key the node's
        // own state applies.
        for (Track& track : clip_.tracks) {
            track.position.finish({}, clip_.loops);
            track.rotation.finish({}, clip_.loops);
            track.scale.finish(kOne, clip_.loops);
            track.alpha.finish(kOne, clip_.loops);
        }
        // Stable, so that events at the same time fire in the order in which they were added.
        std::ranges::stable_sort(clip_.events, {}, &ClipEvent::time);
        if (!clip_.events.empty() && clip_.events.back().time > clip_.length)
            reportAssetError(definition, "'" + clip_.events.back().method + "' comes after the end of the clip");
        return std::move(clip_);
    }

private:
    void beginDefinition(const std::vector<const Line*>& baseFirst) override {
        // One `loop` flag anywhere along the chain of bases is enough.
        clip_.loops = std::ranges::any_of(baseFirst, [](const Line* line) { return line->hasFlag("loop"); });
        if (const Value* length = findVariable("length")) length_ = length->asFloat();
    }

    // False sends the line on to be looked up as a piece.
    bool runStatement(const Line& line) override {
        if (line.word == "at")
            runAt(line);
        else if (line.word == "key")
            addKeys(line);
        else if (line.word == "event")
            addEvent(line);
        else
            return false;
        return true;
    }

    Ease easeFor(const Line& line) {
        const std::optional<Value> word = valueFor(line, "ease");
        if (!word) return ease_;
        for (const auto& [name, ease] : kEases)
            if (name == word->text) return ease;
        throw AssetError("unknown ease '" + word->asText() + "'");
    }

    /// Inside another `at`, the time counts from that one's.
    void runAt(const Line& line) {
        allowKeys(line, {"ease"});
        if (line.children.empty()) throw AssetError("nothing happens at this time; is a ':' missing?");
        // `at 10` inside `at 20` means 30, and `at -5` there means 15; only the sum must not be
        // negative.
        const Restore time(time_, time_ + valueAt(line, 0).asFloat());
        if (time_ < 0) throw AssetError("the time lies before the start of the clip");
        const Restore ease(ease_, easeFor(line));
        lastTime_ = std::max(lastTime_, time_);
        runPlaced({}, line.children);
    }

    // The reference holds only until another track is added.
    Track& trackFor(std::string path) {
        const auto found = std::ranges::find(clip_.tracks, path, &Track::path);
        return found != clip_.tracks.end() ? *found : clip_.tracks.emplace_back(Track{std::move(path)});
    }

    void addKeys(const Line& line) {
        allowKeys(line, {"rot", "move", "at", "scale", "active", "alpha", "ease"});
        const Ease ease = easeFor(line);
        Track& track = trackFor(valueAt(line, 0).asText());
        if (line.find("rot")) track.rotation.set({time_, vectorFor(line, "rot"), ease});
        if (line.find("move")) track.position.set({time_, vectorFor(line, "move"), ease});
        // Comes after `move`, so it wins when a line has both: a key at the same time replaces the
        // earlier one.
        if (line.find("at")) track.position.set({time_, vectorFor(line, "at"), ease, true});
        if (line.find("scale")) track.scale.set({time_, scaleFor(line), ease});
        if (line.find("alpha")) track.alpha.set({time_, vectorFor(line, "alpha"), ease});
        if (const auto active = valueFor(line, "active"))
            track.active.set({time_, active->asBool() ? kOne : Vec3{}, ease});
    }

    void addEvent(const Line& line) {
        allowKeys(line, {});
        std::string method = valueAt(line, 0).asText();
        if (!isKnownMethod(method)) throw AssetError("unknown event '" + method + "'");
        clip_.events.push_back({time_, std::move(method), line.values.size() > 1 ? valueAt(line, 1) : Value{}});
    }

    const std::string& name_;
    ClipData clip_;
    std::optional<float> length_;
    float time_ = 0, lastTime_ = 0;
    Ease ease_ = Ease::Smooth;
};

}  // namespace

void Clip::build() const {
    data_ = ClipBuilder(name_).build(definition_);
}

const Clip* findClip(std::string_view name) {
    // Allocated and never freed, so the clips outlive whatever points at them. Map entries do not
    // move, so pointers handed out stay good as more clips are added.
    static auto& clips = *new std::map<std::string, Clip, std::less<>>;
    if (const auto known = clips.find(name); known != clips.end()) return &known->second;
    if (const Line* definition = findDefinition(AssetKind::Clip, name))
        return &clips.try_emplace(std::string(name), std::string(name), *definition).first->second;
    recordMissingAsset("clip", name);
    return nullptr;
}

const std::string& clipName(const Clip& clip) {
    return clip.name();
}

}  // namespace engine
