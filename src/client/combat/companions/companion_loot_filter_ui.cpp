/*
 * Lets the player choose which items a companion collects or ignores, how it behaves and how far
 * it follows. The window is built when first opened; Open shows it and requests the stored filter,
 * and HandleState replaces the local copy with the answer and redraws. Clicks and the slider
 * change only that local copy, held in _blocked, _mode and _followDistance, and what displays it.
 * It goes to the server in SaveAndClose. Rows are derived from _candidates, _sources and _tab, so
 * a change to any of these needs RebuildRows before it shows.
 */
#include "client/combat/companions/companion_loot_filter_ui.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/naming.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/world/companion.h"

namespace cinder {
namespace {

constexpr std::string_view kTemplate = "CompanionLootFilter";
// Indexed by mode, so the order has to match the mode numbers sent to the server.
constexpr std::string_view kModeCaptions[] = {"companion.mode_defense", "companion.mode_collect",
                                              "companion.mode_universal"};

}  // namespace

// Colours.

Color CompanionLootFilterUI::WindowColor() {
    // This and the getters below ask the palette at each call and keep no copy.
    return JournalPalette::Window();
}
Color CompanionLootFilterUI::RowCollectColor() {
    return JournalPalette::Row();
}
Color CompanionLootFilterUI::RowIgnoreColor() {
    return JournalPalette::Danger();
}
Color CompanionLootFilterUI::TextColor() {
    return JournalPalette::Text();
}
Color CompanionLootFilterUI::CollectTextColor() {
    return JournalPalette::SuccessText();
}
Color CompanionLootFilterUI::IgnoreTextColor() {
    return JournalPalette::DangerText();
}
Color CompanionLootFilterUI::ModeOnColor() {
    return JournalPalette::Success();
}
Color CompanionLootFilterUI::ModeOffColor() {
    return JournalPalette::Button();
}
Color CompanionLootFilterUI::ModeOnTextColor() {
    return JournalPalette::SuccessText();
}
Color CompanionLootFilterUI::ModeOffTextColor() {
    return JournalPalette::Muted();
}
Color CompanionLootFilterUI::TabOnColor() {
    return JournalPalette::Selected();
}
Color CompanionLootFilterUI::TabOffColor() {
    return JournalPalette::Button();
}

// The one window.

void CompanionLootFilterUI::OpenPanel() {
    EnsureInstance().Open();
}

void CompanionLootFilterUI::ClosePanel() {
    if (CompanionLootFilterUI* window = Instance.Get()) window->Close();
}

bool CompanionLootFilterUI::IsOpen() {
    const CompanionLootFilterUI* window = Instance.Get();
    // The window is an object of its own, apart from the one that holds this component, so its own
    // active flag is what counts.
    return window && window->_root && window->_root->IsActiveSelf();
}

CompanionLootFilterUI& CompanionLootFilterUI::EnsureInstance() {
    // Made on demand, so nothing has to be placed in a scene beforehand.
    if (!Instance) Instance = Object::Create("CompanionLootFilterUI").Add<CompanionLootFilterUI>();
    return *Instance;
}

void CompanionLootFilterUI::OnCreate() {
    ClaimInstance(Instance, *this);
}

void CompanionLootFilterUI::OnEnable() {
    // There may be no client yet; Open subscribes again for that case.
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) ListenForState(*client);
}

void CompanionLootFilterUI::OnDisable() {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        client->OnCompanionLootFilterState.Unsubscribe(*this, &CompanionLootFilterUI::HandleState);
    }
}

void CompanionLootFilterUI::ListenForState(TcpGameClient& client) {
    // Once only, however often it opens.
    client.OnCompanionLootFilterState.Unsubscribe(*this, &CompanionLootFilterUI::HandleState);
    client.OnCompanionLootFilterState.Subscribe(*this, &CompanionLootFilterUI::HandleState);
}

void CompanionLootFilterUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
    // The window doesn't go with the component's object, so it is destroyed by hand. It may never
    // have been built.
    if (_root) _root->Destroy();
}

// Building.

void CompanionLootFilterUI::BuildUiIfNeeded() {
    // Later openings reuse the window, along with the handlers bound below.
    if (_root) return;
    Object& root = UiPrefabLibrary::Create(kTemplate);
    _root = root;
    JournalWindowControls& view = root.Require<JournalWindowControls>();
    _view = view;
    if (auto* frame = view.PartObject("Window").Get<Image>()) JournalPalette::Apply(*frame, WindowColor());

    _content = view.PartObject("Content");
    _emptyHint = view.Part<Label>("EmptyHint");
    _listDisabledOverlay = view.PartObject("ListDisabledOverlay");
    _listDisabledText = view.Caption("ListDisabledText", "companion.loot_filter_disabled");
    view.Caption("Title", "companion.loot_filter_title");
    view.Caption("Hint", "companion.loot_filter_hint");
    _tabRow = view.PartObject("SourceTabs");

    for (int i = 0; i < 3; ++i) {
        const std::string mode = fmt::format("Mode{}", i);
        // The index is captured by value, because the handler runs long after the loop has ended.
        Button& modeButton = view.Bind(mode, [this, i] { SetMode(static_cast<uint8_t>(i)); }, kModeCaptions[i]);
        _modeButtons[i] = modeButton.Owner().Get<Image>();
        _modeButtonTexts[i] = view.Part<Label>(mode + "/Label");

        const std::string tab = fmt::format("Tab{}", i);
        // No caption is given here: tab captions contain item counts and are written by
        // ApplyTabVisuals.
        Button& tabButton = view.Bind(tab, [this, i] { SetTab(i); });
        _tabButtons[i] = tabButton.Owner().Get<Image>();
        _tabTexts[i] = view.Part<Label>(tab + "/Label");
    }

    _followLabel = view.Part<Label>("FollowLabel");
    Slider& slider = view.Part<Slider>("FollowSlider");
    _followSlider = slider;
    // The starting value is set before the handler is attached and silently, so it isn't taken for
    // a change by the player.
    slider.SetValueSilently(static_cast<float>(_followDistance));
    slider.OnValueChanged.Subscribe(*this, [this](float value) { OnFollowChanged(value); });

    view.Bind("CollectAll", [this] { SelectAllCollect(); }, "companion.loot_filter_collect_all");
    view.Bind("Close", [this] { Close(); }, "companion.loot_filter_cancel");
    view.Bind("Save", [this] { SaveAndClose(); }, "companion.loot_filter_save");
    LocalizationManager::OnLanguageChanged().Subscribe(*this, [this] {
        // Item names depend on the language, so their order can change with it; sorting has to
        // come before the rows are rebuilt.
        SortCandidates();
        RebuildRows();
        UpdateFollowLabel();
    });
}

// Opening, closing and saving.

void CompanionLootFilterUI::Open() {
    BuildUiIfNeeded();
    if (!_root) return;
    _root->SetActive(true);
    _root->SetAsLastSibling();
    // Shows what is known locally at once; the server's answer to the request below then replaces
    // it. Before the first answer the hint says that the list is loading.
    ApplyModeVisuals();
    ApplyTabVisuals();
    ShowFollowDistance();
    UpdateEmptyHint();
    if (TcpGameClient* client = TcpGameClient::Connected()) {
        // The client may have appeared after OnEnable ran, so the subscription is renewed before
        // the request goes out, or the answer could be missed.
        ListenForState(*client);
        client->SendCompanionLootFilterRequest();
    }
}

void CompanionLootFilterUI::Close() {
    // Only hides the window. Unsaved changes stay in the fields until the next state from the
    // server overwrites them.
    SetShown(_root, false);
}

void CompanionLootFilterUI::SaveAndClose() {
    // Before the server said what the filter holds, its defaults would overwrite the player's stored one.
    if (TcpGameClient* client = TcpGameClient::Connected(); client && _stateReceived) {
        // The whole blocked set is sent, not just the changes. It can include ids that aren't
        // among the candidates, so those survive a save as well.
        client->SendCompanionLootFilterSet(std::vector<int32_t>(_blocked.begin(), _blocked.end()), _mode,
                                           _followDistance);
    }
    Close();
}

// The server's word.

void CompanionLootFilterUI::HandleState(const CompanionLootFilterStateMsg& msg) {
    // From here on saving is allowed, and an empty list means "nothing to filter" instead of
    // "still loading".
    _stateReceived = true;
    _candidates = msg.candidateItemIds;
    _blocked = {msg.blockedItemIds.begin(), msg.blockedItemIds.end()};

    _sources.clear();
    const auto& sources = msg.candidateSources;
    // Sources are matched to candidates by position, so lists of different lengths can't be
    // paired. They are then ignored altogether, and the tabs are hidden.
    _hasSourceInfo = !sources.empty() && sources.size() == _candidates.size();
    if (_hasSourceInfo) {
        // Has to be done before SortCandidates reorders _candidates, after which the positions no
        // longer match. Keyed by id, the sources are unaffected by sorting.
        for (size_t i = 0; i < _candidates.size(); ++i) _sources[_candidates[i]] = sources[i];
    }

    // Modes run from 0 to 2; a larger number, such as 7, is taken as 2.
    _mode = std::min<uint8_t>(msg.behaviorMode, 2);
    // A distance below the minimum counts as not set and becomes the default, not the minimum; one
    // above the maximum is cut to it.
    _followDistance = msg.followDistance < FollowMin ? FollowDefault : std::min(msg.followDistance, FollowMax);

    SortCandidates();

    // A closed window isn't redrawn. The data is kept, and the answer to the request made at the
    // next opening rebuilds the rows.
    if (_root && _root->IsActiveSelf()) {
        ApplyModeVisuals();
        ShowFollowDistance();
        RebuildRows();
    }
}

void CompanionLootFilterUI::SortCandidates() {
    std::vector<std::pair<std::string, int32_t>> named;
    named.reserve(_candidates.size());
    // Each name is looked up once here, and not again at every comparison. The stable sort keeps
    // the server's order among items with equal names.
    for (const int32_t id : _candidates) named.emplace_back(GetItemName(id), id);
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return CollateIgnoreCase(a.first, b.first) < 0; });
    std::ranges::transform(named, _candidates.begin(), [](const auto& entry) { return entry.second; });
}

// What the player changes.

void CompanionLootFilterUI::SetMode(uint8_t mode) {
    _mode = std::min<uint8_t>(mode, 2);
    ApplyModeVisuals();
}

void CompanionLootFilterUI::SetTab(int tab) {
    // Keeps the tab within TabAll to TabCrate, the range of the three buttons.
    _tab = std::clamp(tab, TabAll, TabCrate);
    ApplyTabVisuals();
    RebuildRows();
}

void CompanionLootFilterUI::ToggleItem(int32_t itemId) {
    // In mode 0 the list is covered by the overlay, and a click must not change it.
    if (_mode == 0) return;
    // Erasing tells whether the id was there: if nothing was removed the item was being collected,
    // and it is now blocked.
    if (!_blocked.erase(itemId)) _blocked.insert(itemId);
    // Only the clicked row is repainted, which keeps the list in place.
    const auto row = std::ranges::find(_rows, itemId, &RowView::itemId);
    if (row != _rows.end()) ApplyRowVisual(*row);
}

void CompanionLootFilterUI::SelectAllCollect() {
    // Clears the block on every item, including those the current tab doesn't show; only the
    // visible rows need repainting.
    _blocked.clear();
    for (const RowView& row : _rows) ApplyRowVisual(row);
}

void CompanionLootFilterUI::OnFollowChanged(float value) {
    // Halves go to the even neighbour.
    const float rounded = std::nearbyint(value);
    _followDistance =
        static_cast<int32_t>(std::clamp(rounded, static_cast<float>(FollowMin), static_cast<float>(FollowMax)));
    UpdateFollowLabel();
}

// Showing.

void CompanionLootFilterUI::ShowFollowDistance() {
    // Set silently so that showing the stored value doesn't run OnFollowChanged.
    if (_followSlider) _followSlider->SetValueSilently(static_cast<float>(_followDistance));
    UpdateFollowLabel();
}

void CompanionLootFilterUI::UpdateFollowLabel() {
    if (_followLabel) _followLabel->SetText(L::T("companion.follow_label", _followDistance));
}

void CompanionLootFilterUI::ApplyModeVisuals() {
    for (int i = 0; i < 3; ++i) {
        const bool selected = i == _mode;
        if (Image* button = _modeButtons[i].Get()) {
            UiTheme::SetSelected(*button, selected, ModeOnColor(), ModeOffColor());
        }
        if (Label* text = _modeButtonTexts[i].Get()) text->SetColor(selected ? ModeOnTextColor() : ModeOffTextColor());
    }
    // Mode 0 doesn't use the item list, so it is covered rather than emptied; the choices are
    // still there when the mode changes.
    SetShown(_listDisabledOverlay, _mode == 0);
}

void CompanionLootFilterUI::ApplyTabVisuals() {
    // Without source information each item passes every tab, so the tabs would make no difference.
    SetShown(_tabRow, _hasSourceInfo);
    int npc = 0, crate = 0;
    for (const int32_t id : _candidates) {
        // Sources are bit flags, so an item with both counts in both tabs, and one from a chest
        // alone only in the first. Of 5 items, 3 with the NPC flag and 3 with the crate flag can
        // give the counts 5, 3 and 3.
        const uint8_t source = GetSource(id);
        if (source & SourceNpc) ++npc;
        if (source & SourceCrate) ++crate;
    }
    const std::string captions[] = {
        fmt::format("{} ({})", L::T("companion.source_tab_all"), _candidates.size()),
        fmt::format("{} ({})", L::T("companion.source_tab_npc"), npc),
        fmt::format("{} ({})", L::T("companion.source_tab_crate"), crate),
    };
    for (int i = 0; i < 3; ++i) {
        const bool selected = i == _tab;
        if (Image* button = _tabButtons[i].Get()) {
            UiTheme::SetSelected(*button, selected, TabOnColor(), TabOffColor());
        }
        if (Label* text = _tabTexts[i].Get()) {
            text->SetText(captions[i]);
            // The green of the chosen mode would read poorly on the selected tab, and as a mode.
            text->SetColor(selected ? JournalPalette::Caption(TabOnColor()) : ModeOffTextColor());
        }
    }
}

void CompanionLootFilterUI::UpdateEmptyHint() {
    if (!_emptyHint) return;
    // The hint is visible only while there are no rows, so this has to run after the rows are
    // made. Its text tells three cases apart: no answer yet, no candidates at all, or candidates
    // that the chosen tab leaves out.
    _emptyHint->Owner().SetActive(_rows.empty());
    std::string_view key = "companion.loot_filter_empty";
    if (!_stateReceived) {
        key = "companion.loot_filter_loading";
    } else if (!_candidates.empty()) {
        key = "companion.source_tab_empty";
    }
    _emptyHint->SetText(L::T(key));
}

void CompanionLootFilterUI::RebuildRows() {
    if (!_content) return;
    // The row objects and the entries in _rows go together; a leftover entry would point at a row
    // that is gone.
    JournalWindowControls::ClearRows(*_content);
    _rows.clear();
    for (const int32_t id : _candidates) {
        if (PassesTab(id)) CreateRow(id);
    }
    // Counts and the visibility of the tabs depend on the same data as the rows, so they are
    // renewed here too.
    ApplyTabVisuals();
    UpdateEmptyHint();
}

void CompanionLootFilterUI::CreateRow(int32_t itemId) {
    JournalWindowControls& row = _view->AddRow(*_content);
    Object& root = row.Owner();
    if (Button* button = root.Get<Button>()) {
        // The row remembers the item id, not its position, so the handler doesn't depend on the
        // sort order.
        button->OnClick.Subscribe(*this, [this, itemId] { ToggleItem(itemId); });
    }
    auto& icon = row.Part<Image>("Icon");
    const Asset<Sprite> sprite = GetItemIcon(itemId);
    icon.SetSprite(sprite);
    // An image without a sprite is switched off instead of being drawn blank.
    icon.SetEnabled(sprite != nullptr);
    auto& name = row.Part<Label>("Name");
    name.SetText(GetItemName(itemId));
    name.SetColor(TextColor());
    auto& source = row.Part<Label>("Source");
    source.SetText(_hasSourceInfo ? BuildSourceTag(GetSource(itemId)) : std::string());
    // An empty tag takes its label out of the row altogether.
    source.Owner().SetActive(!source.Text().empty());

    _rows.push_back({.itemId = itemId, .background = root.Get<Image>(), .statusText = row.Part<Label>("Status")});
    // Status text and background depend on _blocked and are set in one place, for new and for
    // toggled rows alike.
    ApplyRowVisual(_rows.back());
}

void CompanionLootFilterUI::ApplyRowVisual(const RowView& row) {
    const bool blocked = _blocked.contains(row.itemId);
    if (Image* background = row.background.Get()) {
        JournalPalette::Apply(*background, blocked ? RowIgnoreColor() : RowCollectColor());
    }
    if (Label* status = row.statusText.Get()) {
        status->SetText(L::T(blocked ? "companion.loot_filter_ignored" : "companion.loot_filter_collected"));
        status->SetColor(blocked ? IgnoreTextColor() : CollectTextColor());
    }
}

// Sources and names.

uint8_t CompanionLootFilterUI::GetSource(int32_t itemId) const {
    const auto found = _sources.find(itemId);
    // No flags for an item of unknown source, so it appears only under the first tab.
    return found == _sources.end() ? 0 : found->second;
}

bool CompanionLootFilterUI::PassesTab(int32_t itemId) const {
    if (!_hasSourceInfo || _tab == TabAll) return true;
    // Tests a single bit, so an item with several sources passes each tab that matches one of
    // them.
    return (GetSource(itemId) & (_tab == TabNpc ? SourceNpc : SourceCrate)) != 0;
}

std::string CompanionLootFilterUI::BuildSourceTag(uint8_t flags) {
    static constexpr struct {
        uint8_t flag;
        std::string_view key;
        UIThemeColor role;
    } kPlaces[] = {{SourceNpc, "companion.source_npc", UIThemeColor::Title},
                   {SourceCrate, "companion.source_crate", UIThemeColor::Link},
                   {SourceChest, "companion.source_chest", UIThemeColor::Title},
                   {SourceOther, "companion.source_other", UIThemeColor::Muted}};
    std::vector<std::string> parts;
    for (const auto& [flag, key, role] : kPlaces) {
        // Parts keep the table's order whatever the flags; an item with the NPC and crate flags
        // gets both names with a dot between them, and no flags give an empty string.
        if (flags & flag) parts.push_back(UIThemeCatalog::RichText(role, L::T(key)));
    }
    return fmt::format("{}", fmt::join(parts, " · "));
}

std::string CompanionLootFilterUI::GetItemName(int32_t itemId) {
    // Names are sought in the loaded item asset, then in the item definitions. A blank name counts
    // as missing, so the search goes on.
    if (const ItemAsset asset = ClientItemsBootstrap::GetItemById(itemId)) {
        if (std::string name = ItemNaming::GetDisplayName(asset->itemInfo); !IsBlank(name)) return name;
    }
    const auto& defs = ClientItemsBootstrap::LoadDefs(kItemDefinitionsResource);
    if (const auto found = defs.find(itemId); found != defs.end() && !IsBlank(found->second.itemName)) {
        return ItemNaming::GetDisplayName(found->second);
    }
    // A last resort that is never empty, so the row stays recognisable: item 417 reads "#417".
    return fmt::format("#{}", itemId);
}

Asset<Sprite> CompanionLootFilterUI::GetItemIcon(int32_t itemId) {
    const ItemAsset asset = ClientItemsBootstrap::GetItemById(itemId);
    return asset ? asset->icon.Get() : nullptr;
}

}  // namespace cinder
