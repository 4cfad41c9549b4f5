#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/xml.h"
#include "engine/scene/object.h"
#include "engine/scene/types/field_codec.h"

namespace cinder {

class TreeBuilder;

/// One element of a template while its object is being built.
///
/// A builder adds components and takes the attributes that it understands. Whatever it leaves goes to the field of that
/// name in the object's components, or is an error. Instances are clones, so it must set only described fields.
class Element {
public:
    Element(TreeBuilder& tree, XmlElement& markup, Object& target, const Element* parent)
        : _tree(tree), _markup(markup), _target(target), _content(&target), _parent(parent) {}

    Object& Target() const { return _target; }
    /// Null for the root.
    const Element* Parent() const { return _parent; }
    /// For a builder that reads or removes child elements itself.
    XmlElement& Markup() const { return _markup; }

    bool Has(std::string_view attribute) const { return _markup.Find(attribute) != nullptr; }
    /// Removes an attribute and gives its value, as any field type but a reference.
    template <class T = std::string>
    std::optional<T> Take(std::string_view attribute) {
        auto text = _markup.Take(attribute);
        if constexpr (std::same_as<T, std::string>) {
            return text;
        } else {
            if (!text) return std::nullopt;
            T value{};
            ReadField(Json(*text), value);
            return value;
        }
    }
    /// Hands `component` the attributes that name its fields, for one that is not on the element's own object.
    void TakeFields(Component& component);

    /// Builds `markup` (with widgets and styles) as the last child of `parent`: an inner part of a composite element.
    Object& BuildPart(XmlElement markup, Object& parent);
    /// Where the element's children go; its own object at first.
    Object& Content() const { return *_content; }
    void SetContent(Object& content) { _content = &content; }

    /// Runs `action` once the whole tree exists. An exception is reported at this element.
    void Defer(std::function<void()> action);
    [[noreturn]] void Fail(std::string_view problem) const { _markup.Fail(problem); }

private:
    TreeBuilder& _tree;
    XmlElement& _markup;
    Object& _target;
    Object* _content;
    const Element* _parent;
};

/// The object that a reference in a template names: the path from `from`, else the nearest match at any depth below
/// `from` or one of its ancestors. Throws `MissingPart`.
Object& ResolveReference(const Object& from, std::string_view path);

/// The vocabulary of templates, which modules extend when they are installed.
namespace Elements {

using Builder = std::function<void(Element&)>;
using AttributeHandler = std::function<void(Element&, const std::string& value)>;

/// Names begin with a small letter; those with a capital are component types. The builder of "at" gets an object
/// that is built already.
void Register(std::string name, Builder builder);
/// An attribute that any element may have. It is handled after the object's components were added and filled.
void RegisterAttribute(std::string name, AttributeHandler handler);

const Builder* FindBuilder(std::string_view name);
const AttributeHandler* FindAttribute(std::string_view name);

}  // namespace Elements
}  // namespace cinder
