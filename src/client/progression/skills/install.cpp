#include "client/progression/skills/install.h"

#include "client/items/inventory/inventory_ui.h"
#include "client/net/message_routes.h"
#include "client/progression/skills/skills_client_cache.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"

namespace cinder {
namespace {

void OnTreeState(const SkillTreeStateResponse& state) {
    SkillsClientCache::Set(state.skillNodes);
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->RefreshPowerInventoryText();
}

}  // namespace

void InstallSkills(Application& /*app*/) {
    Service<MessageRoutes>().Add<SkillTreeStateResponse>(&OnTreeState);
}

}  // namespace cinder
