/*
 * Shows the rows of the mail list and the attachments of a letter. A row takes its date from its
 * own `letter`, which has to be filled before `RefreshPresentation`; that call also leaves the row
 * unselected, so a selection is made after it. An attachment is filled by a single `Set`.
 * References are tested before use, so a part absent from the layout is skipped.
 */
#include "client/progression/mail/mail_information.h"

#include <fmt/format.h>

#include "client/items/paint/equipment_paint_visuals.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/theme/ui_theme.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void MailInformation::Describe(TypeBuilder<MailInformation>& type) {
    type.Field("dateText", &MailInformation::dateText);
    type.Field("unreadMark", &MailInformation::unreadMark);
    type.Field("selectedMark", &MailInformation::selectedMark);
    type.Field("normalColor", &MailInformation::normalColor);
    type.Field("selectedColor", &MailInformation::selectedColor);
}

MailInformation::MailInformation()
    : normalColor(UIThemeCatalog::ColorFor(UIThemeColor::Button)),
      selectedColor(UIThemeCatalog::ColorFor(UIThemeColor::Selected)) {}

void MailInformation::RefreshPresentation(bool unread) {
    if (dateText) dateText->SetText(letter.timestamp);
    if (unreadMark) unreadMark->SetActive(unread);
    SetSelected(false);
}

void MailInformation::SetSelected(bool selected) {
    if (selectedMark) selectedMark->SetActive(selected);
    // The highlight goes to the image on the row's own object, apart from `selectedMark`; either
    // works without the other.
    if (Image* image = Owner().Get<Image>()) UiTheme::SetSelected(*image, selected, selectedColor, normalColor);
}

void MailItemView::Describe(TypeBuilder<MailItemView>& type) {
    type.Field("icon", &MailItemView::icon);
    type.Field("nameText", &MailItemView::nameText);
    type.Field("countText", &MailItemView::countText);
}

void MailItemView::Set(const Asset<Sprite>& sprite, std::function<std::string()> itemName, int32_t count,
                       int32_t paintColor) {
    if (Image* image = icon.Get()) {
        image->SetSprite(sprite);
        EquipmentPaintVisuals::Apply(image, paintColor);
        // Without a sprite the image is switched off, and the next `Set` with one switches it on
        // again.
        image->SetEnabled(static_cast<bool>(sprite));
    }
    if (nameText) LocalizedText::Show(*nameText, std::move(itemName));
    // A count of 1 reads "x1"; 0 or less clears the text left by an earlier item.
    if (countText) countText->SetText(count >= 1 ? fmt::format("x{}", count) : "");
}

}  // namespace cinder
