/*
 * Registers the achievements window and its row as components and routes the snapshot, claim
 * result and progress messages to the window's handlers, so that another message for the window
 * needs a handler there and a route here.
 */
#include "client/social/achievements/install.h"

#include "client/net/message_routes.h"
#include "client/social/achievements/achievement_row_ui.h"
#include "client/social/achievements/achievements_ui.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/progression/achievement.h"

namespace cinder {

void InstallAchievements(Application& app) {
    app.RegisterComponents<AchievementsUI, AchievementRowUI>();
    auto& routes = Service<MessageRoutes>();
    routes.To(AchievementsUI::Instance, &AchievementsUI::OnSnapshot);
    routes.To(AchievementsUI::Instance, &AchievementsUI::OnClaimResult);
    routes.To(AchievementsUI::Instance, &AchievementsUI::OnProgressUpdate);
}

}  // namespace cinder
