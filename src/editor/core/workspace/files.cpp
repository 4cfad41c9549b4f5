// New maps, the player's map files and the game's own locations, saving, and the question before unsaved work goes.

#include <algorithm>

#include <fmt/format.h>

#include "base/log.h"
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

namespace cinder {
namespace {

using namespace MapEditorTables;

constexpr std::string_view kGuardTitle = "Есть несохранённые изменения";
constexpr std::string_view kBeforeOther = "Сохранить текущую карту перед открытием другой?";
constexpr std::string_view kBeforeNew = "Сохранить текущую карту перед созданием новой?";
constexpr std::string_view kBeforeLocation = "Сохранить текущую карту перед открытием локации?";
constexpr std::string_view kBeforeExit = "Сохранить карту перед выходом в меню?";

/// The resource's name without its folder.
std::string AssetName(std::string_view key) {
    const size_t slash = key.rfind('/');
    return std::string(slash == std::string_view::npos ? key : key.substr(slash + 1));
}

}  // namespace

void MapEditorController::NewMap(bool keepGround) {
    MapEditorMap map;
    if (keepGround) map.ground = _map.ground;
    AdoptMap(std::move(map));
    _downloadedTitle.reset();
    _fromLocation = false;
    _undo.clear();
    _redo.clear();
    RebuildAll();
    MarkSaved();
    if (_cam) {
        Object& camera = _cam->Owner();
        camera.SetPosition(Vec3(0, 0, camera.Position().z));
    }
    RefreshTopBar();
}

void MapEditorController::OpenMap(const std::string& name, bool downloaded) {
    auto loaded = MapEditorStorage::Load(name, downloaded);
    if (!loaded) {
        _ui->Ask("Ошибка", "Карта не открылась:\n" + loaded.error(), {{"Ок", nullptr}});
        return;
    }
    MapEditorMap map = std::move(*loaded);
    if (downloaded) {
        _downloadedTitle = map.name.empty() ? name : map.name;
        map.name.clear();
    } else {
        _downloadedTitle.reset();
    }
    AdoptMap(std::move(map));
    _fromLocation = false;
    _undo.clear();
    _redo.clear();
    RebuildAll();
    MarkSaved();
    RefreshTopBar();
    // Departs from toasting the opening over it: the rebuild's report of objects that it does not know stays in view.
    if (_placed.size() == _objects.size()) {
        Toast(downloaded ? "Скачанная карта «" + *_downloadedTitle + "». Можно менять и сохранить себе."
                         : "Открыта карта «" + name + "»",
              4);
    }
}

const std::vector<MapEditorController::Location>& MapEditorController::LoadLocationsList() {
    if (_locations) return *_locations;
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
    std::ranges::sort(*_locations, {}, &Location::title);
    return *_locations;
}

void MapEditorController::ShowLocations() {
    const auto& locations = LoadLocationsList();
    std::vector<std::string> titles;
    for (const Location& location : locations) titles.push_back(location.title);
    _ui->Locations(
        titles,
        [this](size_t index) {
            const Location location = LoadLocationsList().at(index);
            Guard(kBeforeLocation, [this, location] { StartRoutine(OpenLocation(location.title, location.asset)); });
        },
        [this] { ShowMaps(false); });
}

Routine MapEditorController::OpenLocation(std::string title, std::string asset) {
    _ui->Busy(fmt::format("Загружаем локацию «{}»…", title));
    co_await NextFrame();  // The notice is drawn before the rebuild.
    _ui->CloseModal();
    ApplyLocation(title, asset);
}

bool MapEditorController::ApplyLocation(const std::string& title, const std::string& asset) {
    const auto text = Resources::Read(EntryKind::Text, asset);
    auto map = text ? MapEditorMap::FromJson(text->bytes) : Result<MapEditorMap>(Fail("no resource"));
    if (!map) {
        Log::Error("[Редактор карт] Локация {} не открылась: {}", asset, map.error());
        _ui->Ask("Ошибка", "Локация не открылась.", {{"Ок", nullptr}});
        return false;
    }
    map->Normalize();
    map->name.clear();
    map->baseLocation = AssetName(asset);
    AdoptMap(std::move(*map));
    _downloadedTitle = title;
    _fromLocation = true;
    _undo.clear();
    _redo.clear();
    RebuildAll();
    MarkSaved();
    CenterCamera();
    RefreshTopBar();
    Toast(
        fmt::format("Локация «{}»: {} объектов. Меняйте и сохраняйте себе — игра не изменится.", title, _placed.size()),
        5);
    return true;
}

bool MapEditorController::OpenLocationNow(std::string_view assetName) {
    for (const Location& location : LoadLocationsList()) {
        if (AssetName(location.asset) == assetName) return ApplyLocation(location.title, location.asset);
    }
    return false;
}

void MapEditorController::Save(std::function<void()> after) {
    if (!_map.name.empty()) return DoSave(std::move(after));
    _ui->Prompt(
        "Сохранить карту", _downloadedTitle.value_or(""), "Сохранить",
        [this, after = std::move(after)](std::string typed) {
            const std::string name = MapEditorStorage::Sanitize(typed);
            if (!MapEditorStorage::Exists(name, false)) {
                _map.name = name;
                return DoSave(after);
            }
            _ui->Ask("Карта уже есть", "Карта «" + name + "» уже существует. Заменить её?",
                     {{"Заменить",
                       [this, name, after] {
                           _map.name = name;
                           DoSave(after);
                       }},
                      {"Отмена", nullptr}});
        },
        "Название карты", 40);
}

void MapEditorController::DoSave(std::function<void()> after) {
    SyncObjects();
    _map.PruneNpcs();
    _map.PruneSpawners();
    _map.PruneCustomItems();
    if (auto saved = MapEditorStorage::Save(_map); !saved) {
        _ui->Ask("Ошибка", "Карта не сохранена:\n" + saved.error(), {{"Ок", nullptr}});
        return;
    }
    MarkSaved();
    _downloadedTitle.reset();
    _fromLocation = false;
    RefreshTopBar();
    Toast("Карта «" + _map.name + "» сохранена", 2.5f);
    if (after) after();
}

void MapEditorController::Guard(std::string_view question, std::function<void()> proceed) {
    if (!Dirty()) return proceed();
    _ui->Ask(kGuardTitle, question,
             {{"Сохранить", [this, proceed] { Save(proceed); }}, {"Не сохранять", proceed}, {"Отмена", nullptr}});
}

void MapEditorController::AskExit() {
    Guard(kBeforeExit, [this] { ExitToMenu(); });
}

void MapEditorController::ExitToMenu() {
    (void)Scenes::Load(MenuScene, LoadMode::Single);
}

void MapEditorController::ShowMaps(bool downloaded) {
    MapEditorUI::MapsCallbacks callbacks;
    callbacks.openMine = [this](std::string name) { Guard(kBeforeOther, [this, name] { OpenMap(name, false); }); };
    callbacks.openDownloaded = [this](std::string name) { ConfirmOpenDownloaded(name, [this] { ShowMaps(true); }); };
    callbacks.deleteMine = [this](std::string name) { AskDelete(name, false); };
    callbacks.deleteDownloaded = [this](std::string name) { AskDelete(name, true); };
    callbacks.newMap = [this] { Guard(kBeforeNew, [this] { NewMap(true); }); };
    callbacks.openFile = [this] { PickFile(); };
    callbacks.switchTab = [this, downloaded] { ShowMaps(!downloaded); };
    callbacks.openLocations = [this] { ShowLocations(); };
    _ui->Maps(downloaded, MapEditorStorage::List(downloaded), std::move(callbacks));
}

void MapEditorController::AskDelete(const std::string& name, bool downloaded) {
    _ui->Ask("Удалить карту", "Удалить карту «" + name + "» насовсем?",
             {{"Удалить",
               [this, name, downloaded] {
                   MapEditorStorage::Delete(name, downloaded);
                   ShowMaps(downloaded);
               }},
              {"Отмена", [this, downloaded] { ShowMaps(downloaded); }}});
}

void MapEditorController::ConfirmOpenDownloaded(const std::string& name, std::function<void()> back) {
    _ui->ConfirmPlayerMap(
        false, [this, name] { Guard(kBeforeOther, [this, name] { OpenMap(name, true); }); }, std::move(back));
}

void MapEditorController::ShareClicked() {
    if (_placed.empty()) {
        Toast("Карта пустая — поставьте хотя бы один объект", 2.5f);
        return;
    }
    _ui->Ask("Поделиться картой",
             "Файлом — отправить другу в Telegram, ВК или MAX.\nДля всех — выложить в «Карты игроков» от имени "
             "аккаунта (до 3 карт).",
             {{"Файлом", [this] { ShareFile(); }}, {"Для всех", [this] { PublishClicked(); }}, {"Отмена", nullptr}});
}

void MapEditorController::ShareFile() {
    if (!MapEditorShare::CanShare()) {
        Toast("На этой платформе отправка файлом недоступна", 2.5f);
        return;
    }
    const std::string name = _map.name.empty() ? _downloadedTitle.value_or("") : _map.name;
    if (!name.empty()) return DoShare(name);
    _ui->Prompt(
        "Как назвать карту?", "", "Дальше", [this](std::string typed) { DoShare(MapEditorStorage::Sanitize(typed)); },
        "Название карты", 40);
}

void MapEditorController::DoShare(const std::string& name) {
    SyncObjects();
    const auto shared = MapEditorShare::Share(_map, name);
    if (shared)
        Toast(*shared, 6);
    else
        _ui->Ask("Не удалось отправить", shared.error(), {{"Ок", nullptr}});
}

void MapEditorController::PublishClicked() {
    SyncObjects();
    Service<MapEditorPublishOutlet>().Publish(*this, _map.Clone(),
                                              _map.name.empty() ? _downloadedTitle.value_or("") : _map.name);
}

void MapEditorController::PickFile() {
    if (!MapEditorShare::CanPick()) {
        Toast("На этой платформе открытие файлов недоступно", 2.5f);
        return;
    }
    MapEditorShare::Pick([self = Ref(this)](std::string answer) {
        if (self) self->HandleImportResult(answer);
    });
}

void MapEditorController::HandleImportResult(const std::string& result) {
    if (result.empty() || result == "cancel") return;
    if (result.starts_with("ok:")) {
        (void)MapEditorShare::TakeLastImported();
        return OfferOpenImported(result.substr(3));
    }
    const std::string message = result.starts_with("error:") ? result.substr(6) : result;
    _ui->Ask("Не удалось открыть файл", message, {{"Ок", nullptr}});
}

void MapEditorController::OfferOpenImported(const std::string& name) {
    if (name == _lastOfferedImport) return;
    _lastOfferedImport = name;
    _ui->Ask("Карта получена", "«" + name + "» лежит во вкладке «Скачанные». Открыть сейчас?",
             {{"Открыть", [this, name] { ConfirmOpenDownloaded(name, nullptr); }}, {"Позже", nullptr}});
}

}  // namespace cinder
