/*
 * Registers the component types for corpses, berry bushes and the loot panel, and adds a step to
 * the reset phase of startup that empties what is kept in statics: death facings, the corpse table
 * and found templates.
 */
#include "client/items/corpses/install.h"

#include "client/items/corpses/berry_bush_client_registry.h"
#include "client/items/corpses/bush_view.h"
#include "client/items/corpses/corpse_client_registry.h"
#include "client/items/corpses/corpse_registry.h"
#include "client/items/corpses/corpse_view.h"
#include "client/items/corpses/loot_panel_ui.h"
#include "client/items/corpses/npc_death_facing_cache.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallCorpses(Application& app) {
    app.RegisterComponents<BerryBushClientRegistry, BushView, CorpseClientRegistry, CorpseView, LootPanelUI>();
    app.AddStartupStep(StartupPhase::Reset, [] {
        NpcDeathFacingCache::Reset();
        // Clear raises no removal signals.
        CorpseRegistry::Instance().Clear();
        CorpseClientRegistry::ResetTemplateCaches();
    });
}

}  // namespace cinder
