#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/math.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/player/look/character_rig.h"
#include "shared/catalogs/characters/character_look.h"
#include "shared/protocol/messages/player/player_state.h"

namespace cinder {

class PlayerView;
class SpriteRenderer;

class Doll;

/// Dresses a player: the sprites of what it wears and holds, their paint, and its look over the bare body.
class PlayerEquipment {
public:
    /// Paint slots of the appearance's list of paints.
    enum PaintSlot : int32_t {
        kHeadPaint = 0,
        kBodyPaint = 1,
        kLegsPaint = 2,
        kBootsPaint = 3,
        kWeaponPaint = 4,
        kSecondWeaponPaint = 6
    };

    /// What a hand shows of an item: its held sprite, else its icon.
    static Asset<Sprite> HeldSprite(const ItemScriptblObjectsOnline* item);
    /// A gun held with both hands: ranged, with a held sprite and a support grip.
    static bool NeedsSupportArm(const ItemScriptblObjectsOnline* item);

    explicit PlayerEquipment(PlayerView& view);

    void ApplyPublicAppearance(const PlayerPublicAppearanceState& appearance);
    void SetHead(std::string_view name);
    void SetBody(std::string_view name);
    void SetLegs(std::string_view name);
    void SetBoots(std::string_view name);
    void SetWepon(std::string_view name);
    void SetWepon_2(std::string_view name);
    void SetHeldSprite(const Asset<Sprite>& sprite, Vec2 offsetPixels);
    void RefreshPaintedEquipment();
    void SetLook(std::string_view look);
    void RefreshLook();

    /// Whether a body part shows its bare sprite.
    bool IsBareBodyPart(const SpriteRenderer& renderer) const;

    const std::string& Wepon() const { return _wepon; }
    const std::string& Wepon_2() const { return _wepon2; }
    const ItemAsset& ItemWepon() const { return item_wepon; }
    const std::string& LookString() const { return _lookString; }
    const std::optional<CharacterLook>& Look() const { return _look; }

private:
    void HoldWithSupportArm(const ItemAsset& item);
    /// The local player's own figure and controls in the inventory: only while all of them exist.
    bool HasLocalMirror() const;
    /// The inventory's figure, which the local mirror dresses like this view.
    static Doll* InventoryDoll();
    /// Equipment slot `slotId` of the inventory shows its empty icon in white.
    static void MirrorEmptySlot(int slotId);
    void MirrorWeapon(const ItemAsset& item);
    void MirrorSecondWeapon(const ItemAsset& item);
    void WearLayer(std::span<const BodyPart> parts, const ItemScriptblObjectsOnline* item);
    void Paint(SpriteRenderer* renderer, const Asset<Sprite>& itemSprite, int32_t color) const;

    PlayerView& _view;
    std::string _wepon;
    std::string _wepon2;
    ItemAsset item_wepon;
    std::optional<Vec3> weaponSocketHome;
    PlayerPublicAppearanceState _paintAppearance;
    std::string _lookString;
    std::optional<CharacterLook> _look;
    std::optional<CharacterRig> _lookRig;
};

}  // namespace cinder
