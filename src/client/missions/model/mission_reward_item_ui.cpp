/*
 * Exposes a reward row's three parts to the type system and fills whichever of them are set in one
 * call.
 */
#include "client/missions/model/mission_reward_item_ui.h"

#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void MissionRewardItemUI::Describe(TypeBuilder<MissionRewardItemUI>& type) {
    type.Field("icon", &MissionRewardItemUI::icon);
    type.Field("titleText", &MissionRewardItemUI::titleText);
    type.Field("amountText", &MissionRewardItemUI::amountText);
}

void MissionRewardItemUI::Setup(Asset<Sprite> sprite, std::string_view title, std::string_view amount) {
    if (icon) {
        // Tested before the next line moves the sprite out; afterwards the argument would no
        // longer tell whether the caller gave a picture.
        icon->Owner().SetActive(sprite != nullptr);
        icon->SetSprite(std::move(sprite));
    }
    if (titleText) titleText->SetText(title);
    if (amountText) amountText->SetText(amount);
}

}  // namespace cinder
