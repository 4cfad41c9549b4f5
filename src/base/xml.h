#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cinder {

/// A fault in an authored document. Its text begins with the file and line.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An element of an XML document, as a plain tree that remembers where it was written.
struct XmlElement {
    struct Attribute {
        std::string name;
        std::string value;
    };

    /// Gives the root element. `origin` names the document in errors. Throws `XmlError`.
    static XmlElement Parse(std::string_view document, std::string_view origin);

    /// The attribute's value, or null.
    const std::string* Find(std::string_view attribute) const;
    /// Throws `XmlError` when the attribute is absent.
    const std::string& Require(std::string_view attribute) const;
    /// Removes the attribute and gives its value.
    std::optional<std::string> Take(std::string_view attribute);
    void Set(std::string_view attribute, std::string value);

    [[noreturn]] void Fail(std::string_view problem) const;

    std::string name;
    std::vector<Attribute> attributes;
    std::vector<XmlElement> children;
    /// What stands between the tags, without surrounding white space.
    std::string text;
    /// "file:line".
    std::string place;
};

}  // namespace cinder
