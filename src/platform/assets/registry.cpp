/*
 * Keeps a table of component classes, each with its bases, field setters and methods, so that text
 * can name them. The declare and add functions fill the table in whatever order classes arrive,
 * and field and method lookups go through findMember, from a class to its bases. callMethod uses
 * them to run a method on an object's components, while the readField overloads turn a value into
 * the type of the field it is meant for.
 */
#include <algorithm>
#include <map>
#include <typeindex>

#include "platform/animation.h"
#include "platform/assets.h"
#include "platform/assets/classes.h"
#include "platform/graphics.h"
#include "platform/log.h"

namespace engine {

// `id` stays null while a class is known only as another's base, and `add` stays null for a class
// that cannot be made by name.
struct detail::ComponentClass {
    const std::type_info* id = nullptr;
    Component& (*add)(Object&) = nullptr;
    std::vector<const ComponentClass*> bases;
    std::map<std::string, FieldSetter, std::less<>> fields;
    std::map<std::string, Method, std::less<>> methods;
};

namespace {

using detail::ComponentClass;

// Bases, classesByName and the cache in findMethod hold pointers to these entries, so the
// container must not move them as it grows.
std::map<std::type_index, ComponentClass> classes;
std::map<std::string, const ComponentClass*, std::less<>> classesByName;

// Searches depth first, the class itself before its bases, so a derived class's entry hides an
// inherited one. Of several bases, the one added first wins.
template <class Table>
const typename Table::mapped_type* findMember(const ComponentClass& described, Table ComponentClass::*table,
                                              std::string_view name) {
    if (const auto found = (described.*table).find(name); found != (described.*table).end()) return &found->second;
    for (const ComponentClass* base : described.bases)
        if (const auto* inherited = findMember(*base, table, name)) return inherited;
    return nullptr;
}

const Method* findMethod(const Component& component, std::string_view name) {
    // Clip events ask often, and comparing type names is slow.
    static const ComponentClass* byTypeIndex[ComponentType::kLimit];
    const ComponentClass*& described = byTypeIndex[component.type().index];
    // A type that was never declared gets an empty entry here, so it simply has no methods. Should
    // it be declared later, declareClass fills this same entry and the cached pointer stays right.
    if (!described) described = &classes[component.type().id];
    return findMember(*described, &ComponentClass::methods, name);
}

/// The first node at `path` from `top` or from anything below it, leaving out the branch that was searched before.
Object* findBelow(const Object& top, std::string_view path, const Object* searched) {
    // The outer node is asked before its children, so a match nearer the top wins.
    if (Object* found = top.find(path)) return found;
    for (const Object* child : top.children())
        if (Object* found = child != searched ? findBelow(*child, path, nullptr) : nullptr) return found;
    return nullptr;
}

}  // namespace

// Without `add` the class can still serve as a base, but findComponentClass does not find it.
ComponentClass& detail::declareClass(const std::type_info& id, std::string name, Component& (*add)(Object&)) {
    ComponentClass& described = classes[id];
    described.id = &id;
    if (add) {
        described.add = add;
        classesByName[std::move(name)] = &described;
    }
    return described;
}

// The base need not be declared yet: its entry is made empty here and filled in place later.
void detail::addBase(ComponentClass& to, const std::type_info& base) {
    to.bases.push_back(&classes[base]);
}

void detail::addField(ComponentClass& to, std::string name, FieldSetter setter) {
    to.fields[std::move(name)] = std::move(setter);
}

void detail::addMethod(ComponentClass& to, std::string name, Method method) {
    to.methods[std::move(name)] = std::move(method);
}

const ComponentClass* findComponentClass(std::string_view name) {
    const auto found = classesByName.find(name);
    return found == classesByName.end() ? nullptr : found->second;
}

// The type must match exactly; a component of a derived class does not count.
bool isOfClass(const Component& component, const ComponentClass& described) {
    return component.type().id == *described.id;
}

Component* findComponent(const Object& object, const ComponentClass& described) {
    for (Component* component : object.components())
        if (isOfClass(*component, described)) return component;
    return nullptr;
}

// Needs a class with an `add` function, which those from findComponentClass have.
Component& addComponent(Object& object, const ComponentClass& described) {
    return described.add(object);
}

const FieldSetter* findField(const ComponentClass& described, std::string_view name) {
    return findMember(described, &ComponentClass::fields, name);
}

// Bases need no walk here, since their methods stand in entries of their own.
bool isKnownMethod(std::string_view name) {
    return std::ranges::any_of(classes, [&](const auto& entry) { return entry.second.methods.contains(name); });
}

bool hasMethod(const Component& component, std::string_view name) {
    return findMethod(component, name) != nullptr;
}

bool callMethod(Object& object, std::string_view name, const Value& argument) {
    bool called = false;
    // By index, since a method may add components.
    for (std::size_t i = 0, count = object.components().size(); i < count; ++i) {
        Component& component = *object.components()[i];
        const Method* method = findMethod(component, name);
        if (!method) continue;
        // Set before the call, so a method that throws an AssetError still counts as called, and
        // the components after it get their turn.
        called = true;
        try {
            (*method)(component, argument);
        } catch (const AssetError& error) {
            report("'" + std::string(name) + "' on '" + object.name + "': " + error.what());
        }
    }
    return called;
}

// Nothing or "none" gives null, a plain name a template, "@." the owner. For "@Hand" the search
// runs below the owner, then tries the owner's own name, then does the same from its parent and so
// on up, so the nearest match wins.
Object* FieldValue::object(std::string_view reference) const {
    if (reference.empty() || reference == "none") return nullptr;
    if (!reference.starts_with('@')) return findTemplate(reference);
    const std::string_view path = reference.substr(1);
    if (path == ".") return &owner;
    const Object* searched = nullptr;
    for (Object* top = &owner; top; searched = top, top = top->parent()) {
        if (Object* found = findBelow(*top, path, searched)) return found;
        if (top->name == path) return top;
    }
    throw AssetError("no node '" + std::string(path) + "'");
}

void readField(const FieldValue& from, bool& to) {
    to = from.value.asBool();
}

void readField(const FieldValue& from, int& to) {
    to = from.value.asInt();
}

void readField(const FieldValue& from, float& to) {
    to = from.value.asFloat();
}

void readField(const FieldValue& from, std::string& to) {
    to = from.value.asText();
}

// Once a value is written the optional is set, even to an empty text.
void readField(const FieldValue& from, std::optional<std::string>& to) {
    to = from.value.asText();
}

void readField(const FieldValue& from, Vec2& to) {
    to = from.value.asVec2();
}

void readField(const FieldValue& from, Vec3& to) {
    to = from.value.asVec3();
}

void readField(const FieldValue& from, Color& to) {
    to = from.value.asColor();
}

void readField(const FieldValue& from, const Clip*& to) {
    to = findClip(from.value.asText());
}

void readField(const FieldValue& from, const Sprite*& to) {
    const std::string name = from.value.asText();
    to = name.empty() || name == "none" ? nullptr : findSprite(name);
}

void readField(const FieldValue& from, Ref<Object>& to) {
    to = from.object(from.value.asText());
}

}  // namespace engine
