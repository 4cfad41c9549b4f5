#pragma once

#include <cstdint>

namespace cinder {

/// The roles in which windows are coloured.
enum class UIThemeColor : int32_t {
    Preserve,  ///< No role: the element keeps its own colour.
    Window,
    Inset,
    Row,
    Button,
    Selected,
    Accent,
    Title,
    Text,
    Muted,
    Border,
    Disabled,
    Success,
    Danger,
    Ink,
    DangerText,
    SuccessText,
    Link,
    Scrim,
    ItemSurface,  ///< Exists only in a profile, and is never recognised by its colour.
};

/// The shapes whose sprite a theme may replace.
enum class UIThemeShape : int32_t { Preserve, Window, Button, Input, Row, RowBorder, WindowBorder };

/// The typography of a text.
enum class UIThemeText : int32_t { Body, Heading, Caption, Button, World };

}  // namespace cinder
