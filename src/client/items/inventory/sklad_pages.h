#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/color.h"
#include "engine/scene/component.h"

namespace cinder {

class Button;
class Dropdown;
class InputField;
class Label;

/// The warehouse ("sklad") one shelf at a time: a page button per reputation region, the shelf's heading and the
/// player's names for shelves, the reputation locks on slots not yet open, and the sort mode.
class SkladPages final : public Component {
public:
    static inline Ref<SkladPages> Instance;
    static constexpr int MaxPageNameLength = 16;

    static void Describe(TypeBuilder<SkladPages>& type);

    void ShowPage(int page);
    void RefreshLabels();
    void ApplyPageVisibility();
    void UpdateButtonColors();
    void RefreshShelfHeading();
    void RequestVisibilityRefresh() { _visibilityDirty = true; }
    int FirstUnlockedPage() const;

    static std::string NameKey(int page);
    std::string GetPageName(int page) const;
    void OpenRenamePanel();
    void SavePageName();
    void CloseRenamePanel();

    /// The page buttons' colours: the one shown, and the others.
    static Color ThemeActiveColor();
    static Color ThemeInactiveColor();

    int CurrentSortMode() const;
    int CurrentPage() const { return _currentPage; }
    int PageStartSlot() const { return _currentPage * slotsPerPage; }
    int PageEndSlot() const { return PageStartSlot() + slotsPerPage - 1; }
    /// The button of a shelf, or null.
    Button* PageButton(int page) const;

    int slotsPerPage = 50;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnLateFrame() override;

    void EnsureRegionPageButtons();
    void OnReputationChanged();
    static std::string SavedName(int page);
    /// What a shelf's button says: the player's name for it, else the shelf's short name in the current language.
    static std::string ShelfLabel(int page);
    static std::string DefaultShelfLabel(int page);

    std::vector<Ref<Button>> pageButtons;
    std::vector<Ref<Label>> pageButtonLabels;
    Ref<Button> renameButton;
    Ref<Button> renameSaveButton;
    Ref<Button> renameCancelButton;
    Ref<Object> renamePanel;
    Ref<InputField> renameInput;
    Ref<Dropdown> sortDropdown;
    Ref<Label> currentShelfLabel;
    Ref<Label> reputationHint;
    Ref<Object> pageButtonParent;  ///< Where the page buttons are built, one per region.
    int _currentPage = 0;
    bool _visibilityDirty = true;
};

}  // namespace cinder
