/*
 * Hands the journal's component types to the application in a single registration call.
 */
#include "client/shell/journal/install.h"

#include "client/shell/journal/item_info_popup.h"
#include "client/shell/journal/journal_exit_page.h"
#include "client/shell/journal/journal_help_page.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/journal/login_events_panel.h"
#include "client/shell/journal/ui_theme_panel.h"
#include "engine/scene/application.h"

namespace cinder {

// `JournalSheet` is registered beside `JournalUI`, which drives it; a new journal component needs
// adding to this list.
void InstallJournal(Application& app) {
    app.RegisterComponents<ItemInfoPopup, JournalExitPage, JournalHelpPage, JournalSheet, JournalUI, LoginEventsPanel,
                           UiThemePanel>();
}

}  // namespace cinder
