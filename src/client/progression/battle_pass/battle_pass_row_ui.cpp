/*
 * Fills one row of the battle pass from a level definition and the player's progress, and reports
 * clicks on its two claim buttons. OnCreate subscribes to the buttons once; Bind may then run any
 * number of times, replacing the level and the callback that those subscriptions read at the
 * moment of a click. The free and the premium reward go through the same BindSlot, and Bind adds
 * afterwards what differs between them: extra items, the smaller font and the lock. The row
 * decides nothing about a claim; it hands the level and the kind of reward to its callback.
 */
#include "client/progression/battle_pass/battle_pass_row_ui.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "base/format.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/items/inventory/slots/weapon_icon_pixel_grid.h"
#include "client/progression/battle_pass/battle_pass_text.h"
#include "client/shell/kit/widgets/tab_bar.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/naming.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/rewards/battle_pass_catalog.h"

namespace cinder {
namespace {

/// The smallest font of a premium reward that also names an extra item.
constexpr float kExtraItemMinFont = 9;

// A label that the template lacks is skipped.
void Write(const Ref<Label>& label, std::string_view text) {
    if (Label* shown = label.Get()) shown->SetText(text);
}

}  // namespace

void BattlePassRowUI::Describe(TypeBuilder<BattlePassRowUI>& type) {
    type.Field("levelText", &BattlePassRowUI::levelText);
    type.Field("progressText", &BattlePassRowUI::progressText);
    type.Field("freeRewardText", &BattlePassRowUI::freeRewardText);
    type.Field("freeIconImage", &BattlePassRowUI::freeIconImage);
    type.Field("freeClaimButton", &BattlePassRowUI::freeClaimButton);
    type.Field("freeClaimButtonText", &BattlePassRowUI::freeClaimButtonText);
    type.Field("freeClaimedBadge", &BattlePassRowUI::freeClaimedBadge);
    type.Field("premiumRewardText", &BattlePassRowUI::premiumRewardText);
    type.Field("premiumIconImage", &BattlePassRowUI::premiumIconImage);
    type.Field("premiumClaimButton", &BattlePassRowUI::premiumClaimButton);
    type.Field("premiumClaimButtonText", &BattlePassRowUI::premiumClaimButtonText);
    type.Field("premiumClaimedBadge", &BattlePassRowUI::premiumClaimedBadge);
    type.Field("premiumLockedOverlay", &BattlePassRowUI::premiumLockedOverlay);
}

void BattlePassRowUI::OnCreate() {
    // Remembered before Bind first shrinks the font, so that a later Bind can restore it. Without
    // the label it stays 0, which Bind takes as a reason to leave the font alone.
    if (const Label* premium = premiumRewardText.Get()) _ordinaryPremiumMinFont = premium->MinFontSize();
    if (Button* free = freeClaimButton.Get()) {
        free->OnClick.Subscribe(*this, [this] {
            // Until the first Bind there is no callback, and a click does nothing.
            if (_onClaim) _onClaim(_level, false);
        });
    }
    if (Button* premium = premiumClaimButton.Get()) {
        premium->OnClick.Subscribe(*this, [this] {
            if (_onClaim) _onClaim(_level, true);
        });
    }
}

void BattlePassRowUI::Bind(const BattlePassLevelDef& level, int32_t xp, bool hasPremium, bool freeClaimed,
                           bool premiumClaimed, Claim onClaim) {
    _onClaim = std::move(onClaim);
    _level = level.level;
    Write(levelText, L::T("bp.level", level.level));
    // Experience is held within the level's own requirement: 250 against a requirement of 100 is
    // shown as 100, and a negative amount as 0. The requirement itself must not be negative, or
    // the clamp has no valid range.
    Write(progressText,
          fmt::format("{} / {}", FormatAmount(std::clamp(xp, 0, level.xpRequired)), FormatAmount(level.xpRequired)));
    // The experience unlocks a level, not the level number.
    const bool unlocked = xp >= level.xpRequired;

    BindSlot({freeRewardText, freeIconImage, freeClaimButton, freeClaimButtonText, freeClaimedBadge}, level.itemId,
             level.itemAmount, level.gold, unlocked, freeClaimed, false);
    if (const ItemAsset extra = ClientItemsBootstrap::GetItemById(level.extraFreeItemId);
        level.extraFreeItemId != 0 && extra) {
        // Appending is safe to repeat, because BindSlot has just written the whole text anew;
        // without that, each Bind would add another line.
        if (Label* text = freeRewardText.Get()) {
            text->SetText(text->Text() + "\n+ " + ItemNaming::GetDisplayName(extra));
        }
    }

    const bool hasPremiumReward = level.premiumItemId > 0;
    if (Button* premium = premiumClaimButton.Get()) premium->Owner().SetActive(hasPremiumReward);
    // The premium slot is given no gold, and it is locked for a player without premium even where
    // the level is reached.
    BindSlot({premiumRewardText, premiumIconImage, premiumClaimButton, premiumClaimButtonText, premiumClaimedBadge},
             level.premiumItemId, level.premiumItemAmount, 0, unlocked, premiumClaimed, !hasPremium);
    if (Label* premium = premiumRewardText.Get(); premium && _ordinaryPremiumMinFont > 0) {
        // Starts from the remembered size, not the current one, so a row bound to another level
        // gets its font back. With an extra item 14 becomes 9, while a template that already
        // allows 7 keeps 7.
        premium->SetMinFontSize(level.extraPremiumItemId != 0 ? std::min(_ordinaryPremiumMinFont, kExtraItemMinFont)
                                                              : _ordinaryPremiumMinFont);
    }
    if (const ItemAsset extra = ClientItemsBootstrap::GetItemById(level.extraPremiumItemId);
        level.extraPremiumItemId != 0 && extra) {
        if (Label* text = premiumRewardText.Get()) {
            text->SetText(text->Text() + "\n+ " + ItemNaming::GetDisplayName(extra->itemInfo));
        }
    }
    // A level without a premium reward has nothing to lock, so it gets no overlay either.
    if (Object* overlay = premiumLockedOverlay.Get()) overlay->SetActive(!hasPremium && hasPremiumReward);
}

void BattlePassRowUI::BindSlot(const Slot& slot, int32_t itemId, int32_t amount, int32_t gold, bool unlocked,
                               bool claimed, bool slotLocked) {
    Write(slot.rewardText, BattlePassText::BuildRewardText(gold, itemId, amount));
    if (Image* icon = slot.iconImage.Get()) {
        const ItemAsset item = ClientItemsBootstrap::GetItemById(itemId);
        Asset<Sprite> sprite = item ? item->icon.Get() : nullptr;
        // Both an unknown item and one without an icon switch the image off. The test has to come
        // before the sprite is moved away on the next line.
        icon->SetEnabled(sprite != nullptr);
        WeaponIconPixelGrid::SetSprite(icon, std::move(sprite));
    }
    if (Object* badge = slot.claimedBadge.Get()) badge->SetActive(claimed);
    if (Button* button = slot.claimButton.Get()) {
        const bool claimable = unlocked && !claimed && !slotLocked;
        button->SetInteractable(claimable);
        // Only a reward that can be taken now wears the accent, so a locked one does not look like the next step.
        MarkLeading(*button, claimable);
    }
    // The order decides: claimed wins over the premium lock, and the lock over the level. A
    // reached level in a locked slot therefore offers premium, not a claim.
    const char* key = claimed ? "bp.claimed" : slotLocked ? "bp.premium_plus" : unlocked ? "bp.claim" : "bp.locked";
    Write(slot.claimButtonText, L::T(key));
}

}  // namespace cinder
