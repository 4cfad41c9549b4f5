/*
 * Turns XML text into a tree of `XmlElement` values that stand free of the parser, with a line
 * number kept for errors. `Parse` lets pugixml build its own tree, then a `Converter` walks that
 * tree depth first, parents before children, and copies names, attributes and text out of it. The
 * converter carries a running offset and line, so the whole document is scanned for line ends just
 * once. Failures from the parser, the walk and later attribute lookups all leave as `XmlError`.
 */
#include "base/xml.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include <fmt/format.h>
#include <pugixml.hpp>

namespace cinder {
namespace {

class Converter {
public:
    Converter(std::string_view document, std::string_view origin)
        : _document(document), _origin(std::make_shared<const std::string>(origin)) {}

    /// Offsets must be asked for in rising order.
    XmlPlace PlaceAt(size_t offset) {
        // An offset before the last one is raised to it and gives the current line; one past the
        // end is cut to the end.
        offset = std::clamp(offset, _offset, _document.size());
        // From one line's end to the next, which the library finds many characters at a time.
        const char* until = _document.data() + offset;
        for (const char* at = _document.data() + _offset;
             (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(until - at)))) != nullptr; ++at) {
            ++_line;
        }
        _offset = offset;
        return {_origin, _line};
    }

    XmlElement Convert(pugi::xml_node node, int depth = 0) {
        constexpr int kMaxDepth = 64;

        // The place is taken before the children are converted, which keeps the offsets rising.
        // `Fail` needs both the name and the place, so they are set before the first check.
        XmlElement element{.name = node.name(), .text = node.text().get(), .place = PlaceAt(node.offset_debug())};
        // The root has depth 0, so depth 64 still passes and 65 throws, before the recursion goes
        // deeper.
        if (depth > kMaxDepth) element.Fail("nested too deeply");
        const auto attributes = node.attributes();
        element.attributes.reserve(std::distance(attributes.begin(), attributes.end()));
        for (const pugi::xml_attribute attribute : attributes) {
            const std::string_view name = attribute.name();
            if (element.Find(name)) element.Fail(fmt::format("'{}' is given twice", name));
            element.attributes.push_back({std::string(name), attribute.value()});
        }
        const auto isElement = [](pugi::xml_node child) { return child.type() == pugi::node_element; };
        const auto children = node.children();
        element.children.reserve(std::count_if(children.begin(), children.end(), isElement));
        for (const pugi::xml_node child : children) {
            if (isElement(child)) element.children.push_back(Convert(child, depth + 1));
        }
        return element;
    }

private:
    std::string_view _document;
    std::shared_ptr<const std::string> _origin;
    size_t _offset = 0;
    ptrdiff_t _line = 1;
};

}  // namespace

std::string XmlPlace::ToString() const {
    if (!_text) return {};
    return _line == 0 ? *_text : fmt::format("{}:{}", *_text, _line);
}

XmlElement XmlElement::Parse(std::string_view document, std::string_view origin) {
    Converter converter(document, origin);
    pugi::xml_document tree;
    // Naming UTF-8 spares the parser a conversion, so its offsets count bytes of `document`, as
    // `PlaceAt` expects.
    const auto result = tree.load_buffer(document.data(), document.size(),
                                         pugi::parse_default | pugi::parse_trim_pcdata, pugi::encoding_utf8);
    if (!result) {
        throw XmlError(fmt::format("{}: {}", converter.PlaceAt(result.offset).ToString(), result.description()));
    }
    return converter.Convert(tree.document_element());
}

const std::string* XmlElement::Find(std::string_view attribute) const {
    const auto found = std::ranges::find(attributes, attribute, &Attribute::name);
    return found == attributes.end() ? nullptr : &found->value;
}

const std::string& XmlElement::Require(std::string_view attribute) const {
    const std::string* value = Find(attribute);
    if (!value) Fail(fmt::format("needs the attribute '{}'", attribute));
    return *value;
}

std::optional<std::string> XmlElement::Take(std::string_view attribute) {
    const auto found = std::ranges::find(attributes, attribute, &Attribute::name);
    if (found == attributes.end()) return std::nullopt;
    // The value is moved out first, because erasing shifts later attributes into its slot.
    std::string value = std::move(found->value);
    attributes.erase(found);
    return value;
}

void XmlElement::Set(std::string_view attribute, std::string value) {
    const auto found = std::ranges::find(attributes, attribute, &Attribute::name);
    if (found == attributes.end()) {
        attributes.push_back({std::string(attribute), std::move(value)});
    } else {
        found->value = std::move(value);
    }
}

void XmlElement::Fail(std::string_view problem) const {
    throw XmlError(fmt::format("{}: <{}>: {}", place.ToString(), name, problem));
}

}  // namespace cinder
