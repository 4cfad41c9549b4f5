#pragma once

#include <string_view>

namespace cinder {

class Element;
class Graphic;
class Label;

/// What the interface elements ask of the game, which provides its own with `ProvideService<UiAuthoring, ...>()`.
///
/// These run once, on a template's original. What has to follow the language or the theme adds a component for it.
class UiAuthoring {
public:
    virtual ~UiAuthoring() = default;

    /// For `text="@key"`. By default the key itself is shown.
    virtual void BindCaption(Label& label, std::string_view key);
    /// For `role="Accent"`, once the graphic's other attributes are set. By default it keeps its colour.
    virtual void BindRole(Element&, Graphic&, std::string_view /*role*/) {}
};

/// Gives a label the text of an attribute: "@key" is a caption, and "@@" begins a text with a plain "@".
void SetAuthoredText(Label& label, std::string_view text);

}  // namespace cinder
