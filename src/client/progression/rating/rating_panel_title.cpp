/*
 * Finds the title label of a board's panel and gives it a localized text. A marked title is
 * preferred; failing that, the label is found by its object's name.
 */
#include "client/progression/rating/rating_panel_title.h"

#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void RatingPanelTitle::Describe(TypeBuilder<RatingPanelTitle>& type) {
    type.Field("label", &RatingPanelTitle::label);
}

cinder::Label* RatingPanelTitle::Label() {
    // The label found is kept in the field, so the search is not repeated while it exists.
    if (!label) label = Owner().Get<cinder::Label>();
    return label.Get();
}

void RatingPanelTitle::UpdatePanelTitle(Object& panel, std::string_view titleKey) {
    cinder::Label* title = nullptr;
    // Inactive objects are searched too, so a title can be set before its panel is shown.
    if (auto* marked = panel.FindInChildren<RatingPanelTitle>(Include::Inactive)) title = marked->Label();
    if (!title) {
        for (cinder::Label* each : panel.FindAllInChildren<cinder::Label>(Include::Inactive)) {
            if (each->Owner().Name() == RatingTitleObjectName) {
                title = each;
                break;
            }
        }
    }
    if (!title) return;
    if (title->Owner().Get<LocalizedText>()) {
        // Binding the key, not the text, lets the component renew the title itself.
        LocalizedText::Bind(*title, titleKey);
    } else {
        title->SetText(L::T(titleKey));
    }
}

}  // namespace cinder
