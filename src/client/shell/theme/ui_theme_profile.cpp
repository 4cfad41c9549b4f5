/*
 * Builds a theme profile from the bytes of an entry and answers lookups in it. `FromEntry` reads
 * the entry over a fresh profile that already holds the default values, then bounds the scales, so
 * the lookups need not check them again. The lookups only read fields: each maps an enum value to
 * one field, or for text to a product of two.
 */
#include "client/shell/theme/ui_theme_profile.h"

#include "base/math.h"
#include "engine/assets/asset_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/templates/data.h"
#include "engine/text/font.h"
#include "engine/ui/controls/control.h"

namespace cinder {
namespace {

constexpr float kMinTextScale = 0.5f;
constexpr float kMaxTextScale = 2;
constexpr float kMinBorderScale = 0.25f;
constexpr float kMaxBorderScale = 4;

}  // namespace

Asset<UIThemeProfile> UIThemeProfile::FromEntry(Entry entry) {
    auto profile = std::make_shared<UIThemeProfile>();
    ReadElement(XmlElement::Parse(entry.bytes, entry.origin), *profile);
    // Each factor is bounded on its own, not their product. `ScaleFor` multiplies two of them, so
    // a heading may end up anywhere from 0.5 * 0.5 = 0.25 to 2 * 2 = 4.
    for (float* scale :
         {&profile->textScale, &profile->headingScale, &profile->captionScale, &profile->buttonTextScale}) {
        *scale = Clamp(*scale, kMinTextScale, kMaxTextScale);
    }
    profile->borderScale = Clamp(profile->borderScale, kMinBorderScale, kMaxBorderScale);
    return profile;
}

Color UIThemeProfile::ColorFor(UIThemeColor role) const {
    switch (role) {
        case UIThemeColor::Window: return window;
        case UIThemeColor::Inset: return inset;
        case UIThemeColor::Row: return row;
        case UIThemeColor::Button: return button;
        case UIThemeColor::Selected: return selected;
        case UIThemeColor::Accent: return accent;
        case UIThemeColor::Title: return title;
        case UIThemeColor::Text: return text;
        case UIThemeColor::Muted: return muted;
        case UIThemeColor::Border: return border;
        case UIThemeColor::Disabled: return disabled;
        case UIThemeColor::Success: return success;
        case UIThemeColor::Danger: return danger;
        case UIThemeColor::Ink: return ink;
        case UIThemeColor::DangerText: return dangerText;
        case UIThemeColor::SuccessText: return successText;
        case UIThemeColor::Link: return link;
        case UIThemeColor::Scrim: return scrim;
        case UIThemeColor::ItemSurface: return itemSurface;
        // `Preserve` ends here, and so would a new role without a case of its own.
        default: return colors::kWhite;
    }
}

Asset<Sprite> UIThemeProfile::SpriteFor(UIThemeShape shape) const {
    switch (shape) {
        case UIThemeShape::Window: return windowSprite;
        case UIThemeShape::Button: return buttonSprite;
        case UIThemeShape::Input: return inputSprite;
        case UIThemeShape::Row: return rowSprite;
        case UIThemeShape::RowBorder: return rowBorderSprite;
        case UIThemeShape::WindowBorder: return windowBorderSprite;
        // Null stands for no replacement: `Preserve` gives it, and so does a shape whose field is
        // unset.
        default: return nullptr;
    }
}

Asset<Font> UIThemeProfile::FontFor(UIThemeText typography) const {
    // Only a heading has a font of its own, and without one it falls back to `font`. The result is
    // null when that is unset too.
    return typography == UIThemeText::Heading && headingFont ? headingFont : font;
}

float UIThemeProfile::ScaleFor(UIThemeText typography) const {
    switch (typography) {
        case UIThemeText::Heading: return textScale * headingScale;
        case UIThemeText::Caption: return textScale * captionScale;
        case UIThemeText::Button: return textScale * buttonTextScale;
        default: return textScale;
    }
}

ControlTints UIThemeProfile::ButtonColors() const {
    // The values are matched by position, so their order must stay that of `ControlTints`.
    return {normalTint, hoverTint, pressedTint, selectedTint, disabledTint, transitionDuration};
}

}  // namespace cinder
