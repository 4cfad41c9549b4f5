#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/math.h"
#include "base/ref.h"
#include "client/building/mode/build_templates.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/grid/grid_frame.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/slot_type.h"

namespace cinder {

class BuildInventoryPanel;
class InputField;
class Label;
class Object;
class PlayerInputClient;
class TcpGameClient;
class NoticeText;
struct ItemScriptblObjectsOnline;
template <class T>
class TypeBuilder;

/// Build mode of the HUD: the player places a carried build item on the grid, shifts and mirrors it, and installs it
/// through a timed action; the server decides and sends the placed object back.
class GridUi final : public Component {
public:
    using ItemAsset = Asset<ItemScriptblObjectsOnline>;

    /// The build index of the home shelter scene.
    static constexpr int HomeSceneId = 23;
    /// Farthest, in world units, that the player may stand from the centre of the cell that he installs on.
    static constexpr float MaxPlacementDistance = 10;
    /// Limits that the counts panel shows for recyclers and workbenches.
    static constexpr int RecyclerWorldLimit = 1;
    static constexpr int WorkbenchWorldLimit = 1;
    /// Shown for the other kinds when the server sends no limit of its own.
    static constexpr int DefaultPerCategoryLimit = 8;
    /// Clears the overlay's preview.
    static constexpr std::span<const GridCell> EmptyPreviewCells{};

    static void Describe(TypeBuilder<GridUi>& type);
    static inline Ref<GridUi> Instance;

    // Set in the HUD.
    Ref<BuildInventoryPanel> buildInventoryPanel;
    /// Build mode is open while it is active.
    Ref<Object> panelStroitelstvo;
    Ref<Object> buildModeButton;
    Ref<Object> panelInformatsiya;
    Ref<Object> buttonInformatsiya;
    Ref<Label> textInformatsiya;
    Ref<Label> nameItemS;
    Ref<Object> panelShablony;
    /// The row of slot buttons, in slot order; the chosen one is shown selected.
    Ref<Object> templateSlotButtons;
    Ref<Label> textShablonInfo;
    Ref<Label> textEditTemplateButton;
    Ref<Label> textTemplateBuildTimer;
    Ref<Object> clearTemplateButton;
    Ref<Object> installTemplateButton;
    Ref<InputField> templateNameInput;
    /// How many template slots the player keeps.
    int32_t maxTemplateSlots = 5;
    /// The preference under which the templates are kept.
    static constexpr std::string_view TemplatesPreferenceKey = "grid_build_templates_v1";
    /// The quick slots among the equipment's slots, which may feed a template build.
    static constexpr int32_t QuickSlotEquipmentIds[] = {5, 7, 8, 9};
    /// At most this many of a limited kind in one template.
    static constexpr int TemplateCategoryLimit = 8;
    /// Largest shift of the preview from the player's cell along each axis.
    int32_t maxOffsetRange = 10;

    // The placement. Whoever starts it writes the slot and the amount.
    SlotType slotTypeS = SlotType::Inventory;
    int32_t idSlotS = 0;
    int32_t ammountS = 0;
    Ref<Object> previewInstance;
    bool isPlacing = false;
    Ref<Object> placingPlayer;
    /// The object's own cell under the preview.
    GridCell lastGridPos{0, 0};
    bool isFlipped = false;
    GridCell moveOffset{0, 0};
    GridCell baseGridPos{0, 0};
    GridCell lastBaseGridPos{0, 0};
    bool lastPreviewValid = true;
    std::vector<GridCell> lastPreviewCells;
    ItemAsset currentItem;

    // The home shelter's territory rule, for build mode, the cell overlay and the territory border.

    /// Whether the local player's view is in the home shelter; the active scene decides while there is no view.
    static bool IsInsideHomeScene();
    /// True everywhere outside the home scene, and while there is no grid, connection or home state to judge by.
    static bool IsCellInsideHomeTerritoryIfHome(GridCell cell);
    /// Half the territory's side, halves rounded to even, at least 1: the territory is 2 × half − 1 cells across.
    /// None for a side of 0.01 or less, which leaves no cell inside.
    static std::optional<int> HomeTerritoryHalf(float side);
    /// As the server last reported it, or none.
    static const HomeUpgradeStateMsg* LastHomeState();

    // Rules that other parts of the game ask.

    static bool IsBuildPanelOpen();
    /// Storages, workbenches, recyclers and decor stand only in the home shelter.
    static bool IsHomeOnlyBuild(ItemTypeOnline type);
    /// Says so and returns true for a home-only item outside the home shelter.
    static bool WarnIfHomeOnlyBuildOutsideHome(const ItemAsset& item);
    /// Says so and returns true while the local player is on a clan's territory.
    static bool WarnIfClanTerritory();
    static bool IsLocalInPeacefulZone();
    static bool IsSpawnPlacementBlocked();
    /// Workbenches and decor mirror by swapping the axes; everything else turns each offset to (−y, x).
    static bool UsesMirrorFlip(ItemTypeOnline type);
    static GridCell TransformFootprintOffset(GridCell offset, bool flip, ItemTypeOnline type);
    /// The picture of the item's world template that the preview copies; null for none.
    static const Object* GetPreviewPrefabForItem(const ItemAsset& item);

    // The HUD's buttons.

    void ToggleBuildMode();
    void ConfirmPlacement() { LocalConfirmPlacement(); }
    void CancelPlacement() { LocalCancelPlacement(); }
    void FlipPlacement() { LocalFlipPlacement(); }
    void MoveUp() { TryMoveOffset({0, 1}); }
    void MoveDown() { TryMoveOffset({0, -1}); }
    void MoveLeft() { TryMoveOffset({-1, 0}); }
    void MoveRight() { TryMoveOffset({1, 0}); }
    void MoveUpLeft() { TryMoveOffset({-1, 1}); }
    void MoveUpRight() { TryMoveOffset({1, 1}); }
    void MoveDownLeft() { TryMoveOffset({-1, -1}); }
    void MoveDownRight() { TryMoveOffset({1, -1}); }
    void ResetMove();
    void OpenInformationPanel();
    void CloseInformationPanel();
    void ClearAllOwnedPlacedObjects();
    void OpenTemplatesPanel();
    void CloseTemplatesPanel();
    void SelectTemplateSlot(int32_t index);
    void SelectTemplateSlot1() { SelectTemplateSlot(0); }
    void SelectTemplateSlot2() { SelectTemplateSlot(1); }
    void SelectTemplateSlot3() { SelectTemplateSlot(2); }
    void SelectTemplateSlot4() { SelectTemplateSlot(3); }
    void SelectTemplateSlot5() { SelectTemplateSlot(4); }
    void BeginTemplateEditSelected();
    void SaveSelectedTemplate();
    void ClearSelectedTemplate();
    void SetSelectedTemplateName(const std::string& text);
    void StartSelectedTemplatePlacement();

    // Placement.

    /// Whether it was accepted: the item's preview follows the player.
    bool StartPlacing(const ItemAsset& item, Object& player);
    /// The slot and the amount that an accepted placement installs from.
    void TakeSlot(SlotType type, int32_t slotId, int32_t amount, const ItemAsset& item);
    void LocalConfirmPlacement();
    void LocalCancelPlacement();
    void LocalFlipPlacement();
    void TryMoveOffset(GridCell delta);
    /// After a change of the bag: redraws the build strip, and moves a placement whose slot has run out on to the
    /// next stack of its item, else to the first build that may stand here, and closes build mode when none is left.
    void RefreshBuildInventoryIfOpen();
    /// The cells that the current item covers with its own cell at the origin.
    std::vector<GridCell> FootprintAt(GridCell origin, bool flip) const;
    bool IsFootprintValid(const std::vector<GridCell>& cells) const;
    /// Whether Install of the current item would be refused wherever it stood here: a clan territory, a clan object
    /// where PvP is off, anything else in a safe camp. The preview shows such a place refused.
    bool IsRefusedInThisPlace() const;
    GridCell FitOriginIntoOverlay(GridCell origin, bool flip) const;
    void ForceCloseBuildUiForSceneChange();

    // Moving an own placed build by dragging it.

    /// Whether the drag handled the frame, which then ends the frame's step.
    bool UpdateBuildMoveDrag();
    void CancelBuildMoveDrag();
    /// While a drag runs; else whether the point of the screen lies on an own build that may be moved.
    bool IsBuildMovePointerAt(Vec2 screenPosition) const;
    bool CanUseBuildMove() const;
    bool IsMoveFootprintValid(const std::vector<GridCell>& cells) const;
    bool IsMoveDragging() const { return _moveDragging; }

    // Build templates.

    void LoadTemplates();
    void SaveTemplates();
    void EnsureTemplateSlots();
    void RefreshTemplateInfo();
    std::string DefaultTemplateName(int index) const;
    /// The slot's own name, or the default one where the player gave none; "-" for no slot.
    std::string TemplateDisplayName(int index) const;
    const BuildTemplateStore& TemplateStore() const { return _templateStore; }
    bool IsEditingTemplate() const { return _editingTemplateDraft.has_value(); }
    std::vector<GridCell> GetTemplateOccupiedCells(const BuildTemplateData* tmpl) const;
    bool TryGetPlaceableTemplateCandidates(const BuildTemplateData& tmpl, GridCell anchor,
                                           std::vector<TemplatePlacementCandidate>& candidates,
                                           std::vector<GridCell>& cells) const;
    /// The requests that build the template's placeable parts at the anchor, from the carried, quick-slot and
    /// backpack stacks; false, having said why, when none can be made.
    bool TryBuildTemplateRequests(const BuildTemplateData& tmpl, GridCell anchor,
                                  std::vector<TemplateBuildRequest>& requests);
    void LocalConfirmTemplatePlacement();
    void AddCurrentPlacementToTemplateDraft();

    // The counts of placed builds.

    void RefreshPlacedBuildInfo();
    void RefreshPlacedBuildInfoButtonVisibility();
    void OnPlacedBuildCountsReceived(const PlacedBuildCountsResponseMsg& counts);
    void RenderPlacedBuildInfo();
    /// The seven lines of the counts panel, in the player's language.
    static std::string CountsText(const PlacedBuildCountsResponseMsg& counts);

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

    /// The object's cells are looked for within this many cells of its anchor on each axis.
    static constexpr int BuildMoveFootprintSearch = 4;

    /// An own placed object that is being moved.
    struct BuildMoveTarget {
        BuildPickupKind kind = BuildPickupKind::None;
        int32_t id = 0;
        Ref<Object> view;
        GridCell anchor{0, 0};
        std::vector<GridCell> cells;
    };

private:
    void MoveOnFromAnEmptySlot();
    Ref<Object> _underCard;
    bool _underCardHidden = false;
    struct MovePointer {
        Vec2 position{0};
        bool began = false;
        bool released = false;
    };
    std::optional<MovePointer> TryReadMovePointer();
    std::optional<BuildMoveTarget> TryFindOwnBuildAtCell(GridCell cell) const;
    std::optional<BuildMoveTarget> TryMakeMoveTarget(BuildPickupKind kind, int32_t id, Object& view,
                                                     GridCell touched) const;
    void CreateMoveGhost(const Object& view);
    void UpdateMoveTarget(GridCell anchor);
    void FinishBuildMoveDrag();

    void DropSinglePlacement();
    void DropTemplatePlacement();
    void DestroyTemplatePictures();
    void RebuildTemplatePreviewInstances(const BuildTemplateData* tmpl);
    void PlaceTemplatePictures(const BuildTemplateData& tmpl);
    void PreviewSelectedTemplateAroundPlayer(bool asDraft);
    void UpdateSelectedTemplatePreview();
    void UpdateDraftTemplatePreviewFollowPlayer();
    void UpdateTemplatePlacementPreview();
    void TryMoveTemplateOffset(GridCell offset);
    void ExitTemplateEditMode();
    void FinishDraftItemPlacement();
    void AutoSaveEditingTemplateDraft();
    bool CanAddTemplateEntry(const BuildTemplateEntryData& entry) const;
    bool CanAddTemplateEntryByCategoryLimit(const BuildTemplateEntryData& entry) const;
    void SetTemplateBuildTimerVisible(bool visible);
    Routine BuildTemplateCoroutine(std::vector<TemplateBuildRequest> requests, float totalDuration);
    /// Whether the preview's cell lies too far from the player to install on it.
    bool IsBeyondPlacementReach(Vec2 player) const;
    Routine CyrYstanovkaPredmetSlot(SlotType type, int32_t slotId, int32_t amount, Vec2 worldPosition);
    void FinishSinglePlacementKeepPanelOpen();
    void UpdateSinglePreview();
    /// Outside draft editing a desired cell on a placed build keeps the preview where it was.
    void ClampToValidCell(GridCell desired);
    void EnsureBuildCountsSubscription(TcpGameClient& client);
    void UpdateTemplateBuildProgressUI(const NoticeText& label, float elapsed, float total);
    void RefreshBuildModeButtonVisibility();
    /// The HUD's panels under the character's card (the tracked mission, the effects) stand where build mode's panels
    /// do: they step aside while any of those is open, and come back after.
    void KeepUnderCardClear();
    void ShowOverlayAround(Object& player);
    void HideOverlay();
    BuildInventoryPanel* Panel();
    void DestroyPreview();

    BuildTemplateStore _templateStore;
    int32_t _selectedTemplateSlotIndex = -1;
    std::optional<BuildTemplateData> _editingTemplateDraft;
    std::optional<BuildTemplateData> _selectedTemplatePreview;
    std::optional<BuildTemplateData> _activeTemplatePlacement;
    GridCell _templateDraftAnchorGrid{0, 0};
    bool _templateDraftAnchorInitialized = false;
    /// One per entry, in entry order; null where the entry's item has no picture.
    std::vector<Ref<Object>> templatePreviewInstances;

    bool _moveDragging = false;
    BuildMoveTarget _move;
    int32_t _moveFingerId = -1;
    GridCell _moveGrabDelta{0, 0};
    GridCell _moveTargetAnchor{0, 0};
    bool _moveTargetValid = false;
    Ref<Object> _moveGhost;
    std::vector<GridCell> _moveTargetCells;

    std::optional<PlacedBuildCountsResponseMsg> _placedBuildCounts;
    bool _subscribedToBuildCounts = false;
    double _nextPlacedBuildInfoRefreshAt = 0;
    double _nextBuildButtonRefreshAt = 0;
};

}  // namespace cinder
