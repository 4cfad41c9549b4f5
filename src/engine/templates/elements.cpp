/*
 * Holds the builders and attribute handlers of templates by name in the `Vocabulary` service, and
 * does the work of `Element` that needs the tree builder or the expander. Registering a name again
 * replaces its earlier handler.
 */
#include "engine/templates/elements.h"

#include <unordered_map>

#include <fmt/format.h>

#include "base/text.h"
#include "engine/scene/service.h"
#include "engine/templates/expander.h"
#include "engine/templates/tree_builder.h"

namespace cinder {
namespace {

struct Vocabulary {
    template <class Handler>
    using ByName = std::unordered_map<std::string, Handler, TextHash, std::equal_to<>>;

    // These two names are known from the start, but their builders add nothing to the object.
    ByName<Elements::Builder> builders{{"object", [](Element&) {}}, {"at", [](Element&) {}}};
    ByName<Elements::AttributeHandler> attributes;
};

template <class Map>
const Map::mapped_type* FindIn(const Map& map, std::string_view name) {
    // The pointer outlasts later registrations, since an `unordered_map` does not move its
    // elements when it grows.
    const auto found = map.find(name);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

void Element::TakeFields(Component& component) {
    _tree.TakeFields(_markup, component);
}

Object& Element::BuildPart(XmlElement markup, Object& parent) {
    // Markup that was made in code may have no place, so it takes the one of this element.
    if (markup.place.IsEmpty()) markup.place = _markup.place;
    Object& part = Object::Create("", &parent);
    _tree.BuildObject(Service<Expander>().Expand(std::move(markup)).at(0), part, this);
    return part;
}

void Element::Defer(std::function<void()> action) {
    _tree.Defer(_markup, std::move(action));
}

Object& ResolveReference(const Object& from, std::string_view path) {
    // Each scope is searched fully before its parent, so a deep match near `from` wins over a
    // direct child of an ancestor.
    for (const Object* scope = &from; scope; scope = scope->Parent()) {
        if (Object* found = scope->Find(path)) return *found;
        // The scope itself has the name. `Find` gives it as a mutable object, which `scope`, a
        // pointer to const, cannot.
        if (scope->Name() == path) return *scope->Find(".");
        if (Object* found = scope->FindDeep(path)) return *found;
    }
    throw MissingPart(fmt::format("there is no object '{}'", path));
}

void Elements::Register(std::string name, Builder builder) {
    Service<Vocabulary>().builders[std::move(name)] = std::move(builder);
}

void Elements::RegisterAttribute(std::string name, AttributeHandler handler) {
    Service<Vocabulary>().attributes[std::move(name)] = std::move(handler);
}

const Elements::Builder* Elements::FindBuilder(std::string_view name) {
    return FindIn(Service<Vocabulary>().builders, name);
}

const Elements::AttributeHandler* Elements::FindAttribute(std::string_view name) {
    return FindIn(Service<Vocabulary>().attributes, name);
}

}  // namespace cinder
