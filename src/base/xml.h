#pragma once

#include <array>
#include <cstddef>
#include <memory>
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

/// Where an element was written: "file:line", or a text that says how it came there. Copies share the text, so the
/// thousands of elements of one document cost nothing for it.
class XmlPlace {
public:
    XmlPlace() = default;
    explicit XmlPlace(std::string text) : _text(std::make_shared<const std::string>(std::move(text))) {}
    /// On `line` of `file`, from 1.
    XmlPlace(std::shared_ptr<const std::string> file, ptrdiff_t line) : _text(std::move(file)), _line(line) {}

    bool IsEmpty() const { return !_text || (_text->empty() && _line == 0); }
    std::string ToString() const;

private:
    std::shared_ptr<const std::string> _text;
    /// 0 when the text says it all.
    ptrdiff_t _line = 0;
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
    /// Takes each of these distinct attributes as `Take` one after another would, the others closing up once.
    template <size_t N>
    std::array<std::optional<std::string>, N> Take(const std::array<std::string_view, N>& names) {
        std::array<std::optional<std::string>, N> taken;
        auto kept = attributes.begin();
        for (Attribute& attribute : attributes) {
            size_t index = 0;
            while (index < N && (taken[index] || attribute.name != names[index])) ++index;
            if (index < N) {
                taken[index] = std::move(attribute.value);
            } else {
                if (&*kept != &attribute) *kept = std::move(attribute);
                ++kept;
            }
        }
        attributes.erase(kept, attributes.end());
        return taken;
    }
    void Set(std::string_view attribute, std::string value);

    [[noreturn]] void Fail(std::string_view problem) const;

    std::string name;
    std::vector<Attribute> attributes;
    std::vector<XmlElement> children;
    /// What stands between the tags, without surrounding white space.
    std::string text;
    XmlPlace place;
};

}  // namespace cinder
