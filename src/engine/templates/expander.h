#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "base/xml.h"

namespace cinder {

/// Rewrites a document into plain elements: widgets, includes, groups, repeats and styles are gone afterwards.
/// It reads the widgets and styles from the resources under "Widgets" when first needed.
class Expander {
public:
    /// Adds the definitions in a `<widgets>` element, which it takes apart.
    void Define(XmlElement definitions);
    std::vector<XmlElement> Expand(XmlElement element);

    /// Whether an element of this name stands for one object.
    bool MakesObject(std::string_view name);

private:
    void ReadDefinitions();
    void ExpandInto(std::vector<XmlElement>& output, XmlElement element, int depth);
    /// What a shorthand element stands for, which uses it up; nothing for a plain one.
    std::optional<std::vector<XmlElement>> Unfold(XmlElement& element) const;
    XmlElement UseWidget(std::string_view name, XmlElement use) const;
    void ApplyStyles(XmlElement& element, std::string_view names, int depth) const;

    // Every element is looked up in both, by its name.
    std::unordered_map<std::string, XmlElement, TextHash, std::equal_to<>> _widgets;
    std::unordered_map<std::string, XmlElement, TextHash, std::equal_to<>> _styles;
    bool _definitionsRead = false;
};

}  // namespace cinder
