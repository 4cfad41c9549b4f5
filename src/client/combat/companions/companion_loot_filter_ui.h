#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Image;
class JournalWindowControls;
class Label;
class Slider;
class Sprite;
class TcpGameClient;
struct CompanionLootFilterStateMsg;

/// The companion's behaviour, how far it may stray and which of the items it could collect it ignores. The server
/// keeps the settings: opening asks for them, its answer fills the window, and Save sends the edits back.
class CompanionLootFilterUI final : public Component {
public:
    static inline Ref<CompanionLootFilterUI> Instance;

    static constexpr int TabAll = 0, TabNpc = 1, TabCrate = 2;
    static constexpr int FollowMin = 1, FollowMax = 20, FollowDefault = 10;
    static constexpr uint8_t ModeDefault = 2;
    /// Where a candidate can be found.
    static constexpr uint8_t SourceNpc = 1, SourceCrate = 2, SourceChest = 4, SourceOther = 8;

    static void OpenPanel();
    static void ClosePanel();
    static bool IsOpen();
    static CompanionLootFilterUI& EnsureInstance();

    void Open();
    void Close();
    void SaveAndClose();
    void SelectAllCollect();
    void SetMode(uint8_t mode);
    void SetTab(int tab);
    void ToggleItem(int32_t itemId);
    void OnFollowChanged(float value);
    void HandleState(const CompanionLootFilterStateMsg& msg);

    uint8_t Mode() const { return _mode; }
    int32_t FollowDistance() const { return _followDistance; }
    const std::set<int32_t>& Blocked() const { return _blocked; }
    static int SelectedTab() { return _tab; }
    /// The tab that a new game starts on.
    static void ResetStatics() { _tab = TabAll; }

    /// The coloured names of the places in `flags`, joined by " · ".
    static std::string BuildSourceTag(uint8_t flags);
    /// The item's name in the player's language, or "#" and its id.
    static std::string GetItemName(int32_t itemId);
    static Asset<Sprite> GetItemIcon(int32_t itemId);

private:
    // The theme's colours for the window's parts.
    static Color WindowColor();
    static Color RowCollectColor();
    static Color RowIgnoreColor();
    static Color TextColor();
    static Color CollectTextColor();
    static Color IgnoreTextColor();
    static Color ModeOnColor();
    static Color ModeOffColor();
    static Color ModeOnTextColor();
    static Color ModeOffTextColor();
    static Color TabOnColor();
    static Color TabOffColor();

    struct RowView {
        int32_t itemId = 0;
        Ref<Image> background;
        Ref<Label> statusText;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ListenForState(TcpGameClient& client);
    void BuildUiIfNeeded();
    void ApplyModeVisuals();
    void ApplyTabVisuals();
    void UpdateFollowLabel();
    void UpdateEmptyHint();
    /// In the order of their names in the player's language.
    void SortCandidates();
    void RebuildRows();
    void CreateRow(int32_t itemId);
    void ApplyRowVisual(const RowView& row);
    uint8_t GetSource(int32_t itemId) const;
    bool PassesTab(int32_t itemId) const;
    void ShowFollowDistance();

    Ref<Object> _root;
    Ref<JournalWindowControls> _view;
    Ref<Object> _content;
    Ref<Label> _emptyHint;
    std::vector<int32_t> _candidates;
    std::set<int32_t> _blocked;
    std::vector<RowView> _rows;
    bool _stateReceived = false;
    uint8_t _mode = ModeDefault;
    int32_t _followDistance = FollowDefault;
    std::array<Ref<Image>, 3> _modeButtons;
    std::array<Ref<Label>, 3> _modeButtonTexts;
    Ref<Slider> _followSlider;
    Ref<Label> _followLabel;
    Ref<Object> _listDisabledOverlay;
    Ref<Label> _listDisabledText;
    std::map<int32_t, uint8_t> _sources;
    bool _hasSourceInfo = false;
    static inline int _tab = TabAll;
    Ref<Object> _tabRow;
    std::array<Ref<Image>, 3> _tabButtons;
    std::array<Ref<Label>, 3> _tabTexts;
};

}  // namespace cinder
