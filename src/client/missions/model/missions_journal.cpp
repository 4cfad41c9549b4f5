// The journal's missions tab: its categories, the list of missions and tracked collect items, the info panel with its
// rewards and its action buttons, and the two clicks that abandon a mission.

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "client/economy/collect/collect_tracking.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/missions/model/mission_reward_item_ui.h"
#include "client/missions/model/mission_texts.h"
#include "client/missions/model/missions_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/localized.h"
#include "client/shell/localization/naming.h"
#include "client/shell/theme/journal_palette.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/missions/story_chapters.h"

namespace cinder {
namespace {

// Each text is a Russian base with the other languages as JSON. The literals last for the whole
// program, which ShowPicked relies on.
constexpr std::string_view kAbandonText = "Отказаться от задания";
constexpr std::string_view kAbandonTranslations = R"({"en":"Abandon quest","kk":"Тапсырмадан бас тарту"})";
constexpr std::string_view kConfirmText = "Подтвердить отказ";
constexpr std::string_view kConfirmTranslations = R"({"en":"Confirm abandonment","kk":"Бас тартуды растау"})";
constexpr std::string_view kWarningText = "Прогресс задания будет потерян. Подтверди отказ или отмени его.";
constexpr std::string_view kWarningTranslations =
    R"({"en":"Quest progress will be lost. Confirm or cancel.","kk":"Тапсырма барысы жоғалады. Растаңыз немесе болдырмаңыз."})";
constexpr std::string_view kKeepText = "Не отказываться";
constexpr std::string_view kKeepTranslations = R"({"en":"Keep quest","kk":"Тапсырманы сақтау"})";

constexpr float kButtonGap = 8;
constexpr float kButtonMaxWidth = 224;
constexpr float kButtonHeight = 46;
// Taken off the parent's width before it is shared out, which leaves 14 on each side when the
// centred row fills the parent.
constexpr float kButtonRowMargin = 28;
constexpr float kRunTimeButtonDrop = 52;

/// Where the rows go: the content of a scroll view, else the container itself.
Object* RowsOf(Object* container) {
    if (!container) return nullptr;
    // A scroll view without content falls through to the container, so the result is null only for
    // a null container.
    if (auto* scroll = container->Get<ScrollView>(); scroll && scroll->Content()) return &scroll->Content()->Owner();
    return container;
}

// Detaching takes the row out of its parent's children at once, without relying on when Destroy
// takes effect. Code that walks children by index must therefore go from last to first, so that a
// removal shifts only the places already visited.
void Discard(Object& row) {
    row.SetActive(false);
    row.SetParent(nullptr, Keep::LocalPlacement);
    row.Destroy();
}

Label* FirstText(Object* object) {
    if (!object) return nullptr;
    // A label on the object itself wins over those below it. The search below takes in inactive
    // objects, so a caption can be set while it is hidden.
    if (Label* own = object->Get<Label>()) return own;
    return object->FindInChildren<Label>(Include::Inactive);
}

void SetText(Label* label, std::string_view text) {
    if (label) label->SetText(text);
}

/// A mission's row in the list, in the current language.
std::string ListLabel(const Mission& def) {
    // Worked out at each call and not stored, because mission_update hands this function to
    // LocalizedText::Show for the row's caption.
    std::string name = MissionTexts::Name(def);
    return MissionsUI::GetMissionCategory(&def) == "Event" ? L::T("mission.event_entry", name) : name;
}

/// A fixed text of ours in the three languages, said again at each change of language.
void ShowPicked(Label* label, std::string_view base, std::string_view translations) {
    // The lambda keeps views and not copies, so both texts must outlive the label. The callers
    // pass the constants at the top.
    if (label)
        LocalizedText::Show(*label, [base, translations] { return Localized::PickFromJson(base, translations); });
}

bool IsShown(const Ref<Object>& object) {
    // Asks the object's own flag and not its parents', so the buttons count as shown even while
    // the panel around them is hidden.
    return object && object->IsActiveSelf();
}

void Show(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

Button* ButtonOf(const Ref<Object>& object) {
    return object ? object->Get<Button>() : nullptr;
}

/// A copy of a button beside it, with captions that code writes.
Object& CloneButton(Object& source, std::string name, float drop) {
    Object& clone = source.Clone(source.Parent());
    clone.SetName(std::move(name));
    std::vector<LocalizedText*> localized;
    clone.CollectInChildren(localized, Include::Inactive);
    if (auto* own = clone.Get<LocalizedText>()) localized.push_back(own);
    // The copied captions are bound to the source's texts; they go at once, before a caller writes
    // its own caption, so that none is left to write over it.
    for (LocalizedText* each : localized) each->DestroyNow();
    // The copy starts without click handlers and does nothing until a caller subscribes one.
    if (Button* button = clone.Get<Button>()) button->OnClick.Reset();
    // A positive drop lowers the copy: from y = -100 a drop of 52 puts it at y = -152.
    if (UiRect* rect = clone.Get<UiRect>()) rect->SetAnchoredPosition(rect->AnchoredPosition() - Vec2(0, drop));
    return clone;
}

}  // namespace

std::string MissionsUI::GetCategoryDisplayName(std::string_view slug) {
    if (slug == "all") return L::T("mission.cat_all");
    if (slug == "event") return "Событие";
    if (slug == "company") return L::T("mission.cat_company");
    if (slug == "side") return L::T("mission.cat_side");
    if (slug == "daily") return L::T("mission.cat_daily");
    if (slug == "weekly") return L::T("mission.cat_weekly");
    if (slug == "clan") return L::T("mission.cat_clan");
    if (slug == "done") return L::T("mission.cat_done");
    // An unknown slug is shown as it stands, so the title is not left blank.
    return std::string(slug);
}

// Slugs are lower case and categories capitalised, and both are compared exactly. An end of 0 is a
// mission still open; an end of 1 with nagrada 0 is one finished whose reward is still to be
// claimed.
bool MissionsUI::MatchesCategory(std::string_view slug, std::string_view category, int32_t end, int32_t nagrada) {
    // Only missions finished and claimed drop out, and not the daily and weekly ones: with end 1
    // and nagrada 1 a Side mission fails all four tests, while a Daily one stays.
    if (slug == "all") return end == 0 || category == "Daily" || nagrada == 0 || category == "Weekly";
    if (slug == "event") return category == "Event" && end == 0;
    if (slug == "company") return category == "Company" && end == 0;
    if (slug == "side") return category == "Side" && end == 0;
    if (slug == "clan") {
        return (category == "Clan" || category == "ClanDaily" || category == "ClanWeekly") && end == 0;
    }
    // Daily and weekly missions stay listed after they are finished and claimed, so end is not
    // asked here.
    if (slug == "daily") return category == "Daily";
    if (slug == "weekly") return category == "Weekly";
    if (slug == "done") return end == 1 && nagrada == 0;
    return false;
}

bool MissionsUI::CollectTrackingShownIn(std::string_view displayCategory) const {
    // Collect items have no mission category and are lent to these two lists. Both mission_update
    // and CategoryHasMissions ask this, so the walk through the categories can stop at "side" when
    // it holds nothing but a collect item.
    return CollectTracking::IsActive() && (displayCategory == "all" || displayCategory == "side");
}

std::vector<MissionsUI::ListEntry> MissionsUI::EntriesOf(std::string_view slug) const {
    std::vector<ListEntry> entries;
    for (const MissionState& state : _states) {
        const Mission* def = GetMissionDef(state.missionId);
        // A state without a definition has neither a name nor a category to go by, so it is left
        // out of every list.
        if (!def) continue;
        const std::string category = GetMissionCategory(def);
        if (!MatchesCategory(slug, category, state.mission_end, state.mission_nagrada)) continue;
        entries.push_back({.label = category == "Event" ? L::T("mission.event_entry", MissionTexts::Name(*def))
                                                        : MissionTexts::Name(*def),
                           .missionId = state.missionId,
                           .end = state.mission_end,
                           .nagrada = state.mission_nagrada});
    }
    // Rewards waiting to be claimed lead in these two lists; otherwise higher ids come first. With
    // 5 claimable and 7 and 9 open, "all" gives 5, 9, 7, while "daily" would give 9, 7, 5.
    const bool claimableFirst = slug == "done" || slug == "all";
    std::ranges::stable_sort(entries, [claimableFirst](const ListEntry& a, const ListEntry& b) {
        if (claimableFirst) {
            const bool aClaimable = a.end == 1 && a.nagrada == 0;
            const bool bClaimable = b.end == 1 && b.nagrada == 0;
            if (aClaimable != bClaimable) return aClaimable;
        }
        return a.missionId > b.missionId;
    });
    return entries;
}

bool MissionsUI::CategoryHasMissions(std::string_view slug) const {
    // Goes through the same two sources that mission_update builds its rows from, so a category is
    // not offered by the arrows and then found empty.
    return CollectTrackingShownIn(slug) || !EntriesOf(slug).empty();
}

Object* MissionsUI::MakeRow(std::string_view text) {
    Object* parent = RowsOf(buttonParentMission.Get());
    // Callers must expect null, which comes back when the container or the template is not set.
    if (!parent || !missionRowTemplate) return nullptr;
    Object& row = missionRowTemplate->Clone(parent);
    // A passing name: mission_update replaces it with "Collect" or with "Mission" and the id.
    row.SetName("Mission");
    row.SetActive(true);
    SetText(FirstText(&row), text);
    return &row;
}

// Rebuilds the list for one category: the old rows go, tracked collect items come first and
// missions follow. On the way it finds out whether what the info panel describes has a row in the
// new list and leaves the answer in _lastListHasSelection, which SetCategory reads right after.
void MissionsUI::mission_update(std::string_view name_vibor_mission) {
    if (Object* parent = RowsOf(buttonParentMission.Get())) {
        // Runs from the last child because Discard shortens the list. The template may sit among
        // the rows and must survive, since MakeRow clones it.
        for (int index = parent->ChildCount() - 1; index >= 0; --index) {
            if (Object& child = parent->Child(index); &child != missionRowTemplate.Get()) Discard(child);
        }
    }
    // These entries refer to the rows just discarded, so they are dropped together with them.
    _missionRows.clear();
    bool madeRow = false;
    bool collectMatch = false;
    if (CollectTrackingShownIn(name_vibor_mission)) {
        for (const ItemAsset& item : CollectTracking::GetTrackedItems()) {
            if (!item) continue;
            Object* row = MakeRow(L::T("mission.collect_title", ItemNaming::GetDisplayName(item->itemInfo)));
            if (!row) continue;
            row->SetName("Collect");
            madeRow = true;
            if (_collectInfoItem == item->itemName) collectMatch = true;
            if (Button* button = row->Get<Button>()) {
                // The handler keeps the item's name and looks the item up at the click, so a click
                // on one that is no longer tracked does nothing.
                button->OnClick.Subscribe(*row, [this, name = item->itemName] {
                    for (const ItemAsset& tracked : CollectTracking::GetTrackedItems()) {
                        if (tracked && tracked->itemName == name) return ShowCollectTrackingInfo(tracked.get());
                    }
                });
            }
        }
    }
    bool selectionShown = false;
    for (const ListEntry& entry : EntriesOf(name_vibor_mission)) {
        Object* row = MakeRow(entry.label);
        if (!row) continue;
        madeRow = true;
        row->SetName("Mission" + std::to_string(entry.missionId));
        if (const Mission* def = GetMissionDef(entry.missionId); def && FirstText(row)) {
            // Takes over from the plain text that MakeRow wrote, so the caption follows the
            // language. The callback keeps a pointer to the definition, which has to stay in place
            // as long as the row does.
            LocalizedText::Show(*FirstText(row), [def] { return ListLabel(*def); });
        }
        _missionRows.push_back({entry.missionId, *row});
        if (Button* button = row->Get<Button>()) {
            button->OnClick.Subscribe(*row, [this, id = entry.missionId, row] { vizyal_mission(id, row); });
        }
        if (Image* image = row->Get<Image>()) {
            // Only finished missions are coloured: end 1 with a taken reward gets the claimed
            // colour, end 1 with reward 0 the claimable one. An open mission keeps the template's
            // look.
            if (entry.end == 1 && entry.nagrada != 0) JournalPalette::Apply(*image, claimedRowColor);
            if (entry.end == 1 && entry.nagrada == 0) JournalPalette::Apply(*image, claimableRowColor);
        }
        // While the panel describes a collect item, a mission row does not count as the selection,
        // even if its id matches.
        if (entry.missionId == _selectedMissionId && !_collectInfoItem) selectionShown = true;
    }
    _lastListHasSelection = collectMatch || selectionShown;
    // With no rows there is nothing to describe, so the panel closes here, also for callers that
    // do not look at _lastListHasSelection.
    if (!madeRow) HideMissionInfo();
    if (missionInfoHint) LocalizedText::Bind(*missionInfoHint, madeRow ? "mission.choose" : "mission.none");
}

void MissionsUI::ShowCategoryTitle() {
    SetText(text_vibor_mission_class.Get(), GetCategoryDisplayName(_currentCategorySlug));
}

void MissionsUI::SetCategory(std::string_view slug) {
    _currentCategorySlug = std::string(slug);
    ShowCategoryTitle();
    mission_update(_currentCategorySlug);
    // Has to follow mission_update, which sets the flag for the new list. Without this step the
    // panel would go on describing a mission of the category just left.
    if (!_lastListHasSelection) HideMissionInfo();
    RefreshCategoryDropdownValue();
}

void MissionsUI::OpenDailyMissions() {
    if (JournalUI* journal = JournalUI::Instance.Get()) {
        journal->ButtonJournalEn();
        journal->ButtonPanelMissionEn();
    }
    // Set after the journal and its missions tab are opened, so this choice has the last word.
    // Without a journal the category still changes.
    SetCategory("daily");
}

void MissionsUI::OpenWeeklyMissions() {
    if (JournalUI* journal = JournalUI::Instance.Get()) {
        journal->ButtonJournalEn();
        journal->ButtonPanelMissionEn();
    }
    SetCategory("weekly");
}

void MissionsUI::OnCategoryDropdownChanged(int index) {
    // The index counts the options of the last refresh and not CategoryDropdownSlugs: while "done"
    // is left out, whatever follows it stands one place earlier. An index outside the list is
    // ignored.
    if (index < 0 || index >= static_cast<int>(_activeCategoryDropdownSlugs.size())) return;
    SetCategory(std::string(_activeCategoryDropdownSlugs[static_cast<size_t>(index)]));
}

void MissionsUI::RefreshCategoryDropdownValue() {
    if (!categoryDropdown) return;
    const auto found = std::ranges::find(_activeCategoryDropdownSlugs, _currentCategorySlug);
    // A category that is not on offer leaves the dropdown's value as it was. The arrows can lead
    // to one, as they walk MissionCategoryOrder and not the dropdown's slugs.
    if (found != _activeCategoryDropdownSlugs.end()) {
        // Set silently because the category has been chosen already; a change event would come
        // back through OnCategoryDropdownChanged into SetCategory and rebuild the list once more.
        categoryDropdown->SetValueSilently(static_cast<int>(found - _activeCategoryDropdownSlugs.begin()));
    }
}

void MissionsUI::RefreshCategoryDropdownOptions() {
    if (!categoryDropdown) return;
    // The slugs and the shown names are filled in the same pass, so a position in the dropdown
    // stands for the same category in both.
    _activeCategoryDropdownSlugs.clear();
    const bool claimable = HasClaimableReward();
    std::vector<std::string> names;
    for (const std::string_view slug : CategoryDropdownSlugs) {
        if (slug == "done" && !claimable) continue;
        _activeCategoryDropdownSlugs.emplace_back(slug);
        names.push_back(GetCategoryDisplayName(slug));
    }
    categoryDropdown->SetOptions(std::move(names));
    // When the current category is no longer offered, as with "done" after the last claim, the
    // first option takes over and its list is built. Otherwise only the dropdown's value is set
    // and the rows stay.
    if (std::ranges::find(_activeCategoryDropdownSlugs, _currentCategorySlug) != _activeCategoryDropdownSlugs.end()) {
        RefreshCategoryDropdownValue();
    } else {
        SetCategory(_activeCategoryDropdownSlugs.empty() ? std::string("all") : _activeCategoryDropdownSlugs.front());
    }
}

void MissionsUI::SwitchMissionCategory(int direction) {
    if (!text_vibor_mission_class) return;
    constexpr int count = static_cast<int>(std::size(MissionCategoryOrder));
    // The remainder of a negative number is negative in C++, so the count is added before a second
    // remainder. With a count of 8, -1 becomes (-1 + 8) % 8 = 7, the last category.
    const auto wrap = [](int index) { return ((index % count) + count) % count; };
    const auto found = std::ranges::find(MissionCategoryOrder, _currentCategorySlug);
    // Without a known current category the walk starts at the first step.
    const int start = found == std::end(MissionCategoryOrder) ? 0 : static_cast<int>(found - MissionCategoryOrder);
    // With a direction of 1 or -1 the walk tries each other category once and comes back to the
    // starting one last. If none has anything to show, the category and the list stay as they are.
    for (int step = 1; step <= count; ++step) {
        const std::string_view slug = MissionCategoryOrder[wrap(start + step * direction)];
        if (!CategoryHasMissions(slug)) continue;
        _currentCategorySlug = std::string(slug);
        ShowCategoryTitle();
        mission_update(_currentCategorySlug);
        RefreshCategoryDropdownValue();
        return;
    }
}

// The info panel ------------------------------------------------------------------------------------------------------

void MissionsUI::SetObjectiveTexts(std::string_view text) {
    SetText(descriptionYslovieMission.Get(), text);
    // button_active_mission reads this label back when no mission is selected, so it carries the
    // whole objective and not just a name.
    SetText(who_mission.Get(), text);
}

// The button and the category are ignored; a call counts as a fresh selection whatever they are.
void MissionsUI::vizyal_mission(int32_t id_mission, Object* /*buttonGO*/, std::string_view /*name_vibor_mission*/) {
    ShowMissionInfo(id_mission, true);
}

// With now set this is a new selection: the moment is taken, the id is stored, a collect item is
// forgotten and the abandon buttons are hidden before the panel is filled. With now false the
// texts and rewards are written again for the same moment, and the buttons are not touched.
void MissionsUI::ShowMissionInfo(int32_t id_mission, bool now) {
    if (now) {
        _journalMoment = LocalNow();
        _selectedMissionId = id_mission;
        _collectInfoItem.reset();
        SetRefuseCollectVisible(false);
        Show(button_refuse_mission, false);
        Show(_cancelRefuseMissionButton, false);
    }
    const MissionState* state = FirstState(id_mission);
    const Mission* def = GetMissionDef(id_mission);
    // Progress comes from the state and texts from the definition, so the panel needs both. If
    // either is missing, the error is logged and nothing is written to the panel.
    if (!state || !def) return Log::Error("Некорректный формат информации о миссии.");
    Show(information_mission, true);
    SetText(name_mission.Get(), MissionTexts::Name(*def));
    const std::string chapter =
        StoryChapters::Label(StoryChapters::Of(id_mission), LocalizationManager::CurrentLanguage());
    const std::string description = MissionTexts::Description(*def);
    SetText(description_mission.Get(), chapter.empty() ? description : chapter + "\n\n" + description);
    // A blank category is passed as "Company", just as in RefreshSelectedMissionPanel, so both
    // build the line by the same rule.
    SetObjectiveTexts(
        BuildMissionObjectiveTextAt(MissionTexts::Goal(*def), def->nickNameNpc, state->killNps, def->killNps,
                                    IsBlank(def->missionCategory) ? "Company" : def->missionCategory, _journalMoment));
    ShowMissionRewards(def);
    // The buttons' captions follow the language by themselves, and an abandon half done stays so.
    if (now) UpdateMissionActionButtons(id_mission, state->mission_end, state->mission_nagrada);
}

// Renews what progress can change, the objective line and the buttons, for the present moment, and
// leaves name, story and rewards alone. Because it goes through UpdateMissionActionButtons, an
// abandon waiting for its second click falls back to the first step.
void MissionsUI::RefreshSelectedMissionPanel() {
    // The id is -1 while a collect item fills the panel, so a mission's progress does not write
    // over it.
    if (_selectedMissionId < 1) return;
    const std::optional<MissionView> view = GetMissionById(_selectedMissionId);
    if (!view) return;
    _journalMoment = LocalNow();
    SetObjectiveTexts(
        BuildMissionObjectiveTextAt(view->descriptionYslovie, view->nickNameNpc, view->killNps, view->killNpsEnd,
                                    IsBlank(view->category) ? "Company" : view->category, _journalMoment));
    UpdateMissionActionButtons(view->missionId, view->mission_end, view->mission_nagrada);
}

void MissionsUI::HideMissionInfo() {
    Show(information_mission, false);
    // Only the collect item is forgotten; _selectedMissionId keeps its value when the panel
    // closes.
    _collectInfoItem.reset();
    SetRefuseCollectVisible(false);
    Show(button_refuse_mission, false);
    Show(_cancelRefuseMissionButton, false);
}

void MissionsUI::UpdateNavToggleButton(int32_t missionId) {
    // The label set for the caption is preferred, and the first text found on the button serves
    // when there is none.
    Label* caption = button_navtoggle_label ? button_navtoggle_label.Get() : FirstText(button_navtoggle_mission.Get());
    if (caption)
        LocalizedText::Bind(*caption,
                            IsMissionNavigationEnabled(missionId) ? "mission.marker_on" : "mission.marker_off");
}

// Sets the buttons from the two progress values: end 0 shows tracking and markers, end 1 with
// reward 0 shows the claim, end 1 with another reward shows the note that it was taken. The
// abandon button follows its own rule in CanRefuseMission. The layout comes last because it places
// only what is shown by then.
void MissionsUI::UpdateMissionActionButtons(int32_t missionId, int32_t missionEnd, int32_t missionReward) {
    UpdateRefuseMissionButton(missionId);
    Show(button_track_mission, missionEnd == 0);
    if (Button* track = ButtonOf(button_track_mission)) {
        // The button is shared by all missions and by collect items. Without the reset a click
        // would also run the handler of whatever was shown before.
        track->OnClick.Reset();
        track->OnClick.Subscribe(*this, [this, missionId] {
            // As in button_active_mission, the active collect item is cleared before a mission
            // becomes the active one.
            CollectTracking::ClearActive();
            SetActiveMission(missionId);
        });
    }
    Show(button_navtoggle_mission, missionEnd == 0);
    if (Button* markers = ButtonOf(button_navtoggle_mission)) {
        markers->OnClick.Reset();
        markers->OnClick.Subscribe(*this, [this, missionId] {
            ToggleMissionNavigation(missionId);
            UpdateNavToggleButton(missionId);
        });
        if (missionEnd == 0) UpdateNavToggleButton(missionId);
    }
    Show(button_nagrada_mission, missionEnd == 1 && missionReward == 0);
    if (Button* claim = ButtonOf(button_nagrada_mission)) {
        claim->OnClick.Reset();
        claim->OnClick.Subscribe(*this, [this, missionId] { mission_nagrada_en(missionId); });
    }
    Show(textNagradZabrana, missionEnd == 1 && missionReward != 0);
    LayoutMissionActionButtons();
}

void MissionsUI::LayoutMissionActionButtons() {
    if (!button_track_mission) return;
    Object* parent = button_track_mission->Parent();
    UiRect* parentRect = parent ? parent->Get<UiRect>() : nullptr;
    if (!parentRect) return;
    std::vector<UiRect*> visible;
    // The order here is the order on screen from left to right; a hidden button takes no place in
    // the row.
    for (const Ref<Object>* button : {&button_nagrada_mission, &button_track_mission, &button_navtoggle_mission,
                                      &button_refuse_mission, &_cancelRefuseMissionButton}) {
        if (!IsShown(*button)) continue;
        if (UiRect* rect = (*button)->Get<UiRect>()) visible.push_back(rect);
    }
    // Also keeps the count, by which the width is divided below, from being zero.
    if (visible.empty()) return;
    // Taken from the track button even when it is hidden itself. The copies were lowered by
    // CloneButton, and this y brings them into the same row.
    const float y = button_track_mission->Require<UiRect>().AnchoredPosition().y;
    const auto n = static_cast<float>(visible.size());
    // In a parent 600 wide, two buttons could have (600 - 28 - 8) / 2 = 282 each and are held to
    // 224; three get (600 - 28 - 16) / 3, about 185.
    const float width = std::min(kButtonMaxWidth, (parentRect->Width() - kButtonRowMargin - kButtonGap * (n - 1)) / n);
    for (size_t index = 0; index < visible.size(); ++index) {
        UiRect& rect = *visible[index];
        rect.SetAnchors({0.5f, 1}, {0.5f, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetSize({width, kButtonHeight});
        // With anchor and pivot at the top centre, x counts from the parent's middle. Two buttons
        // 224 wide stand at -116 and 116; a third would put the second one at 0.
        rect.SetAnchoredPosition({(width + kButtonGap) * (static_cast<float>(index) - (n - 1) / 2), y});
    }
}

// Rewards -------------------------------------------------------------------------------------------------------------

void MissionsUI::ClearMissionRewards() {
    if (!parentNagrada) return;
    // Last to first because Discard removes the child, and past the template, which
    // SpawnRewardItem clones for the next mission.
    for (int index = parentNagrada->ChildCount() - 1; index >= 0; --index) {
        if (Object& child = parentNagrada->Child(index); &child != rewardItemTemplate.Get()) Discard(child);
    }
}

void MissionsUI::SpawnRewardItem(Asset<Sprite> icon, std::string_view title, std::string_view amount) {
    if (!rewardItemTemplate || !parentNagrada) return;
    Object& item = rewardItemTemplate->Clone(parentNagrada.Get());
    item.SetName("Reward");
    MissionRewardItemUI* ui = item.Get<MissionRewardItemUI>();
    if (!ui) {
        Log::Error("У шаблона награды нет MissionRewardItemUI.");
        // The clone is already in the list at this point, so it is taken out again and no row
        // stays without its texts.
        Discard(item);
        return;
    }
    item.SetActive(true);
    ui->Setup(std::move(icon), title, amount);
}

// Clears before the null check, so a call without a definition leaves an empty list. Money and
// experience below 1 get no row, while items are listed whatever their amount: 100 money, 0
// experience and one item make two rows.
void MissionsUI::ShowMissionRewards(const Mission* def) {
    ClearMissionRewards();
    if (!def) return;
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    for (const Nagrada& reward : def->nagrada) {
        if (reward.mony >= 1) {
            SpawnRewardItem(moneyRewardIcon, L::T("mission.reward_currency"), std::to_string(reward.mony));
        }
        if (reward.experiens >= 1) {
            SpawnRewardItem(experienceRewardIcon, L::T("mission.reward_exp"), std::to_string(reward.experiens));
        }
        for (const Item& item : reward.item) {
            // Without a client or a catalog entry the reward is still listed, under its raw name
            // and without a picture, which MissionRewardItemUI::Setup then hides.
            const ItemAsset asset = client ? client->GetItem(item.name_item) : nullptr;
            SpawnRewardItem(asset ? asset->icon.Get() : nullptr,
                            asset ? ItemNaming::GetDisplayName(asset->itemInfo) : item.name_item,
                            std::to_string(item.amount_item));
        }
    }
}

// Abandoning ----------------------------------------------------------------------------------------------------------

bool MissionsUI::CanRefuseMission(int32_t missionId) const {
    const Mission* def = GetMissionDef(missionId);
    const MissionState* state = FirstState(missionId);
    // The mission's end is not asked: one that is finished but whose reward is not yet taken still
    // passes this line.
    if (!def || def->isCompleted || !state || state->mission_nagrada != 0) return false;
    const std::string category = GetMissionCategory(def);
    return category == "Side" || category == "Daily" || category == "Weekly";
}

// Puts the abandon button back to its first step: no mission waits for confirmation, the first
// caption returns and the keep button hides. UpdateMissionActionButtons calls this, so each
// refresh of the buttons withdraws a confirmation half given.
void MissionsUI::UpdateRefuseMissionButton(int32_t missionId) {
    _confirmRefuseMissionId = -1;
    Show(_cancelRefuseMissionButton, false);
    // Made once, from the track button, and kept for later missions. When the abandon button is
    // already set, no keep button is made here, so the code that uses the keep button checks for
    // it.
    if (!button_refuse_mission && button_track_mission) {
        button_refuse_mission = CloneButton(*button_track_mission, "RefuseMission", kRunTimeButtonDrop);
        _cancelRefuseMissionButton = CloneButton(*button_refuse_mission, "CancelMissionRefusal", kRunTimeButtonDrop);
        _cancelRefuseMissionButton->SetActive(false);
    }
    if (!button_refuse_mission) return;
    button_refuse_mission->SetActive(CanRefuseMission(missionId));
    SetRefuseCaption(kAbandonText, kAbandonTranslations);
    if (Button* button = ButtonOf(button_refuse_mission)) {
        button->OnClick.Reset();
        button->OnClick.Subscribe(*this, [this, missionId] { OnRefuseMissionClicked(missionId); });
        // Undoes the lock that a confirmed click sets in OnRefuseMissionClicked; otherwise the
        // button would stay dead for the next mission shown.
        button->SetInteractable(true);
    }
}

void MissionsUI::SetRefuseCaption(std::string_view base, std::string_view translations) {
    ShowPicked(FirstText(button_refuse_mission.Get()), base, translations);
}

// One handler serves both clicks, told apart by _confirmRefuseMissionId. For mission 12 the first
// click finds -1, stores 12 and asks for confirmation; the second finds 12 and goes on to
// mission_refuse.
void MissionsUI::OnRefuseMissionClicked(int32_t missionId) {
    // Asked again at each click, because progress may have moved on since the button was shown.
    // The button is then set anew for the mission and nothing is sent.
    if (!CanRefuseMission(missionId)) return UpdateRefuseMissionButton(missionId);
    if (_confirmRefuseMissionId != missionId) {
        _confirmRefuseMissionId = missionId;
        // The other actions step aside while the question is open, which leaves the confirm and
        // keep buttons for the layout below to centre.
        Show(button_track_mission, false);
        Show(button_navtoggle_mission, false);
        Show(button_nagrada_mission, false);
        SetRefuseCaption(kConfirmText, kConfirmTranslations);
        Service<NotificationOutlet>().ShowNotification(
            NoticeText::Made([] { return Localized::PickFromJson(kWarningText, kWarningTranslations); }));
        if (_cancelRefuseMissionButton) {
            _cancelRefuseMissionButton->SetActive(true);
            ShowPicked(FirstText(_cancelRefuseMissionButton.Get()), kKeepText, kKeepTranslations);
            if (Button* cancel = ButtonOf(_cancelRefuseMissionButton)) {
                cancel->OnClick.Reset();
                cancel->OnClick.Subscribe(*this, [this, missionId] {
                    // The state is looked up when the keep button is clicked, so the buttons that
                    // come back fit the progress of that moment. The same call drops the pending
                    // confirmation.
                    if (const MissionState* state = FirstState(missionId)) {
                        UpdateMissionActionButtons(missionId, state->mission_end, state->mission_nagrada);
                    }
                });
            }
        }
        LayoutMissionActionButtons();
        return;
    }
    _confirmRefuseMissionId = -1;
    // Locked before the refusal goes out, so further clicks cannot repeat it.
    // UpdateRefuseMissionButton unlocks it.
    if (Button* button = ButtonOf(button_refuse_mission)) button->SetInteractable(false);
    Show(_cancelRefuseMissionButton, false);
    const Mission* def = GetMissionDef(missionId);
    // Passes the catalog's own missionName and not the translated one that the panel shows.
    mission_refuse(missionId, def ? std::string_view(def->missionName) : std::string_view());
}

// Takes a refused mission off the screen without rebuilding the list: the panel closes, its name
// and story are emptied and the one row goes.
void MissionsUI::mission_refuse_1(int32_t missionId) {
    HideMissionInfo();
    SetText(name_mission.Get(), "");
    SetText(description_mission.Get(), "");
    // Missions of one location share names, so the row goes by the mission's id.
    if (const auto row = std::ranges::find(_missionRows, missionId, &MissionRow::missionId);
        row != _missionRows.end()) {
        // The reference is checked because the row's object may be gone already; the entry is
        // erased in either case.
        if (row->row) Discard(*row->row);
        _missionRows.erase(row);
    }
    UpdateBadge();
}

// After a claim -------------------------------------------------------------------------------------------------------

int32_t MissionsUI::FindNextRewardMissionId(const std::vector<MissionState>& states, int32_t claimedId) {
    int32_t best = -1;
    for (const MissionState& state : states) {
        // The mission just claimed is passed over by id, so the result is right even if its state
        // does not show the claim yet. With 4, 9 and 12 waiting and 12 claimed, the answer is 9;
        // with nothing left it is -1.
        if (state.missionId == claimedId || state.mission_end != 1 || state.mission_nagrada != 0) continue;
        best = std::max(best, state.missionId);
    }
    return best;
}

void MissionsUI::ShowRewardClaimedState() {
    // Switches the claim button for the note without asking the mission's state, then lets the
    // layout close the gap.
    Show(textNagradZabrana, true);
    Show(button_nagrada_mission, false);
    LayoutMissionActionButtons();
}

void MissionsUI::mission_nagrada_en_1(int32_t missionId) {
    ShowCategoryTitle();
    // Rebuilt before the panel is dealt with, since the claimed mission changes its colour or
    // leaves the list, and an emptied list closes the panel.
    mission_update(_currentCategorySlug);
    if (_currentCategorySlug == "done") {
        // In "done" the next waiting reward opens by itself, so several can be claimed one after
        // another. The highest id is chosen, which is also the top row of that list.
        if (const int32_t next = FindNextRewardMissionId(_states, missionId); next >= 1) {
            vizyal_mission(next);
        } else {
            ShowRewardClaimedState();
        }
    } else {
        ShowRewardClaimedState();
    }
    UpdateBadge();
}

// Collect tracking ----------------------------------------------------------------------------------------------------

void MissionsUI::EnsureRefuseCollectButton() {
    // A button that is already set is used as it is. Otherwise one is copied from the track
    // button, and without that there is nothing to copy.
    if (button_refuse_collect || !button_track_mission) return;
    Object& clone = CloneButton(*button_track_mission, "button_refuse_collect", 0);
    UiRect* source = button_track_mission->Get<UiRect>();
    if (UiRect* rect = clone.Get<UiRect>(); rect && source) {
        // Stands to the left of the track button by its width and 12 more: next to one at x = 0
        // that is 224 wide, it lands at x = -236.
        rect->SetAnchoredPosition(source->AnchoredPosition() - Vec2(source->Width() + 12, 0));
    }
    std::vector<Label*> labels;
    clone.CollectInChildren(labels, Include::Inactive);
    if (Label* own = clone.Get<Label>()) labels.push_back(own);
    // CloneButton stripped the localized captions, so each label of the copy is bound to the new
    // text.
    for (Label* label : labels) LocalizedText::Bind(*label, "mission.collect_refuse");
    button_refuse_collect = clone;
}

void MissionsUI::SetRefuseCollectVisible(bool visible) {
    // Created only when it is to be shown; hiding one that was never made does nothing.
    if (visible) EnsureRefuseCollectButton();
    Show(button_refuse_collect, visible);
}

// Borrows the mission panel for a collect item. The mission selection is dropped and the item's
// name kept in its place until the panel closes or a mission is chosen, and the buttons that make
// sense only for missions are hidden.
void MissionsUI::ShowCollectTrackingInfo(const ItemScriptblObjectsOnline* item) {
    if (!item || !information_mission) return;
    _selectedMissionId = -1;
    _collectInfoItem = item->itemName;
    information_mission->SetActive(true);
    const std::string name = ItemNaming::GetDisplayName(item->itemInfo);
    SetText(name_mission.Get(), L::T("mission.collect_title", name));
    SetText(description_mission.Get(), L::T("mission.collect_description", name));
    SetObjectiveTexts(BuildCollectProgressText(item));
    ClearMissionRewards();
    // The item itself stands in the reward list, as one piece.
    SpawnRewardItem(item->icon.Get(), name, "1");
    Show(button_track_mission, true);
    if (Button* track = ButtonOf(button_track_mission)) {
        track->OnClick.Reset();
        // Keeps a copy of the name, so the handler does not depend on the item's pointer staying
        // valid.
        track->OnClick.Subscribe(*this, [itemName = item->itemName] { CollectTracking::SetActive(itemName); });
    }
    Show(button_nagrada_mission, false);
    Show(textNagradZabrana, false);
    Show(button_navtoggle_mission, false);
    Show(button_refuse_mission, false);
    Show(_cancelRefuseMissionButton, false);
    // Must come before the handler is set below, since the first call is what creates the button.
    SetRefuseCollectVisible(true);
    if (Button* stop = ButtonOf(button_refuse_collect)) {
        stop->OnClick.Reset();
        stop->OnClick.Subscribe(*this, [itemName = item->itemName] {
            CollectTracking::Stop(itemName);
            Service<NotificationOutlet>().Say("barter.track_stopped");
        });
    }
}

void MissionsUI::OnCollectTrackingChanged() {
    if (!buttonParentMission) return;
    // Done before the rebuild: an item that is no longer tracked loses its panel and is forgotten,
    // so mission_update does not look for its row.
    if (_collectInfoItem && !CollectTracking::IsTracking(*_collectInfoItem)) HideMissionInfo();
    mission_update(_currentCategorySlug);
    RefreshActiveMissionPanel();
}

void MissionsUI::button_active_mission() {
    CollectTracking::ClearActive();
    if (_selectedMissionId >= 1) return SetActiveMission(_selectedMissionId);
    // Without a selected id the panel's own texts stand in for the mission, and a missing label
    // counts as empty text.
    active_mission(name_mission ? name_mission->Text() : std::string(),
                   who_mission ? who_mission->Text() : std::string());
}

void MissionsUI::mission_take_1(std::string_view missionName, std::string_view missionDescription) {
    SetText(text_name_mission_panel_glav.Get(), missionName);
    SetText(text_mission_panel_glav.Get(), missionDescription);
}

void MissionsUI::ToggleMissionTable() {
    if (!missionTabl) return;
    // Read from the table itself and not from a stored flag, so the toggle stays right when
    // something else has shown or hidden it.
    const bool show = !missionTabl->IsActiveSelf();
    missionTabl->SetActive(show);
    // A y scale of -1 turns the button upside down while the table is open.
    if (buttonMissionTablEnEx) buttonMissionTablEnEx->Owner().SetLocalScale({1, show ? -1.0f : 1.0f, 1});
}

}  // namespace cinder
