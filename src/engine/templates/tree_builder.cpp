/*
 * Walks expanded markup and builds objects and components from it. BuildObject runs the element's
 * builder, then adds components, applies attributes and goes on to the children, for which it is
 * called again. Attributes are taken out of the markup as they are used, so what is left at the
 * end is reported as unknown. Fields that refer to other objects are queued in _deferred, and only
 * Build works off that queue, once the whole tree stands.
 */
#include "engine/templates/tree_builder.h"

#include <cctype>
#include <concepts>
#include <ranges>
#include <utility>

#include <fmt/format.h>

#include "base/text.h"
#include "engine/scene/layers.h"
#include "engine/scene/types/described.h"
#include "engine/templates/data.h"

namespace cinder {
namespace {

bool NamesType(std::string_view name) {
    return std::isupper(static_cast<unsigned char>(name.front()));
}

/// Runs `action`, and gives a fault in it the place of `markup`.
template <std::invocable Action>
void At(const XmlElement& markup, Action&& action) {
    try {
        action();
    } catch (const XmlError&) {
        // This error already names an inner element, whose place is more exact than that of
        // `markup`.
        throw;
    } catch (const std::exception& error) {
        markup.Fail(error.what());
    }
}

Component& AddComponent(Object& object, std::string_view type, bool another = false) {
    // Reuses the object's component of this type unless `another` asks for one more, so markup can
    // go on setting fields of a component that a builder or a style has added.
    Component* component = another ? nullptr : object.Get(type);
    if (!component) component = object.Add(type);
    if (!component) {
        throw FieldError(fmt::format("there is no component type '{}'", type));
    }
    return *component;
}

/// Adds the components that a list of type names, parted by spaces, names, unless the object has them already.
void AddComponents(Object& object, std::string_view types) {
    for (const auto word : std::views::split(types, ' ')) {
        if (!word.empty()) AddComponent(object, std::string_view(word.begin(), word.end()));
    }
}

/// "1 2" leaves z as it is, and "2" sets all three axes.
Vec3 ReadOver(Vec3 value, std::string text) {
    ReadField(Json(std::move(text)), value);
    return value;
}

void ApplyObjectAttributes(Element& element) {
    Object& object = element.Target();
    // The bindings follow the order of the list, so `name` holds the layer here.
    auto [tag, active, position, scale, degrees, name] = element.Markup().Take(
        std::to_array<std::string_view>({"tag", "active", "position", "scale", "rotation", "layer"}));
    if (tag) object.SetTag(*std::move(tag));
    if (active) {
        bool value = false;
        ReadField(Json(*std::move(active)), value);
        object.SetActive(value);
    }
    if (position) object.SetLocalPosition(ReadOver({}, *std::move(position)));
    if (scale) object.SetLocalScale(ReadOver(Vec3(1), *std::move(scale)));
    if (degrees) {
        const Vec3 angles = ReadOver({}, *degrees);
        // A single number fills all three axes, so "90" becomes a turn of 90 about z, while "0 45"
        // is read as the Euler angles 0, 45, 0.
        object.SetLocalRotation(Contains(*degrees, " ") ? FromEuler(angles) : RotationZ(angles.z));
    }
    if (name) {
        const auto layer = Layers::Find(*name);
        if (!layer) element.Fail(fmt::format("there is no layer '{}'", *name));
        object.SetLayer(*layer);
    }
}

}  // namespace

void TreeBuilder::Build(XmlElement markup, Object& root) {
    BuildObject(markup, root, nullptr);
    while (!_deferred.empty()) {
        // An action may defer more, so the queue is swapped out before it is walked, and the loop
        // runs until none is left.
        for (const auto& [where, action] : std::exchange(_deferred, {})) At(where, action);
    }
}

// The order decides who wins. The parent's layer is set before the builder and the attributes run,
// so both can change it. Components come before ApplyAttributes, so that plain attributes find
// their fields and overrule values from the component's own markup.
void TreeBuilder::BuildObject(XmlElement& markup, Object& object, const Element* parent) {
    At(markup, [&] {
        Element element(*this, markup, object, parent);
        if (auto name = element.Take("name")) object.SetName(*std::move(name));
        const Elements::Builder* builder = Elements::FindBuilder(markup.name);
        if (!builder) element.Fail("there is no such element");
        // An "at" element amends an object that exists already, so it gets no default name and no
        // layer from its parent.
        if (markup.name != "at") {
            if (object.Name().empty()) object.SetName(Capitalize(markup.name));
            if (object.Parent()) object.SetLayer(object.Parent()->Layer());
        }
        (*builder)(element);
        if (const auto types = element.Take("component")) AddComponents(object, *types);
        for (XmlElement& child : markup.children) {
            if (NamesType(child.name)) BuildComponent(child, object);
        }
        ApplyAttributes(element);
        BuildChildren(element);
    });
}

void TreeBuilder::BuildComponent(XmlElement& markup, Object& object) {
    At(markup, [&] {
        Component& component = AddComponent(object, markup.name, markup.Take("another") == "true");
        for (const auto& [name, value] : markup.attributes) Assign(markup, component, name, value);
        for (const XmlElement& child : markup.children) Assign(child, component, child.name, ToFieldData(child));
    });
}

void TreeBuilder::ApplyAttributes(Element& element) {
    XmlElement& markup = element.Markup();
    Object& object = element.Target();
    ApplyObjectAttributes(element);

    std::vector<XmlElement::Attribute> custom;
    std::erase_if(markup.attributes, [&](const XmlElement::Attribute& attribute) {
        const auto& [name, value] = attribute;
        if (Elements::FindAttribute(name)) {
            // Held back until the component fields are set. Such a name is never offered to a
            // component as a field.
            custom.push_back(attribute);
        } else if (const size_t dot = name.find('.'); NamesType(name) && dot != std::string::npos) {
            Assign(markup, AddComponent(object, name.substr(0, dot)), name.substr(dot + 1), value);
        } else {
            return false;
        }
        return true;
    });
    // A field name that two components share goes to the first of them; the dotted form, as in
    // "Type.field", reaches the other.
    for (Component& component : object.Components()) TakeFields(markup, component);
    for (const auto& [name, value] : custom) (*Elements::FindAttribute(name))(element, value);
    if (!markup.attributes.empty()) element.Fail(fmt::format("unknown attribute '{}'", markup.attributes[0].name));
}

void TreeBuilder::BuildChildren(Element& element) {
    for (XmlElement& child : element.Markup().children) {
        if (NamesType(child.name) || child.name == "at") continue;
        BuildObject(child, Object::Create("", &element.Content()), &element);
    }
    // Amendments come last, as a path may lead to children built just above.
    for (XmlElement& child : element.Markup().children) {
        if (child.name != "at") continue;
        At(child, [&] {
            Object& part = element.Target().Part(child.Require("path"));
            child.Take("path");
            BuildObject(child, part, &element);
        });
    }
}

void TreeBuilder::TakeFields(XmlElement& markup, Component& component) {
    // What a field takes is moved into it, and the attributes left close up behind.
    auto& attributes = markup.attributes;
    auto kept = attributes.begin();
    for (XmlElement::Attribute& attribute : attributes) {
        if (component.Type().FindField(attribute.name)) {
            Assign(markup, component, attribute.name, std::move(attribute.value));
            continue;
        }
        // Until something is taken, both are the same element, which must not be moved onto
        // itself. With a, b, c and b taken, c moves to the second slot and the third is erased.
        if (&*kept != &attribute) *kept = std::move(attribute);
        ++kept;
    }
    attributes.erase(kept, attributes.end());
}

void TreeBuilder::Assign(const XmlElement& markup, Component& component, const std::string& field, const Json& value) {
    if (field == "enabled") {
        bool enabled = true;
        ReadField(value, enabled);
        return component.SetEnabled(enabled);
    }

    // A reference may name an object that is built later, so data that holds one is read again at the end.
    bool holdsReferences = false;
    // The first reading sets what it can and notes whether a reference was asked for.
    SetField(component, field, value, {[&](std::string_view) -> Object* {
                 holdsReferences = true;
                 return nullptr;
             }});
    if (!holdsReferences) return;
    // `field` and `value` are copied, as the caller's may be gone by then. The component is held
    // by reference and must stay in place until Build ends.
    Defer(markup, [&component, field, value] {
        SetField(component, field, value,
                 {[&](std::string_view path) { return &ResolveReference(component.Owner(), path); }});
    });
}

void TreeBuilder::Defer(const XmlElement& markup, std::function<void()> action) {
    // Name and place are enough for the error message, and the rest of the markup may be used up
    // when the action runs.
    _deferred.push_back({{.name = markup.name, .place = markup.place}, std::move(action)});
}

}  // namespace cinder
