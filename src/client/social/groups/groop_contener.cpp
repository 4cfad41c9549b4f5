/*
 * Dresses and undresses the doll on a member's card. ClearAmmounition empties the five clothing
 * slots and the look, and Ammunition then fills one slot per call, finding the item by name
 * through the game client and choosing the slot by its cloth type. A caller that reuses or clones
 * a card has to clear it before dressing it.
 */
#include "client/social/groups/groop_contener.h"

#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/tcp_game_client.h"
#include "client/player/view/doll/doll.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/characters/character_look.h"

namespace cinder {

void GroopContener::Describe(TypeBuilder<GroopContener>& type) {
    type.Field("panelGroop", &GroopContener::panelGroop);
    type.Field("playerEn", &GroopContener::playerEn);
    type.Field("playerNull", &GroopContener::playerNull);
    type.Field("buttonInformationPLayer", &GroopContener::buttonInformationPLayer);
    type.Field("ButtonAddPlayer", &GroopContener::ButtonAddPlayer);
    type.Field("namePlayer", &GroopContener::namePlayer);
    type.Field("doll", &GroopContener::doll);
}

void GroopContener::ClearAmmounition() {
    Doll* figure = doll.Get();
    if (!figure) return;
    figure->SetHead(nullptr);
    figure->SetBody(nullptr);
    figure->SetLegs(nullptr);
    figure->SetBoots(nullptr);
    figure->SetWeapon(nullptr);
    figure->SetLook(std::nullopt);
}

void GroopContener::Ammunition(std::string_view itemname) {
    Doll* figure = doll.Get();
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    // An empty name means nothing to put on, and the slot keeps what it had, which is why clearing
    // comes first.
    if (!figure || !client || itemname.empty()) return;
    const ItemAsset item = client->GetItem(itemname);
    if (!item) return;
    switch (item->itemInfo.clothType) {
        case ClothTypeOnline::Head: figure->SetHead(item); break;
        case ClothTypeOnline::Body: figure->SetBody(item); break;
        case ClothTypeOnline::Legs: figure->SetLegs(item); break;
        case ClothTypeOnline::Boots: figure->SetBoots(item); break;
        case ClothTypeOnline::Weapon: figure->SetWeapon(item); break;
        default: return;
    }
    // Reached only after one of the five slots has changed, since any other cloth type returns
    // above and leaves the look alone.
    figure->SetLook(std::nullopt);
}

}  // namespace cinder
