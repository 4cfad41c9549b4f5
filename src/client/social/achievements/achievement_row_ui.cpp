/*
 * Draws one group of achievement tiers and passes taps on to the callbacks it was given.
 * `BindGroup` picks the tier to show, fills whichever widgets are present and stores the callbacks
 * along with the id that may be claimed. `SetPinned` comes after it, since it decorates the title
 * that `BindGroup` stored. The click handlers read the stored state at the moment of the tap, so a
 * row can be bound again without subscribing anew.
 */
#include "client/social/achievements/achievement_row_ui.h"

#include <algorithm>

#include "base/format.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localized.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr std::string_view kPinMark = "» ";
constexpr Color kPinnedColor{1, 0.78f, 0.2f, 1};
// Between a reached threshold's mark and its number, which the mark would otherwise touch; no-break, as the number's
// own groups are, so that the two never part at the end of a line.
constexpr std::string_view kMarkGap = "\u00A0";

std::string Grouped(int64_t number) {
    return FormatNumber(number, "N0");
}

// Takes a function instead of a finished string, so that the text can be made again when the
// language changes. A missing label is skipped.
void Show(const Ref<Label>& label, std::function<std::string()> make) {
    if (label) LocalizedText::Show(*label, std::move(make));
}

}  // namespace

void AchievementRowUI::Describe(TypeBuilder<AchievementRowUI>& type) {
    type.Field("titleText", &AchievementRowUI::titleText);
    type.Field("descriptionText", &AchievementRowUI::descriptionText);
    type.Field("progressText", &AchievementRowUI::progressText);
    type.Field("rewardText", &AchievementRowUI::rewardText);
    type.Field("tierText", &AchievementRowUI::tierText);
    type.Field("thresholdsText", &AchievementRowUI::thresholdsText);
    type.Field("tierMarks", &AchievementRowUI::tierMarks);
    type.Field("progressFill", &AchievementRowUI::progressFill);
    type.Field("iconImage", &AchievementRowUI::iconImage);
    type.Field("claimButton", &AchievementRowUI::claimButton);
    type.Field("claimButtonText", &AchievementRowUI::claimButtonText);
    type.Field("claimedBadge", &AchievementRowUI::claimedBadge);
    type.Method("HandlePinClicked", &AchievementRowUI::HandlePinClicked);
}

void AchievementRowUI::OnCreate() {
    if (Button* claim = claimButton.Get()) claim->OnClick.Subscribe(*this, [this] { HandleClaimClicked(); });
    // A button on the row's own object, if there is one, makes the whole row the target for
    // pinning.
    if (Button* own = Owner().Get<Button>()) own->OnClick.Subscribe(*this, [this] { HandlePinClicked(); });
}

void AchievementRowUI::BindGroup(std::span<const AchievementDef> tiers, int32_t value,
                                 const std::set<int32_t>* claimedIds, std::function<void(int32_t)> onClaim,
                                 Asset<Sprite> icon, std::optional<Color> iconColor, std::function<void()> onPin) {
    // Nothing is touched for an empty group, so the row keeps its former contents and callbacks.
    // Past this point `tiers.back()` is valid.
    if (tiers.empty()) return;
    _onClaim = std::move(onClaim);
    _onPin = std::move(onPin);
    // Without a set, no tier counts as claimed.
    const auto claimed = [claimedIds](const AchievementDef& tier) {
        return claimedIds && claimedIds->contains(tier.id);
    };

    // Finds the first unclaimed tier and counts the unclaimed tiers already reached. With
    // thresholds 10, 50 and 100, a value of 60 and only the first claimed, `current` is the 50
    // tier, `index` is 1 and `ready` is 1. With none claimed, `current` is the 10 tier and `ready`
    // is 2. When all are claimed, `current` stays null and the last tier is shown.
    const AchievementDef* current = nullptr;
    size_t index = tiers.size() - 1;
    int ready = 0;
    for (size_t i = 0; i < tiers.size(); ++i) {
        if (claimed(tiers[i])) continue;
        if (!current) {
            current = &tiers[i];
            index = i;
        }
        if (tiers[i].threshold <= value) ++ready;
    }
    const AchievementDef& shown = current ? *current : tiers.back();
    const bool reached = value >= shown.threshold;
    // Zero means that a click has nothing to claim; `HandleClaimClicked` tests for it.
    _achievementId = current && reached ? shown.id : 0;
    // At least 1, because the bar's fill is divided by it.
    const int32_t limit = std::max(shown.threshold, 1);
    const int32_t shownValue = std::max(value, 0);
    const int32_t barValue = std::min(shownValue, limit);
    const bool allClaimed = !current;

    // Name and translations are copied, as the function outlives this call while `tiers` is only a
    // view. `SetPinned` wraps the same function.
    _title = [name = shown.groupName, translations = shown.groupNameTranslations] {
        return Localized::Pick(name, translations);
    };
    Show(titleText, _title);
    Show(descriptionText, [description = shown.description, translations = shown.descriptionTranslations] {
        return Localized::Pick(description, translations);
    });
    // The value is not cut off at the threshold: 75 of 50 reads "75 / 50" while the bar is merely
    // full.
    if (progressText) progressText->SetText(Grouped(shownValue) + " / " + Grouped(shown.threshold));
    Show(rewardText, [gold = shown.gold, experience = shown.experience] {
        return L::T("achievement.reward_line", Grouped(gold), Grouped(experience));
    });
    const bool severalTiers = tiers.size() > 1;
    SetShown(tierText ? &tierText->Owner() : nullptr, severalTiers);
    if (tierText && severalTiers)
        tierText->SetText(std::to_string(std::min(index + 1, tiers.size())) + " / " + std::to_string(tiers.size()));
    SetShown(thresholdsText ? &thresholdsText->Owner() : nullptr, severalTiers);
    if (thresholdsText && severalTiers) {
        std::string text;
        for (size_t i = 0; i < tiers.size(); ++i) {
            if (i > 0) text += ThresholdSeparator;
            // This mark follows the value, whether or not the tier was claimed: at 60, the
            // thresholds 10, 50 and 100 have it on the first two. The `tierMarks` below follow the
            // claims instead.
            if (value >= tiers[i].threshold) text.append(ThresholdDoneMark).append(kMarkGap);
            text += Grouped(tiers[i].threshold);
        }
        thresholdsText->SetText(text);
    }
    for (size_t i = 0; i < tierMarks.size(); ++i) {
        // Marks beyond the last tier are hidden, as a row may have more of them than the group has
        // tiers.
        SetShown(tierMarks[i], i < tiers.size() && claimedIds && claimedIds->contains(tiers[i].id));
    }
    // A fully claimed group shows a full bar even if the value is below the last threshold.
    const float fill = current ? static_cast<float>(barValue) / static_cast<float>(limit) : 1.0f;
    if (Image* bar = progressFill.Get()) bar->SetFillAmount(fill);
    if (Image* image = iconImage.Get()) {
        if (icon) image->SetSprite(icon);
        image->SetColor(iconColor.value_or(Color{1, 1, 1, 1}));
        image->SetEnabled(static_cast<bool>(icon));
    }
    SetShown(claimedBadge, allClaimed);
    // All three must hold: someone to take the claim, a tier left, and its threshold reached.
    if (Button* claim = claimButton.Get()) claim->SetInteractable(_onClaim && current && reached);
    const bool canClaim = static_cast<bool>(_onClaim);
    const int32_t threshold = shown.threshold;
    // The order of the tests matters. A fully claimed group is settled before the value is looked
    // at, and a reached tier that cannot be claimed here reads as completed. What remains is
    // claimable, with the number of waiting tiers added from two upwards.
    Show(claimButtonText, [allClaimed, canClaim, reached, value, threshold, ready] {
        if (allClaimed) return L::T("achievement.claimed");
        if (!canClaim && reached) return L::T("achievement.completed");
        if (value < threshold) return L::T("achievement.not_completed");
        const std::string claim = L::T("achievement.claim");
        return ready > 1 ? claim + " (" + std::to_string(ready) + ")" : claim;
    });
}

void AchievementRowUI::HandleClaimClicked() {
    if (_achievementId != 0 && _onClaim) _onClaim(_achievementId);
}

void AchievementRowUI::HandlePinClicked() {
    if (_onPin) _onPin();
}

// Needs a `BindGroup` with at least one tier first, since `_title` is empty until then.
void AchievementRowUI::SetPinned(bool pinned) {
    Label* title = titleText.Get();
    if (!title) return;
    // Taken once, before the first tint. Read again on a pinned row, it would give the pinned
    // colour, and unpinning could not restore the title.
    if (!_titleBaseColor) _titleBaseColor = title->GetColor();
    // The mark stands once before the title, whatever it read before.
    Show(titleText, [pinned, title = _title] { return (pinned ? std::string(kPinMark) : std::string()) + title(); });
    title->SetColor(pinned ? kPinnedColor : *_titleBaseColor);
}

}  // namespace cinder
