// Reloading: the weapon in the hand reloads for everyone to hear, and what the player holds is reported as reloaded.

#include "shared/protocol/messages/player/combat.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr int kWeaponSlot = 4;
constexpr float kReloadSeconds = 1.5f;
constexpr float kBareHandsReloadSeconds = 1;

}  // namespace

void InstallReloads(StandIn& server) {
    server.On<ReloadWeaponRequestMsg>([&](Peer& player, const ReloadWeaponRequestMsg&) {
        Belongings& belongings = BelongingsOf(*player.character);
        const StoredSlot* weapon = belongings.At(SlotType::Equipment, kWeaponSlot);
        const bool armed = weapon && !weapon->IsEmpty();
        server.Broadcast(player.character->scene,
                         PlayReloadSoundMsg{.conn = player.Id(),
                                            .nameItem = armed ? weapon->item : std::string(),
                                            .reloadTime = armed ? kReloadSeconds : kBareHandsReloadSeconds});
    });
}

}  // namespace cinder::standin
