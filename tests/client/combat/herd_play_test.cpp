#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "engine/scene/scenes.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/protocol/messages/player/combat.h"
#include "tests/client/combat/in_location.h"

namespace cinder {
namespace {

/// A player who has come in by the road meets the stand-in's herd.
class Herd : public InLocation {
protected:
    void SetUp() override {
        InLocation::SetUp();
        if (HasFatalFailure()) return;
        RunFor(1s);
    }

    static size_t Alive() {
        std::vector<NpcView*> alive;
        NpcClientRegistry::Instance->CollectAliveEnemyViews(&alive);
        return alive.size();
    }
};

TEST_F(Herd, WolvesComeOverTheWireWanderAndDieOfTheirWounds) {
    ASSERT_TRUE(NpcClientRegistry::Instance);
    // As the player registry asks once the location is there.
    TcpGameClient& client = *TcpGameClient::Instatnce;
    client.SendNpcSnapshotRequest();
    ASSERT_TRUE(RunUntil([&] { return Alive() == 6; }));

    // The wolf that lives farthest off, out of his sight, so that it may come back while he stands here.
    const Vec2 here = PlayerClientRegistry::Instance->LocalView()->Owner().Position2D();
    std::pair<int32_t, Ref<NpcView>> farthest;
    for (const auto& [id, view] : NpcClientRegistry::Instance->Views()) {
        const bool fartherOff = !farthest.second || Distance(view->Owner().Position2D(), here) >
                                                        Distance(farthest.second->Owner().Position2D(), here);
        if (!NpcCatalog::Get(view->Kind())->isBoss && fartherOff) farthest = {id, view};
    }
    const auto& [id, first] = farthest;
    const Vec2 start = first->Owner().Position2D();
    RunFor(20s);
    EXPECT_NE(first->Owner().Position2D(), start);

    for (int hit = 0; hit < 3; ++hit) {
        client.SendPacket(MessageId::ApplyDamageToTargetRequest,
                          MessageCodec::Pack(ApplyDamageToTargetRequestMsg{.targetNpcId = id}));
        RunFrames(3);
    }
    EXPECT_EQ(Alive(), 5u);
    RunFor(6s);
    NpcView* gone = nullptr;
    EXPECT_FALSE(NpcClientRegistry::Instance->TryGetView(id, gone));
    RunFor(38s);
    EXPECT_EQ(Alive(), 5u);
    EXPECT_TRUE(RunUntil([&] { return Alive() == 6; }, 2s));

    // Without its server the world has no creatures.
    server.MainServer().Stop();
    EXPECT_TRUE(RunUntil([&] { return Alive() == 0; }));
    EXPECT_TRUE(NpcClientRegistry::Instance->Views().empty());
}

}  // namespace
}  // namespace cinder
