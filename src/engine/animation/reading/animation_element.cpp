/*
 * Reads attributes and children of an XML element as checked values, and reports what is malformed
 * through the element's Fail, which does not return. Readers call Allow to reject unknown names
 * and then fetch what they need; an absent attribute gives the fallback or empty text. Child
 * wrappers point into the same document and share its key.
 */
#include "engine/animation/reading/animation_element.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/parse.h"
#include "base/text.h"

namespace cinder {
namespace {

// Compares whole words, as a search for a substring would accept "scale" in a list that holds only
// "scaleX".
bool IsListed(std::string_view names, std::string_view name) {
    return std::ranges::count(Split(names, ' ', {.dropEmpty = true}), name) > 0;
}

}  // namespace

std::vector<AnimationElement> AnimationElement::Children(std::string_view tag) const {
    std::vector<AnimationElement> children;
    for (const XmlElement& child : _element->children) {
        if (child.name == tag) children.emplace_back(child, _documentKey);
    }
    return children;
}

std::vector<std::string> AnimationElement::Words(const char* name) const {
    return Split(Text(name), ' ', {.dropEmpty = true});
}

std::vector<std::string> AnimationElement::Names(const char* name) const {
    return Split(Text(name), ',', {.dropEmpty = true, .trim = true});
}

float AnimationElement::PositiveNumber(const char* name, float fallback) const {
    const float number = Number(name, fallback);
    // The fallback is checked as well, so it must itself be above 0.
    if (number <= 0) Fail(fmt::format("'{}' must be above 0", name));
    return number;
}

bool AnimationElement::Flag(const char* name, bool fallback) const {
    // Empty only when the attribute is there but cannot be parsed; an absent one yields the
    // fallback.
    const auto flag = Has(name) ? ParseBool(Text(name)) : fallback;
    if (!flag) Fail(fmt::format("'{}' must be true or false", name));
    return *flag;
}

float AnimationElement::ToNumber(std::string_view text) const {
    const auto number = ParseFloat(text);
    // Turns down infinities and NaN too. A NaN would slip through range checks such as the one in
    // PositiveNumber, because its comparisons are false.
    if (!number || !std::isfinite(*number)) Fail(fmt::format("'{}' is not a number", text));
    return *number;
}

std::string AnimationElement::Key(const char* name) const {
    const std::string_view key = Text(name);
    if (!key.starts_with("./")) return std::string(key);
    // In the document "hero/run", "./walk" becomes "hero/walk". Without a slash rfind gives npos,
    // and adding 1 wraps to 0, so the folder is empty and "walk" remains.
    return std::string(_documentKey.substr(0, _documentKey.rfind('/') + 1)).append(key.substr(2));
}

void AnimationElement::ExpectTag(std::string_view tag) const {
    if (_element->name != tag) Fail(fmt::format("expected <{}>", tag));
}

void AnimationElement::Allow(std::string_view attributes, std::string_view children) const {
    for (const XmlElement::Attribute& attribute : _element->attributes) {
        if (!IsListed(attributes, attribute.name)) Fail(fmt::format("'{}' means nothing here", attribute.name));
    }
    for (const XmlElement& child : _element->children) {
        // Fails on the child rather than on this element, so that the error belongs to the element
        // that is out of place.
        if (!IsListed(children, child.name)) child.Fail(fmt::format("<{}> does not belong here", child.name));
    }
}

}  // namespace cinder
