#pragma once

#include "platform/registry.h"

namespace engine {

/// The class that assets know by this name, or null.
const detail::ComponentClass* findComponentClass(std::string_view name);
bool isOfClass(const Component& component, const detail::ComponentClass& described);
/// The object's first component of exactly that class, or null.
Component* findComponent(const Object& object, const detail::ComponentClass& described);
Component& addComponent(Object& object, const detail::ComponentClass& described);
const FieldSetter* findField(const detail::ComponentClass& described, std::string_view name);

}  // namespace engine
