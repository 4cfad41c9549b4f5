/*
 * Registers the panel and its row as components, then ties the snapshot, XP update, claim result
 * and purchase result handlers to message routes. It creates no panel itself: the routes are given
 * the static BattlePassUI::Instance reference.
 */
#include "client/progression/battle_pass/install.h"

#include "client/net/message_routes.h"
#include "client/progression/battle_pass/battle_pass_row_ui.h"
#include "client/progression/battle_pass/battle_pass_ui.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/progression/battle_pass.h"

namespace cinder {

void InstallBattlePass(Application& app) {
    app.RegisterComponents<BattlePassUI, BattlePassRowUI>();
    auto& routes = Service<MessageRoutes>();
    routes.To(BattlePassUI::Instance, &BattlePassUI::OnSnapshot);
    routes.To(BattlePassUI::Instance, &BattlePassUI::OnXpUpdate);
    routes.To(BattlePassUI::Instance, &BattlePassUI::OnClaimResult);
    routes.To(BattlePassUI::Instance, &BattlePassUI::OnPurchaseResult);
}

}  // namespace cinder
