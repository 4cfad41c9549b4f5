// New maps, the player's map files and the game's own locations, saving, and the question before unsaved work goes.

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "base/log.h"
#include "client/maps/location_names.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/localization/localized.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_publishing.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "editor/maps/files/map_editor_share.h"
#include "editor/maps/files/map_editor_storage.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "shared/catalogs/locations/location_scenes.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"

namespace cinder {

using KitTexts::Of;
namespace {

using namespace MapEditorTables;

// The questions before unsaved work goes, as keys of the editor's texts.
constexpr std::string_view kBeforeOther = "mapeditor.files.before_other";
constexpr std::string_view kBeforeNew = "mapeditor.files.before_new";
constexpr std::string_view kBeforeLocation = "mapeditor.files.before_location";
constexpr std::string_view kBeforeExit = "mapeditor.files.before_exit";

/// The resource's name without its folder.
std::string AssetName(std::string_view key) {
    // "a/b/Camp" gives "Camp"; a key without a slash is returned whole.
    const size_t slash = key.rfind('/');
    return std::string(slash == std::string_view::npos ? key : key.substr(slash + 1));
}

}  // namespace

// Replaces the current map without asking, so callers with possible unsaved work go through Guard
// first. With `keepGround` the new map takes over the current one's ground, which has to be copied
// before AdoptMap replaces `_map`.
void MapEditorController::NewMap(bool keepGround) {
    MapEditorMap map;
    if (keepGround) map.ground = _map.ground;
    AdoptMap(std::move(map));
    _downloadedTitle.reset();
    _fromLocation = false;
    _undo.clear();
    _redo.clear();
    RebuildAll();
    // Marked after the rebuild, so that the fresh map is the state that later changes are compared
    // with.
    MarkSaved();
    if (_cam) {
        Object& camera = _cam->Owner();
        // Back to the origin in the plane; the camera keeps its depth.
        camera.SetPosition(Vec3(0, 0, camera.Position().z));
    }
    RefreshTopBar();
}

// Loads first and replaces the current map only on success, so a file that can't be read leaves
// the map, its undo steps and its title as they were.
void MapEditorController::OpenMap(const std::string& name, bool downloaded) {
    auto loaded = MapEditorStorage::Load(name, downloaded);
    if (!loaded) {
        _ui->Ask(Of("mapeditor.error"), Of("mapeditor.files.open_failed", KitTexts::Failure(loaded.error())),
                 {{Of("mapeditor.ok"), nullptr}});
        return;
    }
    MapEditorMap map = std::move(*loaded);
    if (downloaded) {
        // The title moves out of the map, which stays unnamed. Save then asks for a name, with
        // this title as the suggestion, instead of writing under the downloaded one. A map without
        // a name of its own goes by its file's name.
        _downloadedTitle = map.name.empty() ? name : map.name;
        map.name.clear();
    } else {
        _downloadedTitle.reset();
    }
    AdoptMap(std::move(map));
    _fromLocation = false;
    // The undo steps belong to the map that was just replaced.
    _undo.clear();
    _redo.clear();
    RebuildAll();
    MarkSaved();
    RefreshTopBar();
    // Departs from toasting the opening over it: the rebuild's report of objects that it does not know stays in view.
    if (_placed.size() == _objects.size()) {
        Toast(
            [downloaded, title = downloaded ? *_downloadedTitle : name] {
                // The text is made inside the function, from a title captured by value, so it
                // doesn't depend on `_downloadedTitle` staying set.
                return L::T(downloaded ? "mapeditor.files.opened_downloaded" : "mapeditor.files.opened", title);
            },
            4);
    }
}

// Reads the whole folder on the first call and returns the kept list afterwards.
const std::vector<MapEditorController::Location>& MapEditorController::LoadLocationsList() {
    if (_locations) return *_locations;
    // Set before the loop, so that even an empty folder counts as read.
    _locations.emplace();
    for (const std::string& key : Resources::List(EntryKind::Text, LocationsResourceDir)) {
        const auto text = Resources::Read(EntryKind::Text, key);
        std::string title = AssetName(key);
        if (text) {
            if (const auto map = MapEditorMap::FromJson(text->bytes); map && !map->name.empty()) {
                title = map->name;
            } else if (!map) {
                // A broken location of the game's own is listed under its asset name, and fails when opened.
                Log::Error("[Редактор карт] Локация {} не читается: {}", key, map.error());
            }
        }
        _locations->push_back({std::move(title), key});
    }
    // By the title from the document, which is not always the one shown; ShowLocations sorts again
    // by the shown titles.
    std::ranges::sort(*_locations, {}, &Location::title);
    return *_locations;
}

// Tries the names from the most specific source to the plainest: a localized name for the scene,
// then the name of the event that uses it, then the document's own name, and last the asset's
// name.
std::string MapEditorController::LocationTitle(std::string_view asset, std::string_view documentName) {
    // Without a slash `rfind` gives npos, and npos + 1 wraps to 0, so the whole asset is taken.
    const std::string_view name = asset.substr(asset.rfind('/') + 1);
    const std::string_view key = LocationNames::KeyForSceneName(name);
    if (!key.empty()) return L::T(key);
    // An event's camp and its battle territory go by the event's name, as its missions name them.
    const auto scenes = LocationScenes::All();
    if (const auto scene = std::ranges::find(scenes, name, &LocationScenes::Scene::name); scene != scenes.end()) {
        if (const SeasonalEventDefinition* event = SeasonalEventCatalog::ForScene(scene->index)) {
            // An event has two scenes, told apart by the index: the wild one gets the territory's
            // text, the other the camp's.
            return L::T(scene->index == event->WildSceneId ? "mission.event_wilds" : "mission.event_camp",
                        Localized::Pick(event->DisplayName, event->DisplayNameTranslations));
        }
    }
    return std::string(documentName.empty() ? name : documentName);
}

std::string MapEditorController::Location::Shown() const {
    return LocationTitle(asset, title);
}

void MapEditorController::ShowLocations() {
    // The list keeps its own order and only `order` is sorted, so a row is turned into a location
    // through it. If "Forest" and "Camp" are stored in that order, `order` becomes 1, 0 and row 0
    // opens location 1.
    const auto& locations = LoadLocationsList();
    // In the order of the titles that the player reads.
    std::vector<size_t> order(locations.size());
    for (size_t index = 0; index < order.size(); ++index) order[index] = index;
    std::vector<std::string> shown;
    for (const Location& location : locations) shown.push_back(location.Shown());
    // Equal titles keep the list's order, so they don't change places between openings.
    std::ranges::stable_sort(order, {}, [&shown](size_t index) -> const std::string& { return shown[index]; });
    std::vector<KitTexts::Text> titles;
    for (const size_t index : order) titles.push_back([location = locations[index]] { return location.Shown(); });
    JournalWindowControls& view = _ui->Locations(
        std::move(titles),
        [this, order](size_t row) {
            // Copied, because the opening may wait for the answer to the question about unsaved
            // work.
            const Location location = LoadLocationsList().at(order.at(row));
            Guard(kBeforeLocation, [this, location] { StartRoutine(OpenLocation(location.title, location.asset)); });
        },
        [this] { ShowMaps(false); });
    // The titles are in the player's language, and in its order: the window is made again in a new one.
    LocalizationManager::OnLanguageChanged().Subscribe(view, [this] { ShowLocations(); });
}

// Takes its strings by value: the routine pauses for a frame, and references to the caller's
// strings could be gone when it goes on.
Routine MapEditorController::OpenLocation(std::string title, std::string asset) {
    _ui->Busy(Of("mapeditor.files.loading_location", [title, asset] { return LocationTitle(asset, title); }));
    co_await NextFrame();  // The notice is drawn before the rebuild.
    // The notice is closed before the location is applied, so that an error window from
    // ApplyLocation isn't the one that gets closed.
    _ui->CloseModal();
    ApplyLocation(title, asset);
}

// Turns one of the game's locations into the current map. A missing resource and unreadable text
// end the same way: logged, reported in a window, and false returned with the current map
// untouched.
bool MapEditorController::ApplyLocation(const std::string& title, const std::string& asset) {
    const auto text = Resources::Read(EntryKind::Text, asset);
    auto map = text ? MapEditorMap::FromJson(text->bytes) : Result<MapEditorMap>(Fail("no resource"));
    if (!map) {
        Log::Error("[Редактор карт] Локация {} не открылась: {}", asset, map.error());
        _ui->Ask(Of("mapeditor.error"), Of("mapeditor.files.location_failed"), {{Of("mapeditor.ok"), nullptr}});
        return false;
    }
    map->Normalize();
    // Without a name the first Save asks for one. The origin is kept in `baseLocation` as the bare
    // asset name.
    map->name.clear();
    map->baseLocation = AssetName(asset);
    AdoptMap(std::move(*map));
    _downloadedTitle = LocationTitle(asset, title);
    _locationTitle = title;
    _fromLocation = true;
    _undo.clear();
    _redo.clear();
    RebuildAll();
    MarkSaved();
    CenterCamera();
    RefreshTopBar();
    // The count is taken now, while the title is worked out when the text is asked for.
    Toast(
        [title, asset, count = _placed.size()] {
            return L::T("mapeditor.files.location_opened", LocationTitle(asset, title), count);
        },
        5);
    return true;
}

// Opens a location by its asset name without a folder, at once: no loading notice, and no question
// about unsaved work. Returns false both for an unknown name and for a location that fails to
// open.
bool MapEditorController::OpenLocationNow(std::string_view assetName) {
    for (const Location& location : LoadLocationsList()) {
        if (AssetName(location.asset) == assetName) return ApplyLocation(location.title, location.asset);
    }
    return false;
}

// A map that has a name is saved under it without a question. An unnamed one asks for a name
// first, and asks again before it replaces an existing file. `after` runs only once a save has
// succeeded, so cancelling either question also drops what was waiting for it.
void MapEditorController::Save(std::function<void()> after) {
    if (!_map.name.empty()) return DoSave(std::move(after));
    _ui->Prompt(
        Of("mapeditor.files.save_title"), _downloadedTitle.value_or(""), Of("mapeditor.save"),
        [this, after = std::move(after)](std::string typed) {
            const std::string name = MapEditorStorage::Sanitize(typed);
            // The check is made on the cleaned name, the one the file would get, not on the typed
            // text.
            if (!MapEditorStorage::Exists(name, false)) {
                _map.name = name;
                return DoSave(after);
            }
            _ui->Ask(Of("mapeditor.files.exists_title"), Of("mapeditor.files.exists", name),
                     {{Of("mapeditor.files.replace"),
                       [this, name, after] {
                           _map.name = name;
                           DoSave(after);
                       }},
                      {Of("mapeditor.cancel"), nullptr}});
        },
        Of("mapeditor.files.name_hint"), 40);
}

void MapEditorController::DoSave(std::function<void()> after) {
    // Sharing and publishing call SyncObjects before they read `_map` too. The pruning here works
    // on `_map` itself, not on a copy made for the file.
    SyncObjects();
    _map.PruneNpcs();
    _map.PruneSpawners();
    _map.PruneCustomItems();
    if (auto saved = MapEditorStorage::Save(_map); !saved) {
        _ui->Ask(Of("mapeditor.error"), Of("mapeditor.files.save_failed", KitTexts::Failure(saved.error())),
                 {{Of("mapeditor.ok"), nullptr}});
        // Leaves before MarkSaved and `after`: the map still counts as unsaved, and an opening or
        // exit that waited for the save doesn't happen.
        return;
    }
    MarkSaved();
    // From here on it is the player's own map with its own name, no longer a download or a
    // location.
    _downloadedTitle.reset();
    _fromLocation = false;
    RefreshTopBar();
    Toast([name = _map.name] { return L::T("mapeditor.files.saved", name); }, 2.5f);
    if (after) after();
}

// Runs `proceed` at once when nothing is unsaved. Otherwise it runs after a successful save or
// after "don't save", and not at all on cancel.
void MapEditorController::Guard(std::string_view question, std::function<void()> proceed) {
    if (!Dirty()) return proceed();
    _ui->Ask(Of("mapeditor.files.unsaved_title"), Of(question),
             {{Of("mapeditor.save"), [this, proceed] { Save(proceed); }},
              {Of("mapeditor.files.dont_save"), proceed},
              {Of("mapeditor.cancel"), nullptr}});
}

void MapEditorController::AskExit() {
    Guard(kBeforeExit, [this] { ExitToMenu(); });
}

void MapEditorController::ExitToMenu() {
    (void)Scenes::Load(MenuScene, LoadMode::Single);
}

void MapEditorController::ShowMaps(bool downloaded) {
    // The openings that replace the map pass through Guard, either here or further along the way.
    // Each handler takes the name by value, because the questions are answered later.
    MapEditorUI::MapsCallbacks callbacks;
    callbacks.openMine = [this](std::string name) { Guard(kBeforeOther, [this, name] { OpenMap(name, false); }); };
    callbacks.openDownloaded = [this](std::string name) { ConfirmOpenDownloaded(name, [this] { ShowMaps(true); }); };
    callbacks.deleteMine = [this](std::string name) { AskDelete(name, false); };
    callbacks.deleteDownloaded = [this](std::string name) { AskDelete(name, true); };
    callbacks.newMap = [this] { Guard(kBeforeNew, [this] { NewMap(true); }); };
    callbacks.openFile = [this] { PickFile(); };
    // Opens the same window on the other tab: the flag captured here is the tab being shown now.
    callbacks.switchTab = [this, downloaded] { ShowMaps(!downloaded); };
    callbacks.openLocations = [this] { ShowLocations(); };
    _ui->Maps(downloaded, MapEditorStorage::List(downloaded), std::move(callbacks));
}

void MapEditorController::AskDelete(const std::string& name, bool downloaded) {
    _ui->Ask(Of("mapeditor.files.delete_title"), Of("mapeditor.files.delete_question", name),
             {{Of("mapeditor.delete"),
               [this, name, downloaded] {
                   MapEditorStorage::Delete(name, downloaded);
                   // Both answers lead back to the same tab, and ShowMaps reads the list from
                   // storage again, so a deleted map is gone from it.
                   ShowMaps(downloaded);
               }},
              {Of("mapeditor.cancel"), [this, downloaded] { ShowMaps(downloaded); }}});
}

// Two questions in a row: first the one about opening another player's map, then, if needed, the
// one about unsaved work. `back` is for declining the first and may be null, as it is for an
// imported file.
void MapEditorController::ConfirmOpenDownloaded(const std::string& name, std::function<void()> back) {
    _ui->ConfirmPlayerMap(
        false, [this, name] { Guard(kBeforeOther, [this, name] { OpenMap(name, true); }); }, std::move(back));
}

void MapEditorController::ShareClicked() {
    if (_placed.empty()) {
        Toast([] { return L::T("mapeditor.files.share_empty"); }, 2.5f);
        return;
    }
    MapEditorUI::AskButton file{Of("mapeditor.files.share_file"), [this] { ShareFile(); }};
    MapEditorUI::AskButton everyone{Of("mapeditor.files.share_all"), [this] { PublishClicked(); }};
    // Where no file can be sent, the answer in front, which Enter gives, is the one that can share the map.
    std::vector<MapEditorUI::AskButton> buttons;
    if (MapEditorShare::CanShare()) {
        buttons = {std::move(file), std::move(everyone)};
    } else {
        buttons = {std::move(everyone), std::move(file)};
    }
    buttons.push_back({Of("mapeditor.cancel"), nullptr});
    _ui->Ask(Of("mapeditor.files.share_title"), Of("mapeditor.files.share_how"), std::move(buttons));
}

void MapEditorController::ShareFile() {
    // Checked here as well, because ShareClicked offers the file button even where no file can be
    // sent.
    if (!MapEditorShare::CanShare()) {
        Toast([] { return L::T("mapeditor.files.no_share"); }, 2.5f);
        return;
    }
    // The map's own name comes first, then the title it was opened under; only a map with neither
    // asks for one. A name typed here goes to the share alone, and the map stays unnamed.
    const std::string name = _map.name.empty() ? _downloadedTitle.value_or("") : _map.name;
    if (!name.empty()) return DoShare(name);
    _ui->Prompt(
        Of("mapeditor.files.share_name"), "", Of("mapeditor.files.next"),
        [this](std::string typed) { DoShare(MapEditorStorage::Sanitize(typed)); }, Of("mapeditor.files.name_hint"), 40);
}

void MapEditorController::DoShare(const std::string& name) {
    SyncObjects();
    const auto shared = MapEditorShare::Share(_map, name);
    if (shared)
        Toast(KitTexts::Plain(*shared), 6);
    else
        _ui->Ask(Of("mapeditor.files.share_failed"), KitTexts::Failure(shared.error()),
                 {{Of("mapeditor.ok"), nullptr}});
}

void MapEditorController::PublishClicked() {
    // The outlet gets a clone, so the map can be edited further while publishing goes on.
    SyncObjects();
    Service<MapEditorPublishOutlet>().Publish(*this, _map.Clone(),
                                              _map.name.empty() ? _downloadedTitle.value_or("") : _map.name);
}

void MapEditorController::PickFile() {
    if (!MapEditorShare::CanPick()) {
        Toast([] { return L::T("mapeditor.files.no_pick"); }, 2.5f);
        return;
    }
    // The answer can arrive after the player has left the editor, so the controller is held by a
    // Ref that is checked before use.
    MapEditorShare::Pick([self = Ref(this)](std::string answer) {
        if (self) self->HandleImportResult(answer);
    });
}

// Reads the picker's answer by its prefix: "ok:Camp" offers the map "Camp", "error:" is followed
// by the reason, and an empty answer or "cancel" ends quietly. Any other text is shown whole as
// the reason of the failure.
void MapEditorController::HandleImportResult(const std::string& result) {
    if (result.empty() || result == "cancel") return;
    if (result.starts_with("ok:")) {
        (void)MapEditorShare::TakeLastImported();
        return OfferOpenImported(result.substr(3));
    }
    const std::string message = result.starts_with("error:") ? result.substr(6) : result;
    _ui->Ask(Of("mapeditor.files.pick_failed"), KitTexts::Failure(message), {{Of("mapeditor.ok"), nullptr}});
}

void MapEditorController::OfferOpenImported(const std::string& name) {
    // The same name isn't offered twice in a row: A, A asks once, while A, B, A asks three times.
    if (name == _lastOfferedImport) return;
    _lastOfferedImport = name;
    _ui->Ask(Of("mapeditor.files.received_title"), Of("mapeditor.files.received", name),
             {{Of("mapeditor.open"), [this, name] { ConfirmOpenDownloaded(name, nullptr); }},
              {Of("mapeditor.files.later"), nullptr}});
}

}  // namespace cinder
