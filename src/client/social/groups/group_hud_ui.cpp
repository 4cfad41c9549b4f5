/*
 * Draws the group panel of the HUD and keeps its rows current. A new member list rebuilds the rows
 * from a hidden template, and a timer, a language change or a rebuild then refreshes them in
 * place. Each refresh finds a member's connection id, picks the best source of health it has and
 * hands the result to the row, which chooses the text and the bar's colour. Members and rows are
 * two parallel vectors matched by index, so they have to be rebuilt together. The rows also poll
 * the voice controller every frame for their speaking icons.
 */
#include "client/social/groups/group_hud_ui.h"

#include <algorithm>
#include <cmath>

#include "base/parse.h"
#include "base/text.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/audio/voice/voice_group_controller.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

void SetText(const Ref<Label>& label, std::string_view text) {
    if (label) label->SetText(text);
}

}  // namespace

// A member's row

void GroupMemberHudEntry::Describe(TypeBuilder<GroupMemberHudEntry>& type) {
    type.Field("nameText", &GroupMemberHudEntry::nameText);
    type.Field("healthText", &GroupMemberHudEntry::healthText);
    type.Field("locationText", &GroupMemberHudEntry::locationText);
    type.Field("healthBarFill", &GroupMemberHudEntry::healthBarFill);
    type.Field("colorHigh", &GroupMemberHudEntry::colorHigh);
    type.Field("colorMedium", &GroupMemberHudEntry::colorMedium);
    type.Field("colorLow", &GroupMemberHudEntry::colorLow);
    type.Field("colorDead", &GroupMemberHudEntry::colorDead);
}

void GroupMemberHudEntry::UpdateEntry(std::string_view nickname, int32_t hp, int32_t maxHp, std::string_view location) {
    // The trimmed name is kept apart from the shown one, because OnFrame uses it to look the
    // member up in the voice controller.
    _micName = Trim(nickname);
    EnsureMicIcon();
    SetText(nameText, nickname);
    SetText(locationText, location);
    Image* bar = healthBarFill.Get();
    // Without a maximum there is no share to compute, and this branch also avoids a division by
    // zero. Health 0 of 0 shows a dash and 35 of 0 shows "35", both with a full bar in the high
    // colour.
    if (maxHp < 1) {
        SetText(healthText, hp < 1 ? "—" : std::to_string(hp));
        if (bar) {
            bar->SetFillAmount(1);
            bar->SetColor(colorHigh);
        }
        return;
    }
    // Health above the maximum or below zero is clamped for the bar only; the text below still
    // shows the raw numbers.
    const float share = std::clamp(static_cast<float>(hp) / static_cast<float>(maxHp), 0.0f, 1.0f);
    SetText(healthText, std::to_string(hp) + "/" + std::to_string(maxHp));
    if (!bar) return;
    bar->SetFillAmount(share);
    // Death is tested first, or zero health would fall under the low colour. The limits belong to
    // the lower band: 25 of 100 is low, 50 of 100 is medium and 51 of 100 is high.
    bar->SetColor(hp < 1 ? colorDead : share <= 0.25f ? colorLow : share <= 0.5f ? colorMedium : colorHigh);
}

void GroupMemberHudEntry::SetUnavailable(std::string_view nickname) {
    _micName = Trim(nickname);
    EnsureMicIcon();
    SetText(nameText, nickname);
    SetText(healthText, "—");
    SetText(locationText, L::T("groups.other_location"));
    if (Image* bar = healthBarFill.Get()) {
        bar->SetFillAmount(0);
        bar->SetColor(colorDead);
    }
}

void GroupMemberHudEntry::EnsureMicIcon() {
    // Both update methods call this on every refresh, so an icon that was already made is kept.
    if (_micIcon) return;
    Object& made = UiPrefabLibrary::Create("GroupSpeaker", &Owner());
    _micIcon = made.Get<Image>();
    if (!_micIcon) _micIcon = made.FindInChildren<Image>(Include::Inactive);
    made.SetActive(true);
    // The icon starts switched off, and OnFrame turns it on once the member speaks.
    if (_micIcon) _micIcon->SetEnabled(false);
}

void GroupMemberHudEntry::OnFrame() {
    Image* icon = _micIcon.Get();
    if (!icon) return;
    const VoiceGroupController* voice = VoiceGroupController::Instance.Get();
    bool speaking = false;
    if (voice && !_micName.empty()) {
        // The player's own row follows his transmitting state, while the other rows follow what
        // the voice controller reports for that name. An empty player name matches nobody.
        const bool self = !voice->PlayerName().empty() && EqualsIgnoreCase(Trim(voice->PlayerName()), _micName);
        // A muted member shows no icon even while he speaks.
        speaking = self ? voice->IsTransmitting() : !voice->IsMuted(_micName) && voice->IsSpeaking(_micName);
    }
    if (icon->IsEnabled() != speaking) icon->SetEnabled(speaking);
}

// The panel

void GroupHudUI::Describe(TypeBuilder<GroupHudUI>& type) {
    type.Field("hudPanel", &GroupHudUI::hudPanel);
    type.Field("entryParent", &GroupHudUI::entryParent);
    type.Field("entryPrefab", &GroupHudUI::entryPrefab);
    type.Field("sceneDisplayNames", &GroupHudUI::sceneDisplayNames);
    type.Method("OpenGroupSettings", &GroupHudUI::OpenGroupSettings);
}

void GroupHudUI::OnCreate() {
    if (!ClaimInstance(Instance, *this)) return;
    // The template stays hidden, and each clone is switched on by itself in RebuildEntries.
    if (entryPrefab) entryPrefab->Owner().SetActive(false);
    if (Object* panel = hudPanel.Get()) {
        if (auto* image = panel->Get<Image>()) image->SetHitTarget(true);
        if (auto* button = panel->Get<Button>()) {
            // Earlier handlers are dropped first, so that one click on the panel runs
            // OpenGroupSettings and nothing else.
            button->OnClick.Clear();
            button->OnClick.Subscribe(*this, [this] { OpenGroupSettings(); });
        }
        panel->SetActive(false);
    }
}

void GroupHudUI::OnEnable() {
    // Location names are translated while the rows are refreshed, so a new language needs a
    // refresh to show.
    Listen(LocalizationManager::OnLanguageChanged(), [this] { RefreshHealthAndLocation(); });
}

void GroupHudUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void GroupHudUI::RefreshMembers(std::span<const std::optional<PlayerEquipmentData>> equipmentList) {
    _members.clear();
    for (const auto& entry : equipmentList) {
        // Empty entries of the list are skipped. The cached vitals are left as they were, so a
        // member who stays keeps his last reported health.
        if (entry) _members.push_back({.name = entry->playerName, .connectionId = entry->connectionId});
    }
    RebuildEntries();
}

void GroupHudUI::RebuildEntries() {
    for (const Ref<GroupMemberHudEntry>& entry : _entries) {
        if (entry) entry->Owner().Destroy();
    }
    _entries.clear();
    // This runs before the early return so that a group shrunk to one member, or to none, hides
    // the panel after its old rows are gone.
    SetShown(hudPanel, _members.size() > 1);
    if (_members.size() < 2 || !entryPrefab || !entryParent) return;
    for (const MemberInfo& member : _members) {
        Object& copy = entryPrefab->Owner().Clone(entryParent.Get());
        copy.SetName("GroupMember_" + member.name);
        copy.SetActive(true);
        if (auto* entry = copy.Get<GroupMemberHudEntry>()) _entries.emplace_back(*entry);
    }
    // Fills the new rows at once instead of leaving the template's texts until the timer runs out.
    RefreshHealthAndLocation();
}

void GroupHudUI::ClearHud() {
    _members.clear();
    _groupVitals.clear();
    RebuildEntries();
}

void GroupHudUI::ParseVitals(std::string_view vitalsText, std::map<std::string, VitalsCache, std::less<>>& into) {
    for (const std::string& record : Split(vitalsText, '|')) {
        const std::vector<std::string> fields = Split(record, ':');
        // A record that is short or has an unreadable number is dropped alone and the rest still
        // count: "Ann:80:100|Bob:x:100|Kim:50" yields only Ann with 80 of 100.
        if (fields.size() < 3) continue;
        const std::optional<int32_t> hp = ParseInt(Trim(fields[1]));
        const std::optional<int32_t> maxHp = ParseInt(Trim(fields[2]));
        if (!hp || !maxHp) continue;
        // A repeated name overwrites its earlier value, and names absent from the text keep
        // theirs. The name is stored untrimmed, unlike the numbers.
        into[fields[0]] = {.hp = *hp, .maxHp = *maxHp};
    }
}

void GroupHudUI::HandleGroupVitals(std::string_view vitalsText) {
    // The report is only merged into the cache here; the rows pick it up at the next refresh.
    if (!vitalsText.empty()) ParseVitals(vitalsText, _groupVitals);
}

void GroupHudUI::OnFrame() {
    if (_members.size() < 2) return;
    _refreshTimer += Time::Delta();
    if (_refreshTimer < RefreshInterval) return;
    // The timer restarts from zero and drops the excess, so the interval is a minimum. With frames
    // of 0.1 seconds the rows are refreshed every 0.2 seconds.
    _refreshTimer = 0;
    RefreshHealthAndLocation();
}

int32_t GroupHudUI::RoundHealth(float value) {
    // A value of 12.5 becomes 12 and 13.5 becomes 14. Health of 0.5 becomes 0, which UpdateEntry
    // draws in the dead colour.
    return static_cast<int32_t>(std::nearbyint(value));
}

std::string GroupHudUI::GetSceneDisplayName(std::string_view sceneName) const {
    for (const SceneDisplayName& entry : sceneDisplayNames) {
        // The first match wins, and its displayName is a translation key, not finished text. A
        // scene that is not listed shows its raw name.
        if (EqualsIgnoreCase(entry.sceneName, sceneName)) return L::T(entry.displayName);
    }
    return std::string(sceneName);
}

int32_t GroupHudUI::ResolveConnectionId(const MemberInfo& member, const PlayerClientRegistry& registry,
                                        int32_t localId) {
    // The id from the member list comes first, then the player's own nickname, then the names
    // shown on the player views. The result 0 means that no id was found.
    if (member.connectionId >= 1) return member.connectionId;
    if (!registry.nickName.empty() && EqualsIgnoreCase(registry.nickName, member.name)) return localId;
    for (const auto& [id, view] : PlayerView::ById()) {
        if (view && view->nameText && EqualsIgnoreCase(view->nameText->Text(), member.name)) return id;
    }
    return 0;
}

void GroupHudUI::RefreshHealthAndLocation() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) return;
    const std::string here = GetSceneDisplayName(Scenes::Active().Name());
    const std::string elsewhere = L::T("group.other_location");
    for (size_t i = 0; i < _entries.size() && i < _members.size(); ++i) {
        GroupMemberHudEntry* row = _entries[i].Get();
        if (!row) continue;
        const MemberInfo& member = _members[i];
        const int32_t cid = ResolveConnectionId(member, *registry, registry->LocalConnectionId);
        // The test for 1 or more keeps an unresolved member, whose id is 0, from being taken for
        // the local player while the local id is also 0.
        if (cid >= 1 && cid == registry->LocalConnectionId) {
            row->UpdateEntry(member.name, RoundHealth(registry->Healch()), RoundHealth(registry->MaxHealth()), here);
            continue;
        }
        int32_t hp = 0;
        int32_t maxHp = 0;
        bool inThisLocation = false;
        if (cid >= 1) {
            inThisLocation = registry->GetPlayerView(cid) != nullptr;
            if (const PlayerPublicVitalsState* vitals = registry->PublicVitalsOf(cid)) {
                hp = vitals->healch;
                maxHp = vitals->maxHealth;
                // Public vitals count only with a positive maximum; otherwise the group's cached
                // report gets its turn below.
                if (maxHp > 0) {
                    row->UpdateEntry(member.name, hp, maxHp, inThisLocation ? here : elsewhere);
                    continue;
                }
            }
        }
        // The cache is searched by exact spelling, case included.
        const auto cached = _groupVitals.find(member.name);
        if (cached != _groupVitals.end()) {
            // Only the group's report tells his health, but his figure tells where he is: one who stands here, whose
            // health this location has not told, is here all the same.
            if (cached->second.maxHp > 0 || cid >= 1) {
                row->UpdateEntry(member.name, cached->second.hp, cached->second.maxHp,
                                 inThisLocation ? here : elsewhere);
            } else {
                row->SetUnavailable(member.name);
            }
        } else if (cid >= 1) {
            // An id is known but no usable health was found. With 0 of 0 the row shows a dash and
            // still tells the location.
            row->UpdateEntry(member.name, hp, maxHp, inThisLocation ? here : elsewhere);
        } else {
            row->SetUnavailable(member.name);
        }
    }
}

void GroupHudUI::OpenGroupSettings() {
    JournalUI* journal = JournalUI::Instance.Get();
    if (!journal) return;
    // The journal is opened only if it is closed, and before its group page is chosen.
    if (!journal->IsOpen()) journal->ButtonJournalEn();
    journal->ButtonPanelGroupEn();
}

}  // namespace cinder
