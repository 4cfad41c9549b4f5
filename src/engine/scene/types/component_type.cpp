/*
 * Looks up a described field or method by exact name with a linear search. If two entries share a
 * name, the one described first is found.
 */
#include "engine/scene/types/component_type.h"

#include <algorithm>

namespace cinder {

const ComponentType::Field* ComponentType::FindField(std::string_view fieldName) const {
    const auto found = std::ranges::find(fields, fieldName, &Field::name);
    return found == fields.end() ? nullptr : &*found;
}

const ComponentType::Method* ComponentType::FindMethod(std::string_view methodName) const {
    const auto found = std::ranges::find(methods, methodName, &Method::name);
    return found == methods.end() ? nullptr : &*found;
}

}  // namespace cinder
