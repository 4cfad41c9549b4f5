/*
 * Checks JSON and XML sources and keeps their text as written, since the parsed form serves only
 * to find errors, keys and the bounds of elements. `BakeXml` hands a `<resources>` root to
 * `SplitBundle`, which cuts the source text at the offsets of the children.
 */
#include "tools/bake/documents/documents.h"

#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "base/json_value.h"
#include "base/text.h"

namespace cinder::bake {
namespace {

constexpr std::string_view kBundle = "resources";

/// Where an element's '<' stands in the text.
size_t StartOf(const pugi::xml_node& element) {
    // The offset of an element is that of its name, one past the '<'.
    return static_cast<size_t>(element.offset_debug()) - 1;
}

std::vector<Entry> SplitBundle(const Source& source, const pugi::xml_node& bundle) {
    std::vector<Entry> entries;
    for (const pugi::xml_node& child : bundle.children()) {
        const size_t start = StartOf(child);
        const Location where = Location::At(source.path, source.bytes, start);
        const std::string key = child.attribute("key").value();
        if (key.empty()) throw BakeError(where, "each child of <resources> must be an element with a key");

        // A child's text runs up to the next child, or to the closing tag for the last one, so it
        // takes along the white space between them.
        const size_t end = child.next_sibling() ? StartOf(child.next_sibling()) : source.bytes.rfind("</resources");
        std::string text(where.line - 1, '\n');
        text.append(source.bytes, start, end - start);
        entries.push_back({EntryKind::Xml, key, source.path, std::move(text)});
    }
    return entries;
}

}  // namespace

std::vector<Entry> BakeJson(const Source& source) {
    if (const auto json = Json::Parse(source.bytes); !json) throw BakeError({source.path}, json.error());
    return BakeAsIs<EntryKind::Text>(source);
}

std::vector<Entry> BakeXml(const Source& source) {
    // The parser's offsets are used as positions in `source.bytes`, so it must not have to convert
    // the text from another encoding.
    if (!IsValidUtf8(source.bytes)) throw BakeError({source.path}, "the file is not UTF-8");
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(source.bytes.data(), source.bytes.size());
    if (!parsed) throw BakeError(Location::At(source.path, source.bytes, parsed.offset), parsed.description());

    const pugi::xml_node root = document.document_element();
    if (root.name() == kBundle) return SplitBundle(source, root);
    const pugi::xml_attribute key = root.attribute("key");
    return {{EntryKind::Xml, key ? key.value() : source.KeyFromPath(), source.path, source.bytes}};
}

}  // namespace cinder::bake
