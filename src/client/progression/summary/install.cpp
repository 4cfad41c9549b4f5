/*
 * Registers the component types of the journal's summary with the application in one call. The
 * card components belong here along with the screens, because the screens look them up on their
 * cards by type.
 */
#include "client/progression/summary/install.h"

#include "client/progression/summary/bestiary_ui.h"
#include "client/progression/summary/items_summary_ui.h"
#include "client/progression/summary/npc_full_body_preview.h"
#include "client/progression/summary/summary_catalog_filter.h"
#include "client/progression/summary/summary_ui.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallSummary(Application& app) {
    app.RegisterComponents<SummaryUi, JournalSummaryView, SummaryCatalogFilter, SummaryCatalogCard, BestiaryUI,
                           NpcSlotUI, ItemsSummaryUI, LootSlotUI, NpcFullBodyPreview>();
}

}  // namespace cinder
