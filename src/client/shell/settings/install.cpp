/*
 * Connects the settings code to the application: it registers the components, offers the mute
 * setting as a service and attaches static handlers to startup, quitting and character news. The
 * call itself mostly registers; the startup steps and handlers do their work when the application
 * or the session news runs them.
 */
#include "client/shell/settings/install.h"

#include "client/net/session_news.h"
#include "client/outlets/sound_outlet.h"
#include "client/shell/settings/keys/key_bindings_panel.h"
#include "client/shell/settings/keys/key_bindings_runner.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "client/shell/settings/sync/account_settings_cloud_sync.h"
#include "client/shell/settings/window/menu_settings_ui.h"
#include "client/shell/settings/window/settings_page.h"
#include "engine/scene/application.h"

namespace cinder {
namespace {

// Lets code that knows only SoundOutlet reapply the mute setting without depending on the settings
// menu.
struct SoundSettingsOutlet final : SoundOutlet {
    void ApplyMuteAllSound() override { SettingsMenuUi::ApplyMuteAllSound(); }
};

}  // namespace

void InstallSettings(Application& app) {
    app.RegisterComponents<KeyBindingsPanel, MenuSettingsUi, SettingsMenuUi, SettingsPage>();
    ProvideService<SoundOutlet, SoundSettingsOutlet>();

    // Sound and display settings go ahead of the first scene, so that it starts under them.
    app.AddStartupStep(StartupPhase::BeforeFirstScene, SettingsMenuUi::ApplyMuteAllSound);
    app.AddStartupStep(StartupPhase::BeforeFirstScene, SettingsMenuUi::ApplyDisplaySettings);
    app.OnQuit.Subscribe(SettingsMenuUi::RememberWindowSize);
    // On mobile this step creates no runner.
    app.AddStartupStep(StartupPhase::AfterFirstScene, KeyBindingsRunner::Bootstrap);
    app.AddStartupStep(StartupPhase::AfterFirstScene, AccountSettingsCloudSync::Boot);

    auto& news = Service<SessionNews>();
    news.OnCharacterLoggedIn.Subscribe(AccountSettingsCloudSync::CharacterLoggedIn);
    news.OnCharacterRenamed.Subscribe(AccountSettingsCloudSync::CharacterRenamed);
    news.OnCharacterLoggedOut.Subscribe(AccountSettingsCloudSync::CharacterLoggedOut);
}

}  // namespace cinder
