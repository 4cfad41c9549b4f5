/*
 * Keeps the shown player's pins in `_currentPins`, in order, with their figures in `_pinValues`,
 * and draws them as badges. A click passes through `RequestPin`, which chooses the question or
 * refuses at the limit, then `AskOrRun` and `SendPin`. The list itself changes only when the
 * server's reply reaches `OnProfilePinResponse` or a loaded profile reaches `ApplyPinned`. Labels
 * travel as functions instead of finished text, so they are formatted when they are read.
 * `PinChanged` is raised after the list has been replaced.
 */
#include <algorithm>

#include "base/format.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/progression_outlet.h"
#include "client/progression/profile/profile_entry_view.h"
#include "client/progression/profile/profile_stats.h"
#include "client/progression/profile/profile_ui.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localized.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "shared/catalogs/progression/achievement_catalog.h"
#include "shared/catalogs/progression/profile_pins.h"
#include "shared/protocol/messages/player/profile.h"

// The showcase: up to three achievements and three records that the owner pins, as badges on his profile.

namespace cinder {
namespace {

void ShowJournalInfo(const NoticeText& text) {
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->PanelYvedJournalEn(text);
}

/// A counter's tiers by ascending threshold.
std::vector<AchievementDef> TiersOf(int32_t counterId) {
    const auto span = AchievementCatalog::ForCounter(counterId);
    std::vector<AchievementDef> tiers(span.begin(), span.end());
    // Callers pick a tier by its position in this list, so the order matters; the stable sort
    // keeps the catalog's order among equal thresholds.
    std::ranges::stable_sort(tiers, {}, &AchievementDef::threshold);
    return tiers;
}

/// The label of a pin with its figure; none for a pin that nothing names or an achievement without a claimed tier.
std::optional<std::string> FormatPin(std::string_view pin, int64_t value) {
    if (const auto key = ProfilePins::TryParseStat(pin)) return ProfileStats::FormatStat(*key, std::to_string(value));
    if (const auto counter = ProfilePins::TryParseAchievement(pin)) {
        const std::vector<AchievementDef> tiers = TiersOf(*counter);
        if (value <= 0 || tiers.empty()) return std::nullopt;
        // An achievement's value is its number of claimed tiers, capped at the tiers that the
        // catalog has. With three tiers, a value of 2 reads index 1, and a value of 5 becomes tier
        // 3 and reads index 2.
        const int64_t tier = std::min<int64_t>(value, std::ssize(tiers));
        const AchievementDef& def = tiers[static_cast<size_t>(tier - 1)];
        return L::T("profile.pinned_achievement", Localized::Pick(def.groupName, def.groupNameTranslations),
                    FormatNumber(def.threshold, "N0"), tier, tiers.size());
    }
    return std::nullopt;
}

}  // namespace

Signal<>& ProfileUi::PinChanged() {
    // One signal for the whole program, built at the first call, so subscribers do not depend on a
    // particular profile window.
    static Signal<> changed;
    return changed;
}

bool ProfileUi::IsPinned(std::string_view pinId) const {
    return !pinId.empty() && std::ranges::find(_currentPins, pinId) != _currentPins.end();
}

namespace {

ProfileUi::PinLabel LabelOf(const std::string& pin, int64_t value) {
    // Captures copies, because the label outlives this call: it is kept through the question and
    // until the server's reply.
    return [pin, value] { return FormatPin(pin, value).value_or(""); };
}

}  // namespace

// Works as a toggle: for a record that is already pinned, `RequestPin` asks about unpinning.
void ProfileUi::SelectStat(const std::string& id, int64_t value) {
    if (!IsOwnProfileOpen()) return;
    RequestPin(id, LabelOf(id, value));
}

void ProfileUi::Unpin(const std::string& pin, int64_t value) {
    // Without the `IsPinned` test, `RequestPin` would take an id that is no longer in the list as
    // a wish to pin it.
    if (!IsOwnProfileOpen() || !IsPinned(pin)) return;
    RequestPin(pin, LabelOf(pin, value));
}

void ProfileUi::RequestPinAchievement(int32_t counterId, int64_t claimedTiers) {
    if (!IsOwnProfileOpen()) return;
    // Refused before any question is asked. The server can still answer `not_earned`, which
    // `OnProfilePinResponse` reports with the same text.
    if (claimedTiers < 1) return ShowJournalInfo(NoticeText::Of("profile.pin_not_earned"));
    const std::string pin = ProfilePins::Achievement(counterId);
    RequestPin(pin, LabelOf(pin, claimedTiers));
}

// Whatever is not an achievement pin counts as a record, so each kind has its own limit.
int ProfileUi::CountPinsOfSameKind(std::string_view pinId) const {
    const bool achievement = ProfilePins::IsAchievementPin(pinId);
    return static_cast<int>(std::ranges::count_if(
        _currentPins, [&](const std::string& pin) { return ProfilePins::IsAchievementPin(pin) == achievement; }));
}

void ProfileUi::RequestPin(const std::string& pinId, PinLabel label) {
    if (pinId.empty()) return;
    std::string_view questionKey = "profile.pin_confirm";
    // Tested before the limit, so a pin can still be removed when its kind is full. The limit
    // looks at one kind only: with the achievements full, a record can still be pinned.
    if (IsPinned(pinId)) {
        questionKey = "profile.unpin_confirm";
    } else if (CountPinsOfSameKind(pinId) >= ProfilePins::kMostPinsOfAKind) {
        return ShowJournalInfo(NoticeText::Of("profile.pin_limit", ProfilePins::kMostPinsOfAKind));
    }
    AskOrRun(NoticeText::Of(questionKey, label), [this, pinId, label] { SendPin(pinId, label); });
}

void ProfileUi::AskOrRun(const NoticeText& question, std::function<void()> action) {
    // Whether the panel can show is known only after trying, so the question is put first and its
    // visibility tested afterwards.
    ShowConfirm(question, action);
    if (IsConfirmShown()) return;
    // The panel cannot show where its parent is hidden: then the pin goes at once.
    HideConfirm();
    action();
}

void ProfileUi::SendPin(const std::string& pinId, const PinLabel& label) {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    // Kept for the reply, as a fallback text when `FormatPin` has none for the returned value. A
    // later request replaces it.
    _pendingPinText = label;
    // Pinning and unpinning send the same message with the id alone; which of the two happened is
    // read from the reply.
    client->Send(ProfilePinUpdate{.pin = pinId});
}

void ProfileUi::OnProfilePinResponse(const ProfilePinResponse& resp) {
    if (!resp.success) {
        return ShowJournalInfo(
            NoticeText::Of(resp.code == "not_earned" ? "profile.pin_not_earned" : "profile.pin_failed"));
    }
    const std::string& pin = resp.pin;
    std::vector<std::string> list = ProfilePins::ParseList(resp.pins);
    bool pinned = false;
    // A list in the reply is the whole new state, and the pin is pinned if it is in there. With an
    // empty list the old state decides: a pin that was held is removed from the known list, and
    // one that was not held becomes the whole list.
    if (!resp.pins.empty()) {
        pinned = !pin.empty() && std::ranges::find(list, pin) != list.end();
    } else if (IsPinned(pin)) {
        // Fixed: an empty list after the last pin's request is its unpinning, not a list of that pin alone.
        std::erase(_currentPins, pin);
        list = _currentPins;
    } else if (!pin.empty()) {
        list = {pin};
        pinned = true;
    }
    // Stored before the badges are drawn, since `ApplyPinnedList` reads a missing figure as 0 and
    // would skip a newly pinned achievement.
    if (pinned) _pinValues[pin] = resp.value;
    _currentPins = std::move(list);
    // `ApplyPinnedList` raises `PinChanged` itself, so the other branch raises it alone and
    // listeners hear of the reply once either way.
    if (IsOwnProfileOpen()) {
        ApplyPinnedList(true);
    } else {
        PinChanged().Raise();
    }
    if (pinned) {
        // A copy, because a further request may replace the member before the notice's text is
        // formatted.
        const PinLabel pending = _pendingPinText;
        ShowJournalInfo(NoticeText::Of("profile.pin_done", [pin, value = resp.value, pending] {
            return FormatPin(pin, value).value_or(pending ? pending() : "");
        }));
    } else {
        ShowJournalInfo(NoticeText::Of("profile.unpin_done"));
    }
}

void ProfileUi::ApplyPinned(const PlayerInfo& info, bool own) {
    // Both are emptied first, because `IsPinned` below searches the list being built to drop
    // duplicates. Ids A, B, A give A, B, with the value of the first A.
    _currentPins.clear();
    _pinValues.clear();
    std::vector<ProfilePinInfo> pins = info.pins;
    // The single `pinned` entry counts only when the list of pins is empty.
    if (pins.empty() && info.pinned && !info.pinned->id.empty()) pins.push_back(*info.pinned);
    for (const ProfilePinInfo& pin : pins) {
        if (pin.id.empty() || IsPinned(pin.id)) continue;
        _currentPins.push_back(pin.id);
        _pinValues[pin.id] = pin.value;
    }
    ApplyPinnedList(own);
}

// `own` decides whether a click on a badge offers to unpin it and whether an empty showcase shows
// its hint. The figures must already be in `_pinValues`.
void ProfileUi::ApplyPinnedList(bool own) {
    ProfileEntryView::Click action;
    if (own) action = [this](const std::string& pin, int64_t value) { Unpin(pin, value); };
    size_t achievements = 0;
    size_t records = 0;
    for (const std::string& pin : _currentPins) {
        const auto stored = _pinValues.find(pin);
        const int64_t value = stored == _pinValues.end() ? 0 : stored->second;
        if (const auto counter = ProfilePins::TryParseAchievement(pin)) {
            const std::vector<AchievementDef> tiers = TiersOf(*counter);
            // Tested before `achievements` is raised, so a pin that cannot be drawn uses up no
            // badge.
            if (value <= 0 || tiers.empty() || achievements >= achievementBadges.size()) continue;
            const int64_t tier = std::min<int64_t>(value, std::ssize(tiers));
            const AchievementDef& def = tiers[static_cast<size_t>(tier - 1)];
            ProfileEntryView* badge = achievementBadges[achievements++].Get();
            if (!badge) continue;
            badge->Bind(pin, value, Localized::Pick(def.groupName, def.groupNameTranslations),
                        L::T("profile.badge_threshold", ProfileStats::Number(def.threshold)),
                        L::T("profile.badge_tier", tier, tiers.size()), false, action);
            std::optional<BestiaryNpcIcon> icon;
            if (def.npcKind >= 1) icon = Service<ProgressionOutlet>().NpcIcon(def.npcKind);
            if (icon && !icon->spriteKey.empty()) {
                badge->SetEmblem(Resources::Probe<Sprite>(icon->spriteKey), icon->color);
            } else {
                // Cleared explicitly, because the badge is reused and could otherwise keep the
                // emblem of the pin it showed before.
                badge->SetEmblem(nullptr, colors::kWhite);
            }
        } else if (const auto key = ProfilePins::TryParseStat(pin)) {
            if (records >= recordBadges.size()) continue;
            // The title is taken from the record's own label, formatted with an empty figure; a
            // record without a title uses up no badge.
            const std::optional<std::string> caption = ProfileStats::StatTitle(ProfileStats::FormatStat(*key, ""));
            if (!caption || caption->empty()) continue;
            if (ProfileEntryView* badge = recordBadges[records++].Get())
                badge->Bind(pin, value, *caption, ProfileStats::Number(value), std::nullopt, false, action);
        }
    }
    // Badges beyond the drawn pins may still show a longer earlier list, so they are switched off.
    for (size_t index = achievements; index < achievementBadges.size(); ++index) {
        if (achievementBadges[index]) achievementBadges[index]->Owner().SetActive(false);
    }
    for (size_t index = records; index < recordBadges.size(); ++index) {
        if (recordBadges[index]) recordBadges[index]->Owner().SetActive(false);
    }
    SetShown(achievementColumn, achievements > 0);
    SetShown(recordColumn, records > 0);
    SetShown(emptyShowcaseHint, achievements == 0 && records == 0 && own);
    // The statistics rows carry their own pin marks from when they were bound, so they are brought
    // in line with the new list here.
    for (auto* views : {&combatViews, &activityViews}) {
        for (const Ref<ProfileEntryView>& view : *views) {
            if (view) view->SetPinned(IsPinned(view->PinId()));
        }
    }
    PinChanged().Raise();
}

}  // namespace cinder
