/*
 * Rewrites parsed XML elements until only plain ones remain. Expand hands an element to
 * ExpandInto, which asks Unfold for a replacement and expands that again, so a widget may itself
 * use widgets, includes and repeats. A plain element gets its styles first, then has its children
 * expanded the same way. Widgets and styles lie in two maps that Define fills, and Expand and
 * MakesObject have them read in before they look anything up.
 */
#include "engine/templates/expander.h"

#include <algorithm>
#include <cctype>
#include <ranges>

#include <fmt/format.h>

#include "base/parse.h"
#include "base/text.h"
#include "engine/assets/resources.h"
#include "engine/templates/data.h"
#include "engine/templates/elements.h"

namespace cinder {
namespace {

// Bounds both expansion and the chain of style bases in place of a search for cycles, so plain
// nesting that goes deeper fails too.
constexpr int kMaxDepth = 128;
// A greater count is cut to this without an error; the entries of "values" are not limited.
constexpr int kMaxRepeats = 1000;

bool IsComponent(const XmlElement& element) {
    return std::isupper(static_cast<unsigned char>(element.name.front()));
}

void Append(std::vector<XmlElement>& elements, std::vector<XmlElement> more) {
    std::ranges::move(more, std::back_inserter(elements));
}

int IntegerOf(const XmlElement& element, std::string_view attribute, int fallback) {
    const std::string* text = element.Find(attribute);
    const auto value = text ? ParseInt(*text) : fallback;
    if (!value) element.Fail(fmt::format("'{}' is not a whole number", attribute));
    return *value;
}

/// Replaces "${name}". An attribute that is only that, for an empty value, is left out.
void Substitute(XmlElement& element, std::string_view name, std::string_view value) {
    const std::string mark = fmt::format("${{{}}}", name);
    // This comes before the replacing, which would leave an empty attribute that still counts as
    // set. For an empty i, an attribute "${i}" goes and "a${i}" becomes "a".
    if (value.empty())
        std::erase_if(element.attributes, [&](const auto& attribute) { return attribute.value == mark; });
    for (auto& attribute : element.attributes) attribute.value = Replace(attribute.value, mark, value);
    element.text = Replace(element.text, mark, value);
    for (XmlElement& child : element.children) Substitute(child, name, value);
}

/// Moves `content` to the place of the first `<slot/>`.
void FillSlot(XmlElement& element, std::vector<XmlElement>& content) {
    for (XmlElement& child : element.children) {
        if (child.name == "slot") {
            // The exchange empties `content`, so a later slot becomes an empty group, which
            // expands to nothing. The new group is not searched, so a slot inside the given
            // content is left alone.
            child = {.name = "group", .children = std::exchange(content, {}), .place = child.place};
        } else {
            FillSlot(child, content);
        }
    }
}

/// `root` with the attributes and children that its user gave.
XmlElement Customise(XmlElement root, XmlElement use) {
    for (auto& [name, value] : use.attributes) {
        // These two are lists parted by spaces, so the user's entries go behind the root's; other
        // attributes are overwritten. Root style "a" and user style "b" give "a b", in which b
        // wins.
        const std::string* inherited = name == "component" || name == "style" ? root.Find(name) : nullptr;
        root.Set(name, inherited ? *inherited + ' ' + value : std::move(value));
    }
    // Components belong to the root, wherever the child objects go.
    std::vector<XmlElement> content;
    for (XmlElement& child : use.children) {
        (IsComponent(child) || child.name == "at" ? root.children : content).push_back(std::move(child));
    }
    FillSlot(root, content);
    Append(root.children, std::move(content));
    root.place = XmlPlace(fmt::format("{} (through {})", use.place.ToString(), root.place.ToString()));
    return root;
}

// Collects the values, those from "values" before the counted ones, then copies all children once
// per value. With from="3" and count="2" the values are 3 and 4.
std::vector<XmlElement> Repeat(const XmlElement& repeat) {
    std::vector<std::string> values;
    if (const std::string* list = repeat.Find("values")) {
        for (const std::string& value : Split(*list, ',')) values.push_back(Trim(value));
    }
    const int first = IntegerOf(repeat, "from", 1);
    for (int i = 0; i < std::min(IntegerOf(repeat, "count", 0), kMaxRepeats); ++i) {
        values.push_back(std::to_string(int64_t(first) + i));
    }

    std::vector<XmlElement> copies;
    for (const std::string& value : values) {
        for (XmlElement child : repeat.children) {
            // This reaches into a nested repeat too, so an outer value can set the inner count.
            // The inner one needs a different "as", or its marks are already replaced by the outer
            // value.
            Substitute(child, repeat.Find("as") ? *repeat.Find("as") : "i", value);
            copies.push_back(std::move(child));
        }
    }
    return copies;
}

std::vector<XmlElement> IncludeDocuments(XmlElement include) {
    if (const auto key = include.Take("key")) {
        if (!Resources::Contains(EntryKind::Xml, *key)) include.Fail(fmt::format("there is no '{}'", *key));
        XmlElement root = ReadDocument(*key);
        if (!root.Find("name")) root.Set("name", std::string(KeyName(*key)));
        return {Customise(std::move(root), std::move(include))};
    }

    std::vector<XmlElement> pieces;
    for (const std::string& key : Resources::List(EntryKind::Xml, include.Require("folder"))) {
        pieces.push_back(ReadDocument(key));
        if (pieces.back().name != "group") pieces.back().Fail("a piece that is included by folder is a <group>");
        pieces.back().Set("name", std::string(KeyName(key)));
    }
    std::ranges::stable_sort(pieces, {}, [](const XmlElement& piece) { return IntegerOf(piece, "order", 0); });
    if (include.Take("layers") != "true") return pieces;

    // Each piece draws at its order among all canvases, as a canvas of its own over the whole parent. What it amends
    // of the others stays beside it, where it finds them.
    std::vector<XmlElement> layers;
    for (XmlElement& piece : pieces) {
        XmlElement layer{.name = "canvas", .place = piece.place};
        layer.Set("name", fmt::format("{} layer", piece.Require("name")));
        layer.Set("order", std::to_string(IntegerOf(piece, "order", 0)));
        std::vector<XmlElement> amendments;
        for (XmlElement& child : piece.children) {
            (child.name == "at" ? amendments : layer.children).push_back(std::move(child));
        }
        layers.push_back(std::move(layer));
        Append(layers, std::move(amendments));
    }
    return layers;
}

}  // namespace

// Once the name is taken off, the attributes left are a widget's parameters with their defaults,
// or what a style sets. A widget and a style may share a name, but two of one kind may not.
void Expander::Define(XmlElement definitions) {
    for (XmlElement& definition : definitions.children) {
        const bool isWidget = definition.name == "widget";
        if (!isWidget && definition.name != "style") definition.Fail("expected <widget> or <style>");
        if (isWidget && definition.children.size() != 1) definition.Fail("a widget has exactly one root");

        const std::string name = definition.Require("name");
        definition.Take("name");
        auto& defined = isWidget ? _widgets : _styles;
        if (const auto earlier = defined.find(name); earlier != defined.end()) {
            definition.Fail(fmt::format("'{}' is also defined at {}", name, earlier->second.place.ToString()));
        }
        defined.emplace(name, std::move(definition));
    }
}

void Expander::ReadDefinitions() {
    if (std::exchange(_definitionsRead, true)) return;
    for (const std::string& key : Resources::List(EntryKind::Xml, "Widgets")) Define(ReadDocument(key));
}

bool Expander::MakesObject(std::string_view name) {
    ReadDefinitions();
    return name == "use" || name == "include" || Elements::FindBuilder(name) || _widgets.contains(name);
}

std::vector<XmlElement> Expander::Expand(XmlElement element) {
    ReadDefinitions();
    std::vector<XmlElement> output;
    ExpandInto(output, std::move(element), 0);
    return output;
}

// Depth grows with a replacement as well as with a level of nesting, so a widget that uses itself
// ends at the limit.
void Expander::ExpandInto(std::vector<XmlElement>& output, XmlElement element, int depth) {
    if (depth > kMaxDepth) element.Fail("it contains itself");
    if (auto replacement = Unfold(element)) {
        for (XmlElement& next : *replacement) ExpandInto(output, std::move(next), depth + 1);
        return;
    }

    // A component keeps "style" as an attribute of its own. The listed styles go before the one
    // named after the element, which thus only fills what they left open.
    if (!IsComponent(element) && Elements::FindBuilder(element.name)) {
        if (const auto styles = element.Take("style")) ApplyStyles(element, *styles, 0);
        if (_styles.contains(element.name)) ApplyStyles(element, element.name, 0);
    }
    std::vector<XmlElement> children = std::exchange(element.children, {});
    element.children.reserve(children.size());
    for (XmlElement& child : children) ExpandInto(element.children, std::move(child), depth + 1);
    output.push_back(std::move(element));
}

// An empty vector removes the element, while nullopt keeps it as a plain one. The built-in names
// are tested first, so a widget called "group" is reached only through a use element.
std::optional<std::vector<XmlElement>> Expander::Unfold(XmlElement& element) const {
    if (element.name == "group") return std::move(element.children);
    if (element.name == "if") {
        // A missing value counts as false. Substitute drops value="${x}" when x is empty, so an
        // empty parameter hides the children.
        const std::string* value = element.Find("value");
        return value && *value != "false" ? std::move(element.children) : std::vector<XmlElement>();
    }
    if (element.name == "repeat") return Repeat(element);
    if (element.name == "include") return IncludeDocuments(std::move(element));
    if (element.name == "use") {
        const std::string name = element.Require("widget");
        element.Take("widget");
        return std::vector{UseWidget(name, std::move(element))};
    }
    if (!IsComponent(element) && _widgets.contains(element.name)) {
        // Copied, because UseWidget gets a view of the name while the element is moved away.
        const std::string name = element.name;
        return std::vector{UseWidget(name, std::move(element))};
    }
    return std::nullopt;
}

XmlElement Expander::UseWidget(std::string_view name, XmlElement use) const {
    const auto widget = _widgets.find(name);
    if (widget == _widgets.end()) use.Fail(fmt::format("there is no widget '{}'", name));

    XmlElement root = widget->second.children.front();
    for (const auto& [parameter, fallback] : widget->second.attributes) {
        // Parameters are put in one after another, so a value may hold the mark of a later one.
        // Take keeps a parameter from also becoming an attribute of the root.
        Substitute(root, parameter, use.Take(parameter).value_or(fallback));
    }
    // The user's content joins only now, so marks in it are not replaced by this widget's
    // parameters.
    return Customise(std::move(root), std::move(use));
}

void Expander::ApplyStyles(XmlElement& element, std::string_view names, int depth) const {
    if (depth > kMaxDepth) element.Fail("its style contains itself");

    // What is set first stays, so the last style goes first.
    const auto list = Split(names, ' ', {.dropEmpty = true});
    for (const std::string& name : std::views::reverse(list)) {
        const auto found = _styles.find(name);
        if (found == _styles.end()) element.Fail(fmt::format("there is no style '{}'", name));
        const XmlElement& style = found->second;
        for (const auto& [attribute, value] : style.attributes) {
            if (attribute != "style" && !element.Find(attribute)) element.Set(attribute, value);
        }
        // For "a b" the children end up as a's, b's, then the element's own. TreeBuilder assigns
        // component fields in that order, so the later value wins, as it does with attributes.
        element.children.insert(element.children.begin(), style.children.begin(), style.children.end());
        if (const std::string* bases = style.Find("style")) ApplyStyles(element, *bases, depth + 1);
    }
}

}  // namespace cinder
