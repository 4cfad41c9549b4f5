#pragma once

#include "engine/scene/component.h"

namespace cinder {

/// The two pages of the play HUD's journal, the copy's profile and the way out of the map, and the buttons that turn
/// to them. The play HUD reads the method names of those buttons and binds its own actions in their place.
class PlayJournalPanels final : public Component {
public:
    static void Describe(TypeBuilder<PlayJournalPanels>& type);

    void ButtonPanelProfileEn();
    void ButtonPanelExGame();

    Ref<Object> panelProfile;
    Ref<Object> panelExGame;
};

}  // namespace cinder
