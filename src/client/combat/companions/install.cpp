/*
 * Registers the companion components with the application, and adds a reset step because the loot
 * filter's chosen tab is static and would otherwise outlive its window.
 */
#include "client/combat/companions/install.h"

#include "client/combat/companions/companion_client_registry.h"
#include "client/combat/companions/companion_loot_filter_ui.h"
#include "client/combat/companions/companion_view.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallCompanions(Application& app) {
    app.RegisterComponents<CompanionClientRegistry, CompanionView, CompanionLootFilterUI>();
    app.AddStartupStep(StartupPhase::Reset, CompanionLootFilterUI::ResetStatics);
}

}  // namespace cinder
