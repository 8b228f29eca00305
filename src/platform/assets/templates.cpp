#include <chrono>
#include <memory>
#include <optional>

#include "platform/assets/pictures.h"
#include "platform/assets/stepped_work.h"
#include "platform/assets/template_builder.h"
#include "platform/frame_probe.h"
#include "platform/scene/lifecycle.h"

namespace engine {
namespace {

unsigned buildsSoFar = 0;
/// While a picture is built, or what it needs prepared, whatever is built for it is lent to it.
bool isLending = false;

struct Built {
    unsigned serial = buildsSoFar++;
    Ref<Object> root;
    bool isWhole = false;
    /// Prepared for a picture, and given back after it unless the game has asked for it, or for any other lent.
    bool isLent = isLending;
    /// Of a template that is built over several frames, the builder and the build that stopped part way through it.
    std::unique_ptr<TemplateBuilder> builder;
    std::unique_ptr<SteppedWork> pending;
    /// While `pending` runs, asking for the template itself means that it contains itself.
    bool isStepping = false;
};

using Cache = std::map<std::string, Built, std::less<>>;

/// Never freed, so that templates outlive whatever refers to them.
Cache& cacheOf(AssetKind kind) {
    static Cache& templates = *new Cache;
    static Cache& pictures = *new Cache;
    return kind == AssetKind::Picture ? pictures : templates;
}

std::vector<Expander::Variable> givenTo(const std::string& name, std::string_view match) {
    return {{"name", Value::of(name)}, {"match", Value::of(std::string(match))}};
}

/// The game has come to use what was lent, and may come to refer to any of it.
void keepLent(Built& asked) {
    if (!asked.isLent || isLending) return;
    for (auto& entry : cacheOf(AssetKind::Template)) entry.second.isLent = false;
}

/// Runs the rest of a template that is being built over frames, or as much as the time allows.
void buildOn(Built& built, std::optional<SteppedWork::Clock::time_point> deadline = std::nullopt) {
    {
        const Restore stepping(built.isStepping, true);
        if (!built.pending->runUntil(deadline)) return;
    }
    built.isWhole = true;
    built.pending.reset();
    built.builder->finish();
    built.builder.reset();
}

const Built& build(AssetKind kind, std::string_view name, const Line& definition, std::string_view match = "") {
    const auto [entry, isNew] = cacheOf(kind).try_emplace(std::string(name));
    Built& built = entry->second;
    if (!isNew) {
        keepLent(built);
        if (built.pending && !built.isStepping) buildOn(built);
        return built;
    }
    probe::tally(kind == AssetKind::Template ? "templates" : "pictures' templates");
    built.root = &Lifecycle::newObject(entry->first, nullptr, true);
    TemplateBuilder builder(*built.root);
    {
        // Built inside a line of another that is built over frames, it is whole before that stops.
        const SteppedWork::Unbroken unbroken;
        builder.build(kind, definition, givenTo(entry->first, match));
    }
    built.isWhole = true;
    builder.finish();
    return built;
}

/// Reads the keys of a definition's first line, or of the pictures it is based on, before it is built. A key may
/// use $match, and the other keys.
class Header final : public Environment {
public:
    Header(const Line& definition, std::string_view match) : definition_(definition), match_(match) {}

    std::optional<Value> operator[](std::string_view key) {
        const Line* line = &definition_;
        for (int bases = 0; line && !line->find(key) && bases < kMaxBases; ++bases) line = baseOf(*line);
        if (!line || !line->find(key)) return std::nullopt;
        if (++depth_ > kMaxBases) throw AssetError("a key of the first line refers to itself");
        const Value value = evaluate(*line->find(key), *this);
        --depth_;
        return value;
    }

    Value variable(std::string_view name) override {
        if (name == "match") return Value::of(std::string(match_));
        if (std::optional<Value> key = (*this)[name]) return *key;
        throw AssetError("$" + std::string(name) + " is not a key of the first line");
    }
    float random() override { return 0; }

private:
    static constexpr int kMaxBases = 16;

    static const Line* baseOf(const Line& line) {
        const Definitions& pictures = definitionsOf(AssetKind::Picture);
        const auto base = line.find("from") ? pictures.find(*line.find("from")) : pictures.end();
        return base == pictures.end() ? nullptr : base->second;
    }

    const Line& definition_;
    std::string_view match_;
    int depth_ = 0;
};

struct Source {
    const Line* definition = nullptr;
    std::string_view match;
    Vec2 size;
    /// The template that it is made from, if it says.
    std::string needs;
};

std::optional<std::string_view> matchPattern(std::string_view pattern, std::string_view name) {
    const std::size_t star = pattern.find('*');
    if (star == pattern.npos) return pattern == name ? std::optional(std::string_view()) : std::nullopt;
    const std::string_view head = pattern.substr(0, star), tail = pattern.substr(star + 1);
    if (name.size() < pattern.size() || !name.starts_with(head) || !name.ends_with(tail)) return std::nullopt;
    return name.substr(head.size(), name.size() - head.size() - tail.size());
}

/// Of the definitions and families that fit the name, the one that leaves least to its star.
Source findSource(AssetKind kind, std::string_view name) {
    constexpr float kDefaultSize = 256;
    Source best;
    for (const auto& [pattern, definition] : definitionsOf(kind)) {
        const std::optional<std::string_view> match = matchPattern(pattern, name);
        if (!match || definition->hasFlag("abstract") || (best.definition && best.match.size() <= match->size()))
            continue;
        try {
            Header header(*definition, *match);
            const std::optional<Value> needs = header["needs"];
            if (needs && !hasAsset(AssetKind::Template, needs->asText())) continue;
            best = {definition, *match, header["size"].value_or(Value::of(kDefaultSize)).asVec2(),
                    needs ? needs->asText() : ""};
        } catch (const AssetError& error) {
            reportAssetError(*definition, error.what());
        }
    }
    return best;
}

/// Its own definition, or else the family's that fits it best.
Source templateSource(std::string_view name) {
    if (const Line* definition = findDefinition(AssetKind::Template, name)) return {definition};
    return findSource(AssetKind::Template, name);
}

}  // namespace

Object* findTemplate(std::string_view name) {
    if (const Source source = templateSource(name); source.definition)
        return build(AssetKind::Template, name, *source.definition, source.match).root;
    recordMissingAsset("template", name);
    return nullptr;
}

bool prepareTemplate(std::string_view name, std::chrono::microseconds budget) {
    const auto deadline = std::chrono::steady_clock::now() + budget;
    Cache& templates = cacheOf(AssetKind::Template);
    auto entry = templates.find(name);
    if (entry == templates.end()) {
        const Source source = templateSource(name);
        // findTemplate will say that it is missing.
        if (!source.definition) return true;
        entry = templates.try_emplace(std::string(name)).first;
        Built& built = entry->second;
        built.root = &Lifecycle::newObject(entry->first, nullptr, true);
        built.builder = std::make_unique<TemplateBuilder>(*built.root);
        built.pending = std::make_unique<SteppedWork>(
            [&builder = *built.builder, &definition = *source.definition, given = givenTo(entry->first, source.match)] {
                builder.build(AssetKind::Template, definition, given);
            });
    }
    Built& built = entry->second;
    keepLent(built);
    if (built.pending && !built.isStepping) buildOn(built, deadline);
    return !built.pending;
}

void unloadTemplate(std::string_view name) {
    Cache& templates = cacheOf(AssetKind::Template);
    const auto entry = templates.find(name);
    if (entry == templates.end()) return;
    destroy(entry->second.root.get());
    templates.erase(entry);
}

const Object* templateToEmbed(std::string_view name) {
    const Object* root = findTemplate(name);
    if (root && !cacheOf(AssetKind::Template).find(name)->second.isWhole)
        throw AssetError("'" + std::string(name) + "' contains itself");
    return root;
}

Picture findPicture(std::string_view name) {
    const Source source = findSource(AssetKind::Picture, name);
    if (!source.definition) return {};
    return {build(AssetKind::Picture, name, *source.definition, source.match).root, source.size};
}

Vec2 pictureSize(std::string_view name) {
    return findSource(AssetKind::Picture, name).size;
}

bool preparePicture(std::string_view name, std::chrono::microseconds budget) {
    const std::string needs = findSource(AssetKind::Picture, name).needs;
    if (needs.empty()) return true;
    const Restore lending(isLending, true);
    return prepareTemplate(needs, budget);
}

void returnLentTemplates() {
    std::erase_if(cacheOf(AssetKind::Template), [](const Cache::value_type& entry) {
        if (entry.second.isLent) destroy(entry.second.root.get());
        return entry.second.isLent;
    });
}

PictureLoan::PictureLoan(std::string_view name) : firstBuild_(buildsSoFar), scene_(lend(name)) {}

const Object* PictureLoan::lend(std::string_view name) {
    const Restore lending(isLending, true);
    return findPicture(name).scene;
}

PictureLoan::~PictureLoan() {
    for (const AssetKind kind : {AssetKind::Picture, AssetKind::Template})
        std::erase_if(cacheOf(kind), [&](const Cache::value_type& entry) {
            const bool isLent = entry.second.serial >= firstBuild_;
            if (isLent) destroy(entry.second.root.get());
            return isLent;
        });
}

bool hasPicture(std::string_view name) {
    return findSource(AssetKind::Picture, name).definition != nullptr;
}

}  // namespace engine
