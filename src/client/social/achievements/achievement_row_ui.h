#pragma once

#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/ref.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/component.h"
#include "shared/catalogs/progression/achievement_catalog.h"

namespace cinder {

class Button;
class Image;
class Label;

/// One counter of the achievements window with all its tiers: the current tier's texts, progress and reward, the
/// thresholds with the reached ones marked, and the button that claims the lowest reached tier.
class AchievementRowUI final : public Component {
public:
    static constexpr std::string_view ThresholdSeparator = " · ";
    static constexpr std::string_view ThresholdDoneMark = "✔";

    static void Describe(TypeBuilder<AchievementRowUI>& type);

    /// The tiers sorted by threshold. Without a claim action the row claims nothing; without a pin action a tap pins
    /// nothing.
    void BindGroup(std::span<const AchievementDef> tiers, int32_t value, const std::set<int32_t>* claimedIds,
                   std::function<void(int32_t)> onClaim, Asset<Sprite> icon, std::optional<Color> iconColor,
                   std::function<void()> onPin);
    void SetPinned(bool pinned);
    void HandleClaimClicked();
    void HandlePinClicked();

    Ref<Label> titleText;
    Ref<Label> descriptionText;
    Ref<Label> progressText;
    Ref<Label> rewardText;
    Ref<Label> tierText;
    Ref<Label> thresholdsText;
    std::vector<Ref<Object>> tierMarks;
    Ref<Image> progressFill;
    Ref<Image> iconImage;
    Ref<Button> claimButton;
    Ref<Label> claimButtonText;
    Ref<Object> claimedBadge;

private:
    void OnCreate() override;

    int32_t _achievementId = 0;
    std::function<void(int32_t)> _onClaim;
    std::function<void()> _onPin;
    std::optional<Color> _titleBaseColor;
    /// The achievement's name in the current language.
    std::function<std::string()> _title;
};

}  // namespace cinder
