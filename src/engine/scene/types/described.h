#pragma once

#include <string_view>

#include "base/json_value.h"
#include "engine/scene/types/field_codec.h"

// Reaches a component's described fields and methods by name. All throw `FieldError` for a name or value that does not
// fit. A field's path may lead into records and lists: "slots[2].icon".

namespace cinder {

void SetField(Component& component, std::string_view path, const Json& value, const FieldContext& context = {});

/// Points a reference field to `target`, or to its component of the field's type.
void SetReference(Component& component, std::string_view path, Object& target);

/// The object that a reference field points to; null for an empty or unknown one.
Object* ReferencedObject(const Component& component, std::string_view field);

void CallMethod(Component& component, std::string_view name, const Json& argument = {});

}  // namespace cinder
