// Peaceful characters on the map: the one palette entry that stands for all of them, their tiles, placing them,
// dressing them with the appearance window and writing the dialogue editor's work into their records.

#include <set>
#include <utility>
#include <vector>

#include "base/json.h"
#include "base/random.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/player/look/character_parts.h"
#include "client/player/look/character_rig.h"
#include "client/player/look/editor/character_look_editor.h"
#include "client/player/view/doll/ui_rig_fit.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localized.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/resources/sprite.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr std::string_view kPlayerPrefabPath = "Prefabs/Игрок/Игрок";
/// Distinct looks offered again as "Такой же".
constexpr size_t kMostSameLooks = 12;

}  // namespace

// Built at the first use and kept, so later calls return the same address, which
// ShowSelectionTitle compares against. It stays null while the player template cannot be found, so
// callers check the result before they use it.
const MapEditorController::Item* MapEditorController::NpcItem() {
    if (_npcItem) return _npcItem.get();
    const auto prefab = Resources::Probe<Template>(kPlayerPrefabPath);
    if (!prefab) return nullptr;  // Tried again at the next use.
    auto item = std::make_unique<Item>();
    item->key = "npc";
    item->name = "Персонаж";
    // The template is filed under the item's address, which does not change when the unique_ptr
    // moves into `_npcItem` below.
    _templates[item.get()] = prefab->Instantiate(_pool.Get());
    _npcItem = std::move(item);
    return _npcItem.get();
}

Asset<Sprite> MapEditorController::HeadIcon() {
    return CharacterRig::HeadPreview(nullptr);
}

// The first picture found wins: the hat, then the torso's icon, then the head, then the general
// head preview. A look with both a hat and a torso is therefore shown by its hat.
Asset<Sprite> MapEditorController::LookIcon(const CharacterLook& look) {
    if (const auto hat = CharacterParts::Item(look.hat)) return UiRigFit::HeadSprite(hat.get());
    if (const auto torso = CharacterParts::Item(look.torso); torso && torso->icon) return torso->icon;
    if (Asset<Sprite> head = CharacterParts::Find(CharacterParts::HeadPart::Head, look.head)) return head;
    return HeadIcon();
}

void MapEditorController::RebuildNpcItems() {
    Object& items = *_ui->ItemsContent;
    // Without the template nothing could be placed, so a notice takes the place of all the tiles.
    if (!NpcItem()) {
        Object& notice = UiPrefabLibrary::Create("MapPaletteNotice", &items);
        notice.Require<JournalWindowControls>().Part<Label>("Label").SetText(L::T("mapeditor.npc.no_template"));
        notice.SetActive(true);
        return;
    }
    // A tile is found by its Russian name whatever the language of its label.
    const auto tile = [&](const Asset<Sprite>& icon, const std::string& name, std::string_view label,
                          std::function<void()> action) {
        _ui->MakeTile(items, icon, L::T(label), true, std::move(action)).Owner().SetName(name);
    };
    tile(HeadIcon(), "Новый персонаж", "mapeditor.new_npc", [this] {
        Random random;
        // The map stays as it was until the window hands back a look; only then does PlaceNpc run.
        OpenLookEditor(CharacterParts::Random(&random), "mapeditor.new_npc",
                       [this](const CharacterLook& look) { PlaceNpc(look); });
    });
    tile(HeadIcon(), "Случайный", "mapeditor.npc.random", [this] {
        Random random;
        PlaceNpc(CharacterParts::Random(&random));
    });
    // Looks are compared by their JSON text, and the limit counts distinct looks, not characters:
    // thirty characters that share three looks give three tiles.
    std::set<std::string> seen;
    for (const MapEditorMap::Npc& npc : _map.npcs) {
        if (seen.size() >= kMostSameLooks) break;
        if (!seen.insert(ToJson(npc.look)).second) continue;
        // The look is captured by value, as the tile outlives this loop and the map's list of
        // characters can change before the click.
        tile(LookIcon(npc.look), "Такой же", "mapeditor.npc.same", [this, look = npc.look] { PlaceNpc(look); });
    }
}

// Adds a character in two linked parts: its record in the map, which holds the look, and an object
// that carries that record's key and position.
void MapEditorController::PlaceNpc(const CharacterLook& look) {
    const Item* entry = NpcItem();
    if (!entry) return;
    Vec2 place;
    // The search starts from the camera's position, snapped and kept inside the map, so the
    // character appears near the middle of the view.
    if (!FindFree(nullptr, *entry, ClampToMap(SnapPoint(Vec2(_cam->Owner().Position()))), false, place)) {
        Toast([] { return L::T("mapeditor.no_free_place"); }, 2.5f);
        return;
    }
    // Comes after the last early return and before the first change, so a failed placement leaves
    // no undo step.
    PushUndo();
    const std::string key = _map.AddNpc(&look);
    // `_objects` and the spawned figure share this one record, and the later edits recognise the
    // figure by that pointer.
    auto record = std::make_shared<MapEditorMap::Obj>(MapEditorMap::Obj{key, place.x, place.y, false});
    _objects.push_back(record);
    Select(&Spawn(record, *entry));
    RebuildCells();
    RefreshTopBar();
    // A new look may add a tile of its own.
    if (_category == MapEditorTables::NpcCategory) RebuildItems();
    Toast([] { return L::T("mapeditor.npc.placed"); }, 2.5f);
}

void MapEditorController::PrepareNpc(Placed& placed) {
    // The player template's name and health stay hidden in the editor.
    for (Canvas* canvas : placed.go->FindAllInChildren<Canvas>(Include::Inactive)) canvas->SetEnabled(false);
    SortByDepth(*placed.go, true);
    // An object whose key has no character record is dressed with a null look.
    if (placed.rig) placed.rig->Apply(_map.FindNpc(placed.data->k) ? &_map.FindNpc(placed.data->k)->look : nullptr);
}

// Returns false, with no undo step, when the target is null or its key has no character.
bool MapEditorController::SetNpcDialogue(const std::shared_ptr<MapEditorMap::Obj>& target, std::string name,
                                         std::vector<MapEditorMap::Line> lines) {
    MapEditorMap::Npc* npc = target ? _map.FindNpc(target->k) : nullptr;
    if (!npc) return false;
    // `npc` is used again after this call, so the undo step must leave the map's characters where
    // they are in memory.
    PushUndo();
    npc->name = std::move(name);
    npc->lines = std::move(lines);
    // The edited character need not be the selected one, so the title changes only when the
    // records match.
    if (_selected && _selected->data == target) RefreshNpcTitle(_selected);
    RefreshTopBar();
    return true;
}

void MapEditorController::RefreshNpcTitle(const Placed* placed) {
    if (!placed || !_ui->SelectionTitle) return;
    const MapEditorMap::Npc* npc = _map.FindNpc(placed->data->k);
    // A name made only of spaces, tabs or line breaks counts as none, and the entry's general
    // title is shown instead.
    const bool named = npc && npc->name.find_first_not_of(" \t\r\n") != std::string::npos;
    if (!named) return ShowSelectionTitle(*placed->item);
    LocalizedText::Bind(*_ui->SelectionTitle, {});
    _ui->SelectionTitle->SetText(npc->name);
}

void MapEditorController::ShowSelectionTitle(const Item& item) {
    if (!_ui->SelectionTitle) return;
    Label& title = *_ui->SelectionTitle;
    // Characters are told by the address of their shared entry, spawners by their key; other items
    // show their own name.
    if (&item == _npcItem.get()) {
        LocalizedText::Bind(title, "mapeditor.selection.npc");
    } else if (MapEditorMap::IsSpawnerKey(item.key)) {
        LocalizedText::Bind(title, "mapeditor.selection.spawner");
    } else {
        // Copies of the name and translations are captured, so the function does not depend on the
        // item's lifetime and picks the language each time it runs.
        LocalizedText::Show(title, [name = item.name, translations = item.nameTranslations] {
            return Localized::Pick(name, translations);
        });
    }
}

void MapEditorController::EditSelectedLook() {
    if (!_selected || !_selected->rig) return;
    MapEditorMap::Npc* npc = _map.FindNpc(_selected->data->k);
    if (!npc) return;
    // The shared record is captured instead of the selection or the `npc` pointer, since both can
    // change while the window is open; the character is looked up again by key when a look comes
    // back.
    OpenLookEditor(npc->look, "mapeditor.look", [this, record = _selected->data](const CharacterLook& look) {
        MapEditorMap::Npc* target = _map.FindNpc(record->k);
        if (!target) return;
        PushUndo();
        target->look = look;
        // The figure is found by its record, as it may have been made anew or deselected since the
        // window opened.
        for (const auto& placed : _placed) {
            if (placed->data == record && placed->rig) placed->rig->Apply(&target->look);
        }
        RefreshTopBar();
    });
}

void MapEditorController::OpenLookEditor(const CharacterLook& look, std::string titleKey,
                                         std::function<void(const CharacterLook&)> done) {
    if (!NpcItem()) return;
    CharacterLookEditor::Options options;
    options.title = std::move(titleKey);
    options.clothes = true;
    options.done = [done = std::move(done)](std::optional<CharacterLook> chosen, const std::string&) {
        // Closing the window without a choice gives an empty optional, so `done` is not called and
        // no undo step is made.
        if (chosen && done) done(*chosen);
    };
    CharacterLookEditor::OpenInMapEditor(look, std::move(options));
}

}  // namespace cinder
