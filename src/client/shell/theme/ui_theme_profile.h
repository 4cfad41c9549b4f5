/*
 * Holds the values of one theme, with defaults that make a profile usable before anything is read
 * into it. `Fields` pairs each value with its name in the entry, and `FromEntry` fills a profile
 * and bounds its scales. The const lookups then translate roles, shapes and text kinds into those
 * values. A new role therefore needs a member, a line in `Fields` and a case in `ColorFor`.
 */
#pragma once

#include "base/color.h"
#include "client/shell/theme/ui_theme_color.h"
#include "engine/assets/asset.h"

namespace cinder {

class Font;
class Sprite;
// Naming the type is enough here, as it is only the return type of a declaration; the source file
// includes its definition.
struct ControlTints;

/// A theme as an artist edits it: role colours, fonts, shapes and button tints. The defaults are the built-in palette.
struct UIThemeProfile {
    // Has to agree with `FromEntry`, which parses the bytes as XML.
    static constexpr EntryKind kKind = EntryKind::Xml;
    // Text and border scales outside their bounds are clamped, not refused.
    static Asset<UIThemeProfile> FromEntry(Entry entry);

    /// With the stored alpha; white for `Preserve`.
    Color ColorFor(UIThemeColor role) const;
    // Null when the theme sets no sprite for the shape, and for `Preserve`.
    Asset<Sprite> SpriteFor(UIThemeShape shape) const;
    // Null when neither the heading font, if asked for, nor `font` is set.
    Asset<Font> FontFor(UIThemeText typography) const;
    // The general text scale times that of the kind; body and world text take the general one
    // alone.
    float ScaleFor(UIThemeText typography) const;
    ControlTints ButtonColors() const;

    Color window = Color::FromRgb(0x222E35);
    Color inset = Color::FromRgb(0x131E25);
    Color row = Color::FromRgb(0x2B3B44);
    Color button = Color::FromRgb(0x354952);
    Color selected = Color::FromRgb(0x764F20);
    Color accent = Color::FromRgb(0xF2B13E);
    Color title = Color::FromRgb(0xFFD077);
    Color text = Color::FromRgb(0xF3F0E5);
    Color muted = Color::FromRgb(0xB8CCD1);
    Color border = Color::FromRgb(0x536F7C);
    Color disabled = Color::FromRgb(0x24323B);
    Color success = Color::FromRgb(0x32634D);
    Color danger = Color::FromRgb(0x854A42);
    Color ink = Color::FromRgb(0x241B10);
    Color dangerText = Color::FromRgb(0xFF9787);
    Color successText = Color::FromRgb(0x7EDCA4);
    Color link = Color::FromRgb(0x80CCF7);
    Color scrim = Color::FromRgb(0x100F0D);
    Color itemSurface = Color::FromRgb(0x585E4E);

    // Unset by default. `FontFor` gives only this one and `headingFont`, so the other two are read
    // straight from their fields.
    Asset<Font> font;
    Asset<Font> readingFont;
    Asset<Font> headingFont;
    Asset<Font> tmpFont;  ///< For labels under a `UIWorldTextTheme`.
    // Multiplies the three below as well. With 1.5 here and a `headingScale` of 1.2, headings are
    // scaled by 1.8 and body text by 1.5.
    float textScale = 1;
    float headingScale = 1;
    float captionScale = 1;
    float buttonTextScale = 1;

    Asset<Sprite> windowSprite;
    Asset<Sprite> buttonSprite;
    Asset<Sprite> inputSprite;
    Asset<Sprite> rowSprite;
    Asset<Sprite> rowBorderSprite;
    Asset<Sprite> windowBorderSprite;
    float borderScale = 1;

    // `ButtonColors` hands these five on together with the duration. Of the defaults written out
    // here, only the disabled one names an alpha.
    Color normalTint = colors::kWhite;
    Color hoverTint{0.956863f, 0.917647f, 0.831373f};
    Color pressedTint{0.760784f, 0.705882f, 0.576471f};
    Color selectedTint = colors::kWhite;
    Color disabledTint{0.52f, 0.54f, 0.52f, 0.65f};
    float transitionDuration = 0.1f;  ///< Seconds.

    // Both parameters are templates, so one list can serve any visitor and either a const or a
    // mutable profile. The strings are independent of the members' names: renaming a member leaves
    // the entry's format alone, while changing a string changes it.
    static void Fields(auto& field, auto& self) {
        field("window", self.window);
        field("inset", self.inset);
        field("row", self.row);
        field("button", self.button);
        field("selected", self.selected);
        field("accent", self.accent);
        field("title", self.title);
        field("text", self.text);
        field("muted", self.muted);
        field("border", self.border);
        field("disabled", self.disabled);
        field("success", self.success);
        field("danger", self.danger);
        field("ink", self.ink);
        field("dangerText", self.dangerText);
        field("successText", self.successText);
        field("link", self.link);
        field("scrim", self.scrim);
        field("itemSurface", self.itemSurface);
        field("font", self.font);
        field("readingFont", self.readingFont);
        field("headingFont", self.headingFont);
        field("tmpFont", self.tmpFont);
        field("textScale", self.textScale);
        field("headingScale", self.headingScale);
        field("captionScale", self.captionScale);
        field("buttonTextScale", self.buttonTextScale);
        field("windowSprite", self.windowSprite);
        field("buttonSprite", self.buttonSprite);
        field("inputSprite", self.inputSprite);
        field("rowSprite", self.rowSprite);
        field("rowBorderSprite", self.rowBorderSprite);
        field("windowBorderSprite", self.windowBorderSprite);
        field("borderScale", self.borderScale);
        field("normalTint", self.normalTint);
        field("hoverTint", self.hoverTint);
        field("pressedTint", self.pressedTint);
        field("selectedTint", self.selectedTint);
        field("disabledTint", self.disabledTint);
        field("transitionDuration", self.transitionDuration);
    }
};

}  // namespace cinder
