#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/net/tcp_game_client.h"
#include "engine/scene/scenes.h"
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

    const int32_t id = NpcClientRegistry::Instance->Views().begin()->first;
    const Ref<NpcView> first = NpcClientRegistry::Instance->Views().begin()->second;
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
    RunFor(5s);
    EXPECT_EQ(Alive(), 6u);

    // Without its server the world has no creatures.
    server.MainServer().Stop();
    EXPECT_TRUE(RunUntil([&] { return Alive() == 0; }));
    EXPECT_TRUE(NpcClientRegistry::Instance->Views().empty());
}

}  // namespace
}  // namespace cinder
