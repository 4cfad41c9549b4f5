#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json_value.h"
#include "base/xml.h"
#include "engine/templates/elements.h"

namespace cinder {

/// Turns expanded markup into objects. Every fault is thrown as an `XmlError` that names its element.
class TreeBuilder {
public:
    /// Builds the whole tree on `root`, which must be detached.
    void Build(XmlElement markup, Object& root);

    void BuildObject(XmlElement& markup, Object& object, const Element* parent);
    void TakeFields(XmlElement& markup, Component& component);
    void Defer(const XmlElement& markup, std::function<void()> action);

private:
    struct Deferred {
        XmlElement where;
        std::function<void()> action;
    };

    void BuildComponent(XmlElement& markup, Object& object);
    void ApplyAttributes(Element& element);
    void BuildChildren(Element& element);
    void Assign(const XmlElement& markup, Component& component, const std::string& field, const Json& value);

    std::vector<Deferred> _deferred;
};

}  // namespace cinder
