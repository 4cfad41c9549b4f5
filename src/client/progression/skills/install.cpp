/*
 * Registers the skill tree's components and routes the server's tree states and upgrade replies to
 * the code that shows them.
 */
#include "client/progression/skills/install.h"

#include "client/items/inventory/inventory_ui.h"
#include "client/net/message_routes.h"
#include "client/progression/skills/manual_skill_node.h"
#include "client/progression/skills/manual_skill_tree.h"
#include "client/progression/skills/skills_client_cache.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"

namespace cinder {
namespace {

/// Every change of the levels comes as a whole tree state, whether the tab exists or not.
void OnTreeState(const SkillTreeStateResponse& state) {
    // The cache comes first, so that a view reading it during its refresh finds the new levels.
    SkillsClientCache::Set(state.skillNodes);
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->RefreshPowerInventoryText();
    // The cache takes the levels only; the points travel on to the tree, which needs both to
    // decide what can be upgraded.
    if (ManualSkillTree* tree = ManualSkillTree::Instance.Get()) tree->OnTreeState(state.skillPoints, state.skillNodes);
}

}  // namespace

void InstallSkills(Application& app) {
    app.RegisterComponents<ManualSkillTree, ManualSkillNode>();
    auto& routes = Service<MessageRoutes>();
    routes.Add<SkillTreeStateResponse>(&OnTreeState);
    routes.To(ManualSkillTree::Instance, &ManualSkillTree::OnUpgradeResponse);
}

}  // namespace cinder
