/*
 * Asks the player to confirm a move to another location and passes the decision to the server.
 * SetTarget stores the destination, PanelPerehodEn opens the question, and PerehodScens closes it
 * and requests the scene change. The name in the question comes from the local player's input
 * while the request uses idScene, so the two must describe the same zone.
 */
#include "client/building/home/go_to_location_ui.h"

#include "base/log.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/building_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/kit/text/localized_text.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void GoToLocationUI::Describe(TypeBuilder<GoToLocationUI>& type) {
    type.Field("text_panel_perexod", &GoToLocationUI::text_panel_perexod);
    type.Field("button_perehod", &GoToLocationUI::button_perehod);
    type.Field("panel_perehod", &GoToLocationUI::panel_perehod);
    type.Field("info_perehod", &GoToLocationUI::info_perehod);
    type.Field("openButton", &GoToLocationUI::openButton);
    type.Method("PanelPerehodEn", &GoToLocationUI::PanelPerehodEn);
    type.Method("PanelPerehodEx", &GoToLocationUI::PanelPerehodEx);
    type.Method("PerehodScens", &GoToLocationUI::PerehodScens);
    type.Method("Respawn", &GoToLocationUI::Respawn);
}

void GoToLocationUI::OnCreate() {
    ClaimInstance(Instance, *this);
}

void GoToLocationUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

// Each call replaces the whole target, so a sceneId of 0 clears the destination. An open
// confirmation is not closed here, which is why PerehodScens looks at idScene again.
void GoToLocationUI::SetTarget(int32_t sceneId, Vec2 arrival) {
    idScene = sceneId;
    position = arrival;
    if (button_perehod) button_perehod->SetActive(false);
    // The HUD's layout editor shows the button while it is open; the next scan after it closes sets it again.
    if (openButton && !HudLayoutEditor::IsOpen()) openButton->SetActive(sceneId != 0);
}

void GoToLocationUI::PanelPerehodEn() {
    // Placement is cancelled before the destination is looked up, so it ends even when the panel
    // then stays closed.
    Service<BuildingOutlet>().CancelPlacement();
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const PlayerInputClient* input = registry ? registry->LocalInput() : nullptr;
    // A missing registry or local input gives an empty name and leaves by the same way as an input
    // without a scene name.
    const std::string name = input ? input->nameScene : std::string();
    if (name.empty()) {
        Log::Info("Некуда перемещаться");
        return;
    }
    if (info_perehod) LocalizedText::Bind(*info_perehod, "goto.confirm").SetArgs(name);
    if (panel_perehod) panel_perehod->SetActive(true);
}

void GoToLocationUI::PanelPerehodEx() {
    if (panel_perehod) panel_perehod->SetActive(false);
}

bool GoToLocationUI::IsConfirmationOpen() const {
    return panel_perehod && panel_perehod->IsActiveSelf();
}

// The panel closes before anything is checked, so a confirmation goes away even when no request
// follows.
void GoToLocationUI::PerehodScens() {
    PanelPerehodEx();
    // Once the player has left the zone there is nowhere to go: scene 0 would be the start menu.
    if (idScene == 0) return;
    // Without a connection the confirmation is dropped silently and idScene keeps its value.
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendChangeScene(idScene);
}

void GoToLocationUI::Respawn() {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendPacket(MessageId::RespawnRequest);
}

}  // namespace cinder
