/*
 * Puts one question before a reset of all skills and sends the request once the player confirms.
 * Both entries share Open and differ only in the component that asks: the calling tab, or the game
 * client for an item.
 */
#include "client/progression/skills/skill_reset_confirm_panel.h"

#include "client/net/tcp_game_client.h"
#include "client/shell/kit/widgets/confirmation_box.h"

namespace cinder {

void SkillResetConfirmPanel::TryOpen(Component& asker) {
    Open(asker);
}

bool SkillResetConfirmPanel::Show(SlotType /*slotType*/, int32_t /*slotId*/, int32_t /*amount*/) {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return false;
    Open(*client);
    return true;
}

void SkillResetConfirmPanel::Open(Component& asker) {
    ConfirmationBox::Ask(asker,
                         {.titleKey = "skills.reset_title",
                          .textKey = "skill.reset_confirm_text_free",
                          .confirmKey = "skills.reset_confirm",
                          .isDangerous = true},
                         &SkillResetConfirmPanel::OnConfirm);
}

void SkillResetConfirmPanel::OnConfirm() {
    // Looked up afresh, as the connection may have gone while the question stood open.
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendPacket(MessageId::ResetSkillsRequest);
}

}  // namespace cinder
