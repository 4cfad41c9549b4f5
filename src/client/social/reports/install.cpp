/*
 * Registers the report component with the application and routes the server's three kinds of
 * report reply to static handlers, which find the live instance themselves and can therefore run
 * when there is none.
 */
#include "client/social/reports/install.h"

#include "client/net/message_routes.h"
#include "client/social/reports/player_report_ui.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/social/chat.h"

namespace cinder {

void InstallReports(Application& app) {
    app.RegisterComponents<PlayerReportUI>();
    // Their handlers run whether or not the window exists.
    auto& routes = Service<MessageRoutes>();
    routes.Add<PlayerReportResponseMsg>(&PlayerReportUI::OnReportResponse);
    routes.Add<ReportListResponseMsg>(&PlayerReportUI::OnReportList);
    routes.Add<ReportResolveResponseMsg>(&PlayerReportUI::OnResolveResponse);
}

}  // namespace cinder
