#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"
#include "platform/value.h"

// Lets assets name components, their fields and their methods:
//
//     registerComponent<Player>("Player")
//         .inherits<GameObj>()
//         .field("colorID", &Player::colorID)
//         .method("setDamage", &Player::setDamage);
namespace engine {

class Clip;
struct Sprite;

/// A value on its way into a field of a component of `owner`.
struct FieldValue {
    const Value& value;
    Object& owner;

    /// "@name" is the nearest node of that name or path, "none" is null, and any other word is a template.
    Object* object(std::string_view reference) const;
};

void readField(const FieldValue& from, bool& to);
void readField(const FieldValue& from, int& to);
void readField(const FieldValue& from, float& to);
void readField(const FieldValue& from, std::string& to);
void readField(const FieldValue& from, std::optional<std::string>& to);
void readField(const FieldValue& from, Vec2& to);
void readField(const FieldValue& from, Vec3& to);
void readField(const FieldValue& from, Color& to);
void readField(const FieldValue& from, const Clip*& to);
void readField(const FieldValue& from, const Sprite*& to);
void readField(const FieldValue& from, Ref<Object>& to);

template <class T>
void readField(const FieldValue& from, Ref<T>& to) {
    const Object* object = from.object(from.value.asText());
    to = object ? object->get<T>() : nullptr;
    if (object && !to) throw AssetError("'" + from.value.asText() + "' lacks the component that the field needs");
}

template <class T>
void readField(const FieldValue& from, std::vector<T>& to) {
    to.clear();
    for (std::string& item : from.value.asList())
        readField({Value::of(std::move(item)), from.owner}, to.emplace_back());
}

using FieldSetter = std::function<void(Component&, const FieldValue&)>;
using Method = std::function<void(Component&, const Value&)>;

namespace detail {
struct ComponentClass;
ComponentClass& declareClass(const std::type_info& id, std::string name, Component& (*add)(Object&));
void addBase(ComponentClass& to, const std::type_info& base);
void addField(ComponentClass& to, std::string name, FieldSetter setter);
void addMethod(ComponentClass& to, std::string name, Method method);

template <class Argument>
auto argumentFrom(const Value& value) {
    using Plain = std::remove_cvref_t<Argument>;
    if constexpr (std::is_same_v<Plain, bool>)
        return value.asBool();
    else if constexpr (std::is_integral_v<Plain>)
        return value.asInt();
    else if constexpr (std::is_floating_point_v<Plain>)
        return value.asFloat();
    else
        return value.asText();
}
}  // namespace detail

template <class T>
class Registration {
public:
    explicit Registration(detail::ComponentClass& described) : described_(described) {}

    /// Takes over the fields and methods of a base, which may be registered later.
    template <class Base>
    Registration& inherits() {
        detail::addBase(described_, typeid(Base));
        return *this;
    }

    template <class Field, class Owner>
    Registration& field(std::string name, Field Owner::*member) {
        return custom(std::move(name), [member](T& self, const FieldValue& from) { readField(from, self.*member); });
    }

    /// A field that `set(T&, const FieldValue&)` reads; it may throw AssetError.
    template <class Setter>
    Registration& custom(std::string name, Setter set) {
        detail::addField(described_, std::move(name),
                         [set](Component& self, const FieldValue& from) { set(static_cast<T&>(self), from); });
        return *this;
    }

    template <class Result, class Owner>
    Registration& method(std::string name, Result (Owner::*member)()) {
        return handler(std::move(name), [member](T& self, const Value&) { (self.*member)(); });
    }

    template <class Result, class Owner, class Argument>
    Registration& method(std::string name, Result (Owner::*member)(Argument)) {
        return handler(std::move(name), [member](T& self, const Value& argument) {
            (self.*member)(detail::argumentFrom<Argument>(argument));
        });
    }

    /// A method given as `call(T&, const Value&)`: for overloads and static functions.
    template <class Call>
    Registration& handler(std::string name, Call call) {
        detail::addMethod(described_, std::move(name),
                          [call](Component& self, const Value& argument) { call(static_cast<T&>(self), argument); });
        return *this;
    }

private:
    detail::ComponentClass& described_;
};

template <class T>
Registration<T> registerComponent(std::string name) {
    const auto add = [](Object& object) -> Component& { return object.add<T>(); };
    return Registration<T>(detail::declareClass(typeid(T), std::move(name), add));
}

/// For a base class that assets cannot place.
template <class T>
Registration<T> registerBase() {
    return Registration<T>(detail::declareClass(typeid(T), "", nullptr));
}

/// Whether any registered class has a method of this name.
bool isKnownMethod(std::string_view name);
bool hasMethod(const Component& component, std::string_view name);
/// Calls the method on every component of the object that has it; false when none has.
bool callMethod(Object& object, std::string_view name, const Value& argument = {});

}  // namespace engine
