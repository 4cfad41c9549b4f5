/*
 * Declares a row that its owner binds again whenever the data changes, and that answers clicks
 * through the callback given to Bind.
 */
#pragma once

#include <cstdint>
#include <functional>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Button;
class Image;
class Label;
struct BattlePassLevelDef;

/// One level of the battle pass: its free reward and its premium one, each with a claim button.
class BattlePassRowUI final : public Component {
public:
    using Claim = std::function<void(int32_t level, bool premium)>;

    static void Describe(TypeBuilder<BattlePassRowUI>& type);

    // Everything shown is passed in on each call; the row keeps just the level and the callback.
    // The level definition is not held after the call.
    void Bind(const BattlePassLevelDef& level, int32_t xp, bool hasPremium, bool freeClaimed, bool premiumClaimed,
              Claim onClaim);
    int32_t Level() const { return _level; }

    Ref<Label> levelText;
    Ref<Label> progressText;
    Ref<Label> freeRewardText;
    Ref<Image> freeIconImage;
    Ref<Button> freeClaimButton;
    Ref<Label> freeClaimButtonText;
    Ref<Object> freeClaimedBadge;
    Ref<Label> premiumRewardText;
    Ref<Image> premiumIconImage;
    Ref<Button> premiumClaimButton;
    Ref<Label> premiumClaimButtonText;
    Ref<Object> premiumClaimedBadge;
    Ref<Object> premiumLockedOverlay;

private:
    void OnCreate() override;

    // References to the row's own fields, so that one function can fill either reward. A Slot must
    // not outlive the row; Bind builds it for a single call.
    struct Slot {
        const Ref<Label>& rewardText;
        const Ref<Image>& iconImage;
        const Ref<Button>& claimButton;
        const Ref<Label>& claimButtonText;
        const Ref<Object>& claimedBadge;
    };
    static void BindSlot(const Slot& slot, int32_t itemId, int32_t amount, int32_t gold, bool unlocked, bool claimed,
                         bool slotLocked);

    int32_t _level = 0;
    // 0 means that no size was remembered.
    float _ordinaryPremiumMinFont = 0;
    Claim _onClaim;
};

}  // namespace cinder
