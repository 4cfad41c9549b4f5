#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "client/combat/attack/attack_button_handler.h"
#include "client/combat/attack/attack_ui.h"
#include "client/combat/attack/weapon_in_hand.h"
#include "client/combat/attack/weapon_range_indicator.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/settings/settings.h"
#include "client/shell/theme/journal_palette.h"
#include "engine/audio/mixer.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/player/combat.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/client/combat/in_location.h"
#include "tools/standin/features/administrators.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/location_ground.h"

namespace cinder {
namespace {

/// A point of the screen where the world shows, away from the HUD and from what a click would open.
constexpr Vec2 kWorld{900, 330};

/// A player in the first location, with the stand-in's herd about.
class Attack : public InLocation {
protected:
    void SetUp() override {
        InLocation::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(WaitForControls());
        TcpGameClient& client = *TcpGameClient::Instatnce;
        client.OnNpcDelta.Subscribe([this](const NpcDeltaMsg& msg) {
            for (const NpcState& state : msg.items.value_or(std::vector<NpcState>{})) {
                if (hp.contains(state.id) && state.hp < hp[state.id]) hitTimes.push_back(Time::Now());
                hp[state.id] = state.hp;
            }
        });
        client.OnNpcFullSnapshot.Subscribe([this](const NpcFullSnapshotMsg& msg) {
            for (const NpcState& state : msg.items.value_or(std::vector<NpcState>{})) hp[state.id] = state.hp;
        });
        client.SendNpcSnapshotRequest();
        ASSERT_TRUE(RunUntil([&] { return hp.size() == 6; }));
    }

    /// A gun fires only at what it can see, and the forest hides the roaming herd: the server puts him a step beside
    /// the nearest living creature of a pack, not the boss, where the ground lets him stand. Once it falls, its
    /// packmate beside it is the next in sight.
    void StandBesideACreature() {
        constexpr float kPackmates = 4;
        std::vector<NpcView*> alive = LivingCreaturesButTheBoss();
        const std::vector<NpcView*> herd = alive;
        std::erase_if(alive, [&](const NpcView* npc) {
            return std::ranges::none_of(herd, [&](const NpcView* other) {
                return other != npc && Distance(other->Owner().Position2D(), npc->Owner().Position2D()) < kPackmates;
            });
        });
        ASSERT_FALSE(alive.empty());
        const NpcView* nearest = *std::ranges::min_element(
            alive, {}, [](const NpcView* npc) { return Distance(npc->Owner().Position2D(), Here()); });
        const int32_t scene = server.Client().character->scene;
        const std::optional<Vec2> at = standin::LivingCreatureAt(server, scene, nearest->Id());
        ASSERT_TRUE(at);
        const Vec2 beside = standin::StandableBeside(server, scene, *at, 0.8f);
        // An order into the location that is still loading would be dropped.
        ASSERT_TRUE(RunUntil([&] { return !PlayerClientRegistry::IsPersistentLoadPendingForScene(scene); }));
        server.MoveTo(server.Client(), scene, beside);
        ASSERT_TRUE(RunUntil([&] { return HasControls() && Distance(Here(), beside) < 0.3f; }, 10s));
    }

    /// Notes the moment of every shot as the magazine shows it, at the end of each frame. A hit comes back a round trip
    /// later, in a frame of its own or in one through which no time passes, so its moment tells the gun's cadence only
    /// to a frame.
    void WatchTheMagazine() {
        const SlotCanvas* gun = WeaponInHand::Slot();
        ASSERT_TRUE(gun && gun->item() && gun->item()->itemInfo.dist_damage) << "the location hands the player a gun";
        rounds = gun->slotFmmunitionSafety;
        session.Client().AddSystem(FramePhase::Effects, [this] {
            const SlotCanvas* slot = WeaponInHand::Slot();
            const int32_t now = slot ? slot->slotFmmunitionSafety : 0;
            if (now < rounds) shotTimes.push_back(Time::Now());
            rounds = now;
        });
    }

    /// Holds the attack, the right mouse button over the world, for `span`.
    void HoldTheAttackFor(Seconds span) {
        player.MouseDown(kWorld, MouseButton::Right);
        RunFor(span);
        player.MouseUp(MouseButton::Right);
    }

    /// Fires `count` rounds at what is in reach, a frame apart, and waits for the server's answers.
    void FireRounds(int count) {
        for (int shot = 0; shot < count; ++shot) {
            PlayerClientRegistry::Instance->LocalInput()->ApplyDamageToTarget(0);
            RunFrames(1);
        }
        RunFor(0.3s);
    }

    std::map<int32_t, int32_t> hp;
    std::vector<double> hitTimes;
    int32_t rounds = 0;
    std::vector<double> shotTimes;
};

TEST_F(Attack, HoldingTheRightButtonHitsTheNearestCreatureOncePerCooldown) {
    // Every creature of the location within reach, so that the nearest is always a target, and one in sight.
    PlayerClientRegistry::Instance->SetDistAtak(1000);
    ASSERT_TRUE(AttackButtonHandler::Instance);
    ASSERT_NO_FATAL_FAILURE(StandBesideACreature());
    ASSERT_NO_FATAL_FAILURE(WatchTheMagazine());
    const double pressed = Time::Now();
    player.MouseDown(kWorld, MouseButton::Right);
    RunFrames(2);
    EXPECT_TRUE(AttackButtonHandler::Instance->IsAttackLoopRunning());
    EXPECT_TRUE(PlayerClientRegistry::Instance->blTarget);
    EXPECT_FLOAT_EQ(PlayerClientRegistry::Instance->Speed(), 3);
    const double cooldown = AttackButtonHandler::ComputeAttackCooldown();
    RunFor(Seconds(cooldown * 3.5));
    player.MouseUp(MouseButton::Right);
    RunFrames(3);
    EXPECT_FALSE(AttackButtonHandler::Instance->IsAttackLoopRunning());
    EXPECT_FLOAT_EQ(PlayerClientRegistry::Instance->Speed(), 3.7f) << "the stand-in's walk in army boots";
    // At once, then once per cooldown, each slot starting where the last one ended.
    ASSERT_EQ(shotTimes.size(), 4u);
    EXPECT_LT(shotTimes.front() - pressed, 2.5 * drive::Session::kFrame.count())
        << "within the frames that took the press";
    for (size_t i = 1; i < shotTimes.size(); ++i) EXPECT_NEAR(shotTimes[i] - shotTimes[i - 1], cooldown, 0.021);
    ASSERT_TRUE(RunUntil([&] { return hitTimes.size() >= shotTimes.size(); })) << "every shot hurts a creature";
    RunFrames(3);
    EXPECT_EQ(hitTimes.size(), shotTimes.size());
}

TEST_F(Attack, TheAimLineGoesWhenTheHoldThatAimedItEnds) {
    const LineRenderer& aim = *PlayerClientRegistry::Instance->LocalInput()->lineRenderer;
    const auto length = [&] {
        const std::span<const Vec3> points = aim.Points();
        return aim.IsEnabled() && points.size() == 2 ? glm::distance(points[0], points[1]) : 0.f;
    };
    player.MouseDown(kWorld, MouseButton::Left);
    RunFrames(3);
    ASSERT_GT(length(), 0.5f) << "the line shows where he aims";
    player.MouseUp(MouseButton::Left);
    RunFrames(3);
    EXPECT_EQ(length(), 0.f) << "no line is left where he aimed last";
}

// The card of an offer that runs out under the resting mouse as he goes to press it takes the press that was on its
// way to it: for a moment the mouse still counts as over the interface, and the click fires nothing. A move away, a
// card that went as the answer to his own key, or a press long after, aims at the world again. This departs from the
// attack's and the tap-to-walk's rule, under which only an element under the pointer keeps a press off the world.
TEST_F(Attack, AClickWhereACardJustRanOutFiresNothing) {
    ASSERT_NO_FATAL_FAILURE(WatchTheMagazine());
    const LineRenderer& aim = *PlayerClientRegistry::Instance->LocalInput()->lineRenderer;
    Object& card =
        Show(R"(<canvas order="32000"><image name="OfferCard" size="1000 600"/></canvas>)").Part("OfferCard");
    const auto restOnItThenItGoes = [&](std::optional<KeyCode> answer = {}) {
        card.SetActive(true);
        player.Hover(kWorld);
        ASSERT_TRUE(Pointers::IsOverInterface()) << "the card lies where he would shoot";
        RunFor(1s);
        if (answer) player.Press(*answer);
        card.SetActive(false);
        RunFrames(2);
    };
    restOnItThenItGoes();
    player.MouseDown(kWorld);
    RunFrames(3);
    EXPECT_FALSE(aim.IsEnabled()) << "no aim where the card was";
    player.MouseUp();
    RunFor(0.5s);
    EXPECT_TRUE(shotTimes.empty()) << "no round spent";
    RunFor(1s);
    EXPECT_FALSE(Pointers::IsOverInterface()) << "a press long after aims at the world";

    restOnItThenItGoes();
    player.Hover(kWorld + Vec2(40, 0));
    EXPECT_FALSE(Pointers::IsOverInterface()) << "he moved away to aim somewhere else";

    restOnItThenItGoes(KeyCode::Escape);
    EXPECT_FALSE(Pointers::IsOverInterface()) << "it went as the answer to his key";

    // A press that began on the card, which runs out before he lets go, fires nothing either.
    player.Hover(kWorld + Vec2(80, 0));
    card.SetActive(true);
    player.MouseDown(kWorld);
    card.SetActive(false);
    RunFor(0.5s);
    player.MouseUp();
    RunFor(0.5s);
    EXPECT_TRUE(shotTimes.empty());
}

TEST_F(Attack, NothingIsHitOutOfReach) {
    PlayerClientRegistry::Instance->SetDistAtak(0.01f);
    const Graphic& fire = *AttackButtonHandler::Instance->button_dist_bl->TargetGraphic();
    const Color idle = fire.GetColor();
    EXPECT_EQ(idle, JournalPalette::Line());
    player.MouseDown(kWorld, MouseButton::Right);
    RunFor(1s);
    EXPECT_EQ(fire.GetColor(), JournalPalette::DangerText()) << "red while the attack is held";
    player.MouseUp(MouseButton::Right);
    RunFrames(3);
    EXPECT_TRUE(hitTimes.empty());
    EXPECT_FALSE(PlayerClientRegistry::Instance->blTarget);
    EXPECT_EQ(fire.GetColor(), idle) << "the button looks again as it did before the first attack";
}

// A departure from the attack loop's rule, under which a shot that does not go off passes in silence.
TEST_F(Attack, AShotAimedAtACreatureOutOfReachSaysSoOnceInAWhileAndHitsNothing) {
    ASSERT_NO_FATAL_FAILURE(StandBesideACreature());
    PlayerClientRegistry::Instance->SetDistAtak(0.2f);
    const std::vector<NpcView*> alive = LivingCreaturesButTheBoss();
    const NpcView* nearest = *std::ranges::min_element(
        alive, {}, [](const NpcView* npc) { return Distance(npc->Owner().Position2D(), Here()); });
    const Vec2 at = nearest->Owner().Position2D() + Vec2(0, 0.4f);
    player.MouseDown(fmt::format("world:{},{}", at.x, at.y), MouseButton::Left);
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Цель слишком далеко"); }, 1s));
    RunFor(1s);
    player.MouseUp(MouseButton::Left);
    RunFrames(3);
    EXPECT_TRUE(hitTimes.empty());
}

TEST_F(Attack, TheReloadButtonAsksTheServerAndTheBarRunsForTheTimeItTells) {
    std::vector<PlayReloadSoundMsg> reloads;
    TcpGameClient::Instatnce->OnPlayReloadSound.Subscribe(
        [&](const PlayReloadSoundMsg& msg) { reloads.push_back(msg); });
    ASSERT_TRUE(AttackUI::Instance());
    // The location hands the player a loaded gun: a full magazine is not reloaded.
    player.Click("ReloadButton");
    RunFor(0.3s);
    EXPECT_TRUE(player.Sees("Полный магазин"));
    LocalizationManager::SetLanguage("en");
    player.Click("ReloadButton");
    RunFor(0.3s);
    EXPECT_TRUE(player.Sees("The magazine is full"));
    LocalizationManager::SetLanguage("ru");
    EXPECT_TRUE(reloads.empty());

    PlayerClientRegistry::Instance->SetDistAtak(1000);
    ASSERT_NO_FATAL_FAILURE(StandBesideACreature());
    HoldTheAttackFor(0.5s);
    player.Click("ReloadButton");
    RunFrames(2);
    EXPECT_TRUE(AttackUI::Instance()->isReloading_1);
    ASSERT_TRUE(RunUntil([&] { return !reloads.empty(); }));
    EXPECT_EQ(reloads.front().conn, TcpGameClient::Instatnce->CurrentConnectionId());
    RunFor(Seconds(reloads.front().reloadTime * 0.8));
    EXPECT_TRUE(AttackUI::Instance()->isReloading_1);
    RunFor(Seconds(reloads.front().reloadTime * 0.3));
    EXPECT_FALSE(AttackUI::Instance()->isReloading_1);
    // The magazine is full again, from the cartridges carried.
    EXPECT_TRUE(RunUntil([&] { return player.Sees("30/30 ("); }, 2s));
    EXPECT_FALSE(player.Sees("30/30 (120)"));
}

TEST_F(Attack, EveryShotIsHeardUntilTheMagazineIsEmpty) {
    std::vector<PlayShootSoundMsg> shots;
    TcpGameClient::Instatnce->OnPlayShootSound.Subscribe([&](const PlayShootSoundMsg& msg) { shots.push_back(msg); });
    ASSERT_TRUE(Service<Mixer>().OpenLoopback());
    PlayerClientRegistry::Instance->SetDistAtak(1000);
    ASSERT_NO_FATAL_FAILURE(StandBesideACreature());
    Service<Mixer>().TakeHeard();
    HoldTheAttackFor(0.5s);
    RunFor(0.3s);
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots.front().conn, TcpGameClient::Instatnce->CurrentConnectionId());
    EXPECT_FALSE(shots.front().nameItem.empty()) << "the gun in the hand";
    const std::vector<float> heard = Service<Mixer>().TakeHeard();
    EXPECT_GT(std::abs(std::ranges::max(heard, {}, [](float sample) { return std::abs(sample); })), 0.01f);
    // The server counts one round a shot and fires no more once the magazine is spent.
    PlayerClientRegistry::Instance->SetDistAtak(1000);
    FireRounds(40);
    EXPECT_EQ(shots.size(), 30u);
}

/// The figures by which docs/sound.md judges a recording of the mix: its median level in the steps of a 16-bit sample,
/// its mean level and its peak in decibels of full scale.
struct MixLevels {
    explicit MixLevels(std::vector<float> samples) {
        double energy = 0;
        for (float& sample : samples) {
            sample = std::abs(sample);
            energy += double{sample} * sample;
            peak = std::max(peak, double{sample});
        }
        const auto middle = samples.begin() + std::ssize(samples) / 2;
        std::ranges::nth_element(samples, middle);
        median = samples.empty() ? 0 : *middle * 32767;
        mean = Decibels(std::sqrt(energy / static_cast<double>(std::max<size_t>(samples.size(), 1))));
        peak = Decibels(peak);
    }
    static double Decibels(double level) { return 20 * std::log10(std::max(level, 1e-6)); }

    double median = 0;
    double mean = 0;
    double peak = 0;
};

// What the player does stands clear of the music and the world's own sounds about him: the loudest moment of a burst
// lies 15 dB over the loudest of the seconds before it, and so does its mean level over theirs, and the two together
// stay below full scale.
TEST_F(Attack, ABurstStandsClearOfTheMusicAndTheAmbience) {
    ASSERT_TRUE(Service<Mixer>().OpenLoopback());
    PlayerClientRegistry::Instance->SetDistAtak(1000);
    ASSERT_NO_FATAL_FAILURE(StandBesideACreature());
    RunFor(3s);
    Service<Mixer>().TakeHeard();
    RunFor(3s);
    const MixLevels around(Service<Mixer>().TakeHeard());
    HoldTheAttackFor(1s);
    const MixLevels burst(Service<Mixer>().TakeHeard());
    const std::string figures =
        fmt::format("aroundMedian={:.0f} aroundMeanDb={:.1f} aroundPeakDb={:.1f} burstMeanDb={:.1f} burstPeakDb={:.1f}",
                    around.median, around.mean, around.peak, burst.mean, burst.peak);
    RecordProperty("figures", figures);
    std::cout << "[ FIGURES  ] " << figures << std::endl;
    EXPECT_GT(burst.peak - around.peak, 15) << "the burst's loudest moment over what sounds about him";
    EXPECT_GT(burst.mean - around.mean, 15) << "the burst over what sounds about him";
    EXPECT_GT(burst.peak, -24) << "the burst is loud enough to hear";
    EXPECT_LT(burst.peak, -1) << "the burst with all about him clips";
}

TEST_F(Attack, WithInfiniteAmmunitionOnTheMagazineIsNeverSpent) {
    server.Client().character->State<standin::AdminSwitches>().infiniteAmmo = true;
    std::vector<PlayShootSoundMsg> shots;
    TcpGameClient::Instatnce->OnPlayShootSound.Subscribe([&](const PlayShootSoundMsg& msg) { shots.push_back(msg); });
    PlayerClientRegistry::Instance->SetDistAtak(1000);
    FireRounds(40);
    EXPECT_EQ(shots.size(), 40u);
}

TEST_F(Attack, HoldingTheReloadButtonListsTheAmmunitionAndReloadsWithTheChosenOne) {
    PlayerClientRegistry::Instance->SetDistAtak(1000);
    ASSERT_NO_FATAL_FAILURE(StandBesideACreature());
    HoldTheAttackFor(0.5s);
    RunFrames(2);
    server.ForgetReceived();

    // A short press is the plain reload, and opens nothing.
    player.MouseDown("ReloadButton");
    RunFor(0.3s);
    player.MouseUp();
    RunFrames(2);
    EXPECT_FALSE(player.Finds("ReloadAmmoPicker/Content"));
    ASSERT_EQ(server.Received<ReloadWeaponRequestMsg>().size(), 1u);
    EXPECT_EQ(server.Received<ReloadWeaponRequestMsg>()[0].ammoName, "");
    RunFor(2s);
    server.ForgetReceived();

    // Fire again, then hold: the list opens and the release reloads nothing by itself.
    ASSERT_NO_FATAL_FAILURE(StandBesideACreature());
    HoldTheAttackFor(0.5s);
    RunFrames(2);
    server.ForgetReceived();
    player.MouseDown("ReloadButton");
    RunFor(0.5s);
    player.MouseUp();
    RunFrames(2);
    ASSERT_TRUE(player.Finds("ReloadAmmoPicker/Content"));
    EXPECT_TRUE(server.Received<ReloadWeaponRequestMsg>().empty());
    const std::string row = player.Read("ReloadAmmoPicker/Content/Label");
    EXPECT_TRUE(row.ends_with("  ✓")) << row;
    player.Click("ReloadAmmoPicker/Content/Label");
    RunFrames(2);
    EXPECT_FALSE(player.Finds("ReloadAmmoPicker/Content"));
    ASSERT_EQ(server.Received<ReloadWeaponRequestMsg>().size(), 1u);
    EXPECT_EQ(server.Received<ReloadWeaponRequestMsg>()[0].ammoName, "7.62x51мм");
}

TEST_F(Attack, HoldingTheGreyedReloadButtonOfADownedPlayerListsNoAmmunition) {
    standin::Bite(server, server.Client(), "Волк", 1000);
    ASSERT_TRUE(RunUntil([] { return PlayerClientRegistry::Instance->IsLocalPlayerFallen(); }, 3s));
    RunFrames(2);
    ASSERT_FALSE(player.Find("ReloadButton").Require<Button>().IsInteractable());
    player.MouseDown("ReloadButton");
    RunFor(0.5s);
    player.MouseUp();
    RunFrames(2);
    EXPECT_FALSE(player.Finds("ReloadAmmoPicker/Content"));
    EXPECT_TRUE(server.Received<ReloadWeaponRequestMsg>().empty());
}

TEST_F(Attack, TheRangeCircleFollowsTheWeaponsReachOrElseTheAttackDistance) {
    PlayerView& me = LocalPlayer();
    const WeaponRangeIndicator* range = me.Owner().Get<WeaponRangeIndicator>();
    ASSERT_TRUE(range);
    PlayerInputClient& input = *PlayerClientRegistry::Instance->LocalInput();
    ASSERT_TRUE(input.item_wepon);
    const int weaponReach = input.item_wepon->itemInfo.radius_damag;
    ASSERT_GT(weaponReach, 0);
    EXPECT_FLOAT_EQ(range->CurrentRange(), static_cast<float>(weaponReach));
    const auto held = input.item_wepon;
    input.item_wepon = nullptr;
    PlayerClientRegistry::Instance->SetDistAtak(7.5f);
    EXPECT_FLOAT_EQ(range->CurrentRange(), 7.5f);
    input.item_wepon = held;
}

TEST_F(Attack, TheRangeCircleShowsOnlyWhileTheSettingAsksForIt) {
    PlayerView& me = LocalPlayer();
    const auto circle = [&] { return me.Owner().FindDeep("WeaponRangeIndicator"); };
    const auto shown = [&] { return circle() && circle()->IsActiveSelf(); };
    Settings::kShowWeaponRange.Store(false);
    WeaponRangeIndicator::RefreshLocal();
    EXPECT_FALSE(shown());
    Settings::kShowWeaponRange.Store(true);
    WeaponRangeIndicator::RefreshLocal();
    EXPECT_TRUE(shown());
    Settings::kShowWeaponRange.Store(false);
    WeaponRangeIndicator::RefreshLocal();
    EXPECT_FALSE(shown());
}

TEST_F(Attack, AFenceThatTheBuildingsOfferIsTargetedAtItsNearestPoint) {
    struct Fences final : BuildingOutlet {
        std::vector<FenceTarget> AttackableFences(Vec2 /*origin*/) const override { return fences; }
        std::vector<FenceTarget> fences;
    };
    Fences& building = ProvideService<BuildingOutlet, Fences>();
    // Where a creature is near enough to be the target, once no fence is.
    ASSERT_NO_FATAL_FAILURE(StandBesideACreature());
    const Vec2 me = Here();
    // Nearer than any creature of the herd, whose nearest is the target without it.
    building.fences.push_back({.id = 77,
                               .position = me + Vec2(0.4f, 0),
                               .center = me + Vec2(0.4f, 0.1f),
                               .nearestPoint = me + Vec2(0.3f, 0)});
    PlayerClientRegistry::Instance->SetDistAtak(1000);
    RunFor(200ms);
    const auto& target = PlayerClientRegistry::Instance->blTarget;
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Kind, CombatTargetKind::Fence);
    EXPECT_EQ(target->Id, 77);
    EXPECT_EQ(target->HitPoint, me + Vec2(0.3f, 0));

    // Out of reach, the creatures are the targets again.
    building.fences[0].center = me + Vec2(2000, 0);
    RunFor(200ms);
    ASSERT_TRUE(PlayerClientRegistry::Instance->blTarget);
    EXPECT_EQ(PlayerClientRegistry::Instance->blTarget->Kind, CombatTargetKind::Npc);
}

TEST_F(Attack, TheFireButtonShowsTheWeaponInTheHandAndFiresOnlyWithAGun) {
    SlotCanvas* hand = WeaponInHand::Slot();
    ASSERT_TRUE(hand && hand->item() && hand->item()->itemInfo.dist_damage);
    // On a desktop the button is hidden, and still kept up to date for touch play.
    const Object& button = AttackButtonHandler::Instance->button_dist_bl->Owner();
    ASSERT_TRUE(button.Find("Icon") && button.Find("Label"));
    const auto iconOnButton = [&] { return button.Find("Icon")->Require<Image>().GetSprite(); };
    const auto caption = [&] { return button.Find("Label")->Require<Label>().Text(); };
    RunFrames(2);
    EXPECT_EQ(iconOnButton(), hand->item()->icon.Get());
    EXPECT_EQ(caption(), "Огонь");

    const ItemAsset knife = ClientItemsBootstrap::GetItemByName("Нож");
    ASSERT_TRUE(knife && knife->icon);
    hand->SetItem(knife);
    RunFrames(2);
    EXPECT_EQ(iconOnButton(), knife->icon.Get());
    EXPECT_EQ(caption(), "Удар");

    hand->SetItem(nullptr);
    RunFrames(2);
    // Bare hands: the button's own picture again, a blade.
    ASSERT_TRUE(iconOnButton());
    EXPECT_EQ(iconOnButton()->Name(), "Strike");
    EXPECT_EQ(caption(), "Удар");
}

// Both read-outs, the keyboard's strip and the one beside a phone's fire button, which would otherwise show a lone
// "1/1" with a blade in hand.
TEST_F(Attack, WithABladeInHandTheAmmunitionReadOutsShowABladeAndWhetherASwingIsReady) {
    SlotCanvas* hand = WeaponInHand::Slot();
    ASSERT_TRUE(hand && hand->item());
    const ItemAsset gun = hand->item();
    const Object& hud = MenuGameOnline::Instance->Owner();
    const auto shown = [&](std::string_view part) { return hud.FindDeep(part)->IsActiveSelf(); };
    // Each strip shows the blade alone with `melee`, else the cartridges alone.
    const auto showsBlade = [&](bool melee) {
        for (const std::string strip : {"AmmoPc", "AmmoMobile"}) {
            EXPECT_EQ(shown(strip + "Blade"), melee) << strip;
            EXPECT_EQ(shown(strip + "Cartridges"), !melee) << strip;
        }
    };
    AttackUI::Instance()->UpdateReloadText();
    RunFrames(2);
    showsBlade(false);

    hand->SetItem(ClientItemsBootstrap::GetItemByName("Нож"));
    RunFor(Seconds(AttackButtonHandler::ComputeAttackCooldown()) + 100ms);
    EXPECT_EQ(hud.FindDeep("AmmoPcText")->Require<Label>().Text(), "1/1");
    EXPECT_EQ(hud.FindDeep("AmmoMobileText")->Require<Label>().Text(), "1/1");
    showsBlade(true);

    hand->SetItem(gun);
    AttackUI::Instance()->UpdateReloadText();
    RunFrames(2);
    showsBlade(false);
}

TEST_F(Attack, TheReadOutNamesTheKindOfTheLoadedCartridges) {
    SlotCanvas* gun = WeaponInHand::Slot();
    ASSERT_TRUE(gun && gun->item() && gun->item()->itemInfo.dist_damage);
    const Label& text = MenuGameOnline::Instance->Owner().FindDeep("AmmoPcText")->Require<Label>();
    for (const auto& [ammo, suffix] : std::initializer_list<std::pair<std::string, std::string>>{
             {"7.62x51мм", ""}, {"7.62x51мм Б", "[бронеб.]"}, {"7.62x51мм З", "[зажиг.]"}}) {
        gun->slotFmmunitionSafety = 12;
        gun->nameBoezopas = ammo;
        gun->typeBoezopas = AttackUI::AmmoTypeOf(ammo);
        gun->ammoUnder.clear();
        AttackUI::Instance()->UpdateReloadText();
        EXPECT_TRUE(text.Text().starts_with("12/30 (")) << text.Text();
        EXPECT_TRUE(text.Text().ends_with(")" + suffix)) << ammo << ": " << text.Text();
    }
}

// The slot knows the type of its top layer; each layer under it is coloured by its own cartridges.
TEST_F(Attack, AMixedMagazineColoursTheTopLayerByTheSlotAndTheOnesBelowByTheirCartridges) {
    SlotCanvas* gun = WeaponInHand::Slot();
    ASSERT_TRUE(gun && gun->item() && gun->item()->itemInfo.dist_damage);
    gun->slotFmmunitionSafety = 20;
    gun->nameBoezopas = "7.62x51мм Б";
    gun->typeBoezopas = 2;
    gun->ammoUnder = "7.62x51мм З~12";
    AttackUI::Instance()->UpdateReloadText();

    const Object& bar = *MenuGameOnline::Instance->Owner().FindDeep("AmmoMobileBar");
    const Color base = bar.Find("Fill")->Require<Image>().GetColor();
    const auto layer = [&](int i) -> const Image& { return bar.Find(fmt::format("Fill_слой{}", i))->Require<Image>(); };
    // The first copy draws the top layer, 8 over the 12 below.
    EXPECT_FLOAT_EQ(layer(0).FillAmount(), 20.0f / 30);
    EXPECT_EQ(layer(0).GetColor(), MenuGameOnline::AmmoLayerColor(2, base));
    EXPECT_FLOAT_EQ(layer(1).FillAmount(), 12.0f / 30);
    EXPECT_EQ(layer(1).GetColor(), MenuGameOnline::AmmoLayerColor(AttackUI::AmmoTypeOf("7.62x51мм З"), base));
    EXPECT_NE(layer(1).GetColor(), layer(0).GetColor());
}

}  // namespace
}  // namespace cinder
