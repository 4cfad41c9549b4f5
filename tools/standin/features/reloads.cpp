// Reloading: the weapon in the hand reloads for everyone to hear, and once the time is up its magazine is filled from
// the cartridges the player carries. Each attack with a weapon in the hand is heard by everyone in the scene, and each
// shot of a gun spends one round, unless an administrator has switched on infinite ammunition, and tells the shooter
// what is left in it; a gun whose magazine is empty does not fire.

#include <algorithm>
#include <optional>

#include "shared/catalogs/items/item_def.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/building/fortification.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/player/combat.h"
#include "tools/standin/features/administrators.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/shots.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int kWeaponSlot = 4;
constexpr float kReloadSeconds = 1.5f;
constexpr float kBareHandsReloadSeconds = 1;

int32_t Carried(const Belongings& belongings, std::string_view ammo) {
    int32_t count = 0;
    for (const StoredSlot& slot : belongings.inventory) {
        if (!slot.IsEmpty() && slot.item == ammo) count += slot.amount;
    }
    return count;
}

/// The cartridges to load: those asked for, else those loaded now, else the first kind the gun takes that he carries.
std::string AmmoToLoad(const Belongings& belongings, const StoredSlot& weapon, const ItemDef& gun,
                       const std::string& preferred) {
    if (!preferred.empty() && std::ranges::count(gun.ammoNames, preferred) > 0) return preferred;
    if (!weapon.ammo.empty() && Carried(belongings, weapon.ammo) > 0) return weapon.ammo;
    const auto found =
        std::ranges::find_if(gun.ammoNames, [&](const std::string& ammo) { return Carried(belongings, ammo) > 0; });
    return found == gun.ammoNames.end() ? std::string() : *found;
}

void Load(StandIn& server, Peer& player, const std::string& preferred) {
    Belongings& belongings = BelongingsOf(*player.character);
    StoredSlot* weapon = belongings.At(SlotType::Equipment, kWeaponSlot);
    const ItemDef* gun = weapon && !weapon->IsEmpty() ? ItemNamed(server, weapon->item) : nullptr;
    if (!gun || !gun->dist_damage || gun->cartridges < 1) return;
    const std::string ammo = AmmoToLoad(belongings, *weapon, *gun, preferred);
    if (ammo.empty()) return;
    if (ammo != weapon->ammo) {
        // Other cartridges go back into the bag first.
        if (weapon->rounds > 0 && !weapon->ammo.empty()) GiveItems(server, player, weapon->ammo, weapon->rounds);
        weapon->rounds = 0;
        weapon->ammo = ammo;
    }
    for (int32_t id = 0; id < std::ssize(belongings.inventory) && weapon->rounds < gun->cartridges; ++id) {
        StoredSlot& stack = belongings.inventory[id];
        if (stack.IsEmpty() || stack.item != ammo) continue;
        const int32_t taken = std::min(stack.amount, gun->cartridges - weapon->rounds);
        stack.amount -= taken;
        weapon->rounds += taken;
        if (stack.amount < 1) stack = {};
        SendSlotState(player, SlotType::Inventory, id);
    }
    SendSlotState(player, SlotType::Equipment, kWeaponSlot);
}

/// How the swing or shot of the request being handled went, once its first hearer asked.
struct Shot {
    std::optional<bool> fired;
};

/// One swing or shot of what the player holds. Bare hands make no sound of their own.
bool Attack(StandIn& server, Peer& player) {
    StoredSlot* weapon = BelongingsOf(*player.character).At(SlotType::Equipment, kWeaponSlot);
    if (!weapon || weapon->IsEmpty()) return !IsFallen(player);
    const ItemDef* def = ItemNamed(server, weapon->item);
    const bool counted = def && def->dist_damage && !SwitchesOf(*player.character).infiniteAmmo;
    const bool fires = !IsFallen(player) && (!counted || weapon->rounds > 0);
    if (fires && counted) --weapon->rounds;
    // His client counts each shot as it fires it; what is left is the server's to say, since a shot can cross a filled
    // magazine on its way, or come after he fell.
    if (counted) {
        player.Send(
            WeaponAmmoDeltaMsg{.slotType = SlotType::Equipment, .slotId = kWeaponSlot, .ammoInWeapon = weapon->rounds});
    }
    if (fires)
        server.Broadcast(player.character->scene, PlayShootSoundMsg{.conn = player.Id(), .nameItem = weapon->item});
    return fires;
}

}  // namespace

bool Fires(StandIn& server, Peer& player) {
    std::optional<bool>& fired = server.OfThisMessage<Shot>().fired;
    if (!fired) fired = Attack(server, player);
    return *fired;
}

int32_t BlowOf(StandIn& server, Peer& player) {
    return Fires(server, player) ? HandDamage(server, *player.character) : 0;
}

void InstallReloads(StandIn& server) {
    server.On<ReloadWeaponRequestMsg>([&](Peer& player, const ReloadWeaponRequestMsg& request) {
        if (IsFallen(player)) return;
        Belongings& belongings = BelongingsOf(*player.character);
        const StoredSlot* weapon = belongings.At(SlotType::Equipment, kWeaponSlot);
        const bool armed = weapon && !weapon->IsEmpty();
        const float seconds = armed ? kReloadSeconds : kBareHandsReloadSeconds;
        server.Broadcast(player.character->scene, PlayReloadSoundMsg{.conn = player.Id(),
                                                                     .nameItem = armed ? weapon->item : std::string(),
                                                                     .reloadTime = seconds});
        server.After(Seconds(seconds), [&server, peer = Ref<Peer>(player), preferred = request.ammoName] {
            if (peer && peer->character && !IsFallen(*peer)) Load(server, *peer, preferred);
        });
    });
    // Every attack spends what it spends, whether or not any other feature hears it.
    const auto attack = [&](Peer& player, const auto&) { Fires(server, player); };
    server.On<ApplyDamageToTargetRequestMsg>(attack);
    server.On<ApplyMultiDamageRequestMsg>(attack);
    server.On<ApplyDamageToPlayerRequestMsg>(attack);
    server.On<ApplyDamageToFenceRequestMsg>(attack);
    server.On<ApplyDamageToBarrelRequestMsg>(attack);
    server.On<ApplyDamageToCompanionRequestMsg>(attack);
    server.On<ApplyDamageToAllyTurretRequestMsg>(attack);
}

}  // namespace cinder::standin
