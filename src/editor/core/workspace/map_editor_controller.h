#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "base/rect.h"
#include "base/ref.h"
#include "client/player/look/character_rig.h"
#include "editor/core/document/map_editor_catalog.h"
#include "editor/core/document/map_editor_map.h"
#include "editor/core/kit/custom_item_editor_outlet.h"
#include "editor/core/kit/map_editor_ui.h"
#include "editor/core/workspace/cell_overlay.h"
#include "editor/core/workspace/dialogue_editor.h"
#include "editor/core/workspace/grid_overlay.h"
#include "editor/core/workspace/map_editor_cell_edit_state.h"
#include "editor/core/workspace/map_editor_compare.h"
#include "editor/core/workspace/map_editor_generator.h"
#include "editor/core/workspace/map_editor_ground_state.h"
#include "editor/core/workspace/map_editor_palette_state.h"
#include "editor/core/workspace/map_editor_placed.h"
#include "editor/core/workspace/map_editor_pointer_state.h"
#include "editor/core/workspace/map_editor_walk.h"
#include "editor/core/workspace/object_fades.h"
#include "engine/assets/asset.h"
#include "engine/render/resources/texture.h"
#include "engine/render/vertex.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine.h"

namespace cinder {

class Camera;
class Material;
class Sprite;
class Texture;
class Sorted;
class JournalWindowControls;
class LineRenderer;
class MeshRenderer;
class SpriteRenderer;
class Button;
class Label;
class InputField;
class Image;
class MapVisitHero;
struct ItemScriptblObjectsOnline;

/// The whole map-editing workspace, on the object "MapEditor" of a scene of its own: the open map, its objects in the
/// scene, the selection, the undo history, the camera and the editor's windows. It works without a server.
///
/// Its duties stand in files of their own: placement on the cells (placement.cpp), selection and undo
/// (selection.cpp), input and the camera (input.cpp), the spawn point and spawners (spawn.cpp), the map files and
/// game locations (files.cpp), the map's settings (settings.cpp), ground paint (paint.cpp), the chunk meshes that
/// draw it (ground_chunks.cpp) and walls (walls.cpp). The state of each duty is a struct of its own, which the
/// controller holds as a private base: the palette's, the pointer's, the ground's and cell editing's. The overlays of
/// the cells' kinds and of the grid lines and marks, the faded objects and the NPC dialogue editor are objects of
/// their own: a `CellOverlay`, a `GridOverlay`, `ObjectFades` (view_layers.cpp says which they show) and a
/// `DialogueEditor`.
class MapEditorController final : public Component,
                                  private MapEditorPaletteState,
                                  private MapEditorPointerState,
                                  private MapEditorGroundState,
                                  private MapEditorCellEditState {
public:
    using Cell = MapEditorCatalog::Cell;
    using Item = MapEditorCatalog::Item;

    using Placed = MapEditorPlaced;
    using Terrain = MapEditorTerrain;

    /// One step of the undo history. Most keep the whole map's text; a stroke of paint or walls keeps only the lists of
    /// the map that it replaced, which undo and redo swap back, so that its cost follows the stroke and not the map.
    struct HistoryStep {
        std::string snapshot;
        /// The map's `terrains` and `paint` as they were, when the stroke painted.
        std::optional<std::pair<std::vector<std::string>, std::vector<int32_t>>> paint;
        /// The map's `walls` as they were, when the stroke walled.
        std::optional<std::vector<int32_t>> walls;
        bool IsStroke() const { return paint || walls; }
    };

    // Brushes that are no terrain.
    static constexpr int EraserBrush = -1;
    static constexpr int WallBrush = -2;
    static constexpr int OpeningBrush = -3;
    /// The brush squares' sides, in cells.
    static constexpr std::array<int, 4> PaintSizes{1, 3, 5, 9};
    using MapEditorGroundState::ChunkSize;
    /// Terrains that maps name by an older name.
    static const std::map<std::string, std::string, std::less<>>& TerrainAliases();

    using Gesture = MapEditorPointerState::Gesture;

    /// The palette's sections, in the order of their buttons.
    enum class PaletteSection { Decor = 0, Npc = 1, Mobs = 2, Items = 3, Ground = 4 };
    struct SectionInfo {
        PaletteSection section;
        /// Of the section's authored button.
        std::string_view label;
        int width;
        std::string_view hint;
    };
    static const std::array<SectionInfo, 5> Sections;
    using MapEditorPaletteState::KindAny;
    using MapEditorPaletteState::KindNone;
    /// The order of the kind chips after "Любые".
    static constexpr std::array<Cell, 5> KindOrder{Cell::Wall, Cell::Shoot, Cell::Water, Cell::NoBuild, Cell::Walkable};

    static inline Ref<MapEditorController> Instance;

    // What other screens set before `Open`, through `RequestOpen`; the editor's creation takes all four.
    static inline std::string PendingOpen;
    /// `PendingOpen` names an own map, else a downloaded one.
    static inline bool PendingOpenMine = false;
    /// A game location to open instead of a map file.
    static inline std::string PendingLocation;
    /// The copy of a character that walks what is opened; none for editing.
    static inline std::shared_ptr<MapVisitHero> PendingVisit;
    /// The start menu starts the online game once it has loaded, as after a walk.
    static inline bool ReturnToOnline = false;

    /// Parks a request for the editor, replacing every field of an earlier one: an own map (`mine`) or a downloaded
    /// one by its file name, or else a game location, with the hero that walks it.
    static void RequestOpen(std::string map, bool mine, std::string location, std::shared_ptr<MapVisitHero> hero);

    static void Describe(TypeBuilder<MapEditorController>& type);

    /// The start menu's editor button.
    static void Open();
    /// Makes the editor's scene.
    static void OpenReady();

    /// A toast, which follows the player's language while it shows.
    void Toast(KitTexts::Text message, float seconds);
    /// "(пусто)" for a blank text; else one line, trimmed, cut to `length` - 1 characters and "…" when longer.
    static std::string Short(std::string_view text, int length);
    /// Compares the whole map with the saved one: never per frame.
    void RefreshTopBar();
    /// Whether the map's text differs from the one at the last new, open or save.
    bool Dirty() const;
    /// Takes the map as it is now for the saved one.
    void MarkSaved();
    bool ShowCells() const;
    bool Snap() const;
    MapEditorUI* Ui() const { return _ui.get(); }
    const MapEditorMap& Map() const { return _map; }
    const std::vector<std::unique_ptr<Placed>>& PlacedObjects() const { return _placed; }
    /// Every object of the map, those this version does not know included; the placed ones share these records.
    const std::vector<std::shared_ptr<MapEditorMap::Obj>>& Objects() const { return _objects; }
    Placed* Selected() const { return _selected; }
    size_t UndoCount() const { return _undo.size(); }
    size_t RedoCount() const { return _redo.size(); }
    Camera* EditorCamera() const { return _cam.Get(); }
    const MapEditorCatalog& Catalog() const { return *_cat; }
    bool SpawnMode() const { return _spawnMode; }
    /// The inactive holder under which instances are prepared asleep.
    Object* Pool() const { return _pool.Get(); }
    /// The title of the opened downloaded map or location; none for the player's own maps and new ones.
    const std::optional<std::string>& DownloadedTitle() const { return _downloadedTitle; }

    // The walk.
    MapEditorWalk* Walk() const { return _walk.get(); }
    bool TestMode() const { return _walk && _walk->TestMode(); }
    void EnterTestMode();
    void ExitTestMode();
    void PlayAsCharacterClicked();
    /// Hides the map's border and the editing aids while the test runs, and shows them again after it.
    void RefreshEditorWorldVisuals();

    // The world generator.
    /// The workspace's "Generate".
    void OpenWorldGenerator();
    /// While it is true the editor handles no input.
    bool GeneratingWorld() const { return _generator && _generator->Generating(); }

    // The comparison with the source location, and the base's ground cover.
    MapEditorCompare* Comparison() const { return _compare.get(); }
    void DiffClicked();
    void BaseTerrainClicked();
    void ClearDiffOverlay();

    // Placement.
    void Occupy(const Placed& placed, int delta);
    bool Fits(const Placed* self, const Item& item, Vec2 pivot, bool flip);
    bool FootprintBounds(const Item& item, Vec2 pivot, bool flip, int& minX, int& maxX, int& minY, int& maxY);
    bool FootprintInside(const Item& item, Vec2 pivot, bool flip);
    Vec2 ClampToMap(Vec2 point) const;
    Vec2 ClampObjectToMap(const Item& item, Vec2 pivot, bool flip);
    Vec2 SnapPoint(Vec2 point) const;
    bool FindFree(const Placed* self, const Item& item, Vec2 start, bool flip, Vec2& result);
    Placed& Spawn(std::shared_ptr<MapEditorMap::Obj> data, const Item& item);
    void PlaceNew(const Item& item);
    /// The catalog keys placed last, the latest first; kept across runs.
    static std::vector<std::string> RecentKeys();
    void RememberRecent(const Item& item);
    const std::map<std::pair<int, int>, Cell>& ComputeCells();
    static bool CellInMap(Vec2i cell, float sizeX, float sizeY);
    bool IsOccupied(Vec2i cell) const;
    /// The catalog's entry of a key, or the made one of a spawner; null for a key this version does not know.
    const Item* ItemForKey(std::string_view key);
    /// The key of a copy: a spawner's copy gets a record of its own, other keys are kept.
    std::string CopyKey(std::string_view key);
    /// Whether an object key stands for one creature: "mob:" and its kind.
    static bool IsMobKey(std::string_view key);
    /// The creature kind of a "mob:" key; 0 for any other key or a kind that is no whole number.
    static int32_t MobKindOf(std::string_view key);
    /// The entry of a creature kind, made once and kept, with the creature's template; null while the creature
    /// catalog lacks the kind or no template of it is found.
    const Item* MobItem(int32_t kind);
    /// The instance that a placed object of the item is cloned from; null when the item has no picture.
    Object* TemplateOf(const Item& item);
    /// A world-space line of the editor, over everything else of the scene.
    LineRenderer& MakeLine(std::string name, Color color, float width, int points);
    /// Makes an instance inert: a creature's own behaviours go, its colliders and sounds are switched off.
    static void StripGameplay(Object& instance);
    /// Puts an instance with a sprite on the layers of houses and decor into one group, sorted by its z there.
    static void SortByDepth(Object& instance, bool force);
    /// Puts a renderer over everything else of the scene.
    static void SetTopSorting(Sorted& renderer, int order);
    void ApplyTransform(Placed& placed);
    void RebuildCells();
    /// The same over two frames: the cells that objects, ground sprites, paint and walls claim in this one, the
    /// overlay's blocks of them in the next.
    Routine RebuildCellsSteps();
    /// Redraws the overlay about these cells, whose paint or walls alone changed; the whole of it when the last whole
    /// build no longer holds.
    void RebuildCellsAt(const std::vector<Vec2i>& cells);

    // Selection and undo.
    void Select(Placed* placed);
    /// The objects under the point, lowest on the screen first.
    void PickAll(Vec2 point, std::vector<Placed*>& dst) const;
    void TapSelect();
    void FlipSelected();
    void DuplicateSelected();
    void DeleteSelected();
    void PushUndo();
    void Undo();
    void Redo();
    /// Makes `map` the open map without a step of its own: push one before. The scene follows on a rebuild.
    /// The map's objects become the scene's records: each record keeps its identity while it is edited.
    void AdoptMap(MapEditorMap map);
    /// Rebuilds the scene from the map at once.
    void RebuildAll();
    /// The same, spread over frames in shares of `MapEditorTables::RebuildSlice` of the machine's clock.
    Routine RebuildAllSteps();

    // Input and the camera.
    void HandlePointer(Vec2 point, bool down, bool up, int pointerId);
    Vec2 ScreenToWorld(Vec2 point) const;
    void PanBy(Vec2 delta);
    void ZoomStep(float factor);
    void ZoomAt(Vec2 point, float factor);
    void CenterCamera();
    void ToggleCells();
    void ToggleSnap();

    // The spawn point and spawners.
    void ToggleSpawnMode() { SetSpawnMode(!_spawnMode); }
    void SetSpawnMode(bool on);
    void TrySetSpawn(Vec2 world);
    bool SpawnBlocked() const;
    std::string SpawnStatus() const;
    bool SpawnOutside(int sizeX, int sizeY) const;
    /// The made entry of a spawner, whose look follows its first kind.
    const Item* SpawnerItem(const MapEditorMap::Spawner* spawner);
    void PlaceSpawner();
    void EditSelectedSpawner();
    static float StepInterval(float current, int dir);
    static std::string SpawnerSummary(const MapEditorMap::Spawner& spawner);

    // Files and locations.
    void NewMap(bool keepGround);
    void OpenMap(const std::string& name, bool downloaded);
    bool ApplyLocation(const std::string& title, const std::string& asset);
    bool OpenLocationNow(std::string_view assetName);
    void ShowLocations();
    void SaveClicked() { Save(nullptr); }
    void Save(std::function<void()> after);
    void Guard(std::string_view question, std::function<void()> proceed);
    void AskExit();
    void ShowMaps(bool downloaded = false);
    void ShareClicked();
    void ShareFile();
    void DoShare(const std::string& name);
    void PublishClicked();
    /// Leaves for the start menu; the editor goes with its scene.
    void ExitToMenu();
    void PickFile();
    void HandleImportResult(const std::string& result);
    void OfferOpenImported(const std::string& name);

    // Ground paint.
    const std::vector<Terrain>& Terrains() const { return _terrains; }
    bool PaintMode() const { return _paintMode; }
    int PaintBrush() const { return _paintBrush; }
    int PaintSize() const { return _paintSize; }
    /// The terrain painted on a cell, or `EraserBrush` for none.
    int PaintAt(Vec2i cell) const;
    bool IsWater(Vec2i cell) const;
    /// Whether a chunk draws a beach or stones.
    bool ChunkHasSand(Vec2i key) const;
    bool ChunkHasShore(Vec2i key) const;
    /// 0 to 1, from unsigned 32-bit arithmetic.
    static float Hash(int x, int y);
    /// Smoothed between the hashes of the grid's integer points.
    static float ValueNoise(float x, float y);
    /// The sprite's area of its texture, 0 to 1.
    static Rect SpriteUvRect(const Sprite& sprite);
    size_t ChunkCount() const { return _chunks.size(); }
    void TogglePaintMode();
    void SelectPaintBrush(int brush);
    void SetPaintSize(int size);
    void PaintPointer(Vec2 point, bool down, bool up, int pointerId);
    void PaintDab(Vec2 world);
    void SetPaint(Vec2i cell, int brush);
    /// Marks the chunks that draw the cell for making again whole, with those whose beach or stones reach it.
    void MarkDirty(Vec2i cell);
    /// Marks only the cover of the cell's own chunk, for a change that leaves the water where it was.
    void MarkCoverDirty(Vec2i cell);
    static Vec2i ChunkOf(Vec2i cell);
    void EndStroke();
    /// Puts back what the stroke in progress changed, with no undo step.
    void CancelStroke();
    void SyncPaintToMap();
    /// Removes paint outside the map; returns how many cells lost it.
    int PrunePaint();
    void LoadPaintFromMap();
    Routine LoadPaintFromMapSteps();
    void FlushChunks();

    // Walls.
    bool IsWall(Vec2i cell) const;
    size_t WallCount() const { return _walls.size(); }
    size_t WallStripCount() const { return _wallMeshes.size(); }
    /// Adds or removes one wall; adding refuses a cell that an object blocks, a ground sprite claims or the spawn
    /// point holds.
    void EditWall(Vec2i cell, bool adding);
    /// Marks the strips that show the cell for redrawing.
    void MarkWall(Vec2i cell);
    void FlushWalls();
    void SaveWalls();
    void LoadWalls();

    // The view's aids, kept across runs.
    static constexpr float FadedAlpha = 0.35f;
    static bool ShowGridLines();
    static bool ShowMarks();
    static bool ObjectsFaded();
    void ToggleGridLines();
    void ToggleMarks();
    void ToggleFade();
    void RebuildOverlay();
    size_t OverlayQuadCount() const { return _gridOverlay ? _gridOverlay->QuadCount() : 0; }

    // The palette.
    PaletteSection CurrentSection() const;
    int KindFilter() const { return _kindFilter; }
    bool PaletteOpen() const { return _paletteOpen; }
    void TogglePalette();
    void SelectSection(PaletteSection section);
    void RebuildTabs();
    void RebuildItems();
    /// Catalog entries with a picture, of the category or of all for an empty one; the kind filter is not applied.
    int CountItems(std::string_view category);
    /// The count shown on a kind chip.
    int CountKind(int kind);
    bool PassesKind(const Item& item) const;
    void PlaceMob(const Item& item);
    /// A tile's picture: the entry's own sprite when it has one, else its icon's key.
    Asset<Sprite> IconOf(const Item& item) const;

    // Drawn items.
    /// The generated tile icons: 0 a plus, 1 a download, 2 a list; made once and kept for the process.
    static Asset<Sprite> Glyph(int kind);
    /// The palette entry of a drawn item, with its template and cells; null for a damaged picture.
    const Item* CustomCatalogItem(const CustomItem* item);
    void PlaceCustom(const CustomItem& item);
    /// "Нарисовать": a new decor in the paint window, saved into the own folder.
    void NewCustomItem();
    /// Saves into the own folder; a failure is shown until "Ок", which then runs `afterError`.
    bool SaveToLibrary(const CustomItem& item, std::function<void()> afterError);
    /// Replaces the map's copy of the same id, when it has one, as one undo step.
    void UpdateOnMap(const CustomItem& item);
    /// The selection's "ItemEdit".
    void EditSelectedItem();
    void ShowItemsManager();
    void EditLibraryItem(const CustomItem* item);
    /// A copy under a new id in the own folder, returned also when saving failed (`failed`, when given).
    CustomItem CopyToMine(const CustomItem& source, bool notify, std::function<void()> afterError,
                          bool* failed = nullptr);
    void AskDeleteItem(const CustomItem& item, bool downloaded);
    void ShowBasePicker(CustomItemEditorOptions::Picked onPicked, std::function<void()> onBack);
    void ShowBasePicker(const std::string& category, CustomItemEditorOptions::Picked onPicked,
                        std::function<void()> onBack);
    /// The base picker's group of a game item: "оружие", "одежда" or "предметы".
    static std::string GameItemGroup(const ItemScriptblObjectsOnline& item);
    /// Selects the placed object of the record, or nothing.
    void SelectRecord(const std::shared_ptr<MapEditorMap::Obj>& record);

    // Painting a drawn decor's own cells.
    struct BrushInfo {
        std::string_view label;
        Cell kind;
    };
    /// The cell panel's brushes, in the order of its buttons; Skip is the eraser.
    static const std::array<BrushInfo, 6> Brushes;
    /// The step of the picture's offset, in units.
    static constexpr float PicStep = 0.05f;
    bool CellEditing() const { return _cellTarget != nullptr; }
    bool CellTargetIsCustom() const;
    Cell Brush() const { return _brush; }
    /// The work cells, by offset from the anchor in the item's own axes.
    const std::map<std::pair<int, int>, Cell>& CellWork() const { return _cellWork; }
    /// The selection's "CellEdit".
    void EnterCellEdit();
    void SetBrush(Cell kind);
    void CellEditPointer(Vec2 point, bool down, bool up, int pointerId);
    /// The panel's "Save".
    void SaveCellEdit();
    /// Ends cell editing, saying `toast` when given.
    void ExitCellEdit(std::optional<KitTexts::Text> toast);
    /// The quads that the overlay's blocks hold.
    size_t CellQuadCount() const { return _cellOverlay ? _cellOverlay->QuadCount() : 0; }

    // Ground sprites and the base ground's blocks.
    /// The most texture repeats that one ground sprite draws.
    static constexpr float MaxGroundTiles = 12000;
    /// Makes every ground sprite of the map again, with the cells that they claim.
    void RebuildDecals();
    /// Whether a point is inside a convex quad, or on its outline, in either winding.
    static bool InsideQuad(const std::array<Vec2, 4>& quad, Vec2 point);
    static float DistToQuadEdge(const std::array<Vec2, 4>& quad, Vec2 point);
    /// The map's ground sprites that a map of that size would leave strictly outside.
    std::vector<MapEditorMap::Decal> DecalsOutside(int sizeX, int sizeY) const;
    /// Lays the base ground over an area of that many units, in blocks when one sprite would repeat too often.
    void ApplyGroundTiles(Vec2 size);
    size_t DecalObjectCount() const { return _decalObjs.size(); }
    const std::map<std::pair<int, int>, Cell>& DecalCells() const { return _decalCells; }
    size_t GroundBlocksShown() const;
    bool BaseGroundShown() const;

    // NPCs.
    const DialogueEditor& Dialogues() const { return _dialogues; }
    /// Gives the record's NPC this name and these lines, as one undo step; false, changing nothing, for a record that
    /// is no NPC of the map.
    bool SetNpcDialogue(const std::shared_ptr<MapEditorMap::Obj>& target, std::string name,
                        std::vector<MapEditorMap::Line> lines);
    /// The one entry of every placed NPC, from the player's template; null while that is missing.
    const Item* NpcItem();
    void PlaceNpc(const CharacterLook& look);
    void EditSelectedLook();

    /// The sprite's picture, its longer side scaled down to at most 64 pixels, row 0 at the bottom; none without a
    /// sprite or a texture, or, with a warning, when its pixels cannot be read.
    static std::optional<CustomItem::Pixels> SpriteToPixels(const Asset<Sprite>& sprite);
    /// A picture of the editor's own, with point filtering and clamped edges, kept while the editor is open.
    Asset<Texture> NewPixelTexture(std::string name, int width, int height);

    // Settings.
    void ShowSettings();
    void ApplySettings(int sizeX, int sizeY, int ground, int shore);
    /// The key of a shore style's name, which in Russian is `MapEditorMap::ShoreNames`'; `shore` lies in that table.
    static std::string ShoreKey(size_t shore);
    bool GroundIndexValid() const;

    /// A game location of the editor's list: its title, and its text resource.
    struct Location {
        std::string title;
        std::string asset;

        /// The title in the player's language: the game's own name of the location where it gives one.
        std::string Shown() const;
    };
    /// A catalog object's name, and a palette category's, in the player's language.
    static std::string ShownName(const Item& item);
    /// A ground's name on its brush, in the language of the interface.
    static std::string ShownTerrainName(const Terrain& terrain);
    std::string ShownCategory(const std::string& category) const;
    /// The title of the game location `asset` whose document is named `documentName`, in the player's language.
    static std::string LocationTitle(std::string_view asset, std::string_view documentName);
    /// The game's own locations, sorted by title; read once per editor.
    const std::vector<Location>& LoadLocationsList();

private:
    using CellKey = MapEditorCellKey;

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnLateFrame() override;

    void BuildWorld();
    void BuildUI();
    void BuildPaletteRows(JournalWindowControls& view);
    void BuildKindsRow(JournalWindowControls& view);
    void RefreshSections();
    /// Open, at its authored place; closed, with only its row of sections on the screen.
    void PlacePalette();
    /// `label` is made again at each change of language.
    void AddTab(std::function<std::string()> label, const std::string& category);
    void RebuildKinds();
    void AddKindChip(std::string_view name, int kind, Color color);
    void RebuildMobItems();
    void AddDecalCells(const SpriteRenderer& renderer, Cell kind);
    void BuildCellEditPanel(JournalWindowControls& workspace);
    void SaveCustomCells();
    void NudgePicture(Vec2 step);
    void SetPicOffset(Vec2 offset);
    void RefreshPicOffsetText();
    /// The overlay as it is off, in a test walk or while a decor's own cells are painted; whether it is to show the
    /// kinds of the map's cells instead.
    bool RebuildCellsUnlessMapCells();
    void RebuildCustomItems();
    void RebuildCustomItemsIfShown();
    void AddCustomTile(const CustomItem* item, std::set<std::string>& shown);
    void OpenShared();
    void OpenItemEditor(const CustomItem& item, std::function<void(CustomItem)> done,
                        std::function<void()> cancel = {});
    void ManagerLine(JournalWindowControls& view, Object& content, const CustomItem& item, bool downloaded);
    const std::vector<Asset<ItemScriptblObjectsOnline>>& GameItems();

    void OnBack();
    void UpdateSelectionBox();
    void SetBlockedHint(bool blocked);
    void StepHistory(std::vector<HistoryStep>& from, std::vector<HistoryStep>& to);
    /// Keeps a step of the history, forgetting the oldest beyond the limit, and clears what redo had.
    void PushStep(HistoryStep step);
    void HandleKeys();
    void HandlePinch();
    void HandleMouse();
    void ObjectPointer(Vec2 point, bool down, bool up, int pointerId);
    void SpawnPointer(Vec2 point, bool down, bool up, int pointerId);
    void EndDrag();
    float ScreenScale() const;
    void UpdateSpawnMarker();
    void BuildSpawnMarker();
    /// Shows the buttons of the selected object's kind.
    void RefreshNpcSelection();
    Routine OpenLocation(std::string title, std::string asset);
    void SetBorder(int index, float gx, float gy);
    void SettingRow(JournalWindowControls& view, std::string_view key, std::string label, std::function<void()> minus,
                    std::function<void()> plus);
    void ShowSpawnerSettings(std::shared_ptr<MapEditorMap::Obj> target, MapEditorMap::Spawner work, bool undoable);
    void DoSave(std::function<void()> after);
    void AskDelete(const std::string& name, bool downloaded);
    void ConfirmOpenDownloaded(const std::string& name, std::function<void()> back);
    void ApplyGround();
    /// Writes the records back into the map, which then serialises.
    void SyncObjects();
    std::string MapJson();

    // Ground paint and its meshes.
    /// Lays one edge of a water cell: its two grid corners, its place along the shore, the land's side and cell.
    using EdgeBuilder = void (MapEditorController::*)(Vec2 g0, Vec2 g1, int along, Vec2i land, Vec2i landCell);
    void BuildTerrains();
    void AddTerrain(std::string name, Cell cell, Asset<Sprite> sprite, int tiles, Color tint,
                    Translations translations = {});
    void RebuildPaintTabs();
    void RebuildPaintItems();
    /// Reads the map's paint into `_paint`, marking the chunks it touches; false for an entry it skips.
    bool LoadPaintCell(int32_t packed, const std::map<std::string, int, std::less<>>& names);
    std::map<std::string, int, std::less<>> TerrainIndexByName() const;
    void BeginPaintLoad();
    void BuildChunk(Vec2i key);
    /// The part of `BuildChunk` before the beach: a chunk with nothing to draw is removed, and null is returned;
    /// otherwise the chunk with its cover made and its water read.
    Chunk* BeginChunk(Vec2i key);
    /// The part after the beach: the stones, and the chunk's area of the still ground's pictures drawn again.
    void EndChunk(Vec2i key, Chunk& chunk);
    /// Makes the cover of a chunk again and leaves its beach and stones; a chunk that is not there yet, or that
    /// keeps nothing to draw, is made or removed whole.
    void RebuildCover(Vec2i key);
    /// Copies a chunk's paint into `_pCells`.
    void ReadChunkPaint(Vec2i key);
    /// Notes in `_pWater` which cells of a chunk and of the ring around it are water.
    void ReadChunkWater(Vec2i key);
    /// `IsWater` of a cell of the chunk read by `ReadChunkWater`, whose first cell is (`x0`, `y0`), or of its ring.
    bool ChunkWater(int x, int y, int x0, int y0) const;
    /// The greedy quads of a chunk's paint, into its cover's mesh.
    void MeshCover(Vec2i key, MeshRenderer& renderer);
    bool IsWaterTerrain(int terrain) const;
    /// Writes the stroke's cells into the map's paint, given the map's lists from before it; false, having changed
    /// nothing, when those lists are not known to match the paint.
    bool MergeStrokeIntoMap(const std::vector<std::string>& terrains, const std::vector<int32_t>& paint);
    /// Learns whether the map's paint lists are the form that `SyncPaintToMap` writes of `_paint`.
    void NotePaintInSync(const std::vector<std::string>& terrains, const std::vector<int32_t>& paint,
                         const std::map<std::string, int, std::less<>>& names);
    bool ChunkHasContent(Vec2i key) const;
    /// Whether the cell of the chunk in `_pCells` holds the terrain and no quad yet.
    bool PaintMatches(int x, int y, int x0, int y0, int terrain) const;
    /// Where a chunk lies in the world, for the still ground's pictures.
    Rect ChunkArea(Vec2i key) const;
    Asset<Sprite> MakeWaterSprite();
    Asset<Sprite> MakeSandSprite();

    // The view's aids.
    void BuildOverlayWorld();
    void RefreshLayersButtons();
    /// Where the pointer hovers over the map in paint mode.
    std::optional<Vec2> BrushHover() const;
    void UpdateBrushFade();
    void UpdateWalkerFade();

    // NPCs.
    static Asset<Sprite> HeadIcon();
    static Asset<Sprite> LookIcon(const CharacterLook& look);
    void RebuildNpcItems();
    /// Readies an NPC's instance: hides the template's name and health and dresses it in its record's look.
    void PrepareNpc(Placed& placed);
    void RefreshNpcTitle(const Placed* placed);
    /// Heads the selection panel with the object's name: a catalogue's own, or ours for a character or a spawner.
    void ShowSelectionTitle(const Item& item);
    /// `titleKey` is the window's title; `done` gets the confirmed look.
    void OpenLookEditor(const CharacterLook& look, std::string titleKey,
                        std::function<void(const CharacterLook&)> done);
    MeshRenderer& MakeChunkPart(const std::string& name, std::vector<Asset<Material>> materials, int order);
    /// Forgets and destroys an object that painting made; nothing for none.
    void ReleasePaintObject(const std::shared_ptr<void>& object);
    /// The beach and the stones of the chunk whose water `ReadChunkWater` read.
    void BuildSand(Vec2i key, Chunk& chunk);
    /// A chunk's beach in its parts, which a routine may spread over frames: `pixels` cleared, with no rows of them
    /// drawn yet; each row of cells of the chunk drawn into them, `drawn` growing to take in the rows of pixels that
    /// it drew; and the chunk given them.
    static Texture::RowRange ClearSand(std::vector<Color32>& pixels);
    void DrawSandRow(Vec2i key, int row, std::vector<Color32>& pixels, Texture::RowRange& drawn);
    void FinishSand(Vec2i key, Chunk& chunk, Texture::RowRange drawn, const std::vector<Color32>& pixels);
    void BuildShore(Vec2i key, MeshRenderer& part, bool enabled, EdgeBuilder edge);
    void StoneEdge(Vec2 g0, Vec2 g1, int along, Vec2i land, Vec2i landCell);
    void CleanupPaint();

    void ClearScene();
    /// Spawns the record's object, or counts it as missing.
    void SpawnRecord(const std::shared_ptr<MapEditorMap::Obj>& record, int& missing);
    void FinishRebuild(int missing);
    /// The first part of `FinishRebuild`: what was missing said, and the base ground, the overlay and the border laid.
    void ApplyGroundAndSay(int missing);
    void OfferImported();

    // Core.
    const MapEditorCatalog* _cat = nullptr;
    std::unique_ptr<MapEditorWalk> _walk;
    std::unique_ptr<MapEditorGenerator> _generator;
    std::unique_ptr<MapEditorCompare> _compare;
    /// Whether touches moved the mouse before the editor opened; it reads both apart.
    bool _prevSimulateMouse = false;
    MapEditorMap _map;
    /// The map's objects; the map's own list is written from it before any serialising.
    std::vector<std::shared_ptr<MapEditorMap::Obj>> _objects;
    /// The map as it was at the last new, open or save, with its objects apart, since the scene's records stand for
    /// the map's own list of them.
    MapEditorMap _savedMap;
    std::vector<MapEditorMap::Obj> _savedObjects;
    std::vector<std::unique_ptr<Placed>> _placed;
    Placed* _selected = nullptr;
    std::vector<HistoryStep> _undo;
    std::vector<HistoryStep> _redo;
    Ref<Camera> _cam;
    Ref<Object> _objectsRoot;
    /// An inactive holder: what is cloned under it stays asleep until it is moved out.
    Ref<Object> _pool;
    Ref<Object> _spawnerTemplates;
    std::map<const Item*, Ref<Object>> _templates;
    Ref<SpriteRenderer> _ground;
    Ref<LineRenderer> _border;
    Ref<LineRenderer> _selectionBox;
    std::optional<CellOverlay> _cellOverlay;
    std::optional<GridOverlay> _gridOverlay;
    ObjectFades _fades;
    std::unique_ptr<MapEditorUI> _ui;
    Ref<JournalWindowControls> _workspaceView;
    DialogueEditor _dialogues{*this};

    // Files.
    std::optional<std::vector<Location>> _locations;
    std::optional<std::string> _downloadedTitle;
    /// The list title of the game location that the map was copied from, so that its name follows the language.
    std::string _locationTitle;
    bool _fromLocation = false;
    std::string _lastOfferedImport;
};

}  // namespace cinder
