/*
 * Builds the list of a camp's characters from one of two sources. If the player stands in the
 * requested scene, its live NPC_Kvest components are walked; otherwise the JSON catalog is read
 * once and its entries are matched to templates. Both ways end in Describe, which picks the name
 * and takes the icon from the head sprite.
 */
#include "client/maps/map_camp_characters.h"

#include <optional>
#include <set>

#include "base/json.h"
#include "base/log.h"
#include "client/combat/npcs/remote_npc_prefabs.h"
#include "client/combat/peaceful/npc_kvest.h"
#include "client/maps/map_player_location.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localized.h"
#include "engine/assets/resources.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"

namespace cinder::MapCampCharacters {
namespace {

constexpr std::string_view kCatalogKey = "FieldAtlas/CampCharacters";

struct Catalog {
    std::vector<Definition> characters;

    static void Fields(auto& field, auto& self) { field("characters", self.characters); }
};

/// The catalog, once it has been read.
struct ReadCatalog {
    // Empty until a read has been made, which tells a catalog not yet read from one that is read
    // but has no characters.
    std::optional<Catalog> catalog;
};

// A missing text returns null and is not remembered, so the next call tries again. A text that
// cannot be parsed is stored as an empty catalog, so the warning is not repeated on every call.
const Catalog* LoadCatalog() {
    ReadCatalog& read = Service<ReadCatalog>();
    if (read.catalog) return &*read.catalog;
    const std::optional<std::string> text = Resources::ReadText(kCatalogKey);
    if (!text) return nullptr;
    Result<Catalog> parsed = FromJson<Catalog>(*text);
    if (!parsed) Log::Warning("[MapUI] {} cannot be read", kCatalogKey);
    read.catalog = parsed ? std::move(*parsed) : Catalog{};
    return &*read.catalog;
}

// A head without a sprite is passed over and the search goes on; null leaves the character without
// an icon.
const SpriteRenderer* HeadOf(const Object& npc) {
    for (const SpriteRenderer* renderer : npc.FindAllInChildren<SpriteRenderer>(Include::Inactive)) {
        const std::string& name = renderer->Owner().Name();
        if (renderer->GetSprite() && (name == "Голова" || name == "Head")) return renderer;
    }
    return nullptr;
}

}  // namespace

// The authored translations are used when the server's name is empty or equal to the authored one;
// a different name goes through L::Srv.
Character Describe(const NPC_Kvest& npc, std::string_view serverName) {
    Character character;
    character.name = serverName.empty() || serverName == npc.name_nps
                         ? Localized::PickFromJson(npc.name_nps, npc.name_nps_translations)
                         : L::Srv(serverName);
    if (const SpriteRenderer* head = HeadOf(npc.Owner())) {
        character.icon = head->GetSprite();
        character.color = head->GetColor();
    }
    return character;
}

std::vector<Character> ForScene(int32_t sceneId) {
    std::vector<Character> characters;
    Scene* here = nullptr;
    int32_t hereId = 0;
    if (MapPlayerLocation::TryGet(here, hereId) && hereId == sceneId) {
        // The player stands in that camp: those who stand there now.
        std::set<std::string, std::less<>> seen;
        for (Object& root : here->Roots()) {
            for (const NPC_Kvest* npc : root.FindAllInChildren<NPC_Kvest>()) {
                // Identity here is id and name together: two characters with one id but different
                // names are both listed.
                if (!seen.insert(fmt::format("{}|{}", NameOf(npc->CharacterID), npc->name_nps)).second) continue;
                characters.push_back(Describe(*npc, {}));
            }
        }
        return characters;
    }
    const Catalog* catalog = LoadCatalog();
    if (!catalog) return characters;
    std::set<std::string, std::less<>> seen;
    for (const Definition& each : catalog->characters) {
        // The scene is tested first, so an id is marked as seen only for this camp and its entries
        // for other scenes do not suppress it.
        if (each.scene != sceneId || !seen.insert(each.characterId).second) continue;
        const Asset<Template> prefab = RemoteNpcPrefabs::Load(each.prefab);
        const NPC_Kvest* npc = nullptr;
        if (prefab) {
            npc = prefab->Root().Get<NPC_Kvest>();
            if (!npc) npc = prefab->Root().FindInChildren<NPC_Kvest>(Include::Inactive);
        }
        if (npc) {
            characters.push_back(Describe(*npc, each.name));
        } else if (!each.name.empty()) {
            // Without a usable template the character still appears, by name alone, with no icon
            // and the default white. An entry that has no name either is left out.
            characters.push_back({.name = L::Srv(each.name)});
        }
    }
    return characters;
}

}  // namespace cinder::MapCampCharacters
