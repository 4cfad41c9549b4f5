/*
 * Answers questions about clan flags, teleports and territory from the registry's public
 * information and the player's scene, keeping no state of its own. The damage rule builds on the
 * local player's PvP flag and clan, and refuses while these are unknown.
 */
#include "client/social/clans/clan_objects.h"

#include "base/text.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"

namespace cinder::ClanObjects {

bool IsClanObject(std::string_view itemName) {
    return itemName == FlagItemName || itemName == TeleportItemName;
}

bool TryGetLocalInfo(LocalInfo& info) {
    // Reset first, so a caller who ignores a false result doesn't read old values.
    info = {};
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) return false;
    const auto found = registry->PublicInfo().find(registry->LocalConnectionId);
    if (found == registry->PublicInfo().end()) return false;
    info.pvpEnabled = found->second.pvpEnabled;
    info.clan = Trim(found->second.clan_name.value_or(""));
    return true;
}

bool CanLocalPlayerDamage(std::string_view itemName, std::string_view ownerClan) {
    if (itemName != FlagItemName) return false;
    LocalInfo local;
    if (!TryGetLocalInfo(local) || !local.pvpEnabled) return false;
    // A player without a clan has no flag of his own, so each flag is open to him.
    if (local.clan.empty()) return true;
    return !EqualsIgnoreCase(local.clan, ownerClan);
}

bool IsLocalInTerritory() {
    const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
    const Scene* scene = view ? view->Owner().GetScene() : nullptr;
    // Without a view, or a scene for it, the active scene decides.
    if (!scene) scene = &Scenes::Active();
    return scene->BuildIndex() == TerritorySceneId;
}

}  // namespace cinder::ClanObjects
