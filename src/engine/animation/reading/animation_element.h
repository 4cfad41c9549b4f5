#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/xml.h"

namespace cinder {

/// Typed access to an element of a clip or controller document. Whatever is wrong with it throws `XmlError`.
class AnimationElement {
public:
    /// `documentKey` is the key of the resource. It and the element must outlive this.
    AnimationElement(const XmlElement& element, std::string_view documentKey)
        : _element(&element), _documentKey(documentKey) {}

    std::vector<AnimationElement> Children(std::string_view tag) const;

    bool Has(const char* name) const { return _element->Find(name) != nullptr; }
    std::string_view Text(const char* name) const { return Has(name) ? *_element->Find(name) : std::string_view(); }
    std::vector<std::string> Words(const char* name) const;
    /// Names that may hold spaces, with commas between them.
    std::vector<std::string> Names(const char* name) const;
    float Number(const char* name, float fallback) const { return Has(name) ? ToNumber(Text(name)) : fallback; }
    float PositiveNumber(const char* name, float fallback) const;
    bool Flag(const char* name, bool fallback) const;
    float ToNumber(std::string_view text) const;

    /// The key of another resource, in which "./" stands for this document's folder.
    std::string Key(const char* name) const;

    void ExpectTag(std::string_view tag) const;
    /// Fails on any attribute or child that is not among the space-separated names.
    void Allow(std::string_view attributes, std::string_view children) const;
    [[noreturn]] void Fail(std::string_view problem) const { _element->Fail(problem); }

private:
    const XmlElement* _element;
    std::string_view _documentKey;
};

}  // namespace cinder
