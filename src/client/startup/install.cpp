/*
 * Wires the startup code into the application: services first, then component types, message
 * routes, the menu scene and the startup steps. Two small adapters let other code reach the
 * loading screen and the sign-in through outlet interfaces. They hold no state and look up the
 * live component on each call, so they can be provided before any such component exists.
 */
#include "client/startup/install.h"

#include "client/net/message_routes.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/loading_screen_outlet.h"
#include "client/outlets/sign_in_outlet.h"
#include "client/startup/anti_bot_check_panel.h"
#include "client/startup/connection/local_entrance.h"
#include "client/startup/connection/secure_https_loader.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/loading/token_store.h"
#include "client/startup/menu/menu.h"
#include "client/startup/push_manager.h"
#include "client/startup/push_settings_toggles.h"
#include "client/startup/rename_player_panel.h"
#include "client/startup/startup_links.h"
#include "client/startup/web_quick_start.h"
#include "engine/platform/deployment.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "shared/protocol/messages/session/administration.h"

namespace cinder {
namespace {

struct LoadingScreen final : LoadingScreenOutlet {
    void Show(const NoticeText& text, float progress) override {
        if (SceneLoader::Instatnce) SceneLoader::Instatnce->LoadSceneEn(text, progress);
    }
    void Hide() override { SceneLoader::HideLoading(); }
    bool IsShown() const override { return SceneLoader::Instatnce && SceneLoader::Instatnce->IsLoadingShown(); }
    void ShowInformation(const NoticeText& text) override { SceneLoader::Inform(text); }
    // No stored token becomes an empty string, which EnterWorld treats as having no session.
    std::string LoadToken() const override { return TokenStore::Load().value_or(""); }
};

struct SignIn final : SignInOutlet {
    bool IsPresent() const override { return static_cast<bool>(LocalEntrance::Instatnce); }
    bool IsTokenAuthError(std::string_view text) const override { return LocalEntrance::IsTokenAuthError(text); }
    void RedirectToAuthorizationForTokenIssue(std::string_view text) override {
        // The text is copied into a string because the view need not outlive the call, while the
        // sign-in takes ownership of its message.
        if (LocalEntrance::Instatnce) LocalEntrance::Instatnce->RedirectToAuthorizationForTokenIssue(std::string(text));
    }
};

/// A recorded check is not asked again while a demo plays.
bool IsLive() {
    // Having no client counts as live, so only a client that is playing a demo silences the
    // handlers below.
    return !TcpGameClient::Instatnce || !TcpGameClient::Instatnce->IsDemoPlayback();
}

}  // namespace

void InstallStartup(Application& app) {
    // SecureHTTPSLoader reads these links when it starts, so they have to be provided before such
    // a component runs.
    ProvideService<StartupLinks>(Service<Deployment>().Read<StartupLinks>());
    ProvideService<LoadingScreenOutlet, LoadingScreen>();
    ProvideService<SignInOutlet, SignIn>();
    app.RegisterComponents<SceneLoader, Menu, LocalEntrance, SecureHTTPSLoader, AntiBotCheckPanel, PushManager,
                           RenamePlayerPanel, PushSettingsToggles>();
    auto& routes = Service<MessageRoutes>();
    // The demo test sits inside the handler and is made for each message, so playback that begins
    // or ends later is respected without registering again.
    routes.Add<AntiBotChallengeMsg>([](const AntiBotChallengeMsg& msg) {
        if (IsLive()) AntiBotCheckPanel::ShowChallenge(msg);
    });
    routes.Add<AntiBotResultMsg>([](const AntiBotResultMsg& msg) {
        if (IsLive()) AntiBotCheckPanel::ShowResult(msg);
    });
    DefineAuthoredScene(std::string(Menu::kSceneName), 0);
    // The steps are only registered here; the application runs each one when its phase comes.
    app.AddStartupStep(StartupPhase::Reset, WebQuickStart::Reset);
    app.AddStartupStep(StartupPhase::AfterFirstScene, PushManager::Boot);
}

}  // namespace cinder
