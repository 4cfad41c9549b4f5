#include "client/combat/effects/player_burn_effect.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/net/tcp_game_client.h"
#include "client/player/view/player_view.h"
#include "engine/render/renderers/light.h"
#include "engine/scene/object.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/client/combat/in_location.h"

namespace cinder {
namespace {

class Burning : public InLocation {
protected:
    void SetUp() override {
        InLocation::SetUp();
        // A fatal failure in the base set-up returns only from that function, so it has to be
        // checked before going on.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil([] {
            // The registry may not exist yet while the location loads, hence the null check before
            // its views are read.
            const NpcClientRegistry* npcs = NpcClientRegistry::Instance.Get();
            return npcs && !npcs->Views().empty() && HasLocalPlayer();
        }));
    }
};

TEST_F(Burning, TheServerSetsCreaturesAndPlayersAlightAndPutsThemOut) {
    auto& [id, ref] = *NpcClientRegistry::Instance->Views().begin();
    NpcView& wolf = *ref;
    PlayerBurnEffect* flames = wolf.BurnEffect();
    ASSERT_TRUE(flames);
    // The effect exists before anything burns; its object is merely inactive.
    EXPECT_FALSE(flames->Owner().IsActiveSelf());
    server.Client().Send(NpcBurningMsg{.npcId = id, .burning = true});
    RunFrames(2);
    EXPECT_TRUE(flames->IsBurning());
    EXPECT_TRUE(flames->Owner().IsActiveSelf());
    EXPECT_TRUE(flames->burnLight->Owner().IsActiveSelf());
    // Ten frames a second, round and round.
    const int first = flames->FrameIndex();
    // At 0.1 s a frame, 0.95 s makes nine steps with a margin before the tenth. The animation
    // wraps after 8 frames, so from frame 0 it ends on 9 % 8 = 1.
    RunFor(0.95s);
    EXPECT_EQ(flames->FrameIndex(), (first + 9) % 8);
    server.Client().Send(NpcBurningMsg{.npcId = id, .burning = false});
    RunFrames(2);
    EXPECT_FALSE(flames->Owner().IsActiveSelf());
    EXPECT_FALSE(flames->burnLight->Owner().IsActiveSelf());

    PlayerView& me = LocalPlayer();
    ASSERT_TRUE(me.burnEffect);
    server.Client().Send(
        PlayerBurningMsg{.clientId = TcpGameClient::Instatnce->CurrentConnectionId(), .burning = true});
    RunFrames(2);
    EXPECT_TRUE(me.burnEffect->IsBurning());
    // Another's message, or one for nobody, changes nothing here.
    server.Client().Send(PlayerBurningMsg{.clientId = 999, .burning = false});
    // Id 999 stands for a creature the client does not know; the message must pass without
    // disturbing the player's flames.
    server.Client().Send(NpcBurningMsg{.npcId = 999, .burning = true});
    RunFrames(2);
    EXPECT_TRUE(me.burnEffect->IsBurning());
}

}  // namespace
}  // namespace cinder
