/*
 * Checks that the figure in the inventory window shows what the local player wears and holds,
 * whichever side the news comes from. One side is the inventory's own messages, a full state or a
 * single slot; the other is the player's view in the world, set directly or through messages
 * queued in the registry. The tests make the client's root template and open the canvas, feed one
 * side or both, and read the doll's sprites, colours, pose and grip. Expected item sprites come
 * from the client's catalog.
 */
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/items/equipment/ammunition_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/items/paint/equipment_paint_visuals.h"
#include "client/net/tcp_game_client.h"
#include "client/player/look/character_parts.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/arms/player_support_arm.h"
#include "client/player/view/doll/doll.h"
#include "client/player/view/doll/ui_weapon_grip.h"
#include "client/player/view/figure/bare_body.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/kit/texture_ui.h"
#include "engine/animation/animator.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/templates/template.h"
#include "engine/ui/graphics/image.h"
#include "shared/catalogs/characters/character_look.h"
#include "shared/catalogs/items/equipment_paint.h"
#include "shared/protocol/message_codec.h"
#include "shared/protocol/messages/items/inventory.h"
#include "shared/protocol/messages/player/player_state.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

// One piece in an equipment slot. In these tests slot 0 takes the hat, 1 the jacket, 2 the
// trousers, 4 the main weapon and 6 the spare one.
InventorySlotDto Worn(int32_t slotId, std::string item) {
    return {.slotId = slotId, .itemName = std::move(item), .amount = 1};
}

TEST_F(Play, TheInventorysFigureWearsWhatTheEquipmentSlotsHold) {
    Instantiate(TcpGameClient::kRootTemplate);
    player.Open("CanvasOnline");
    InventoryUI& inventory = *InventoryUI::Instance;
    // Sent while the window is closed, as on entering the world.
    inventory.OnFullStateMessage({.equipment = {Worn(0, "Ушанка"), Worn(1, "Куртка")}});
    ASSERT_TRUE(TextureUI::Instance);
    Doll* doll = Doll::Of(*TextureUI::Instance, false);
    ASSERT_TRUE(doll);
    const auto jacket = TcpGameClient::Instatnce->GetItem("Куртка");
    EXPECT_EQ(doll->Figure()[BodyPart::Torso]->GetSprite(), jacket->image_body.Get());
    EXPECT_TRUE(doll->Figure().hat->IsEnabled());

    // A slot state without an item name empties that slot. Unlike a full state it speaks of one
    // slot, so the hat in slot 0 has to stay.
    inventory.ApplySlotState({.slotType = SlotType::Equipment, .slotId = 1});
    // A bare torso is a sprite of its own, not an empty image.
    EXPECT_EQ(doll->Figure()[BodyPart::Torso]->GetSprite(), BareBody::Current(BodyPart::Torso)) << "taken off";
    EXPECT_TRUE(doll->Figure().hat->IsEnabled()) << "the rest stays on";
}

TEST_F(Play, EveryHeadItemIsWornAsAHatAndNotAsItsIcon) {
    Instantiate(TcpGameClient::kRootTemplate);
    RunFrames();
    int hats = 0;
    for (const ItemAsset& item : TcpGameClient::Instatnce->AllItems()) {
        // The catalog's list may hold null entries, so they are passed over along with items for
        // other parts of the body.
        if (!item || item->itemInfo.clothType != ClothTypeOnline::Head) continue;
        ++hats;
        // Both halves matter: the item names a sprite to wear, and that sprite really loads.
        EXPECT_TRUE(item->image_head && item->image_head.Get()) << item->itemInfo.itemName << " has no sprite to wear";
    }
    // Keeps the loop from passing on a catalog where it found next to nothing to check.
    EXPECT_GE(hats, 5);

    player.Open("CanvasOnline");
    // One head item followed through to the doll, whose hat must be the sprite for wearing.
    InventoryUI::Instance->OnFullStateMessage({.equipment = {Worn(0, "Противогаз")}});
    const auto mask = TcpGameClient::Instatnce->GetItem("Противогаз");
    EXPECT_EQ(Doll::Of(*TextureUI::Instance, false)->Figure().hat->GetSprite(), mask->image_head.Get());
}

TEST_F(Play, TheInventorysFigureHoldsAGunFromTheMainWeaponSlot) {
    Instantiate(TcpGameClient::kRootTemplate);
    player.Open("CanvasOnline");
    InventoryUI& inventory = *InventoryUI::Instance;
    // Opens the window, gives the animator two frames to take its pose, reads the pose and closes
    // the window again, so that each call starts from a closed one. Without an animator it returns
    // -1, which matches neither pose expected below.
    const auto bodyPoseOnOpening = [&] {
        inventory.buttonInventoryToogle();
        RunFrames(2);
        const Animator* animator = MenuGameOnline::Instance->anim_inventory.Get();
        EXPECT_TRUE(animator && animator->unscaledTime) << "poses while the game stands still";
        const int pose = animator ? animator->GetInt("Тело") : -1;
        inventory.buttonInventoryToogle();
        return pose;
    };
    // Without a local player's view, the window's own main weapon slot decides.
    inventory.OnFullStateMessage({.equipment = {Worn(4, "АК-47")}});
    EXPECT_EQ(bodyPoseOnOpening(), 3);
    // A full state replaces the equipment as a whole: slot 4 is not in this message, so the rifle
    // is gone and the pose falls from 3 to 0.
    inventory.OnFullStateMessage({.equipment = {Worn(0, "Ушанка")}});
    EXPECT_EQ(bodyPoseOnOpening(), 0);
}

TEST_F(Play, TheInventorysFigureHoldsItsGunWithBothHands) {
    Instantiate(TcpGameClient::kRootTemplate);
    player.Open("CanvasOnline");
    InventoryUI& inventory = *InventoryUI::Instance;
    inventory.OnFullStateMessage({.equipment = {Worn(4, "АК-47")}});
    inventory.buttonInventoryToogle();
    // The window is open and frames run, because the grip places the hand in its late step.
    RunFrames(3);
    Doll& doll = *Doll::Of(*TextureUI::Instance, false);
    const auto* grip = UiWeaponGrip::Of(doll.Figure().rightHand.Get());
    ASSERT_TRUE(grip && grip->IsEnabled());
    const Image& weapon = *doll.Figure().weapon;
    const Image& hand = *doll.Figure().rightHand;
    const auto gun = TcpGameClient::Instatnce->GetItem("АК-47");
    // The item gives its fore grip as a pixel of its sprite. It is turned into an offset from the
    // pivot, and 100 canvas units go to one sprite unit: an offset of 0.12 becomes 12.
    const Vec2 gripPoint = PlayerSupportArm::FromPivot(*weapon.GetSprite(), gun->supportGripPixel) * 100.0f;
    const Vec2 palm = PlayerSupportArm::PalmCenter(hand.GetSprite().get()) * 100.0f;
    const Vec3 held = weapon.Owner().LocalToWorld(Vec3(gripPoint, 0));
    // Each point goes through its own object's transform, so the turns of the gun and of the arm
    // are counted in. The palm may miss the grip by less than one unit.
    EXPECT_LT(Distance(Vec2(hand.Owner().LocalToWorld(Vec3(palm, 0))), Vec2(held)), 1.0f) << "on the fore grip";

    // An axe is held in one hand.
    inventory.OnFullStateMessage({.equipment = {Worn(4, "Топор")}});
    RunFrames(2);
    // The pointer taken above is read again: letting go switches the grip off and leaves the
    // component in place.
    EXPECT_FALSE(grip->IsEnabled());
}

TEST_F(Play, TheLocalPlayersGunReachesTheInventorysFigureAndControls) {
    Instantiate(TcpGameClient::kRootTemplate);
    player.Open("CanvasOnline");
    // This state has no weapon, so the gun seen on the doll below can come only from the player's
    // view.
    InventoryUI::Instance->OnFullStateMessage({.equipment = {Worn(0, "Ушанка")}});
    RunFrames(2);
    auto& view = Instantiate(PlayerView::kTemplate).Require<PlayerView>();
    view.Init(1, "Странник");
    // The view becomes the local one before it gets the gun; the inventory's figure follows the
    // local player.
    view.SetLocal(true);
    view.SetWepon("АК-47");
    Doll& doll = *Doll::Of(*TextureUI::Instance, false);
    const auto* grip = UiWeaponGrip::Of(doll.Figure().rightHand.Get());
    ASSERT_TRUE(grip && grip->IsEnabled());
    const auto gun = TcpGameClient::Instatnce->GetItem("АК-47");
    // The attack distance the registry gives is the held item's own radius.
    EXPECT_EQ(PlayerClientRegistry::Instance->DistAtak(), static_cast<float>(gun->itemInfo.radius_damag));

    view.SetWepon("");
    // An empty name empties the hand. The grip is off at once, with no frame run, and the distance
    // drops to that of bare hands.
    EXPECT_FALSE(grip->IsEnabled());
    EXPECT_EQ(PlayerClientRegistry::Instance->DistAtak(), 2) << "bare hands";
}

TEST_F(Play, TheLocalPlayerDressesTheInventorysFigureAndEmptiesItsSlots) {
    Instantiate(TcpGameClient::kRootTemplate);
    player.Open("CanvasOnline");
    InventoryUI& inventory = *InventoryUI::Instance;
    // The slots are filled before the view exists, so the jacket and the pistol are there for the
    // view's news to take away.
    inventory.OnFullStateMessage({.equipment = {Worn(1, "Куртка"), Worn(6, "Пистолет ПМ")}});
    RunFrames(2);
    auto& view = Instantiate(PlayerView::kTemplate).Require<PlayerView>();
    view.Init(1, "Странник");
    view.SetLocal(true);
    Doll& doll = *Doll::Of(*TextureUI::Instance, false);
    const auto iconOf = [&](int slotId) { return inventory.EquipmentSlots().at(slotId)->iconGo->Get<Image>(); };
    // The placeholder is asked of the inventory itself, so the test follows whatever picture the
    // window uses for that slot.
    const auto emptyIconOf = [&](int slotId) {
        return inventory.GetEmptyEquipmentSlotSprite(inventory.EquipmentSlots().at(slotId));
    };

    view.SetHead("Ушанка");
    const auto hat = TcpGameClient::Instatnce->GetItem("Ушанка");
    EXPECT_EQ(doll.Figure().hat->GetSprite(), hat->image_head.Get());
    // The last full state still had the jacket in slot 1. The view's empty body must undress the
    // doll and also put the placeholder, untinted, back into the slot.
    view.SetBody("");
    EXPECT_EQ(doll.Figure()[BodyPart::Torso]->GetSprite(), BareBody::Current(BodyPart::Torso));
    EXPECT_EQ(iconOf(1)->GetSprite(), emptyIconOf(1));
    EXPECT_EQ(iconOf(1)->GetColor(), colors::kWhite);

    // The spare weapon shows on the swap button, which goes with it.
    AmmunitionUI& panel = *AmmunitionUI::instance;
    view.SetWepon_2("Пистолет ПМ");
    ASSERT_TRUE(panel.button_smena_wepon && panel.iamge_smena_wepon);
    EXPECT_TRUE(panel.button_smena_wepon->IsActiveSelf());
    // The button shows the item's icon, not a sprite for wearing or holding.
    EXPECT_EQ(panel.iamge_smena_wepon->GetSprite(), TcpGameClient::Instatnce->GetItem("Пистолет ПМ")->icon.Get());
    view.SetWepon_2("");
    EXPECT_FALSE(panel.button_smena_wepon->IsActiveSelf());
    // Emptying the spare weapon reaches two places: the swap button is hidden and slot 6 of the
    // window gets its placeholder back.
    EXPECT_EQ(iconOf(6)->GetSprite(), emptyIconOf(6));
}

TEST_F(Play, TheInventorysFigureTakesTheLocalPlayersSkinWhenHisLookComesAfterHisEquipment) {
    Instantiate(TcpGameClient::kRootTemplate);
    player.Open("CanvasOnline");
    InventoryUI& inventory = *InventoryUI::Instance;
    // On entering the world the bag and its worn pieces come before the player's own figure and its look.
    InventorySlotDto jacket = Worn(1, "Куртка");
    // The paint of a worn piece travels in its slot's bagContents; number 1 here is the paint
    // expected on the torso at the end.
    jacket.bagContents = EquipmentPaint::Metadata(1);
    inventory.OnFullStateMessage({.equipment = {jacket}});
    RunFrames(2);
    auto& view = Instantiate(PlayerView::kTemplate).Require<PlayerView>();
    view.Init(1, "Странник");
    view.SetLocal(true);
    CharacterLook chosen;
    chosen.skinColor = CharacterParts::SkinTones()[5].color;
    view.SetLook(chosen.ToNetString());
    // The expected look passes through the same net string as the one given to the view, so any
    // rounding of the colour on the way is in both.
    const CharacterLook look = *CharacterLook::FromNetString(chosen.ToNetString());

    Doll& doll = *Doll::Of(*TextureUI::Instance, false);
    // The look arrived last, yet the bare parts of a doll that was already dressed must take its
    // skin.
    EXPECT_EQ(doll.Figure().leftHand->GetColor(), look.Skin());
    EXPECT_EQ(doll.Figure()[BodyPart::LeftThigh]->GetColor(), look.Skin()) << "bare legs";
    const Image& torso = *doll.Figure()[BodyPart::Torso];
    EXPECT_EQ(torso.GetColor(), colors::kWhite) << "the jacket is not skin";
    // Colouring the skin passes over the covered torso and must not replace the material that
    // carries the paint.
    EXPECT_EQ(torso.GetMaterial(), EquipmentPaintVisuals::Material(1, true)) << "the jacket keeps its paint";
}

/// The orders in which a woman's bag, her figure with its look and the taking off of her jacket reach the client.
enum class Arrival { BagFirst, FigureFirst, JacketOffBySlotThenFigure, JacketOffByFigureThenSlot };

// Adds nothing to Play but the parameter: the test body runs once for each order of arrival.
class WomansBareTorso : public Play, public testing::WithParamInterface<Arrival> {};

TEST_P(WomansBareTorso, IsHersInTheInventoryAndInTheWorldWhateverArrivesFirst) {
    Instantiate(TcpGameClient::kRootTemplate);
    player.Open("CanvasOnline");
    InventoryUI& inventory = *InventoryUI::Instance;
    RunFrames(2);
    const CharacterLook look{.female = true, .hair = "Каре"};
    // True for the two orders in which the jacket is worn at first and taken off later.
    const bool jacketOnFirst = GetParam() != Arrival::BagFirst && GetParam() != Arrival::FigureFirst;
    // The trousers are in both bags, so the torso is the one part that differs between the orders.
    const std::vector<InventorySlotDto> bag =
        jacketOnFirst ? std::vector{Worn(1, "Куртка"), Worn(2, "Штаны")} : std::vector{Worn(2, "Штаны")};
    // As the server's messages do: the figure by the player snapshot, what it wears and its look by the appearance.
    ASSERT_TRUE(PlayerClientRegistry::Instance);
    PlayerClientRegistry& registry = *PlayerClientRegistry::Instance;
    // Matches the connectionId in the messages below; by it the registry knows which view is the
    // local player's.
    registry.LocalConnectionId = 1;
    const auto figureComes = [&](std::optional<std::string> body) {
        // The snapshot that creates the figure is sent just the first time. Later calls find a
        // local view and send the appearance alone, so the jacket comes off the same figure.
        if (!registry.LocalView()) {
            registry.EnqueueMessage(MessageId::PlayerFullSnapshot,
                                    MessageCodec::Pack(PlayerFullSnapshotMsg{
                                        .items = std::vector{PlayerStateNet{.connectionId = 1, .alive = true}}}));
        }
        const PlayerPublicAppearanceState worn{
            .connectionId = 1, .body = std::move(body), .legs = "Штаны", .look = look.ToNetString()};
        registry.EnqueueMessage(MessageId::PlayerPublicAppearanceDelta,
                                MessageCodec::Pack(PlayerPublicAppearanceDeltaMsg{.items = std::vector{worn}}));
        // The messages are queued, not handled on the spot; the frames let the registry work
        // through them.
        RunFrames(2);
    };
    if (GetParam() == Arrival::FigureFirst) figureComes(std::nullopt);
    inventory.OnFullStateMessage({.equipment = bag});
    RunFrames(2);
    if (GetParam() == Arrival::BagFirst) figureComes(std::nullopt);
    if (jacketOnFirst) {
        figureComes("Куртка");
        // The inventory's own news that the jacket is gone, sent before or after the same news
        // about the figure.
        const auto slotEmptied = [&] { inventory.ApplySlotState({.slotType = SlotType::Equipment, .slotId = 1}); };
        if (GetParam() == Arrival::JacketOffBySlotThenFigure) slotEmptied();
        // No body in the appearance means a bare torso.
        figureComes(std::nullopt);
        if (GetParam() == Arrival::JacketOffByFigureThenSlot) slotEmptied();
    }
    RunFrames(2);

    Doll& doll = *Doll::Of(*TextureUI::Instance, false);
    // Whatever the order, both figures must end with the woman's torso. Had the jacket gone before
    // her look was taken into account, a man's bare torso could be left here.
    EXPECT_EQ(doll.Figure()[BodyPart::Torso]->GetSprite(), CharacterParts::FemaleTorso()) << "the bag's figure";
    ASSERT_TRUE(registry.LocalView());
    EXPECT_EQ(registry.LocalView()->Figure()[BodyPart::Torso]->GetSprite(), CharacterParts::FemaleTorso())
        << "her in the world";
    EXPECT_EQ(doll.Figure()[BodyPart::Torso]->GetColor(), look.Skin());
}

// Lists all four values of Arrival by hand; a new one has to be added here to be run.
INSTANTIATE_TEST_SUITE_P(Orders, WomansBareTorso,
                         testing::Values(Arrival::BagFirst, Arrival::FigureFirst, Arrival::JacketOffBySlotThenFigure,
                                         Arrival::JacketOffByFigureThenSlot));

}  // namespace
}  // namespace cinder
