/*
 * Splits a path into the name of a field and the rest, then calls the reader that the component's
 * type holds under that name. The rest becomes nested partial data, so the codecs for records and
 * lists do the walking. `SetReference` goes the same way, with a finder that ignores its path.
 */
#include "engine/scene/types/described.h"

#include <fmt/format.h>

namespace cinder {
namespace {

constexpr std::string_view kPathMarks = ".[]";

/// Wraps `value` as the partial data that sets only what `path` names: "[2].icon" gives {"2": {"icon": value}}.
Json Nest(std::string_view path, const Json& value) {
    // Marks before a name are skipped, so "[2].icon" first gives "2", then recurses with "].icon",
    // which gives "icon". The rest is then empty, and `value` itself is returned.
    const size_t start = path.find_first_not_of(kPathMarks);
    if (start == std::string_view::npos) return value;
    const std::string_view name = path.substr(start, path.find_first_of(kPathMarks, start) - start);
    return Json().Set(name, Nest(path.substr(start + name.size()), value));
}

}  // namespace

void SetField(Component& component, std::string_view path, const Json& value, const FieldContext& context) {
    const ComponentType& type = component.Type();
    const std::string_view name = path.substr(0, path.find_first_of(kPathMarks));
    const ComponentType::Field* field = type.FindField(name);
    if (!field) throw FieldError(fmt::format("{} has no field '{}'", type.name, name));
    const std::string_view rest = path.substr(name.size());
    try {
        // A whole field takes the value as it is; only a part of one needs it wrapped.
        if (rest.find_first_not_of(kPathMarks) == std::string_view::npos) {
            field->read(component, value, context);
        } else {
            field->read(component, Nest(rest, value), context);
        }
    } catch (const std::runtime_error& error) {
        // Any `std::runtime_error`, also one from the finder or from a setter, leaves here as a
        // `FieldError` that names the type and the full path.
        throw FieldError(fmt::format("{}.{}: {}", type.name, path, error.what()));
    }
}

void SetReference(Component& component, std::string_view path, Object& target) {
    // The "." only has to be there: `ReadTarget` does not ask the finder about an empty path.
    SetField(component, path, ".", {.findObject = [&](std::string_view) { return &target; }});
}

Object* ReferencedObject(const Component& component, std::string_view field) {
    const ComponentType::Field* found = component.Type().FindField(field);
    return found && found->target ? found->target(component) : nullptr;
}

void CallMethod(Component& component, std::string_view name, const Json& argument) {
    const ComponentType::Method* method = component.Type().FindMethod(name);
    if (!method) throw FieldError(fmt::format("{} has no method '{}'", component.Type().name, name));
    method->call(component, argument);
}

}  // namespace cinder
