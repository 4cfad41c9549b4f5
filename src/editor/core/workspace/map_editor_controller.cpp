/*
 * Opens the editor in a scene of its own, builds its world and window, and runs its frame loop.
 * `RequestOpen` parks what to load in static fields, `Open` waits for the common NPC prefabs,
 * `OpenReady` swaps the scenes and `OnCreate` takes the request. While the editor is open the
 * records in `_objects` are the truth about the map's objects, and `_map.objects` is a copy that
 * `SyncObjects` rewrites. The walk, the generator and the comparison come from outlets and may be
 * null. In a frame, a running generation, a test walk, an open window, touches and the mouse are
 * asked in that order.
 */
#include "editor/core/workspace/map_editor_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "client/combat/npcs/remote_npc_prefabs.h"
#include "client/outlets/loading_screen_outlet.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/startup/loading/scene_loader.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "editor/maps/files/map_editor_share.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/light.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/sorting/sorting_layers.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

using namespace MapEditorTables;

constexpr std::string_view kCellsPreference = "MapEditor.Cells";
constexpr std::string_view kSnapPreference = "MapEditor.Snap";

/// The editor's catalog, read once for the whole run; null without its resource.
const MapEditorCatalog* LoadCatalog() {
    // Filled only by a successful read, so a missing or unreadable resource is tried again at the
    // next call. Once filled it is not replaced, which keeps the returned pointer valid for later
    // editors too.
    static std::optional<MapEditorCatalog> loaded;
    if (!loaded) {
        const auto text = Resources::Read(EntryKind::Text, MapEditorCatalog::ResourcePath);
        if (!text) return nullptr;
        auto read = FromJson<MapEditorCatalog>(text->bytes);
        if (!read) {
            Log::Error("[Редактор карт] Каталог {} не читается: {}", MapEditorCatalog::ResourcePath, read.error());
            return nullptr;
        }
        loaded = std::move(*read);
    }
    return &*loaded;
}

/// Whether the editor is being opened: a second press of the button meanwhile does nothing.
bool opening = false;

}  // namespace

// A flip mirrors both horizontal offsets about the object's anchor and leaves the vertical ones
// and the size alone. With x = 10, a bounds offset of 1.5 and a picture offset of 0.25, the centre
// lies at 11.75, or at 8.25 when flipped. An object without a catalog entry has no picture offset.
Rect MapEditorPlaced::WorldRect() const {
    const float sx = data->f ? -1.f : 1.f;
    const Vec2 pic = item ? item->picOffset : Vec2(0);
    const Vec2 centre(data->x + sx * boundsOffset.x + sx * pic.x, data->y + boundsOffset.y + pic.y);
    return Rect::FromCenter(centre, boundsSize);
}

void MapEditorController::Describe(TypeBuilder<MapEditorController>& type) {
    // The registered name differs from the C++ method's, so a caller by name must use this string.
    type.Method("OnMapFilePicked", &MapEditorController::HandleImportResult);
}

void MapEditorController::Open() {
    if (Instance || opening) return;
    opening = true;
    // Remembered because the request may finish later: the callback goes on only if this scene
    // still exists and is still the active one.
    const Ref<Scene> menu = &Scenes::Active();
    RemoteNpcPrefabs::Request(
        std::string(RemoteNpcPrefabs::Common),
        [menu](bool loaded) {
            // Cleared before the early returns below; left set, it would make later presses do
            // nothing.
            opening = false;
            if (Instance || !menu || &Scenes::Active() != menu.Get()) return;
            if (loaded) return OpenReady();
            Service<LoadingScreenOutlet>().Hide();
            Service<LoadingScreenOutlet>().ShowInformation(NoticeText::Of("login.location_load_failed"));
        },
        true);
}

void MapEditorController::OpenReady() {
    // Checked before a scene is made: `BuildWorld` dereferences `_cat` without a test, and a
    // failure here leaves the player in the current scene.
    if (!LoadCatalog()) {
        Log::Error("[Редактор карт] Нет ресурса «{}»: соберите пакет данных, в нём каталог собирается сам.",
                   MapEditorCatalog::ResourcePath);
        return;
    }
    Scene& previous = Scenes::Active();
    Scene& scene = Scenes::CreateEmpty(fmt::format("Редактор карт {}", Time::FrameCount()));
    // The new scene must be active before the controller builds its world, since `BuildWorld`
    // searches the active scene for an audio listener.
    Scenes::SetActive(scene);
    Object::Create(std::string(EditorObjectName)).Add<MapEditorController>();
    if (previous.IsLoaded()) (void)Scenes::Unload(previous);
}

void MapEditorController::RequestOpen(std::string map, bool mine, std::string location,
                                      std::shared_ptr<MapVisitHero> hero) {
    PendingOpen = std::move(map);
    PendingOpenMine = mine;
    PendingLocation = std::move(location);
    PendingVisit = std::move(hero);
}

void MapEditorController::OnCreate() {
    Instance = *this;
    // At this point `_cat`, `_cam` and `_ui` are still unset, so what the outlets make can keep
    // the controller's reference but not use those yet.
    _walk = Service<MapEditorWalkOutlet>().Make(*this);
    _generator = Service<MapEditorGeneratorOutlet>().Make(*this);
    _compare = Service<MapEditorCompareOutlet>().Make(*this);
    _prevSimulateMouse = Input::TouchesMoveMouse();
    Input::SetTouchesMoveMouse(false);
    _cat = LoadCatalog();
    BuildWorld();
    BuildTerrains();
    BuildUI();
    // The top bar's line of the map and the palette's tabs, chips and tiles speak the player's language.
    Listen(LocalizationManager::OnLanguageChanged(), [this] {
        // Only a game location's title is worked out again, from the asset it was copied from; a
        // downloaded map's title stays as it is.
        if (_fromLocation) _downloadedTitle = LocationTitle(_map.baseLocation, _locationTitle);
        RefreshTopBar();
        RebuildTabs();
        RebuildItems();
    });
    // An empty map comes first, so the editor has a valid one even when the parked request opens
    // nothing.
    NewMap(false);
    MapEditorShare::RegisterImportDir();
    OfferImported();
    Listen(App().OnFocus, [this](bool focused) {
        if (focused) OfferImported();
    });
    if (PendingOpen.empty() && PendingLocation.empty()) {
        Toast([] { return L::T(KitTexts::ForPointer("mapeditor.start_hint")); }, 5);
        return;
    }
    // Exchanged rather than read, so that the request is used once and the next editor does not
    // open it again.
    const std::string location = std::exchange(PendingLocation, {});
    const std::string file = std::exchange(PendingOpen, {});
    const bool mine = std::exchange(PendingOpenMine, false);
    std::shared_ptr<MapVisitHero> hero = std::exchange(PendingVisit, nullptr);
    // The map's text from before the opening. Comparing it with the text afterwards tells
    // `BeginVisit` whether the request really changed the map, without relying on a result from
    // either way of opening.
    const std::string before = MapJson();
    // A location wins over a file when both are set. `OpenMap` asks whether the file is
    // downloaded, hence the negated `mine`.
    if (!location.empty())
        (void)OpenLocationNow(location);
    else
        OpenMap(file, !mine);
    if (hero && _walk) _walk->BeginVisit(std::move(hero), MapJson() != before);
}

void MapEditorController::EnterTestMode() {
    if (_walk) _walk->EnterTestMode();
}

void MapEditorController::ExitTestMode() {
    if (_walk) _walk->ExitTestMode();
}

void MapEditorController::PlayAsCharacterClicked() {
    if (_walk) _walk->PlayAsCharacterClicked();
}

void MapEditorController::OpenWorldGenerator() {
    if (_generator) _generator->Open();
}

void MapEditorController::DiffClicked() {
    if (_compare) _compare->DiffClicked();
}

void MapEditorController::BaseTerrainClicked() {
    if (_compare) _compare->BaseTerrainClicked();
}

void MapEditorController::ClearDiffOverlay() {
    if (_compare) _compare->ClearDiffOverlay();
}

void MapEditorController::RefreshEditorWorldVisuals() {
    if (_border) _border->SetEnabled(!TestMode());
    RebuildCells();
    RebuildOverlay();
    UpdateSpawnMarker();
    for (const auto& placed : _placed) _fades.ApplyFade(*placed);
}

// Lengths are counted in UTF-16 units, and the ellipsis takes one of them: with `length` 5,
// "abcdefg" becomes "abcd…", while "abcde" stays whole. Line breaks turn into spaces before
// trimming, so those at the ends vanish and "\r\n" inside leaves two spaces.
std::string MapEditorController::Short(std::string_view text, int length) {
    if (IsBlank(text)) return L::T("mapeditor.blank");
    std::string line(text);
    std::ranges::replace(line, '\n', ' ');
    std::ranges::replace(line, '\r', ' ');
    line = Trim(line);
    if (Utf16Length(line) <= length) return line;
    return Utf16Left(line, length - 1) + "…";
}

void MapEditorController::OfferImported() {
    // Tested before the import is taken, so that without a window to offer it in nothing is taken.
    if (!_ui) return;
    if (const auto imported = MapEditorShare::TakeLastImported()) OfferOpenImported(*imported);
}

void MapEditorController::OnDestroy() {
    ReleaseInstance(Instance, *this);
    // A generation that runs stops, and nothing applies its world.
    _generator.reset();
    // The walk and the comparison were made with a reference to this controller, so they go while
    // its window and state still exist.
    _walk.reset();
    _compare.reset();
    Input::SetTouchesMoveMouse(_prevSimulateMouse);
    _selected = nullptr;
    _pressHit = nullptr;
    _pressCandidates.clear();
    CleanupPaint();
    _ui.reset();
}

void MapEditorController::BuildWorld() {
    Object& cameraObject = Object::Create("Камера редактора");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.Add<Camera>();
    camera.SetSize(StartZoom);
    camera.SetBackground(Background);
    cameraObject.SetPosition(Vec3(0, 0, CameraZ));
    _cam = camera;
    // Inactive objects are searched too, so a listener that is merely switched off also prevents a
    // second one.
    if (!Scenes::Active().VisitObjects(Include::Inactive,
                                       [](const Object& object) { return object.Get<AudioListener>() != nullptr; })) {
        cameraObject.Add<AudioListener>();
    }

    Object& pool = Object::Create("Пул", &Owner());
    pool.SetActive(false);
    _pool = pool;
    _objectsRoot = Object::Create("Объекты", &Owner());

    Object& ground = Object::Create("Земля", &Owner());
    auto& groundRenderer = ground.Add<SpriteRenderer>();
    groundRenderer.SetDrawMode(SpriteDrawMode::Tiled);
    groundRenderer.SetSortingLayerId(SortingLayers::Bottom());
    // The lowest value of a signed 16-bit order, on the bottom layer, keeps the ground beneath
    // what else is sorted there.
    groundRenderer.SetSortingOrder(-32768);
    groundRenderer.SetStill(true);
    _ground = groundRenderer;

    // Five points suffice for a closed rectangle: its four corners and the first again.
    _border = MakeLine("Граница карты", BorderColor, 0.25f, 5);
    _selectionBox = MakeLine("Рамка выбора", SelectionColor, 0.12f, 5);
    _selectionBox->SetEnabled(false);

    BuildSpawnMarker();
    BuildOverlayWorld();

    // Needs `_cat`, which `OnCreate` sets before it calls `BuildWorld`.
    _cellOverlay.emplace(Owner(), *_cat, [this](Vec2i chunk) { return ChunkArea(chunk); });
}

LineRenderer& MapEditorController::MakeLine(std::string name, Color color, float width, int points) {
    Object& holder = Object::Create(std::move(name), &Owner());
    auto& line = holder.Add<LineRenderer>();
    // Points are given in world coordinates, so the holder's own position does not shift the line.
    line.SetUsesWorldSpace(true);
    line.SetPointCount(points);
    line.SetColor(color);
    line.SetWidth(width);
    SetTopSorting(line, 31000);
    return line;
}

void MapEditorController::Toast(KitTexts::Text message, float seconds) {
    if (_ui) _ui->Toast(std::move(message), seconds);
}

bool MapEditorController::ShowCells() const {
    // 1 means shown, and a player with nothing stored gets the same; snapping below follows the
    // same rule.
    return Service<Preferences>().GetInt(kCellsPreference, 1) == 1;
}

bool MapEditorController::Snap() const {
    return Service<Preferences>().GetInt(kSnapPreference, 1) == 1;
}

void MapEditorController::ToggleCells() {
    // Stored before the refresh, because `RefreshTopBar` reads the setting back through
    // `ShowCells`.
    Service<Preferences>().SetInt(kCellsPreference, ShowCells() ? 0 : 1);
    RebuildCells();
    RefreshTopBar();
}

void MapEditorController::ToggleSnap() {
    Service<Preferences>().SetInt(kSnapPreference, Snap() ? 0 : 1);
    RefreshTopBar();
    // The new state is captured by value: the toast's text may be made again on a change of
    // language and must still tell of this press.
    Toast([snap = Snap()] { return L::T(snap ? "mapeditor.snap_on" : "mapeditor.snap_off"); }, 2.5f);
}

// Copies one way, from the records to the map. Anything written straight into `_map.objects`
// without a record is lost at the next call, so edits belong in the records.
void MapEditorController::SyncObjects() {
    _map.objects.clear();
    _map.objects.reserve(_objects.size());
    for (const auto& object : _objects) _map.objects.push_back(*object);
}

std::string MapEditorController::MapJson() {
    SyncObjects();
    return _map.ToJson();
}

// Makes a new record for each object, so the scene's placed objects still share the old ones until
// a rebuild; edits made through them before that would not reach the map.
void MapEditorController::AdoptMap(MapEditorMap map) {
    _map = std::move(map);
    _objects.clear();
    _objects.reserve(_map.objects.size());
    for (const MapEditorMap::Obj& object : _map.objects)
        _objects.push_back(std::make_shared<MapEditorMap::Obj>(object));
}

bool MapEditorController::Dirty() const {
    // The text is written from the fields alone, so the maps are compared field by field rather than written out,
    // the objects through the scene's records.
    if (!std::ranges::equal(_objects, _savedObjects,
                            [](const auto& record, const MapEditorMap::Obj& saved) { return *record == saved; }))
        return true;
    // The objects were compared above, and `_savedMap.objects` is kept empty by `MarkSaved`, so
    // the live list is moved out for the comparison of the remaining fields. Left in, it would
    // make a map with objects always look changed. The list is moved and not copied, and must be
    // back in place before returning, which leaves the map as it was.
    auto& map = const_cast<MapEditorMap&>(_map);
    std::vector<MapEditorMap::Obj> objects = std::exchange(map.objects, {});
    const bool same = map == _savedMap;
    map.objects = std::move(objects);
    return !same;
}

void MapEditorController::MarkSaved() {
    SyncObjects();
    _savedMap = _map;
    // Moved out of the saved map, leaving its list empty as `Dirty` expects.
    _savedObjects = std::exchange(_savedMap.objects, {});
}

void MapEditorController::RefreshTopBar() {
    if (!_ui) return;
    // After every change the map's own list of objects is what the scene's records hold, for all who read the map.
    SyncObjects();
    std::string label = _map.name;
    // The map's own name comes first, then the title it was opened under, and last the text for a
    // new map.
    if (label.empty()) {
        label = _downloadedTitle
                    ? L::T(_fromLocation ? "mapeditor.title_location" : "mapeditor.title_downloaded", *_downloadedTitle)
                    : L::T("mapeditor.new_map");
    }
    if (_ui->Title) {
        // Sizes are rounded, since a plain cast would show 63.99 as 63. The count is of objects
        // placed in the scene, which can be smaller than `_objects` when the map holds keys this
        // version does not know.
        _ui->Title->SetText(
            fmt::format("{}{}\n{}", Dirty() ? "* " : "", label,
                        L::T("mapeditor.title_info", static_cast<int>(std::nearbyint(_map.sizeX)),
                             static_cast<int>(std::nearbyint(_map.sizeY)), _placed.size(), SpawnStatus())));
    }
    MapEditorUI::SetOn(_ui->CellsButton.Get(), ShowCells());
    MapEditorUI::SetOn(_ui->SnapButton.Get(), Snap());
    MapEditorUI::SetOn(_ui->SpawnButton.Get(), _spawnMode);
    MapEditorUI::SetOn(_ui->PaintButton.Get(), _paintMode);
    RefreshLayersButtons();
    UpdateSpawnMarker();
    if (_ui->UndoButton) _ui->UndoButton->SetInteractable(!_undo.empty());
    if (_ui->RedoButton) _ui->RedoButton->SetInteractable(!_redo.empty());
}

void MapEditorController::OnFrame() {
    if (!_ui) return;
    // The window ticks before the test below, so it keeps running during a generation while the
    // map's input stands still.
    _ui->Tick();
    if (GeneratingWorld()) return;
    UpdateBrushFade();
    UpdateWalkerFade();
    if (TestMode()) {
        // An open window takes Escape before the walk does. `_walk` needs no test here, because
        // `TestMode` is true only when it exists.
        if (Input::WentDown(KeyCode::Escape)) {
            if (_ui->ModalOpen()) return _ui->CloseModal();
            return _walk->Back();
        }
        _walk->Frame();
        return;
    }
    if (Input::WentDown(KeyCode::Escape)) {
        OnBack();
        // The press ends the frame, so no key or pointer acts on the state that `OnBack` has just
        // changed.
        return;
    }
    if (_ui->ModalOpen()) {
        // Forgotten while a window is open, so that a drag begun before it does not go on after it
        // closes.
        _gesture = Gesture::None;
        return;
    }
    HandleKeys();
    const auto touches = Input::Touches();
    if (touches.size() >= 2) {
        HandlePinch();
        return;
    }
    // Without two fingers down the old distance is void; kept, it would make the next pinch zoom
    // from where the last one ended.
    _pinchDist = 0;
    if (touches.size() == 1) {
        const Touch& touch = touches[0];
        HandlePointer(touch.position, touch.phase == TouchPhase::Began, touch.IsOver(), touch.fingerId);
        return;
    }
    // Reached only in frames without touches, so a finger and the mouse are not handled together.
    HandleMouse();
}

void MapEditorController::OnLateFrame() {
    // The start menu's light, which the loader keeps, would dim the map.
    const SceneLoader* loader = SceneLoader::Instatnce.Get();
    Light* light = loader ? loader->GlobalLight2D() : nullptr;
    // Looked at in every late frame and not just once, so a later change of the intensity is
    // undone as well.
    if (light && std::abs(light->intensity - 1) > 1e-6f) light->intensity = 1;
}

// One press undoes one thing, the innermost first. With spawn mode on and an object selected, the
// first press leaves the mode, the second clears the selection and the third asks about leaving
// the editor.
void MapEditorController::OnBack() {
    if (_ui->ModalOpen()) return _ui->CloseModal();
    if (CellEditing()) return ExitCellEdit(KitTexts::Of("mapeditor.cells.cancelled"));
    if (_spawnMode) return SetSpawnMode(false);
    if (_selected) return Select(nullptr);
    AskExit();
}

}  // namespace cinder
