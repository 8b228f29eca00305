/*
 * Builds a tree of objects by running the lines of a definition on a current node, node_, with
 * placement_ added to what is placed there. runStatement picks a shape, a built-in statement or a
 * component for each line, and enter runs nested lines with node_ moved inward. Field values and
 * outlines are only noted down on the way; finish applies them once the tree is whole, so it must
 * come after build, while the parsed lines still live.
 */
#include "platform/assets/template_builder.h"

#include <algorithm>

#include "platform/animation.h"
#include "platform/graphics.h"
#include "platform/scene/lifecycle.h"

namespace engine {
namespace {

// Keys that addObject leaves to the node itself instead of passing them to the template as
// variables.
bool isNodeKey(std::string_view key) {
    return key == "at" || key == "rot" || key == "scale" || key == "layer" || key == "active" || key == "name";
}

int depthOf(const Object* object) {
    return object ? 1 + depthOf(object->parent()) : 0;
}

}  // namespace

void TemplateBuilder::build(AssetKind kind, const Line& definition, std::vector<Variable> given) {
    runDefinition(kind, definition, std::move(given));
}

void TemplateBuilder::finish() {
    // Outer nodes first, so that a node further in can differ.
    std::ranges::stable_sort(outlines_, {}, [](const auto& entry) { return depthOf(entry.first); });
    // The sort is stable, so of two outlines on one node the later statement wins. With an outline
    // on the root and none on a child, the child is written last and stays without.
    for (const auto& [node, outlined] : outlines_) {
        if (!node) continue;
        for (MeshRenderer* renderer : node->getAllInChildren<MeshRenderer>(true)) renderer->outline = outlined;
    }
    // Fields wait until now because a reference such as "@Hand" may name a node that a later line
    // adds. They are set in the order written, so the last value for a field stays.
    for (const Assignment& assignment : assignments_) {
        // The component may have been stripped or removed with its node since.
        if (!assignment.component) continue;
        try {
            (*assignment.set)(*assignment.component, {assignment.value, assignment.component->object()});
        } catch (const AssetError& error) {
            reportAssetError(*assignment.line, error.what());
        }
    }
}

bool TemplateBuilder::runStatement(const Line& line) {
    static constexpr std::pair<std::string_view, void (TemplateBuilder::*)(const Line&)> kStatements[] = {
        {"node", &TemplateBuilder::addNode},        {"in", &TemplateBuilder::openNode},
        {"object", &TemplateBuilder::addObject},    {"remove", &TemplateBuilder::removeNode},
        {"clear", &TemplateBuilder::clearShapes},   {"add", &TemplateBuilder::addAnother},
        {"clips", &TemplateBuilder::addClips},      {"pose", &TemplateBuilder::strikePose},
        {"outline", &TemplateBuilder::setOutline},  {"solid", &TemplateBuilder::addCollider},
        {"trigger", &TemplateBuilder::addCollider}, {"strip", &TemplateBuilder::stripComponents},
        {"card", &TemplateBuilder::addCard},
    };
    // Shapes come first, then the statements above, then component classes. A component whose name
    // matches one of the earlier words can still be reached through "add".
    if (addShape(line)) return true;
    for (const auto& [word, run] : kStatements) {
        if (line.word != word) continue;
        (this->*run)(line);
        return true;
    }
    const detail::ComponentClass* described = findComponentClass(line.word);
    if (!described) return false;
    if (!line.values.empty()) throw AssetError("a component takes only field=value");
    // A second line for the same component changes the one that is there; "add" is the way to get
    // another.
    Component* existing = findComponent(*node_, *described);
    setFields(existing ? *existing : addComponent(*node_, *described), *described, line);
    return true;
}

void TemplateBuilder::enter(Object& node, const Line& line, bool isNew) {
    if (const auto name = valueFor(line, "name")) node.name = name->asText();
    if (const auto layer = valueFor(line, "layer")) {
        if (layer->asInt() < 0 || layer->asInt() > 31) throw AssetError("layers run from 0 to 31");
        node.layer = layer->asInt();
    }
    if (const auto active = valueFor(line, "active")) node.setActive(active->asBool());

    // The node's present values are the defaults, so "in" changes just what its line gives.
    const Vec3 position = vectorFor(line, "at", node.localPosition());
    const Vec3 angles = vectorFor(line, "rot", node.localEulerAngles());
    const Vec3 scale = line.find("scale") ? scaleFor(line) : node.localScale();
    // A node that already existed had the placement applied when it was made; applying it again
    // would shift it twice.
    const Placement placed = (isNew ? placement_ : Placement{}).then(position, Quat::euler(angles), scale);
    node.setLocalPosition(placed.matrix.origin);
    node.setLocalEulerAngles(angles);
    // Must follow the angles, which lack the turn that comes from the placement.
    node.setLocalRotation(placed.rotation);
    node.setLocalScale(placed.scale);

    // The children are relative to this node, so they start from an empty placement.
    const Restore inside(node_, &node);
    runPlaced({}, line.children);
}

Object& TemplateBuilder::nodeAt(const Line& line) {
    const std::string path = valueAt(line, 0).asText();
    Object* node = path == "." ? node_ : node_->find(path);
    if (!node) throw AssetError("no node '" + path + "' in '" + node_->name + "'");
    return *node;
}

void TemplateBuilder::addNode(const Line& line) {
    allowKeys(line, {"at", "rot", "scale", "layer", "active"});
    Object& node = Lifecycle::newObject(valueAt(line, 0).asText(), node_, true);
    // Taken from the parent before enter runs, so that a `layer` key can still override it.
    node.layer = node_->layer;
    enter(node, line, true);
}

void TemplateBuilder::openNode(const Line& line) {
    allowKeys(line, {"at", "rot", "scale", "layer", "active", "name"});
    enter(nodeAt(line), line, false);
}

void TemplateBuilder::addObject(const Line& line) {
    const std::string name = valueAt(line, 0).asText();
    std::vector<Variable> given{{"name", Value::of(name)}};
    for (const Line::Pair& pair : line.pairs)
        if (!isNodeKey(pair.key)) given.push_back({pair.key, valueOf(pair.value)});

    // The name is there from the start, so a count of 1 means that the line gives no variables.
    // With some, the template is built afresh, as its content may depend on them.
    if (given.size() == 1) {
        // A plain copy shares the original's meshes.
        if (const Object* original = templateToEmbed(name))
            enter(Lifecycle::copyTree(*original, node_, true), line, true);
        return;
    }
    const auto definition = definitionsOf(AssetKind::Template).find(name);
    if (definition == definitionsOf(AssetKind::Template).end()) return recordMissingAsset("template", name);
    Object& node = Lifecycle::newObject(name, node_, true);
    {
        const Restore inside(node_, &node);
        // The outer placement is applied once, to the object as a whole, by enter below. Left in
        // place here, it would move the content a second time.
        const Restore unplaced(placement_, Placement{});
        runDefinition(AssetKind::Template, *definition->second, std::move(given));
    }
    enter(node, line, true);
}

void TemplateBuilder::removeNode(const Line& line) {
    Object& node = nodeAt(line);
    // The lines that follow still work on node_, so it must stay alive.
    if (&node == node_) throw AssetError("a node cannot remove itself");
    Lifecycle::destroyNow(node);
}

void TemplateBuilder::stripComponents(const Line& line) {
    for (const std::string& name : line.values) {
        const detail::ComponentClass* described = findComponentClass(name);
        if (!described) throw AssetError("unknown component '" + name + "'");
        // Reaches the nodes below as well, but leaves components of derived classes alone.
        for (Component* component : node_->getAllInChildren<Component>(true))
            if (isOfClass(*component, *described)) Lifecycle::destroyNow(*component);
    }
}

void TemplateBuilder::clearShapes(const Line&) {
    // Gives the node a new model instead of emptying the old one, which may be shared with the
    // template it was copied from.
    if (MeshRenderer* renderer = node_->get<MeshRenderer>()) renderer->model = std::make_shared<Model>();
}

void TemplateBuilder::addAnother(const Line& line) {
    const std::string name = valueAt(line, 0).asText();
    const detail::ComponentClass* described = findComponentClass(name);
    if (!described) throw AssetError("unknown component '" + name + "'");
    setFields(addComponent(*node_, *described), *described, line);
}

void TemplateBuilder::setFields(Component& component, const detail::ComponentClass& described, const Line& line) {
    for (const Line::Pair& pair : line.pairs) {
        // Takes effect at once and is no field of the class, unlike the others, which wait for
        // finish.
        if (pair.key == "enabled") {
            component.setEnabled(valueOf(pair.value).asBool());
            continue;
        }
        const FieldSetter* set = findField(described, pair.key);
        if (!set) throw AssetError("'" + line.word + "' has no field '" + pair.key + "'");
        // The value is worked out here, while the definition's variables are in force, and the
        // line is kept by address for error reports.
        assignments_.push_back({&component, set, valueOf(pair.value), &line});
    }
}

void TemplateBuilder::addClips(const Line& line) {
    Animation& animation = node_->getOrAdd<Animation>();
    const Definitions& all = definitionsOf(AssetKind::Clip);
    for (const std::string& source : line.values) {
        for (std::string name : valueOf(source).asList()) {
            if (!name.ends_with('*')) {
                animation.add(findClip(name));
                continue;
            }
            // "walk*" becomes "walk". The names are sorted, so the matches stand together from the
            // first one not less than the prefix, and the loop can end at the first that differs.
            // A lone "*" matches every name.
            name.pop_back();
            for (auto clip = all.lower_bound(name); clip != all.end() && clip->first.starts_with(name); ++clip)
                if (hasAsset(AssetKind::Clip, clip->first)) animation.add(findClip(clip->first));
        }
    }
}

void TemplateBuilder::strikePose(const Line& line) {
    const std::string clip = valueAt(line, 0).asText();
    Animation& animation = node_->getOrAdd<Animation>();
    animation.add(findClip(clip));
    animation.play(clip);
    // Without a second value the pose is the clip's start; 0.5 gives its middle.
    animation.setNormalizedTime(clip, line.values.size() > 1 ? valueAt(line, 1).asFloat() : 0);
    animation.stop();
}

void TemplateBuilder::setOutline(const Line& line) {
    // A bare "outline" means on. Waiting for finish lets it reach renderers that later lines add
    // below this node.
    outlines_.emplace_back(node_, line.values.empty() || valueAt(line, 0).asBool());
}

void TemplateBuilder::addCard(const Line& line) {
    allowKeys(line, {});
    if (!line.values.empty()) throw AssetError("a card takes only its children");
    // Checked before counting up, since the next number would wrap to 0 and mix this card with
    // others.
    if (cards_ == UINT16_MAX) throw AssetError("too many cards");
    const Restore card(card_, ++cards_);
    // A card makes no node: its children keep the current node and placement, and their parts
    // carry the card's number. A card inside another gets its own, and the outer number returns
    // after it.
    runPlaced(placement_, line.children);
}

}  // namespace engine
