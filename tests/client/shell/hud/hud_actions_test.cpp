#include "client/outlets/vehicle_outlet.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/settings/settings.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/graphics/image.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/belongings.h"

namespace cinder {
namespace {

// A vehicle outlet whose answers the test sets by hand.
struct Vehicles final : VehicleOutlet {
    bool IsLocalPlayerMounted() const override { return mounted; }
    bool IsPassenger() const override { return passenger; }
    bool IsDriverDismountLocked() const override { return locked; }
    // Only counts the call; `mounted` stays as the test set it.
    void TryDismount() override { ++dismounts; }

    bool mounted = false;
    bool passenger = false;
    bool locked = false;
    int dismounts = 0;
};

class HudActions : public Play {
protected:
    void SetUp() override {
        session.Start();
        _canvas = Instantiate("CanvasOnline");
    }

    static MenuGameOnline& Hud() { return *MenuGameOnline::Instance; }
    Object& Part(std::string_view name) const { return *_canvas->FindDeep(name); }
    Image& Bar() const { return Part("AmmoMobileBar/Fill").Require<Image>(); }
    // Collects the bar's copies by their running number until one is not found. Copies that are
    // switched off are included, which the tests rely on to see them reused.
    std::vector<Image*> Layers() const {
        std::vector<Image*> layers;
        for (int i = 0; Object* layer = Part("AmmoMobileBar").Find(fmt::format("Fill_слой{}", i)); ++i) {
            layers.push_back(&layer->Require<Image>());
        }
        return layers;
    }
    void Connect() { ASSERT_TRUE(ConnectToGameServer()); }

    // Initialised with the fixture, hence provided before SetUp creates the HUD.
    Vehicles& vehicles = ProvideService<VehicleOutlet, Vehicles>();

private:
    Ref<Object> _canvas;
};

TEST_F(HudActions, QuickPressesOfTheTransportButtonAskTheServerOnce) {
    Connect();
    player.Click("TransportButton");
    // The repeats come some 200 and 400 ms after the click and are dropped. The call after a
    // further 600 ms falls over a second after the click and goes through.
    for (int press = 0; press < 2; ++press) {
        RunFor(200ms);
        Hud().SpawnMotorcycle();
    }
    RunFrames(2);
    EXPECT_EQ(server.Received(MessageId::BikeSpawnRequestMsg).size(), 1u);

    RunFor(600ms);
    Hud().SpawnMotorcycle();
    RunFrames(2);
    EXPECT_EQ(server.Received(MessageId::BikeSpawnRequestMsg).size(), 2u);
}

// A passenger's press dismounts and a locked driver's press only shows a hint. Had either counted
// as a press, the third click, which follows at once, would be dropped as a repeat.
TEST_F(HudActions, DismountingAndItsWaitDoNotCountAsPresses) {
    Connect();
    vehicles.mounted = vehicles.passenger = true;
    player.Click("TransportButton");
    EXPECT_EQ(vehicles.dismounts, 1);

    vehicles.passenger = false;
    vehicles.locked = true;
    player.Click("TransportButton");
    EXPECT_TRUE(player.Sees("Подождите, прежде чем слезть с транспорта"));

    vehicles.locked = false;
    // Still mounted, but as a driver who is free to get off: this press does go to the server.
    player.Click("TransportButton");
    RunFrames(2);
    EXPECT_EQ(server.Received(MessageId::BikeSpawnRequestMsg).size(), 1u);
}

/// In the first camp, where no water is near.
class TransportInTheCamp : public Play {
protected:
    void SetUp() override { ASSERT_TRUE(EnterTheWorld()); }
};

TEST_F(TransportInTheCamp, ABoatInTheTransportSlotWaitsForWaterAndAsksTheServerNothing) {
    // Equipment slot 10 is the transport slot. The slot's state and the appearance are both sent,
    // then given a second to arrive.
    standin::BelongingsOf(*server.Client().character).equipment[10] = {.item = "Деревянная лодка", .amount = 1};
    standin::SendSlotState(server.Client(), SlotType::Equipment, 10);
    standin::SendAppearance(server, server.Client());
    RunFor(1s);
    // Clears what entering the world sent, so the check for no request concerns this click alone.
    server.ForgetReceived();
    player.Click("TransportButton");
    EXPECT_TRUE(player.Sees("Подойдите к воде, чтобы спустить лодку"));
    RunFrames(2);
    EXPECT_TRUE(server.Received(MessageId::BikeSpawnRequestMsg).empty());
}

TEST_F(TransportInTheCamp, TheTransportButtonShowsABoatWhileTheSlotHoldsOneAndABikeOtherwise) {
    // Waits for the button to be found before comparing its icon; if it never shows, the answer is
    // false.
    const auto shows = [this](std::string_view sprite) {
        return RunUntil([&] { return player.Finds("TransportButton"); }, 2s) &&
               MenuGameOnline::Instance->transportIcon->GetSprite() == Resources::Probe<Sprite>(sprite);
    };
    auto& transport = standin::BelongingsOf(*server.Client().character).equipment[10];
    // The boat comes twice, to show that the icon also changes back from the bike.
    for (const auto& [item, sprite] : {std::pair{"Деревянная лодка", "UI/Icons/Boat"},
                                       {"Велосипед", "UI/Icons/Bike"},
                                       {"Деревянная лодка", "UI/Icons/Boat"}}) {
        transport = {.item = item, .amount = 1};
        standin::SendSlotState(server.Client(), SlotType::Equipment, 10);
        standin::SendAppearance(server, server.Client());
        RunFor(0.5s);
        EXPECT_TRUE(shows(sprite)) << item;
    }
}

TEST_F(HudActions, TheCompanionButtonAsksForTheCompanion) {
    Connect();
    player.Click("CompanionButton");
    RunFrames(2);
    EXPECT_EQ(server.Received(MessageId::CompanionSpawnRequestMsg).size(), 1u);
}

TEST_F(HudActions, WithoutAPlayerTheContextButtonsStayHidden) {
    // Switched on by hand, so that its absence afterwards is the refresh's doing.
    Part("InteractButton").SetActive(true);
    Hud().RefreshContextButtons();
    EXPECT_FALSE(player.Finds("InteractButton"));
    EXPECT_FALSE(player.Finds("PickUpButton"));
}

// The reload shows once the hand holds a gun and the swap once there is a second weapon; a HUD that knows of no
// weapon offers neither.
TEST_F(HudActions, WithoutAWeaponNeitherTheReloadNorTheSwapShows) {
    RunFrames(2);
    EXPECT_FALSE(player.Finds("ReloadButton"));
    EXPECT_FALSE(player.Finds("SwapWeapon"));
    // Without this the two checks above would also pass on a HUD that never appeared.
    EXPECT_TRUE(player.Finds("QuickSlots")) << "the HUD is up";
}

TEST_F(HudActions, MixedCartridgesAreDrawnAsLayersOverTheBar) {
    const Color base = Bar().GetColor();
    // Each layer is a number of cartridges and their kind, listed from the bottom up, out of a
    // capacity of 10. Fills add up: the kind 1 copy reaches (5 + 3) / 10 = 0.8 and the kind 0 copy
    // over it 5 / 10 = 0.5, so kind 1 shows only between 0.5 and 0.8. The bar's own fill goes to
    // 0.
    Hud().SetAmmoLayers(std::array{AmmoLayer{5, 0}, AmmoLayer{3, 1}}, 10);

    std::vector<Image*> layers = Layers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_FLOAT_EQ(Bar().FillAmount(), 0);
    // The first copy draws the top layer; the one over it the layer below.
    EXPECT_FLOAT_EQ(layers[0]->FillAmount(), 0.8f);
    EXPECT_EQ(layers[0]->GetColor(), MenuGameOnline::AmmoLayerColor(1, base));
    EXPECT_FLOAT_EQ(layers[1]->FillAmount(), 0.5f);
    EXPECT_EQ(layers[1]->GetColor(), base);
    EXPECT_LT(layers[0]->Owner().SiblingIndex(), layers[1]->Owner().SiblingIndex());
    EXPECT_FALSE(layers[0]->IsHitTarget());

    // Three layers call for three copies, even with a capacity of 0. The two layers that follow
    // reuse the first two copies and switch the third off without removing it.
    Hud().SetAmmoLayers(std::array{AmmoLayer{1, 2}, AmmoLayer{1, 0}, AmmoLayer{1, 1}}, 0);
    Hud().SetAmmoLayers(std::array{AmmoLayer{2, 2}, AmmoLayer{2, 0}}, 4);
    layers = Layers();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_TRUE(layers[1]->Owner().IsActiveSelf());
    EXPECT_FALSE(layers[2]->Owner().IsActiveSelf());
    // The last copy in use draws the bottom layer, here the kind 2 listed first.
    EXPECT_EQ(layers[1]->GetColor(), MenuGameOnline::AmmoLayerColor(2, base));

    // A plain fill ends the layered display: the copies go off and the bar draws itself again.
    Hud().SetAmmoFill(0.25f);
    for (const Image* layer : Layers()) EXPECT_FALSE(layer->Owner().IsActiveSelf());
    EXPECT_FLOAT_EQ(Bar().FillAmount(), 0.25f);
}

// Kinds 1 and 2 have fixed colours and take only the alpha, here 0.5, from the bar. Kind 0 and an
// unknown kind such as 7 keep the bar's colour whole.
TEST_F(HudActions, LayerColoursKeepTheBarsAlpha) {
    const Color base{0.2f, 0.3f, 0.4f, 0.5f};
    EXPECT_EQ(MenuGameOnline::AmmoLayerColor(0, base), base);
    EXPECT_EQ(MenuGameOnline::AmmoLayerColor(1, base), (Color{0.95f, 0.1f, 0.1f, 0.5f}));
    EXPECT_EQ(MenuGameOnline::AmmoLayerColor(2, base), (Color{0.25f, 0.6f, 1.0f, 0.5f}));
    EXPECT_EQ(MenuGameOnline::AmmoLayerColor(7, base), base);
}

TEST_F(HudActions, TheKeyboardLayoutOfTheAmmunitionFollowsTheSetting) {
    // The text is set before the layout is chosen and must still be there in the keyboard's
    // read-out.
    Hud().SetAmmoText("12/30 (60)");
    Settings::kHideJoysticks.Store(true);
    Hud().ApplyAmmoHudLayout();
    EXPECT_EQ(player.Read("AmmoPcText"), "12/30 (60)");
    EXPECT_FALSE(player.Finds("AmmoMobile"));

    Settings::kHideJoysticks.Store(false);
    Hud().ApplyAmmoHudLayout();
    EXPECT_TRUE(player.Finds("AmmoMobile"));
    EXPECT_FALSE(player.Finds("AmmoPc"));
    EXPECT_TRUE(Hud().HasAmmoHud());
}

}  // namespace
}  // namespace cinder
