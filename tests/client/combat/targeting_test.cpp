#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/combat/allies/ally_npc_client_registry.h"
#include "client/combat/allies/ally_npc_view.h"
#include "client/combat/attack/attack_button_handler.h"
#include "client/combat/attack/weapon_in_hand.h"
#include "client/combat/barrels/barrel_client_registry.h"
#include "client/combat/barrels/barrel_view.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/combat/targeting/combat_geometry.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/view/player_view.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/building/fortification.h"
#include "shared/protocol/messages/player/player_state.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/client/combat/in_location.h"

namespace cinder {
namespace {

/// The local player alone in the first location with the creatures and fighters that a test brings to him.
class Targeting : public InLocation {
protected:
    void SetUp() override {
        InLocation::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(WaitForControls());
        ASSERT_TRUE(RunUntil([] { return HasLocalPlayer() && NpcClientRegistry::Instance; }));
        RunFor(0.5s);
        ClearAround();
    }

    void TearDown() override {
        if (weapon && kept) weapon->itemInfo.maxTargets = *kept;
        InLocation::TearDown();
    }

    /// Sends the location's herd and the camp's fighters away, so that what a test brings is all there is.
    void ClearAround() {
        std::vector<int32_t> npcs;
        for (const auto& [id, view] : NpcClientRegistry::Instance->Views()) npcs.push_back(id);
        TcpGameClient::Instatnce->OnNpcDespawn.Raise(NpcDespawnMsg{npcs});
        if (AllyNpcClientRegistry::Instance) {
            std::vector<int32_t> allies;
            for (const auto& [id, view] : AllyNpcClientRegistry::Instance->Views()) allies.push_back(id);
            TcpGameClient::Instatnce->OnAllyNpcDespawn.Raise(AllyNpcDespawnMsg{allies});
        }
        RunFrames(3);
    }

    static PlayerInputClient& Input() { return *PlayerClientRegistry::Instance->LocalInput(); }
    static Vec2 Origin() { return CombatGeometry::Center(&Input()); }

    /// A hostile wolf whose hit circle's middle lies `offset` from the player's. Its circle stands a little above its
    /// feet, as the player's does above his, so a first one tells where to put its feet.
    NpcView& WolfAt(int32_t id, Vec2 offset) {
        const auto show = [&](int32_t shown, Vec2 at) -> NpcView* {
            TcpGameClient::Instatnce->OnNpcSpawn.Raise(NpcSpawnMsg{.serverTime = server.Now().count(),
                                                                   .items = std::vector{NpcState{.id = shown,
                                                                                                 .pos = at,
                                                                                                 .kind = 1,
                                                                                                 .displayName = "Волк",
                                                                                                 .alive = true,
                                                                                                 .hpMax = 100,
                                                                                                 .hp = 100}}});
            RunFrames(2);
            NpcView* wolf = nullptr;
            return NpcClientRegistry::Instance->TryGetView(shown, wolf) ? wolf : nullptr;
        };
        if (!wolfMiddle) {
            const NpcView* probe = show(id + 10'000, Here());
            wolfMiddle = CombatGeometry::Center(probe) - probe->Owner().Position2D();
            TcpGameClient::Instatnce->OnNpcDespawn.Raise(NpcDespawnMsg{std::vector{id + 10'000}});
        }
        return *show(id, Origin() + offset - *wolfMiddle);
    }

    /// A turret of nobody's whose middle lies `offset` from the player's.
    AllyNpcView* TurretAt(int32_t id, Vec2 offset, float attackRange) {
        const auto show = [&](int32_t shown, Vec2 at) -> AllyNpcView* {
            TcpGameClient::Instatnce->OnAllyNpcSpawn.Raise(
                AllyNpcSpawnMsg{.serverTime = server.Now().count(),
                                .items = std::vector{AllyNpcState{.id = shown,
                                                                  .pos = at,
                                                                  .alive = true,
                                                                  .hp = 100,
                                                                  .hpMax = 100,
                                                                  .attackRange = attackRange,
                                                                  .displayName = "Турель",
                                                                  .level = 1,
                                                                  .isTurret = true}}});
            RunFrames(3);
            const auto& views = AllyNpcClientRegistry::Instance->Views();
            const auto found = views.find(shown);
            return found == views.end() ? nullptr : found->second.Get();
        };
        const AllyNpcView* probe = show(id + 10'000, Origin());
        if (!probe) return nullptr;
        const Vec2 middle = CombatGeometry::Center(probe) - probe->Owner().Position2D();
        TcpGameClient::Instatnce->OnAllyNpcDespawn.Raise(AllyNpcDespawnMsg{std::vector{id + 10'000}});
        return show(id, Origin() + offset - middle);
    }

    /// The weapon in the hand hits this many at once.
    void WeaponHits(int32_t targets) {
        const SlotCanvas* slot = WeaponInHand::Slot();
        ASSERT_TRUE(slot && slot->item()) << "the location hands the player a weapon";
        weapon = slot->item();
        if (!kept) kept = weapon->itemInfo.maxTargets;
        weapon->itemInfo.maxTargets = targets;
    }

    /// Where each target line ends, or none where it is hidden.
    static std::vector<std::optional<Vec3>> Lines() {
        std::vector<std::optional<Vec3>> ends;
        for (const Ref<LineRenderer>& line : Input().lineRenderers) {
            ends.push_back(line->IsEnabled() ? std::optional(line->Points()[1]) : std::nullopt);
        }
        return ends;
    }

    static int32_t TargetId() {
        const auto& target = PlayerClientRegistry::Instance->blTarget;
        return target ? target->Id : 0;
    }

    ItemAsset weapon;
    std::optional<int32_t> kept;
    std::optional<Vec2> wolfMiddle;
};

// Five wolves in reach: as many lines as the weapon hits go to the nearest, where each wolf stands, and the nearest is
// the target. A wolf exactly at the attack distance is a target, but has no line: a line needs to be within it.
TEST_F(Targeting, LinesGoToTheNearestAsManyAsTheWeaponHitsAndNoneToOneAtTheVeryEdge) {
    PlayerClientRegistry::Instance->SetDistAtak(2);
    std::vector<NpcView*> wolves;
    for (int i = 0; i < 5; ++i) wolves.push_back(&WolfAt(700 + i, Vec2(0.5f + 0.3f * static_cast<float>(i), 0)));
    const struct {
        int32_t hits;
        std::vector<bool> shown;
    } cases[] = {{3, {true, true, true}}, {2, {true, true, false}}, {0, {true, false, false}}};
    for (const auto& [hits, shown] : cases) {
        SCOPED_TRACE(hits);
        ASSERT_NO_FATAL_FAILURE(WeaponHits(hits));
        RunFor(0.1s);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 3u);
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].has_value(), shown[i]) << i;
            if (lines[i]) EXPECT_LT(Length(*lines[i] - wolves[i]->Owner().Position()), 1e-3f) << i;
        }
        EXPECT_EQ(TargetId(), 700);
    }

    // A distance whose square is a float of its own, so that the wolf lies exactly on the edge.
    ClearAround();
    float d = 0;
    for (int32_t id = 710; id < 740 && d == 0; ++id) {
        const NpcView& edge = WolfAt(id, Vec2(1.5f + 0.001f * static_cast<float>(id - 710), 0.25f));
        RunFor(0.3s);  // Until it has settled where it was put.
        const float d2 = LengthSquared(CombatGeometry::Center(&edge) - Origin());
        for (float r = std::nextafter(std::sqrt(d2), 0.0f); r <= std::nextafter(std::sqrt(d2), 3.0f);
             r = std::nextafter(r, 3.0f)) {
            if (r * r == d2) d = r;
        }
        if (d == 0) ClearAround();
    }
    ASSERT_GT(d, 0);
    PlayerClientRegistry::Instance->SetDistAtak(d);
    RunFor(0.1s);
    EXPECT_NE(TargetId(), 0);
    EXPECT_FALSE(Lines()[0]);
    PlayerClientRegistry::Instance->SetDistAtak(std::nextafter(d, 2.0f));
    RunFor(0.1s);
    EXPECT_TRUE(Lines()[0]);
    PlayerClientRegistry::Instance->SetDistAtak(std::nextafter(d, 0.0f));
    RunFor(0.1s);
    EXPECT_EQ(TargetId(), 0);
    EXPECT_EQ(PlayerClientRegistry::Instance->distance_bl, 0);
    EXPECT_FALSE(Lines()[0]);
}

// A line ends where the target's view stands, not on its hit shapes, which an aim ray may have struck; a barrel,
// which the lines never point at, gives none.
TEST_F(Targeting, ALineEndsWhereTheTargetsViewStands) {
    NpcView& wolf = WolfAt(720, Vec2(1, 0));
    const CombatTarget struck{.Kind = CombatTargetKind::Npc, .Id = 720, .NpcView = &wolf, .HitPoint = Vec2(9, 9)};
    EXPECT_EQ(PlayerInputClient::GetCombatTargetDrawPosition(&struck), wolf.Owner().Position());
    ASSERT_TRUE(BarrelClientRegistry::Instance && !BarrelClientRegistry::Instance->Views().empty());
    BarrelView* barrel = BarrelClientRegistry::Instance->Views().begin()->second.Get();
    const CombatTarget keg{.Kind = CombatTargetKind::Barrel, .BarrelView = barrel, .HitPoint = Vec2(1, 1)};
    EXPECT_EQ(PlayerInputClient::GetCombatTargetDrawPosition(&keg), Vec3(0));
    EXPECT_EQ(PlayerInputClient::GetCombatTargetDrawPosition(nullptr), Vec3(0));
}

// A turret with a range of its own is fought only from within it; one without is limited by the attack distance alone.
TEST_F(Targeting, ATurretIsATargetOnlyFromWithinItsOwnRange) {
    PlayerClientRegistry::Instance->SetDistAtak(6);
    const struct {
        float attackRange;
        bool target;
    } cases[] = {{0, true}, {4, false}, {4.5f, true}};
    int32_t id = 730;
    for (const auto& [attackRange, target] : cases) {
        SCOPED_TRACE(attackRange);
        // At a squared distance of 20 from the player's middle.
        AllyNpcView* turret = TurretAt(id, Vec2(4, 2), attackRange);
        ASSERT_TRUE(turret);
        ASSERT_NEAR(LengthSquared(CombatGeometry::Center(turret) - Origin()), 20, 0.05f);
        RunFor(0.1s);
        EXPECT_EQ(TargetId() == id, target);
        ClearAround();
        ++id;
    }
}

// In a PvP match only the enemy side is fought, a clan mate among them; outside one a player must have PvP on and be
// neither a clan nor a group mate, unless he is the duel opponent.
TEST_F(Targeting, WhoMayBeFoughtFollowsTheDuelTheMatchPvpAndTheClan) {
    struct Modes final : ModesOutlet {
        bool IsDuelOpponent(int32_t id) const override { return duel == id; }
        bool IsInPvpMatch() const override { return inMatch; }
        bool IsMatchEnemy(int32_t id) const override { return enemy == id; }
        int32_t duel = 0;
        bool inMatch = false;
        int32_t enemy = 0;
    };
    Modes& modes = ProvideService<ModesOutlet, Modes>();
    PlayerClientRegistry& players = *PlayerClientRegistry::Instance;
    players.SetDistAtak(3);
    players.clan_name = "Волки";
    static constexpr int32_t kOther = 9001;
    players.DispatchOnMainThread(
        MessageId::PlayerDelta,
        MessageCodec::Pack(PlayerDeltaMsg{
            .items = std::vector{PlayerStateNet{
                .connectionId = kOther, .x = Here().x + 1, .y = Here().y, .alive = true, .displayName = "Другой"}},
            .serverTime = server.Now().count()}));
    ASSERT_TRUE(RunUntil([] { return PlayerView::ById().contains(kOther) && PlayerView::ById().at(kOther); }));
    const PlayerView* other = PlayerView::ById().at(kOther).Get();

    const struct {
        bool pvp;
        std::string clan;
        int32_t duel;
        bool inMatch;
        int32_t enemy;
        bool target;
    } cases[] = {
        {false, "", 0, false, 0, false},         {false, "", kOther, false, 0, true},    {true, "", 0, false, 0, true},
        {true, " волки ", 0, false, 0, false},   {true, "волки", 0, true, kOther, true}, {true, "", 0, true, 0, false},
        {false, "Лисы", 0, true, kOther, false},
    };
    for (const auto& [pvp, clan, duel, inMatch, enemy, target] : cases) {
        SCOPED_TRACE(testing::Message() << pvp << " '" << clan << "' " << duel << " " << inMatch << " " << enemy);
        players.DispatchOnMainThread(
            MessageId::PlayerPublicInfoDelta,
            MessageCodec::Pack(PlayerPublicInfoDeltaMsg{
                .items = std::vector{PlayerPublicInfoState{
                    .connectionId = kOther, .pvpEnabled = pvp, .clan_name = clan, .displayName = "Другой"}}}));
        RunFrames();
        modes.duel = duel;
        modes.inMatch = inMatch;
        modes.enemy = enemy;
        EXPECT_EQ(AttackButtonHandler::IsValidPvpPlayerTarget(other), target);
        // The search for the nearest fighter asks only for PvP, and for the clan in the capture-mode location alone.
        EXPECT_EQ(Input().FindNearestPvpPlayer() == other, pvp);
    }
}

// A melee swing reaches the creatures whose views stand nearest, as many as the weapon hits.
TEST_F(Targeting, AMeleeSwingTakesTheNearestCreaturesUpToItsCount) {
    PlayerClientRegistry::Instance->SetDistAtak(3);
    const Vec2 offsets[] = {{1.6f, 0}, {0.6f, 0.2f}, {-2.2f, 0}, {0, -1.1f}};
    for (int i = 0; i < 4; ++i) WolfAt(740 + i, offsets[i]);
    std::vector<std::shared_ptr<CombatTarget>> reached{std::make_shared<CombatTarget>()};
    Input().PoiskMultipleTargets(0, reached);
    EXPECT_TRUE(reached.empty());
    Input().PoiskMultipleTargets(2, reached);
    std::vector<int32_t> ids;
    for (const auto& target : reached) ids.push_back(target->Id);
    EXPECT_EQ(ids, (std::vector{741, 743}));
    Input().PoiskMultipleTargets(9, reached);
    EXPECT_EQ(reached.size(), 4u);
    EXPECT_EQ(reached.back()->Id, 742);
}

// The single nearest creature within reach becomes the target, with its distance; with none in reach there is none.
TEST_F(Targeting, TheNearestCreatureInReachBecomesTheTarget) {
    PlayerClientRegistry& players = *PlayerClientRegistry::Instance;
    players.SetDistAtak(3);
    WolfAt(750, Vec2(1.6f, 0));
    WolfAt(751, Vec2(0, -1.1f));
    const auto target = Input().Poisk();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Id, 751);
    EXPECT_EQ(TargetId(), 751);
    EXPECT_NEAR(players.distance_bl, 1.1f, 0.05f);

    players.SetDistAtak(0.5f);
    EXPECT_FALSE(Input().Poisk());
    EXPECT_EQ(TargetId(), 0);
    EXPECT_EQ(players.distance_bl, 0);
}

}  // namespace
}  // namespace cinder
