/*
 * Registers the two page fields and the two methods under their names, and turns between the pages
 * by showing one and hiding the other. Each method sets both pages, so the result does not depend
 * on what was shown before.
 */
#include "editor/maps/play/hud/play_journal_panels.h"

#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void PlayJournalPanels::Describe(TypeBuilder<PlayJournalPanels>& type) {
    type.Field("panelProfile", &PlayJournalPanels::panelProfile);
    type.Field("panelExGame", &PlayJournalPanels::panelExGame);
    type.Method("ButtonPanelProfileEn", &PlayJournalPanels::ButtonPanelProfileEn);
    type.Method("ButtonPanelExGame", &PlayJournalPanels::ButtonPanelExGame);
}

void PlayJournalPanels::ButtonPanelProfileEn() {
    SetShown(panelProfile, true);
    SetShown(panelExGame, false);
}

void PlayJournalPanels::ButtonPanelExGame() {
    SetShown(panelProfile, false);
    SetShown(panelExGame, true);
}

}  // namespace cinder
