#include "client/progression/skills/skill_reset_confirm_panel.h"

#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/kit/text/localized_text.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void SkillResetConfirmPanel::Describe(TypeBuilder<SkillResetConfirmPanel>& type) {
    type.Field("panel", &SkillResetConfirmPanel::panel);
    type.Field("confirmButton", &SkillResetConfirmPanel::confirmButton);
    type.Field("cancelButton", &SkillResetConfirmPanel::cancelButton);
    type.Field("descriptionText", &SkillResetConfirmPanel::descriptionText);
    type.Method("OnConfirm", &SkillResetConfirmPanel::OnConfirm);
    type.Method("Hide", &SkillResetConfirmPanel::Hide);
}

void SkillResetConfirmPanel::OnCreate() {
    if (!ClaimInstance(Instance, *this)) return;
    if (Button* confirm = confirmButton.Get()) confirm->OnClick.Subscribe(*this, [this] { OnConfirm(); });
    if (Button* cancel = cancelButton.Get()) cancel->OnClick.Subscribe(*this, [this] { Hide(); });
    if (Object* shown = panel.Get()) shown->SetActive(false);
}

void SkillResetConfirmPanel::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void SkillResetConfirmPanel::TryOpen() {
    SkillResetConfirmPanel* confirm = Instance.Get();
    if (!confirm || !confirm->panel) return Service<NotificationOutlet>().Say("skills.reset_panel_missing");
    confirm->Open();
}

void SkillResetConfirmPanel::Show(SlotType /*slotType*/, int32_t /*slotId*/, int32_t /*amount*/) {
    Open();
}

bool SkillResetConfirmPanel::IsShown() const {
    return panel && panel->IsActive();
}

void SkillResetConfirmPanel::Open() {
    if (Label* description = descriptionText.Get()) LocalizedText::Bind(*description, "skill.reset_confirm_text_free");
    if (Button* confirm = confirmButton.Get()) confirm->SetInteractable(true);
    if (Object* shown = panel.Get()) {
        shown->SetActive(true);
        shown->SetAsLastSibling();
    }
}

void SkillResetConfirmPanel::Hide() {
    if (Object* shown = panel.Get()) shown->SetActive(false);
}

void SkillResetConfirmPanel::OnConfirm() {
    if (Button* confirm = confirmButton.Get()) confirm->SetInteractable(false);
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendPacket(MessageId::ResetSkillsRequest);
    Hide();
}

}  // namespace cinder
