/*
 * Runs the start menu and the way from it to a signed-in session. OnStart prepares the controls
 * and the persistent objects, then either shows an agreement, waits for a logout to finish, starts
 * by itself or leaves the player at the menu. StartGame repeats the agreement checks and lets one
 * connection routine run at a time: server status, connection, then authentication. Authentication
 * uses a saved token, a new guest account on the web, or the sign-in scene. Waits can outlast the
 * client, so its reference is checked again after them.
 */
#include "client/startup/menu/menu.h"

#include <algorithm>
#include <optional>
#include <ranges>
#include <string>

#include "base/log.h"
#include "base/scope_exit.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/editor_outlet.h"
#include "client/outlets/guest_account_outlet.h"
#include "client/outlets/notice_text.h"
#include "client/shell/kit/community_links.h"
#include "client/shell/kit/widgets/confirmation_box.h"
#include "client/shell/theme/bindings/ui_theme_binding.h"
#include "client/startup/connection/local_entrance.h"
#include "client/startup/connection/server_status.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/menu/agreement_consent.h"
#include "client/startup/menu/external_link.h"
#include "client/startup/startup_links.h"
#include "client/startup/web_quick_start.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"

namespace cinder {
namespace {

constexpr Seconds kLogoutWaitLimit = 10s;
// With the timeout of 3 seconds and the pause of 0.5 after each failure, three attempts take about
// 10.5 seconds before the player hears of it.
constexpr int kConnectAttempts = 3;
constexpr Seconds kConnectTimeout = 3s;
constexpr Seconds kAfterFailedConnect = 0.5s;
constexpr Seconds kBeforeSignInScene = 1s;
constexpr std::string_view kSignInScene = "Menu_Online";
// Compared with what the server sends, so these are protocol values and must not be translated:
// the first has to match in full, the second only as a beginning.
constexpr std::string_view kUpToDate = "Версия игры свежая";
constexpr std::string_view kOutdated = "Версия устарела";
/// What outlives the start menu's scene.
struct StartMenuObjects {
    // The references live in a service, not in the menu, so a menu opened again finds the existing
    // objects instead of making second ones.
    Ref<Object> loadingScreen;
    Ref<Object> clientRoot;
};

// The busy panel goes at once, the loading panel at the end of the next frame unless something
// raises it again.
void HidePanels() {
    if (SceneLoader* loader = SceneLoader::Instatnce.Get()) {
        loader->LoadSceneEx();
        loader->StopLoadingInfo();
    }
}

void ShowProgress(std::string_view key, float progress) {
    if (SceneLoader* loader = SceneLoader::Instatnce.Get()) loader->LoadSceneEn(NoticeText::Of(key), progress);
}

// Puts the toggle back to off without telling its listeners; no subscription is removed.
void UnbindToggle(Toggle* toggle) {
    if (toggle) toggle->SetOnSilently(false);
}

}  // namespace

void Menu::Describe(TypeBuilder<Menu>& type) {
    type.Field("deletKay", &Menu::deletKay);
    type.Field("privacyPolicyPanel", &Menu::_privacyPolicyPanel);
    type.Field("licenseagreement", &Menu::_licenseagreement);
    type.Field("privacyPolicy", &Menu::_privacyPolicy);
    type.Field("acceptButton", &Menu::_acceptButton);
    type.Field("privacyPolicyPanel_1", &Menu::_privacyPolicyPanel_1);
    type.Field("licenseagreement_1", &Menu::_licenseagreement_1);
    type.Field("privacyPolicy_1", &Menu::_privacyPolicy_1);
    type.Field("acceptButton_1", &Menu::_acceptButton_1);
    type.Field("panelSettings", &Menu::_panelSettings);
    type.Field("panelIstochnic", &Menu::_panelIstochnic);
    type.Field("playMenuButton", &Menu::_playMenuButton);
    type.Field("settingsMenuButton", &Menu::_settingsMenuButton);
    type.Field("sourcesMenuButton", &Menu::_sourcesMenuButton);
    type.Field("mapEditorButton", &Menu::_mapEditorButton);
    type.Field("telegramButton", &Menu::_telegramButton);
    type.Field("newsButton", &Menu::_newsButton);
    type.Field("vkButton", &Menu::_vkButton);
    type.Method("StartGame", &Menu::StartGame);
    type.Method("AcceptPrivacyPolicy", &Menu::AcceptPrivacyPolicy);
    type.Method("DeclinePrivacyPolicy", &Menu::DeclinePrivacyPolicy);
    type.Method("UpdateAgreementsEn", &Menu::UpdateAgreementsEn);
    type.Method("UpdateAgreementsEx", &Menu::UpdateAgreementsEx);
    type.Method("license_agreement", &Menu::license_agreement);
    type.Method("privacy_Policy", &Menu::privacy_Policy);
    type.Method("OpenMapEditor", &Menu::OpenMapEditor);
    type.Method("Exet", &Menu::Exet);
    type.Method("OpenTelegramPage", &Menu::OpenTelegramPage);
    type.Method("OpenTelegramPage1", &Menu::OpenTelegramPage1);
    type.Method("OpenVkPage", &Menu::OpenVkPage);
    type.Method("OpenUpGameVersion", &Menu::OpenUpGameVersion);
    type.Method("AskToDeleteAllPreferences", &Menu::AskToDeleteAllPreferences);
    type.Method("CloseMenuPanel", &Menu::CloseMenuPanel);
    type.Method("OpenSettingsPanel", &Menu::OpenSettingsPanel);
    type.Method("OpenIstochnicPanel", &Menu::OpenIstochnicPanel);
}

// Makes the client root when there is none or the earlier one was destroyed. It has to be
// persistent, because the way to the sign-in scene unloads the menu's own scene.
Object& Menu::EnsureClientRoot() {
    auto& objects = Service<StartMenuObjects>();
    if (!objects.clientRoot) {
        objects.clientRoot = Instantiate(TcpGameClient::kRootTemplate);
        objects.clientRoot->MakePersistent();
    }
    return *objects.clientRoot;
}

void Menu::OnCreate() {
    Instatnce = *this;
}

void Menu::OnDestroy() {
    // The client root can outlive this menu, so the handler is taken off it here.
    _serverInfoSubscription.Cancel();
    ReleaseInstance(Instatnce, *this);
}

void Menu::OnStart() {
    // Comes before any other read of the preferences. The saved token and the consent live there
    // too, so the agreement panel appears again afterwards.
    if (deletKay) Service<Preferences>().Clear();
    BindControls();
    SetShown(_mapEditorButton, Service<EditorOutlet>().IsAvailable());
    OfferLinks();

    auto& objects = Service<StartMenuObjects>();
    // The loader must exist before the disconnect message below, since Inform does nothing without
    // one.
    if (!objects.loadingScreen) {
        objects.loadingScreen = Instantiate(SceneLoader::kTemplate);
        objects.loadingScreen->SetPosition(Owner().Position());
        objects.loadingScreen->MakePersistent();
    }
    if (const std::string info = TcpGameClient::ConsumePendingDisconnectInfo(); !IsBlank(info)) ShowMessage(info);

    ApplyStartupAgreementState();
    SelectMenuPanel(nullptr);

    // A review of changed agreements outranks every automatic start. The first-run panel is hidden
    // so that the two do not stand on top of each other.
    if (LocalEntrance::Instatnce && LocalEntrance::Instatnce->NeedsAgreementReview()) {
        SetShown(_privacyPolicyPanel, false);
        PanelAgreementsEn();
        return;
    }
    // The flag is used up here and remembered in _afterLogout, which later keeps the web build
    // from making a guest account. Without consent the flag stays set, and StartGame picks it up
    // once the player has agreed.
    if (WebQuickStart::OpenLoginAfterLogout && AgreementConsent::IsAcknowledgedOnDevice()) {
        _afterLogout = true;
        WebQuickStart::OpenLoginAfterLogout = false;
        StartRoutine(WaitForLogoutToEnd());
        return;
    }
    if (WebQuickStart::TryBeginAutoStart() && AgreementConsent::IsAcknowledgedOnDevice()) StartGame();
}

// Wires two sets of agreement controls, the first-run one and the "_1" one for updated agreements.
// Toggles are switched off before the handlers are attached and both accept buttons start
// disabled, so a panel opens with nothing agreed to.
void Menu::BindControls() {
    for (Toggle* toggle : {_licenseagreement.Get(), _privacyPolicy.Get()}) {
        UnbindToggle(toggle);
        if (toggle) toggle->OnValueChanged.Subscribe(*this, &Menu::CheckToggles);
    }
    for (Toggle* toggle : {_licenseagreement_1.Get(), _privacyPolicy_1.Get()}) {
        UnbindToggle(toggle);
        if (toggle) toggle->OnValueChanged.Subscribe(*this, &Menu::CheckToggles_1);
    }
    if (_acceptButton) {
        _acceptButton->SetInteractable(false);
        _acceptButton->OnClick.Subscribe(*this, &Menu::AcceptPrivacyPolicy);
    }
    if (_acceptButton_1) {
        _acceptButton_1->SetInteractable(false);
        _acceptButton_1->OnClick.Subscribe(*this, &Menu::UpdateAgreementsEn);
    }
    // The settings panel closes itself; the tabs follow.
    if (_panelSettings) {
        // Hidden buttons are included because the panel may be closed at this point. They are
        // recognised by object name, so renaming "Close" or "Backdrop" in the template would leave
        // the settings tab highlighted after closing.
        for (Button* close : _panelSettings->FindAllInChildren<Button>(Include::Inactive)) {
            if (close->Owner().Name() == "Close" || close->Owner().Name() == "Backdrop") {
                close->OnClick.Subscribe(*this, &Menu::CloseMenuPanel);
            }
        }
    }
}

void Menu::ApplyStartupAgreementState() {
    if (!_privacyPolicyPanel) {
        Log::Warning("[Agreements] privacyPolicyPanel is not assigned in Menu.");
        return;
    }
    // Only shows the panel; existing consent does not hide one that is already open.
    if (!AgreementConsent::IsAcknowledgedOnDevice()) _privacyPolicyPanel->SetActive(true);
}

void Menu::OfferLinks() {
    const auto offer = [](const Ref<Object>& button, const std::string& url) { SetShown(button, !IsBlank(url)); };
    offer(_telegramButton, Service<CommunityLinks>().telegramURL_1);
    offer(_newsButton, Service<StartupLinks>().telegramURL);
    offer(_vkButton, Service<CommunityLinks>().VkURL_1);
}

void Menu::ShowMessage(const NoticeText& text) {
    SceneLoader::Inform(text);
}

// Starting

void Menu::StartGame() {
    if (LocalEntrance::Instatnce && LocalEntrance::Instatnce->NeedsAgreementReview()) {
        PanelAgreementsEn();
        return;
    }
    if (!AgreementConsent::IsAcknowledgedOnDevice()) {
        ApplyStartupAgreementState();
        return;
    }
    if (WebQuickStart::OpenLoginAfterLogout) {
        WebQuickStart::OpenLoginAfterLogout = false;
        _afterLogout = true;
    }
    // A second press while an attempt is under way does nothing.
    if (!_connectingNow) StartRoutine(ConnectOnce());
}

Routine Menu::ConnectOnce() {
    _connectingNow = true;
    // The flag is released by a scope guard, so it is cleared however the routine ends; otherwise
    // the play button would stay dead.
    const ScopeExit done([this] { _connectingNow = false; });
    co_await CurStartGame();
}

// Holds the new connection back while the old client shuts down, for 10 seconds at most. After
// that the start goes ahead regardless, and with no client there is no wait at all.
Routine Menu::WaitForLogoutToEnd() {
    const double deadline = Time::RealNow() + kLogoutWaitLimit.count();
    while (TcpGameClient::Instatnce && TcpGameClient::Instatnce->IsShuttingDown() && Time::RealNow() < deadline) {
        co_await NextFrame();
    }
    StartGame();
}

Routine Menu::CurStartGame() {
    // While this is false, checkVersion acts on what the server says. It is set again once the
    // connection stands, and later version messages are then ignored.
    _versionHandled = false;
    // The connection may leave the game while this waits, and take its root along.
    Ref<TcpGameClient> client = EnsureClientRoot().Require<TcpGameClient>();
    // The client persists between attempts, so the earlier subscription is dropped before a new
    // one is made; otherwise each message would be handled twice.
    _serverInfoSubscription.Cancel();
    _serverInfoSubscription = client->OnClientInformation.Subscribe(*this, &Menu::OnServerInfo);
    if (!co_await ConnectToWorld(client)) co_return;

    ShowProgress("login.authenticating", 0.3f);
    _versionHandled = true;
    co_await CurStartGame_1();
}

// Returns true only with a live connection; the other exits have already shown their message,
// except when the client itself is gone.
RoutineOf<bool> Menu::ConnectToWorld(Ref<TcpGameClient> client) {
    client->ApplyMenuStatusServerDefaults();
    ShowProgress("login.checking_server_status", 0.05f);
    const ServerStatusResponse status = co_await ServerStatus::CheckServerStatusBeforeConnect();
    if (!client) co_return false;
    // The status answer overrides the defaults piece by piece: a blank host or a port of 0 leaves
    // the value set by ApplyMenuStatusServerDefaults.
    if (!IsBlank(status.gameHost)) client->networkAddress = status.gameHost;
    if (status.gamePort > 0) client->port = status.gamePort;

    if (!status.allowConnect) {
        ShowRefusal(status);
        co_return false;
    }

    ShowProgress("login.connecting_server", 0.2f);
    const bool connected = co_await ConnectToGameServer(client);
    if (!client) co_return false;
    if (!connected) {
        HidePanels();
        ShowMessage(NoticeText::Of("login.connect_failed_default"));
    }
    co_return connected;
}

// Turns a refusal into one message. Version problems are recognised from the server's text first;
// otherwise a described failure is preferred, then the server's own words, then a general text
// when those are blank.
void Menu::ShowRefusal(const ServerStatusResponse& status) {
    HidePanels();
    const std::string& text = status.message;
    if (ServerStatus::IsClientTooNewMessage(text)) {
        ShowMessage(NoticeText::Of("login.client_too_new"));
    } else if (ServerStatus::IsUnsupportedClientVersionMessage(text)) {
        if (SceneLoader* loader = SceneLoader::Instatnce.Get()) loader->InformationPanelNewVersionEn();
    } else {
        ShowMessage(!status.failure.IsEmpty() ? status.failure
                    : IsBlank(text)           ? NoticeText::Of("login.server_unavailable")
                                              : NoticeText(text));
    }
}

RoutineOf<bool> Menu::ConnectToGameServer(Ref<TcpGameClient> client) {
    for (int attempt = 1; attempt <= kConnectAttempts; ++attempt) {
        const NetTask task =
            client->Connect(ConnectionSettings::Dialled(client->networkAddress), client->port, kConnectTimeout);
        co_await Until([&] { return task.IsDone(); });
        if (!client) co_return false;
        // Success is judged by the client's state and not by the task's outcome, so a failed or
        // timed-out task simply leads to the next attempt.
        if (client->IsConnected()) co_return true;
        co_await RealDelay(kAfterFailedConnect);
        if (!client) co_return false;
    }
    co_return false;
}

// Tries the ways in from the least effort for the player to the most: saved token, guest account
// on the web, sign-in scene. It yields at once when a redirect over an invalid token is already
// under way.
Routine Menu::CurStartGame_1() {
    if (LocalEntrance::Instatnce && LocalEntrance::Instatnce->IsInvalidTokenRedirectInProgress()) co_return;

    if (const std::string token = SceneLoader::Instatnce->LoadToken(); !token.empty()) {
        if (LocalEntrance::Instatnce) LocalEntrance::Instatnce->AccountAuthentication("", "", token);
        co_await NextFrame();
        co_return;
    }
    // After a logout no guest is made, or the player who wanted to change accounts would be signed
    // straight in to a new one.
    if (WebQuickStart::IsWeb && !_afterLogout) {
        ShowProgress("login.creating_guest_account", 0.5f);
        const std::string guestToken = co_await Service<GuestAccountOutlet>().RegisterGuest(true);
        // A failure is not shown: the player signs in instead.
        if (!guestToken.empty() && LocalEntrance::Instatnce) {
            // The token is saved first, so the next start takes the branch above instead of
            // registering another guest. EnterWorldAfterAuth is set before authentication begins,
            // so that it is in place when the answer arrives.
            SceneLoader::Instatnce->SaveToken(guestToken);
            WebQuickStart::EnterWorldAfterAuth = true;
            LocalEntrance::Instatnce->AccountAuthentication("", "", guestToken);
            co_return;
        }
    }

    ShowProgress("login.session_not_found", 0.9f);
    co_await RealDelay(kBeforeSignInScene);
    // Checked after the wait, since more than one run of this routine may be pending; the first to
    // get here switches scenes and the others leave.
    if (switching) co_return;
    switching = true;
    const ScopeExit done([this] { switching = false; });
    SceneLoader::Instatnce->LoadSceneEx();

    // A sign-in scene that is already present is reused. Otherwise it is loaded beside the menu,
    // because replacing the menu's scene would end this routine halfway; on failure the menu is
    // still there to show the message.
    Scene* signIn = Scenes::Find(kSignInScene);
    Ref<Scene> target = signIn ? Ref<Scene>(*signIn) : Ref<Scene>();
    if (!target) {
        auto loading = Scenes::Load(kSignInScene, LoadMode::Additive);
        if (!co_await loading) {
            Log::Error("[Menu] Не удалось загрузить сцену {}", kSignInScene);
            ShowMessage(NoticeText::Of("login.load_error_retry"));
            co_return;
        }
        target = loading.GetScene();
    }
    // The new scene becomes active before the others are unloaded, so the active scene is not one
    // of those being removed.
    Scenes::SetActive(*target);
    SceneLoader::Instatnce->LoadSceneEx();

    auto scenes = Scenes::All();
    // Highest build index first: scenes 0, 2 and 5 are unloaded as 5, 2, 0. Empty references sort
    // as -1 and are skipped in the loop.
    std::ranges::sort(scenes, std::greater{}, [](const Ref<Scene>& scene) { return scene ? scene->BuildIndex() : -1; });
    for (const Ref<Scene>& scene : scenes) {
        // The start menu's own scene goes last, and with it this routine.
        if (scene && scene != target && scene->IsLoaded()) co_await Scenes::Unload(*scene);
    }
    SceneLoader::HideLoading();
}

void Menu::OnServerInfo(const std::string& info) {
    checkVersion(info);
}

// Acts on the first message it recognises and ignores the rest. A text that matches nothing leaves
// the flag unset, so a later message can still decide.
void Menu::checkVersion(std::string_view info) {
    // The server's own words, whatever language the player reads.
    if (_versionHandled) return;
    if (info == kUpToDate) {
        _versionHandled = true;
        StartRoutine(CurStartGame_1());
    } else if (ServerStatus::IsClientTooNewMessage(info)) {
        _versionHandled = true;
        HidePanels();
        ShowMessage(NoticeText::Of("login.client_too_new"));
    } else if (info.starts_with(kOutdated) || ServerStatus::IsUnsupportedClientVersionMessage(info)) {
        _versionHandled = true;
        HidePanels();
        if (SceneLoader* loader = SceneLoader::Instatnce.Get()) loader->InformationPanelNewVersionEn();
    }
}

// The main menu

void Menu::OpenMapEditor() {
    Service<EditorOutlet>().Open();
}

void Menu::Exet() {
    App().RequestQuit();
}

void Menu::OpenTelegramPage() {
    ExternalLink::Open(Service<CommunityLinks>().telegramURL_1);
}

void Menu::OpenTelegramPage1() {
    ExternalLink::Open(Service<StartupLinks>().telegramURL);
}

void Menu::OpenVkPage() {
    ExternalLink::OpenVk(Service<CommunityLinks>().VkURL_1);
}

void Menu::OpenUpGameVersion() {
    ExternalLink::Open(Service<ConnectionSettings>().SiteUrl());
}

// The saved token and the consent go as well, so the next start asks for both again.
void Menu::DeleteAllPreferences() {
    Service<Preferences>().Clear();
    Log::Info("[Menu] Все настройки удалены.");
}

void Menu::AskToDeleteAllPreferences() {
    ConfirmationBox::Ask(*this, {.textKey = "menu.clear_all_question", .isDangerous = true},
                         [this] { DeleteAllPreferences(); });
}

// Shows the given panel, hides the other and moves the highlight to match; null closes both and
// highlights the play button.
void Menu::SelectMenuPanel(Object* panel) {
    SetShown(_panelSettings, panel == _panelSettings.Get());
    SetShown(_panelIstochnic, panel == _panelIstochnic.Get());
    HighlightMenuButton(_playMenuButton.Get(), panel == nullptr);
    // The extra test for null matters when a panel is not assigned: its reference is null too and
    // would otherwise match, highlighting a second button.
    HighlightMenuButton(_settingsMenuButton.Get(), panel && panel == _panelSettings.Get());
    HighlightMenuButton(_sourcesMenuButton.Get(), panel && panel == _panelIstochnic.Get());
}

void Menu::CloseMenuPanel() {
    SelectMenuPanel(nullptr);
}

void Menu::OpenSettingsPanel() {
    SelectMenuPanel(_panelSettings.Get());
}

void Menu::OpenIstochnicPanel() {
    SelectMenuPanel(_panelIstochnic.Get());
}

void Menu::HighlightMenuButton(Object* button, bool selected) {
    if (!button) return;
    if (auto* binding = button->Get<UIThemeBinding>()) {
        binding->SetColorRole(selected ? UIThemeColor::Accent : UIThemeColor::Button);
    }
    // Text and icons directly under the button change with it, so they stay readable on the accent
    // colour. Deeper descendants and children without a theme binding keep their colours.
    for (Object& child : button->Children()) {
        if (auto* binding = child.Get<UIThemeBinding>()) {
            binding->SetColorRole(selected ? UIThemeColor::Ink : UIThemeColor::Text);
        }
    }
}

}  // namespace cinder
