/*
 * Loads XML documents and turns their elements, depth first, into the data that field codecs read.
 */
#include "engine/templates/data.h"

#include <fmt/format.h>

#include "engine/assets/resources.h"

namespace cinder {

XmlElement ReadDocument(std::string_view key) {
    const auto entry = Resources::Read(EntryKind::Xml, key);
    if (!entry) throw XmlError(fmt::format("There is no document '{}'", key));
    return ParseDocument(*entry);
}

XmlElement ParseDocument(const Entry& entry) {
    XmlElement root = XmlElement::Parse(entry.bytes, entry.origin);
    if (const std::string* key = root.Find("key"); key && *key == entry.key) root.Take("key");
    return root;
}

Json ToFieldData(const XmlElement& element) {
    // An element with only text becomes that text. Once it has an attribute or a child, its own
    // text is ignored.
    if (element.attributes.empty() && element.children.empty()) return element.text;

    Json data;
    for (const auto& [name, value] : element.attributes) data.Set(name, value);
    for (const XmlElement& child : element.children) {
        const bool isItem = child.name == "item";
        // The first attribute or child settles the kind: after an attribute has made `data` a
        // record, an `item` child fails.
        if (isItem ? data.IsObject() : data.IsArray()) child.Fail("a list holds nothing but <item>s");
        isItem ? data.Append(ToFieldData(child)) : data.Set(child.name, ToFieldData(child));
    }
    return data;
}

}  // namespace cinder
