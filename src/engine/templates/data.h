#pragma once

#include <string_view>

#include "base/json_value.h"
#include "base/xml.h"
#include "engine/scene/types/field_codec.h"

namespace cinder {

struct Entry;

/// The root element of an XML resource. Throws `XmlError`, also when there is no such resource.
XmlElement ReadDocument(std::string_view key);
/// The same for an entry at hand. A `key` attribute that only named the resource is left out.
XmlElement ParseDocument(const Entry& entry);

/// An element as field data: a list if its children are `<item>`s, its text if it has nothing else, and otherwise a
/// record of its attributes and children.
Json ToFieldData(const XmlElement& element);

/// Fills a record that has a `Fields` list, or any other field type, from an element. Throws `XmlError`.
template <class T>
void ReadElement(const XmlElement& element, T& value) {
    try {
        ReadField(ToFieldData(element), value);
    } catch (const FieldError& error) {
        element.Fail(error.what());
    }
}

}  // namespace cinder
