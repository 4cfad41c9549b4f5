#include <gtest/gtest.h>

#include "client/combat/companions/companion_client_registry.h"
#include "client/combat/companions/companion_view.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/world/bike.h"
#include "shared/protocol/messages/world/companion.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/client/combat/in_location.h"

namespace cinder {
namespace {

// A calm, living companion with full health at 100. The display name matters, since the registry
// picks the prefab by it, and an owner of 0 stands for no player.
CompanionState Companion(int32_t id, Vec2 pos, int32_t owner = 0, int32_t hp = 100) {
    return {.id = id,
            .pos = pos,
            .alive = true,
            .hp = hp,
            .hpMax = 100,
            .level = 3,
            .calm = true,
            .displayName = "Волк",
            .ownerConnId = owner};
}

/// A registry on its own, fed by the connection's events.
class Companions : public Play {
protected:
    void SetUp() override {
        RunFrames();
        // The scene's own objects are switched off, so that the client and the registry made below
        // are the ones at work.
        for (Object& top : Scenes::Active().Roots()) top.SetActive(false);
        // The client is made before the registry, so that it is there by the time the registry
        // starts running.
        client = Object::Create("Client").Add<TcpGameClient>();
        registry = Object::Create("Registry").Add<CompanionClientRegistry>();
        RunFrames();
    }

    // Raises the event directly, with no connection involved, so the registry has handled it when
    // this returns and views can be checked without a frame. Times within a test should grow, as
    // playback goes by them.
    void Full(std::vector<CompanionState> items, double time = 100) {
        client->OnCompanionFullSnapshot.Raise(CompanionFullSnapshotMsg{.items = std::move(items), .serverTime = time});
    }
    void Delta(std::vector<CompanionState> items, double time) {
        client->OnCompanionDelta.Raise(CompanionDeltaMsg{.items = std::move(items), .serverTime = time});
    }
    // Gives null for an unknown id, so a test can use the result as a yes or no.
    CompanionView* View(int32_t id) {
        const auto found = registry->Views().find(id);
        return found == registry->Views().end() ? nullptr : found->second.Get();
    }

    Ref<TcpGameClient> client;
    Ref<CompanionClientRegistry> registry;
};

TEST_F(Companions, SnapshotsAndLivingDeltasMakeViewsAndADeadCompanionGoesAtOnce) {
    Full({Companion(5, {1, 2}), Companion(6, {4, 0})});
    // Held as a Ref, not a plain pointer, so that after the companion's death it can still be
    // asked whether the view exists.
    const Ref<CompanionView> five = View(5);
    ASSERT_TRUE(five && View(6));
    EXPECT_EQ(five->Owner().Name(), "Волк_Companion#5");
    EXPECT_EQ(five->Owner().Position2D(), Vec2(1, 2));
    EXPECT_EQ(five->Owner().Part<Label>("Name").Text(), "Волк");
    EXPECT_EQ(five->Owner().Part<Label>("Level").Text(), "3");

    // Dead news of an unknown one changes nothing; living news of one makes it.
    CompanionState dead = Companion(9, {0, 0});
    dead.alive = false;
    Delta({dead}, 100.1);
    EXPECT_FALSE(View(9));
    Delta({Companion(9, {2, 2})}, 100.1);
    EXPECT_TRUE(View(9));

    // The same dead state, now under the id of a companion that has a view.
    dead.id = 5;
    Delta({dead}, 100.2);
    RunFrames();
    EXPECT_FALSE(View(5));
    EXPECT_FALSE(five);

    // A snapshot keeps only those it lists, and an empty one clears the rest.
    Full({Companion(9, {2, 2})}, 100.3);
    // Companion 6 is missing from the snapshot and goes, without any news of its death.
    EXPECT_FALSE(View(6));
    Full({}, 100.4);
    RunFrames();
    EXPECT_TRUE(registry->Views().empty());
}

TEST_F(Companions, HealthChangesRiseAsNumbersAfterTheFirstState) {
    Full({Companion(5, {0, 0}, 0, 100)});
    RunFrames();
    // The first state has nothing to be compared with, so it must raise no number.
    EXPECT_FALSE(player.Sees("-"));
    Delta({Companion(5, {0, 0}, 0, 70)}, 100.1);
    RunFrames();
    // 100 to 70 shows as -30, and 70 to 75 below as +5: each number is the difference from the
    // state before, not from full health.
    EXPECT_TRUE(player.Sees("-30"));
    Delta({Companion(5, {0, 0}, 0, 75)}, 100.2);
    RunFrames();
    EXPECT_TRUE(player.Sees("+5"));
    client->OnCompanionFloatText.Raise(CompanionFloatTextMsg{.companionId = 5, .text = "Промах", .r = 255, .a = 255});
    // No view has id 77, so there is nowhere for this text to rise and it is dropped.
    client->OnCompanionFloatText.Raise(CompanionFloatTextMsg{.companionId = 77, .text = "Никому", .a = 255});
    RunFrames();
    EXPECT_TRUE(player.Sees("Промах"));
    EXPECT_FALSE(player.Sees("Никому"));
}

TEST_F(Companions, ACompanionWithoutATemplateIsSkippedAndTriedAgain) {
    CompanionState stranger = Companion(3, {0, 0});
    stranger.displayName = "Неведомый зверь";
    Full({stranger});
    EXPECT_FALSE(View(3));
    EXPECT_TRUE(TakeError("[CompanionClientRegistry] Prefab not found for 'Неведомый зверь' and no default set"));
    Full({stranger}, 100.1);
    // TakeError has already taken the first report, so this one proves that the second snapshot
    // looked for the prefab again.
    EXPECT_TRUE(TakeError("Prefab not found for 'Неведомый зверь'"));
}

TEST_F(Companions, PositionsPlayBackBehindTheServer) {
    Full({Companion(5, {0, 0})});
    CompanionView* view = View(5);
    ASSERT_TRUE(view);
    for (int step = 1; step <= 10; ++step) {
        Delta({Companion(5, {0.3f * step, 0})}, 100 + 0.1 * step);
        // Carries the same time as the delta before it, so it must be ignored; if it were taken,
        // the view would be drawn towards x = 50 and fail the check below.
        Delta({Companion(5, {50, 50})}, 100 + 0.1 * step);
        RunFor(0.1s);
        // The view plays back the past, so it must stay short of the newest position sent.
        EXPECT_LT(view->Owner().Position2D().x, 0.3f * step) << step;
    }
    RunFor(0.5s);
    // The last position sent is x = 3, at a speed of 0.3 per 0.1 s. The view runs on for 0.125 s
    // at 3 units per second, 0.375 further, and then stops, although no news came for half a
    // second.
    EXPECT_NEAR(view->Owner().Position2D().x, 3.375f, 0.05f);
    // The horizontal axis is not mirrored, so the picture faces right, the way it walked.
    EXPECT_GT(view->Visual()->WorldMatrix()[0].x, 0);
}

/// A player in the first location with the stand-in, whose HUD shows the companion's health and cooldown.
class OwnCompanion : public InLocation {
protected:
    void SetUp() override {
        InLocation::SetUp();
        if (HasFatalFailure()) return;
        // The HUD and the registry come up on their own time, and the tests dereference both
        // instances without checking.
        ASSERT_TRUE(RunUntil(
            [&] { return HasLocalPlayer() && MenuGameOnline::Instance && CompanionClientRegistry::Instance; }));
        RunFor(1s);
    }

    static int32_t Me() { return TcpGameClient::Instatnce->CurrentConnectionId(); }
    static CompanionView* View(int32_t id) {
        const auto& views = CompanionClientRegistry::Instance->Views();
        const auto found = views.find(id);
        return found == views.end() ? nullptr : found->second.Get();
    }
    // Stamps the states with the server's current time, so each call counts as newer than the
    // last. Living companions in a delta get a view, so no full snapshot is needed first.
    void Send(std::vector<CompanionState> items) {
        server.Client().Send(CompanionDeltaMsg{.items = std::move(items), .serverTime = server.Now().count()});
        RunFrames(2);
    }
    void WolfAt(int32_t id, Vec2 pos) {
        server.Client().Send(NpcSpawnMsg{.serverTime = server.Now().count(),
                                         .items = std::vector<NpcState>{{.id = id,
                                                                         .pos = pos,
                                                                         .kind = 1,
                                                                         .displayName = "Волк",
                                                                         .alive = true,
                                                                         .hpMax = 100,
                                                                         .hp = 100,
                                                                         .level = 1}}});
        RunFrames(2);
    }
    // Takes a pointer to member, so one helper serves each HUD image; the outer dereference turns
    // the Ref into the Image, which must be assigned.
    static Image& HudImage(Ref<Image> MenuGameOnline::* image) { return *(*MenuGameOnline::Instance.*image); }
};

TEST_F(OwnCompanion, ItsLineReachesTheNearestCreatureWithinRangeAndOutlastsTheFightByTwoAndAHalfSeconds) {
    const Vec2 at = Here() + Vec2(0, -3);
    // The line shows while the companion is not calm, so this one is sent as fighting.
    CompanionState mine = Companion(50, at, Me());
    mine.calm = false;
    Send({mine, Companion(51, at + Vec2(0, -1), Me() + 100)});
    // One wolf just beyond the reach of 3.5 and one within it.
    WolfAt(9001, at + Vec2(3.8f, 0));
    WolfAt(9002, at + Vec2(-3.2f, 0));
    RunFor(0.3s);
    const LineRenderer* line = View(50)->TargetLine();
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->IsEnabled());
    NpcView* near = nullptr;
    ASSERT_TRUE(NpcClientRegistry::Instance->TryGetView(9002, near));
    // The second point is the target's end. The wolves stand on opposite sides, so x alone tells
    // which one was chosen.
    EXPECT_NEAR(line->Points()[1].x, CompanionView::GetNpcCenter(near).x, 0.01f);
    // Another player's companion never shows one.
    const LineRenderer* theirs = View(51)->TargetLine();
    EXPECT_TRUE(!theirs || !theirs->IsEnabled());

    // Calm after an attack: the line stays 2.5 s, then goes.
    mine.attack = true;
    Send({mine});
    mine.attack = false;
    mine.calm = true;
    Send({mine});
    RunFor(2.2s);
    EXPECT_TRUE(line->IsEnabled());
    // 2.2 s and 0.5 s make 2.7 s, just past the 2.5 s, while the check before fell just short of
    // it.
    RunFor(0.5s);
    EXPECT_FALSE(line->IsEnabled());
}

TEST_F(OwnCompanion, TheCooldownDrainsTheHudImageAndHealthFillsItsBar) {
    Image& cooldown = HudImage(&MenuGameOnline::imageCooldownCompanion);
    Image& health = HudImage(&MenuGameOnline::imageHpCompanion);
    EXPECT_FALSE(cooldown.Owner().IsActiveSelf());
    // One reading of the clock serves both times, so the cooldown lasts exactly 2 s.
    const double t = server.Now().count();
    server.Client().Send(CompanionCooldownStateMsg{
        .active = true, .serverTime = t, .cooldownEndTime = t + 2, .totalDuration = 2, .remainingSeconds = 2});
    RunFrames(2);
    EXPECT_TRUE(cooldown.Owner().IsActiveSelf());
    EXPECT_GT(cooldown.FillAmount(), 0.9f);
    RunFor(1s);
    // One of the two seconds has passed, so half the image is left.
    EXPECT_NEAR(cooldown.FillAmount(), 0.5f, 0.05f);
    RunFor(1.1s);
    // After 2.1 s the image is emptied and hidden by the client alone; no message announces the
    // end.
    EXPECT_FALSE(cooldown.Owner().IsActiveSelf());
    EXPECT_EQ(cooldown.FillAmount(), 0);
    // Said to be active with nothing remaining, it stays hidden.
    server.Client().Send(CompanionCooldownStateMsg{
        .active = true, .serverTime = t, .cooldownEndTime = t + 5, .totalDuration = 5, .remainingSeconds = 0});
    RunFrames(2);
    EXPECT_FALSE(cooldown.Owner().IsActiveSelf());

    server.Client().Send(EntityHealthStateMsg{.kind = 1, .hp = 30, .maxHp = 120});
    RunFrames(2);
    EXPECT_TRUE(health.Owner().IsActiveSelf());
    // 30 of 120 is a quarter.
    EXPECT_FLOAT_EQ(health.FillAmount(), 0.25f);
    // The vehicle's health is not the companion's.
    server.Client().Send(EntityHealthStateMsg{.kind = 0, .hp = 120, .maxHp = 120});
    RunFrames(2);
    EXPECT_FLOAT_EQ(health.FillAmount(), 0.25f);
    // With a maximum of 0 there is no share to show, so the bar is hidden.
    server.Client().Send(EntityHealthStateMsg{.kind = 1, .hp = 0, .maxHp = 0});
    RunFrames(2);
    EXPECT_FALSE(health.Owner().IsActiveSelf());
}

/// A duel opponent, the one player a companion's owner may be fought as.
struct Duel final : ModesOutlet {
    // While opponent is 0 this is also true for id 0, the owner of an ownerless companion, so that
    // case is checked with an opponent set.
    bool IsDuelOpponent(int32_t connectionId) const override { return connectionId == opponent; }
    int32_t opponent = 0;
};

TEST_F(OwnCompanion, OnlyAnOpponentsLivingCompanionIsATarget) {
    // The service is looked up by its base type, while the test keeps the concrete one to change
    // the opponent as it goes.
    Duel& duel = ProvideService<ModesOutlet, Duel>();
    const Vec2 at = Here() + Vec2(0, -2);
    CompanionState opponents = Companion(61, at, Me() + 7);
    Send({Companion(60, at, Me()), opponents, Companion(62, at, 0)});
    duel.opponent = Me() + 7;
    // Of the three companions standing in one place, only the owner differs: the player himself,
    // his opponent, and nobody.
    EXPECT_FALSE(PlayerInputClient::IsValidCompanionTarget(View(60)));
    EXPECT_TRUE(PlayerInputClient::IsValidCompanionTarget(View(61)));
    EXPECT_FALSE(PlayerInputClient::IsValidCompanionTarget(View(62)));
    // Without the duel the owner's missing PvP flag protects it.
    duel.opponent = 0;
    EXPECT_FALSE(PlayerInputClient::IsValidCompanionTarget(View(61)));
}

TEST_F(OwnCompanion, TheCompanionButtonCallsItOutBesideThePlayerAndSendsItAway) {
    player.Click("CompanionButton");
    // The companion is not made by the click itself: the server has to answer first, so the test
    // waits for the view.
    ASSERT_TRUE(RunUntil([&] { return !CompanionClientRegistry::Instance->Views().empty(); }));
    // A plain pointer is enough here, as it is not used once the companion is sent away.
    const CompanionView* mine = CompanionClientRegistry::Instance->Views().begin()->second.Get();
    EXPECT_EQ(mine->OwnerConnId(), Me());
    EXPECT_LT(Distance(mine->Owner().Position2D(), Here()), 2.0f);
    EXPECT_TRUE(HudImage(&MenuGameOnline::imageHpCompanion).Owner().IsActiveSelf());
    RunFor(1s);
    player.Click("CompanionButton");
    ASSERT_TRUE(RunUntil([&] { return CompanionClientRegistry::Instance->Views().empty(); }));
    EXPECT_FALSE(HudImage(&MenuGameOnline::imageHpCompanion).Owner().IsActiveSelf());
}

}  // namespace
}  // namespace cinder
