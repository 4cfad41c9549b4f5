/*
 * Shows the achievements of the player or of someone whose profile is open, and sends requests and
 * claims to the server. Two pairs of stores hold counters and claimed ids, one for the player and
 * one for the other; `_viewName` selects between them and is empty for the player. Opening picks
 * the target, asks for a snapshot and draws what is already known, and replies then update the
 * stores and redraw. `Rebuild` discards the rows and clones new ones from the templates, so rows
 * hold no state that must survive.
 */
#include "client/social/achievements/achievements_ui.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/progression/profile/profile_ui.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "client/social/achievements/achievement_row_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/progression/profile_pins.h"

namespace cinder {

void AchievementsUI::Describe(TypeBuilder<AchievementsUI>& type) {
    type.Field("panel", &AchievementsUI::panel);
    type.Field("listContainer", &AchievementsUI::listContainer);
    type.Field("rowPrefab", &AchievementsUI::rowPrefab);
    type.Field("sectionHeaderPrefab", &AchievementsUI::sectionHeaderPrefab);
    type.Field("killSectionHeaderPrefab", &AchievementsUI::killSectionHeaderPrefab);
    type.Field("bossSectionHeaderPrefab", &AchievementsUI::bossSectionHeaderPrefab);
    type.Field("icons", &AchievementsUI::icons);
    type.Field("visibleCategories", &AchievementsUI::visibleCategories);
    type.Field("statusText", &AchievementsUI::statusText);
    type.Field("categoryTabs", &AchievementsUI::categoryTabs);
    type.Method("Open", &AchievementsUI::Open);
    type.Method("Toggle", &AchievementsUI::Toggle);
    type.Method("Close", &AchievementsUI::Close);
    type.Method("ShowCategory", &AchievementsUI::ShowCategory);
    type.Method("ShowAllCategories", &AchievementsUI::ShowAllCategories);
}

void AchievementsUI::OnCreate() {
    // An object that does not become the instance leaves its templates and tabs as they are.
    if (!ClaimInstance(Instance, *this)) return;
    // The templates are objects in the scene, so they are hidden here and their clones switched on
    // in `Rebuild`.
    if (rowPrefab) rowPrefab->Owner().SetActive(false);
    for (const Ref<Object>& header : {sectionHeaderPrefab, killSectionHeaderPrefab, bossSectionHeaderPrefab})
        SetShown(header, false);
    MarkCategoryTabs();
}

void AchievementsUI::OnEnable() {
    Listen(ProfileUi::PinChanged(), [this] {
        if (IsActiveAndEnabled()) Rebuild();
    });
    // The status is made again from its source, since the label holds only finished text.
    Listen(LocalizationManager::OnLanguageChanged(), [this] {
        if (statusText) statusText->SetText(_status.Make());
    });
}

void AchievementsUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

bool AchievementsUI::IsShown() const {
    return panel && panel->IsActive();
}

// Opening

void AchievementsUI::Open() {
    Log::Info("[Achievements] Open() panel={} listContainer={} rowPrefab={} connected={}", static_cast<bool>(panel),
              static_cast<bool>(listContainer), static_cast<bool>(rowPrefab), TcpGameClient::Connected() != nullptr);
    SetShown(panel, true);
    // The target comes first because the request sends `_viewName`. The list is drawn without
    // waiting for the answer, and again when the snapshot arrives.
    SelectProfileTarget();
    RequestSnapshot();
    Rebuild();
}

void AchievementsUI::Toggle() {
    // A missing panel counts as closed, so the data is still requested.
    const bool open = !panel || !panel->IsActiveSelf();
    SetShown(panel, open);
    if (!open) return;
    SelectProfileTarget();
    RequestSnapshot();
    Rebuild();
}

void AchievementsUI::Close() {
    SetShown(panel, false);
}

void AchievementsUI::SelectProfileTarget() {
    const ProfileUi* profile = ProfileUi::Instance.Get();
    const std::string name = profile ? Trim(profile->ShownName()) : std::string();
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // A blank name and the player's own nickname both mean the player, which is stored as an empty
    // target.
    const bool own = name.empty() || (registry && name == registry->nickName);
    const std::string target = own ? std::string() : name;
    // Another target must not show the former one's figures while its snapshot is under way.
    // Reopening the same one keeps them until the answer comes.
    if (target != _viewName) {
        _viewCounters.clear();
        _viewClaimed.clear();
    }
    _viewName = target;
    // Removes the notice left from the last visit.
    SetStatus({});
}

// Requests

void AchievementsUI::RequestSnapshot() {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendAchievementSnapshotRequest(_viewName);
}

void AchievementsUI::RequestOwnSnapshot() {
    // Sent without a name, whoever is being viewed, as a claim concerns the player alone.
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendAchievementSnapshotRequest();
}

void AchievementsUI::Claim(int32_t achievementId) {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return SetStatus(NoticeText::Of("achievement.no_server_connection"));
    // Nothing is marked as claimed yet; that waits for `OnClaimResult`.
    client->SendAchievementClaim(achievementId);
}

void AchievementsUI::SetStatus(NoticeText text) {
    // Kept beside the label so that a change of language can make the text again.
    _status = std::move(text);
    const std::string shown = _status.Make();
    if (statusText) statusText->SetText(shown);
    if (!shown.empty()) Log::Info("[Achievements] {}", shown);
}

// Replies

void AchievementsUI::OnSnapshot(const AchievementSnapshotMessage& msg) {
    const std::string& name = msg.playerName;
    std::map<int32_t, int32_t>* counters = nullptr;
    std::set<int32_t>* claimed = nullptr;
    // An empty name is the player's own snapshot, and any other must match the target in view. An
    // answer for a target since left is dropped, or it would fill the stores of the wrong player.
    if (name.empty()) {
        counters = &_counters;
        claimed = &_claimed;
    } else if (name == _viewName) {
        counters = &_viewCounters;
        claimed = &_viewClaimed;
    } else {
        return;
    }
    // A snapshot replaces the stores as a whole, so ids and counters it no longer lists disappear.
    counters->clear();
    claimed->clear();
    for (const AchievementKillCount& counter : msg.counters) (*counters)[counter.counterId] = counter.value;
    claimed->insert(msg.claimedIds.begin(), msg.claimedIds.end());
    // The player's own snapshot is stored even while another is viewed, but then the list on
    // screen does not depend on it.
    if (name.empty() ? !IsViewingOther() : name == _viewName) Rebuild();
}

void AchievementsUI::OnProgressUpdate(const AchievementProgressUpdateMessage& msg) {
    // Stored even when the window is closed, as the next opening draws from it. Only a visible
    // list of the player's own is redrawn.
    _counters[msg.counterId] = msg.value;
    if (IsShown() && !IsViewingOther()) Rebuild();
}

void AchievementsUI::OnClaimResult(const AchievementClaimResultMessage& msg) {
    NoticeText status;
    if (msg.success) {
        // Entered at once, so that the row moves on to its next tier before the requested snapshot
        // arrives.
        _claimed.insert(msg.achievementId);
        // The figures are grouped as the language in force groups them.
        status = NoticeText::Made([gold = msg.gold, experience = msg.experience] {
            return L::T("achievement.reward_received", FormatNumber(gold, "N0"), FormatNumber(experience, "N0"));
        });
    } else {
        // The server's reason takes precedence; the general text serves when it gives none.
        status = msg.message.empty() ? NoticeText::Of("achievement.claim_failed_default")
                                     : NoticeText::FromServer(msg.message);
    }
    SetStatus(std::move(status));
    // Asked for after a failure too, which brings the stores back in line with the server.
    RequestOwnSnapshot();
    if (!IsViewingOther()) Rebuild();
}

// The list

void AchievementsUI::ShowCategory(int32_t category) {
    visibleCategories = {static_cast<AchievementCategory>(category)};
    Rebuild();
}

void AchievementsUI::ShowAllCategories() {
    // An empty filter lets every category through.
    visibleCategories.clear();
    Rebuild();
}

// Gathers the tiers of each counter, with groups in the order in which the catalogue first names
// their counters. Definitions for counters 7, 3, 7 give two groups, the first with both tiers of
// 7. No group is empty, which `Rebuild` relies on when it takes the front one.
std::vector<std::vector<AchievementDef>> AchievementsUI::GroupedByCounter() {
    std::vector<std::vector<AchievementDef>> groups;
    std::map<int32_t, size_t> indexOf;
    for (const AchievementDef& def : AchievementCatalog::All()) {
        // Positions are stored instead of pointers, because `groups` may move its elements as it
        // grows. A new counter gets the current size, which is the index of the group added next.
        const auto [place, made] = indexOf.try_emplace(def.counterId, groups.size());
        if (made) groups.emplace_back();
        groups[place->second].push_back(def);
    }
    // `BindGroup` expects ascending thresholds. The sort is stable, so equal ones keep the
    // catalogue's order.
    for (auto& group : groups) std::ranges::stable_sort(group, {}, &AchievementDef::threshold);
    return groups;
}

std::string AchievementsUI::CategoryTitle(AchievementCategory category) {
    const std::string_view key = CategoryTitleKey(category);
    // A category without a key gives an empty title and is not looked up.
    return key.empty() ? std::string() : L::T(key);
}

std::string_view AchievementsUI::CategoryTitleKey(AchievementCategory category) {
    switch (category) {
        case AchievementCategory::Kill: return "achievement.category_kill";
        case AchievementCategory::Boss: return "achievement.category_boss";
        case AchievementCategory::Collection: return "achievement.category_collection";
        case AchievementCategory::Combat: return "achievement.category_combat";
        case AchievementCategory::Survival: return "achievement.category_survival";
        case AchievementCategory::Economy: return "achievement.category_economy";
        case AchievementCategory::Activity: return "achievement.category_activity";
        default: return {};
    }
}

const AchievementsUI::KindIcon* AchievementsUI::GetIcon(int32_t counterId) const {
    const auto found =
        std::ranges::find_if(icons, [counterId](const KindIcon& each) { return each.kind == counterId; });
    // Points into `icons`, so it is valid only while that vector is unchanged. Null when the
    // counter has no icon.
    return found == icons.end() ? nullptr : &*found;
}

void AchievementsUI::SpawnSectionHeader(AchievementCategory category) {
    // Kills and bosses use their own template if it is set, otherwise the common one. With none at
    // all the section goes without a header.
    Object* headerTemplate =
        category == AchievementCategory::Kill && killSectionHeaderPrefab   ? killSectionHeaderPrefab.Get()
        : category == AchievementCategory::Boss && bossSectionHeaderPrefab ? bossSectionHeaderPrefab.Get()
                                                                           : sectionHeaderPrefab.Get();
    if (!headerTemplate) return;
    Object& header = headerTemplate->Clone(listContainer.Get());
    header.SetName("Section_" + std::to_string(static_cast<int32_t>(category)));
    header.SetActive(true);
    if (Label* title = header.FindInChildren<Label>())
        LocalizedText::Show(*title, [category] { return CategoryTitle(category); });
}

void AchievementsUI::MarkCategoryTabs() {
    for (size_t i = 0; i < categoryTabs.size(); ++i) {
        Image* tab = categoryTabs[i].Get();
        if (!tab) continue;
        // The first tab stands for all categories, and each later one for the category whose
        // number is one less than its index: category 2 lights tab 3. A filter of several
        // categories lights none.
        const bool shown =
            i == 0 ? visibleCategories.empty()
                   : visibleCategories.size() == 1 && static_cast<size_t>(visibleCategories.front()) + 1 == i;
        UiTheme::SetSelected(*tab, shown, JournalPalette::Selected(), JournalPalette::Button());
    }
}

void AchievementsUI::Rebuild() {
    // Done before the checks below, so the tabs are right even when no list can be built.
    MarkCategoryTabs();
    Object* container = listContainer.Get();
    if (!container || !rowPrefab) return;
    // Backwards, so that a child removed at once does not shift those still to be visited.
    for (int i = container->ChildCount() - 1; i >= 0; --i) {
        Object& child = container->Child(i);
        // The templates may lie in the same container and must outlive the clearing, as the new
        // rows are cloned from them.
        if (&child == &rowPrefab->Owner() || &child == sectionHeaderPrefab.Get() ||
            &child == killSectionHeaderPrefab.Get() || &child == bossSectionHeaderPrefab.Get())
            continue;
        child.Destroy();
    }
    const bool own = !IsViewingOther();
    const auto& counters = own ? _counters : _viewCounters;
    const auto& claimed = own ? _claimed : _viewClaimed;
    ProfileUi* profile = ProfileUi::Instance.Get();
    std::optional<AchievementCategory> lastHeader;
    for (const std::vector<AchievementDef>& group : GroupedByCounter()) {
        const AchievementDef& first = group.front();
        if (!visibleCategories.empty() &&
            std::ranges::find(visibleCategories, first.category) == visibleCategories.end())
            continue;
        // Compares only with the previous group shown. Groups are not sorted by category, so Kill,
        // Boss, Kill in the catalogue gives three headers.
        if (!lastHeader || *lastHeader != first.category) {
            SpawnSectionHeader(first.category);
            lastHeader = first.category;
        }
        Object& copy = rowPrefab->Owner().Clone(container);
        copy.SetName("Achievement_" + std::to_string(first.counterId));
        copy.SetActive(true);
        auto* row = copy.Get<AchievementRowUI>();
        // The copy stays in the list unbound, and the remaining groups are still built.
        if (!row) {
            Log::Warning("[Achievements] rowPrefab без компонента AchievementRowUI.");
            continue;
        }
        const auto value = counters.find(first.counterId);
        const KindIcon* icon = GetIcon(first.counterId);
        std::function<void()> pin;
        bool pinned = false;
        // Only the player's own achievements can be pinned or claimed; for anyone else both
        // callbacks stay empty.
        if (own && profile) {
            const int64_t claimedTiers =
                std::ranges::count_if(group, [&](const AchievementDef& tier) { return claimed.contains(tier.id); });
            // The claimed count is fixed at this rebuild, while the profile is looked up again at
            // the tap, as it may be gone by then.
            pin = [counterId = first.counterId, claimedTiers] {
                if (ProfileUi* shown = ProfileUi::Instance.Get()) shown->RequestPinAchievement(counterId, claimedTiers);
            };
            pinned = profile->IsPinned(ProfilePins::Achievement(first.counterId));
        }
        std::function<void(int32_t)> claim;
        if (own) claim = [this](int32_t id) { Claim(id); };
        // A counter the server has not reported counts as 0.
        row->BindGroup(group, value == counters.end() ? 0 : value->second, &claimed, std::move(claim),
                       icon ? icon->icon : Asset<Sprite>(), icon ? std::optional(icon->color) : std::nullopt,
                       std::move(pin));
        // Has to follow `BindGroup`, which sets the title that the pin mark is put before.
        row->SetPinned(pinned);
    }
}

}  // namespace cinder
