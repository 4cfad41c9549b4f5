#include "client/progression/install.h"

#include "client/net/message_routes.h"
#include "client/net/session_news.h"
#include "client/outlets/progression_outlet.h"
#include "client/progression/reputation_client.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/progression/rank_reputation.h"

namespace cinder {
namespace {

/// What the core game asks of reputation.
struct Progression final : ProgressionOutlet {
    bool IsWarehouseSlotUnlocked(int slotId) const override {
        return ReputationClient::IsWarehouseSlotUnlocked(slotId);
    }
    int RequiredWarehouseReputationLevel(int localIndex) const override {
        return ReputationClient::RequiredWarehouseReputationLevel(localIndex);
    }
    int UnlockedWarehouseSlots(int shelfIndex) const override {
        return ReputationClient::UnlockedWarehouseSlots(shelfIndex);
    }
    void RequestReputationSnapshot() override { ReputationClient::RequestSnapshot(); }
    Signal<>* ReputationChanged() override { return &ReputationClient::Changed(); }
};

}  // namespace

void InstallProgression(Application& /*app*/) {
    ProvideService<ProgressionOutlet, Progression>();
    auto& routes = Service<MessageRoutes>();
    routes.Add<ReputationSnapshotMessage>(&ReputationClient::OnSnapshot);
    routes.Add<ReputationUpdateMessage>(&ReputationClient::OnUpdate);
    // A reconnect or a transfer keeps it; leaving the game forgets it.
    Service<SessionNews>().OnCharacterLoggedOut.Subscribe([] { ReputationClient::Reset(); });
    Service<SessionNews>().OnLiveLogin.Subscribe([] { ReputationClient::OnLoggedIn(); });
}

}  // namespace cinder
