#pragma once

#include "platform/assets/classes.h"
#include "platform/assets/expander.h"
#include "platform/model.h"

namespace engine {

/// Turns the lines of a template or a picture into objects.
class TemplateBuilder final : public Expander {
public:
    explicit TemplateBuilder(Object& root) : Expander(root.name), node_(&root) {}

    /// Makes the nodes, shapes and components.
    void build(AssetKind kind, const Line& definition, std::vector<Variable> given);
    /// Sets the fields. They wait until the tree is whole, because they may refer to any node, or to this template.
    void finish();

private:
    struct Assignment {
        Ref<Component> component;
        const FieldSetter* set;
        Value value;
        const Line* line;
    };

    bool runStatement(const Line& line) override;

    void addNode(const Line& line);
    void openNode(const Line& line);
    void addObject(const Line& line);
    void removeNode(const Line& line);
    void stripComponents(const Line& line);
    void clearShapes(const Line& line);
    void addAnother(const Line& line);
    void addClips(const Line& line);
    void strikePose(const Line& line);
    void setOutline(const Line& line);
    void addCard(const Line& line);
    void enter(Object& node, const Line& line, bool isNew);
    Object& nodeAt(const Line& line);
    void setFields(Component& component, const detail::ComponentClass& described, const Line& line);

    // shapes.cpp
    bool addShape(const Line& line);
    void addCollider(const Line& line);
    Placement placeBox(const Line& line, Vec3 size);

    Object* node_;
    std::vector<Assignment> assignments_;
    std::vector<std::pair<Ref<Object>, bool>> outlines_;
    /// That of the shapes being added, and the last one given out.
    std::uint16_t card_ = 0, cards_ = 0;
};

/// The finished tree of a template for use inside another; throws when that would be inside itself.
const Object* templateToEmbed(std::string_view name);

}  // namespace engine
