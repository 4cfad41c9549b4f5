// The creatures a map can hold: one palette entry for each kind of the creature catalog that has a template.

#include <charconv>

#include "client/combat/npcs/remote_npc_prefabs.h"
#include "client/shell/localization/naming.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/templates/template.h"
#include "shared/catalogs/creatures/npc_catalog.h"

namespace cinder {
namespace {

constexpr std::array<std::string_view, 3> kMobFolders{"Prefabs/Мобы", "Prefabs/Мобы/Стандартные", "Prefabs/Мобы/Боссы"};

}  // namespace

bool MapEditorController::IsMobKey(std::string_view key) {
    return key.starts_with(MapEditorTables::MobKeyPrefix);
}

int32_t MapEditorController::MobKindOf(std::string_view key) {
    if (!IsMobKey(key)) return 0;
    key.remove_prefix(MapEditorTables::MobKeyPrefix.size());
    int32_t kind = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), kind);
    return error == std::errc() && end == key.data() + key.size() ? kind : 0;
}

const MapEditorController::Item* MapEditorController::MobItem(int32_t kind) {
    if (const auto found = _mobItems.find(kind); found != _mobItems.end()) return found->second.get();
    const NpcCatalogEntry* entry = NpcCatalog::Get(kind);
    if (!entry) return nullptr;
    Asset<Template> prefab;
    for (std::string_view folder : kMobFolders) {
        prefab = RemoteNpcPrefabs::Load(std::string(folder) + "/" + entry->displayName);
        if (prefab) break;
    }
    // Nothing is kept, so that a pack loaded later still gives the kind.
    if (!prefab) return nullptr;
    auto item = std::make_unique<Item>();
    item->key = std::string(MapEditorTables::MobKeyPrefix) + std::to_string(kind);
    item->name = NpcNaming::GetDisplayName(entry);
    // Asleep under the pool: placed creatures and those of play are copies of it.
    Object& instance = prefab->Instantiate(_pool.Get());
    instance.SetName(item->name);
    item->icon = _cat->MobIconOf(kind);
    if (item->icon.empty()) {
        for (const SpriteRenderer* sprite : instance.FindAllInChildren<SpriteRenderer>(Include::Inactive)) {
            if (!sprite->GetSprite()) continue;
            item->icon = sprite->GetSprite()->Key();
            break;
        }
    }
    _templates[item.get()] = instance;
    return _mobItems.emplace(kind, std::move(item)).first->second.get();
}

}  // namespace cinder
