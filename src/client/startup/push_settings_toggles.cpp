/*
 * Loads the stored push choices into four switches each time the component is enabled. Where the
 * platform is not a desktop, it also passes the player's changes on to PushManager. Disabling the
 * component drops those handlers again, and the choices themselves are not kept here.
 */
#include "client/startup/push_settings_toggles.h"

#include "client/shell/settings/settings_menu_ui.h"
#include "client/startup/push_manager.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void PushSettingsToggles::Describe(TypeBuilder<PushSettingsToggles>& type) {
    type.Field("allToggle", &PushSettingsToggles::_allToggle);
    type.Field("bossToggle", &PushSettingsToggles::_bossToggle);
    type.Field("socialToggle", &PushSettingsToggles::_socialToggle);
    type.Field("economyToggle", &PushSettingsToggles::_economyToggle);
    type.Field("unavailableNote", &PushSettingsToggles::_unavailableNote);
}

void PushSettingsToggles::OnEnable() {
    const bool available = !SettingsMenuUi::IsDesktopPlatform();
    if (_unavailableNote) _unavailableNote->Owner().SetActive(!available);
    if (_allToggle) {
        // Set silently, so that loading the stored value does not come back as a change made by
        // the player.
        _allToggle->SetOnSilently(PushManager::MasterEnabled());
        _allToggle->SetInteractable(available);
        // Dropped before subscribing, so that one change does not run the handler twice.
        _allToggle->OnValueChanged.Unsubscribe(*this);
        if (available) _allToggle->OnValueChanged.Subscribe(*this, [](bool on) { PushManager::SetMasterEnabled(on); });
    }
    for (const auto& [toggle, kind] : {std::pair{&_bossToggle, PushManager::KindBoss},
                                       {&_socialToggle, PushManager::KindSocial},
                                       {&_economyToggle, PushManager::KindEconomy}}) {
        // The pair holds a pointer to the Ref member, so this tests whether that switch was
        // assigned.
        if (!*toggle) continue;
        (*toggle)->SetOnSilently(PushManager::GetCategory(kind));
        (*toggle)->SetInteractable(available);
        (*toggle)->OnValueChanged.Unsubscribe(*this);
        // The handler copies `kind`, because the loop's own variable is gone by the time the
        // player touches the switch.
        if (available) {
            (*toggle)->OnValueChanged.Subscribe(*this, [kind](bool on) { PushManager::SetCategory(kind, on); });
        }
    }
}

void PushSettingsToggles::OnDisable() {
    for (const auto* toggle : {&_allToggle, &_bossToggle, &_socialToggle, &_economyToggle}) {
        if (*toggle) (*toggle)->OnValueChanged.Unsubscribe(*this);
    }
}

}  // namespace cinder
