#include "client/items/death/death_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/loading_screen_outlet.h"
#include "client/player/downed_ui.h"
#include "client/player/input/joystick.h"
#include "client/player/input/player_input_client.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/settings/settings.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/graphics/graphic.h"
#include "shared/protocol/messages/player/combat.h"
#include "tests/play/journey_play.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/creature.h"
#include "tools/standin/features/health.h"
#include "tools/standin/features/party.h"

namespace cinder {
namespace {

constexpr int32_t kWeaponSlot = 4;
constexpr int32_t kHalfEmpty = 10;

/// What a player who lies downed, or dead behind the death panel, can still do with the keys, the mouse and the HUD.
class Fallen : public JourneyPlay {
protected:
    standin::Belongings& Bag() { return standin::BelongingsOf(*server.Client().character); }
    standin::StoredSlot& Gun() { return *Bag().At(SlotType::Equipment, kWeaponSlot); }
    int32_t Carried(const std::string& ammo) {
        int32_t count = 0;
        for (const standin::StoredSlot& slot : Bag().inventory) {
            if (slot.item == ammo) count += slot.amount;
        }
        return count;
    }
    size_t Reloads() const { return server.Received<ReloadWeaponRequestMsg>().size(); }
    size_t Blows() const {
        return server.Received<ApplyDamageToTargetRequestMsg>().size() +
               server.Received<ApplyMultiDamageRequestMsg>().size();
    }
    /// Every way of reloading and attacking at once: the keys, the HUD's button, the mouse.
    void TriesToReloadAndFight() {
        player.Press(KeyCode::R);
        // A tap where the HUD's button is, whatever panel lies over it.
        player.Click(OnTheScreen("ReloadButton").Center());
        player.KeyDown(KeyCode::Space);
        RunFor(500ms);
        player.KeyUp(KeyCode::Space);
        player.MouseDown(Vec2{900, 330}, MouseButton::Right);
        RunFor(500ms);
        player.MouseUp(MouseButton::Right);
        RunFor(2s);  // Longer than a reload takes.
    }
};

TEST_F(Fallen, NeitherTheDownedNorTheDeadReloadOrFightAndTheDeadOpenNoWindow) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_TRUE(RunUntil([&] { return player.Sees("30/30 ("); }, 10s));
    // Half his magazine is spent, so that a reload would have something to do.
    Gun().rounds = kHalfEmpty;
    standin::SendSlotState(server.Client(), SlotType::Equipment, kWeaponSlot);
    ASSERT_TRUE(RunUntil([&] { return player.Sees("10/30 ("); }, 3s));
    const std::string ammo = Gun().ammo;
    const int32_t carried = Carried(ammo);
    ASSERT_GT(carried, 0);

    enum class State { Downed, Dead };
    for (const State state : {State::Downed, State::Dead}) {
        SCOPED_TRACE(state == State::Downed ? "downed" : "dead");
        if (state == State::Downed) {
            standin::DownPlayer(server, server.Client(), "Волк");
            ASSERT_TRUE(RunUntil([] { return DownedUI::Existing() && DownedUI::Existing()->IsSelfShown(); }, 3s));
        } else {
            // Nobody helps him up: the wolf's bite ends it.
            ASSERT_TRUE(RunUntil([] { return DeathUi::IsShown(); }, 40s));
        }
        const size_t reloads = Reloads();
        const size_t blows = Blows();
        TriesToReloadAndFight();
        EXPECT_EQ(Reloads(), reloads) << "the client asked for a reload";
        EXPECT_EQ(Blows(), blows) << "the client sent a blow";
        EXPECT_FALSE(player.Sees("Перезарядка")) << "a reload bar runs";

        // Even asked straight, the server neither fills his gun nor empties his bag.
        TcpGameClient::Instatnce->Send(ReloadWeaponRequestMsg{});
        RunFor(2s);
        EXPECT_EQ(Gun().rounds, kHalfEmpty);
        EXPECT_EQ(Carried(ammo), carried);
    }

    // Behind the death panel the bag and the journal stay shut, by keys as by the HUD's buttons.
    player.Press(KeyCode::I).Press(KeyCode::J).Press(KeyCode::Alpha1);
    EXPECT_FALSE(InventoryUI::Instance->IsOpen());
    EXPECT_FALSE(JournalUI::Instance && JournalUI::Instance->IsOpen());
    EXPECT_TRUE(DeathUi::IsShown());

    // Back on his feet in the camp, the same key reloads him.
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Respawn"); }, 10s));
    player.Click("Respawn");
    ASSERT_TRUE(RunUntil([&] { return !DeathUi::IsShown() && !standin::IsDead(server.Client()); }, 10s));
    RunFor(1s);
    player.Press(KeyCode::R);
    EXPECT_TRUE(RunUntil([&] { return Gun().rounds == 30; }, 5s));
    EXPECT_LT(Carried(ammo), carried);
}

// Getting up among the wolves that bit him down: he stands with half his health and they bite on, no bite kills him,
// and when they have him down again he lies for a countdown of its own before the death panel comes.
TEST_F(Fallen, GotUpAmongWolvesHeIsBittenDownAgainForAFreshCountdownAndDiesOnlyWhenItEnds) {
    ASSERT_TRUE(EnterTheWorld());
    const standin::Party& party = server.Client().State<standin::Party>();
    const auto health = [&] { return standin::VitalsOf(server, server.Client()); };
    const auto downedShown = [] { return DownedUI::Existing() && DownedUI::Existing()->IsSelfShown(); };
    // The herd's second and third keep together.
    const auto& herd =
        standin::creatures::HerdOf(server, server.State<standin::creatures::Herds>(), server.Client().character->scene);
    ASSERT_GE(herd.size(), 3u);
    StandAt((herd[1].state.pos + herd[2].state.pos) / 2.0f);
    ASSERT_TRUE(RunUntil([&] { return party.downed; }, 60s)) << "the wolves did not bite him down";
    ASSERT_TRUE(RunUntil(downedShown, 3s));
    RunFor(2s);

    player.Click("SelfRevive");
    ASSERT_TRUE(RunUntil([&] { return !party.downed; }, 3s));
    EXPECT_GE(health().hp, health().maxHp / 2 - 2 * herd[1].damage) << "he got up with less than half his health";
    ASSERT_TRUE(RunUntil([&] { return !downedShown(); }, 3s));
    EXPECT_FALSE(DeathUi::IsShown());

    ASSERT_TRUE(RunUntil([&] { return party.downed; }, 30s)) << "the wolves stopped biting once he stood";
    const Seconds downedAgain = server.Now();
    EXPECT_FALSE(standin::IsDead(server.Client())) << "a bite killed him as he stood";
    ASSERT_TRUE(RunUntil(downedShown, 3s));
    EXPECT_EQ(player.Read("SelfText"), "Вы ранены. Осталось: 30 с");
    ASSERT_TRUE(RunUntil([] { return DeathUi::IsShown(); }, 35s));
    EXPECT_GE((server.Now() - downedAgain).count(), 29.5) << "he died before his second countdown ran out";
    EXPECT_FALSE(downedShown());
}

/// On a phone, where the HUD has its attack button and both sticks.
class FallenOnAPhone : public Fallen {
protected:
    FallenOnAPhone() { Service<Platform>().isMobile = true; }
};

TEST_F(FallenOnAPhone, WhileDownedTheHudsFightingButtonsQuickSlotsAndSticksLookSwitchedOffUntilHeStands) {
    ASSERT_TRUE(EnterTheWorld());
    // An empty quick slot's button is hidden, but it is switched like the rest.
    const auto usable = [](const char* path) {
        return Scenes::FindObject(path, Include::Inactive)->Require<Button>().IsInteractable();
    };
    const std::vector<const char*> controls{"FireButton", "ReloadButton", "SwapWeapon", "FastSlot1",
                                            "FastSlot2",  "FastSlot3",    "FastSlot4"};
    for (const char* path : controls) EXPECT_TRUE(usable(path)) << path;

    standin::DownPlayer(server, server.Client(), "Волк");
    ASSERT_TRUE(RunUntil([&] { return !usable("FireButton"); }, 3s));
    for (const char* path : controls) EXPECT_FALSE(usable(path)) << path;
    // The toolkit's look of a switched-off button: its icon, caption, key digit and count are dimmed with the face.
    for (const char* path :
         {"ReloadButton/Icon", "ReloadButton/Label", "FastSlot1/Icon", "FastSlot1/Number", "FastSlot1/Count"}) {
        const Color tint = player.Find(path).Require<Graphic>().Tint();
        EXPECT_TRUE(tint.a < 1 && tint.r < 1) << path;
    }
    const size_t blows = Blows();
    player.Click(OnTheScreen("FireButton").Center());
    RunFor(1s);
    EXPECT_EQ(Blows(), blows);
    // The movement stick, since he stays where he fell, is faded and takes no finger. The HUD of the scene he is in
    // has it.
    const auto stick = [] { return &Scenes::FindObject("MovementStick")->Require<Joystick>(); };
    const auto pushStick = [&] {
        const Rect stickArea = OnTheScreen("MovementStick");
        player.Touch(0, stickArea.Center()).Touch(0, stickArea.Center() + Vec2(stickArea.width / 2, 0));
        const Vec2 pushed = stick()->Direction();
        player.Lift(0);
        return pushed;
    };
    EXPECT_LT(CanvasGroup::AlphaOf(stick()->Owner()), 1);
    EXPECT_EQ(pushStick(), Vec2(0, 0));

    player.Click("SelfRevive");
    ASSERT_TRUE(RunUntil([&] { return usable("FireButton"); }, 5s));
    for (const char* path : controls) EXPECT_TRUE(usable(path)) << path;
    EXPECT_EQ(CanvasGroup::AlphaOf(stick()->Owner()), 1);
    EXPECT_GT(pushStick().x, 0.5f);

    // Dead, he comes back in the camp with everything live again, though he was gone from the world meanwhile.
    const int32_t camp = standin::RespawnCampFor(server.Client().character->scene);
    standin::DownPlayer(server, server.Client(), "Волк");
    ASSERT_TRUE(RunUntil([&] { return !usable("FireButton"); }, 3s));
    server.Client().State<standin::Party>().downedUntil = server.Now();
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Respawn"); }, 60s));
    player.Click("Respawn");
    ASSERT_TRUE(RunUntil(
        [&] {
            return Scenes::Active().BuildIndex() == camp && HasLocalPlayer() &&
                   !Service<LoadingScreenOutlet>().IsShown() && usable("FireButton");
        },
        30s));
    for (const char* path : controls) EXPECT_TRUE(usable(path)) << path;
    EXPECT_EQ(CanvasGroup::AlphaOf(stick()->Owner()), 1);
    EXPECT_GT(pushStick().x, 0.5f);
}

// A tap on the ground walks him no more than the stick does while he lies downed, and leaves him no walk to go on with
// once he stands.
TEST_F(FallenOnAPhone, WhileDownedATapOnTheGroundSetsNoMarkAndNoWalkThatOutlastsIt) {
    Settings::kTapToMove.Store(true);
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_TRUE(RunUntil([] { return !Service<LoadingScreenOutlet>().IsShown(); }, 30s));
    const PlayerInputClient& input = *PlayerInputClient::Instance();
    const auto tapBeside = [&](float dx) {
        player.Tap(Camera::Main()->WorldToScreen(Here() + Vec2(dx, 0)));
        RunFrames(3);
    };
    tapBeside(6);
    ASSERT_TRUE(input.HasTapTarget());
    standin::DownPlayer(server, server.Client(), "Волк");
    ASSERT_TRUE(RunUntil([&] { return DownedUI::Existing() && DownedUI::Existing()->IsSelfShown(); }, 3s));
    EXPECT_FALSE(input.HasTapTarget()) << "the walk begun before he fell went on";

    tapBeside(2.5f);
    EXPECT_FALSE(input.HasTapTarget()) << "a tap set a mark while he lay downed";
    EXPECT_EQ(input.CurrentMoveInput(), Vec2(0));
    const Vec2 fell = Here();
    player.Tap("SelfRevive");
    ASSERT_TRUE(RunUntil([&] { return !DownedUI::Existing()->IsSelfShown(); }, 5s));
    RunFor(1s);
    EXPECT_LT(Distance(Here(), fell), 0.3f) << "he walked off to where he had tapped while downed";

    tapBeside(2.5f);
    EXPECT_TRUE(input.HasTapTarget()) << "standing again, a tap set no mark";
}

}  // namespace
}  // namespace cinder
