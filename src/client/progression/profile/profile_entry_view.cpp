/*
 * Fills one row or badge of the profile and reports a click on it. A row can be bound repeatedly:
 * `Bind` overwrites the texts, mark, value and handler of the earlier use and shows the row, but
 * leaves the emblem as it was, so a reused badge needs `SetEmblem` as well.
 */
#include "client/progression/profile/profile_entry_view.h"

#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/assets/asset_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void ProfileEntryView::Describe(TypeBuilder<ProfileEntryView>& type) {
    type.Field("title", &ProfileEntryView::title);
    type.Field("number", &ProfileEntryView::number);
    type.Field("tier", &ProfileEntryView::tier);
    type.Field("pinMark", &ProfileEntryView::pinMark);
    type.Field("button", &ProfileEntryView::button);
    type.Field("emblem", &ProfileEntryView::emblem);
    type.Field("defaultEmblem", &ProfileEntryView::defaultEmblem);
    type.Field("emblemBackground", &ProfileEntryView::emblemBackground);
    type.Field("normalTitleRole", &ProfileEntryView::normalTitleRole);
}

void ProfileEntryView::OnCreate() {
    // Subscribed once; the handler is read at the click, so a new `Bind` needs no new
    // subscription.
    if (button) button->OnClick.Subscribe(*this, [this] { SelectEntry(); });
}

void ProfileEntryView::Bind(std::string pin, int64_t rawValue, const std::string& caption,
                            const std::string& displayValue, const std::optional<std::string>& tierLabel, bool marked,
                            Click onClick) {
    // Only a former header gets its colour reset, so the title of an ordinary row keeps the colour
    // it has.
    if (sectionTitle && title) UIThemeCatalog::SetColor(*title, normalTitleRole);
    sectionTitle = false;
    _pin = std::move(pin);
    _value = rawValue;
    clicked = std::move(onClick);
    if (title) title->SetText(caption);
    if (number) number->SetText(displayValue);
    if (tier) tier->SetText(tierLabel.value_or(""));
    SetShown(pinMark, marked);
    // Switched off rather than greyed, so that the figures of another player read as plainly as one's own.
    if (button) button->SetEnabled(static_cast<bool>(clicked));
    Owner().SetActive(true);
}

void ProfileEntryView::BindSection(const std::string& caption) {
    Bind({}, 0, caption, "", std::nullopt, false, nullptr);
    // Has to follow `Bind`, which on a reused header restores the normal colour and clears the
    // flag.
    if (title) UIThemeCatalog::SetColor(*title, UIThemeColor::Title);
    sectionTitle = true;
}

void ProfileEntryView::SetEmblem(const Asset<Sprite>& portrait, Color tint) {
    if (emblem) {
        emblem->SetSprite(portrait ? portrait : defaultEmblem);
        // White leaves the default emblem in its own colours; `tint` applies to a portrait alone.
        emblem->SetColor(portrait ? tint : colors::kWhite);
    }
    if (emblemBackground)
        UIThemeCatalog::SetColor(*emblemBackground, portrait ? UIThemeColor::Row : UIThemeColor::Accent);
}

void ProfileEntryView::SetPinned(bool pinned) {
    SetShown(pinMark, pinned);
}

void ProfileEntryView::SelectEntry() {
    if (clicked) clicked(_pin, _value);
}

}  // namespace cinder
