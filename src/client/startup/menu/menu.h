#pragma once

#include <string>
#include <string_view>

#include "client/outlets/notice_text.h"
#include "engine/scene/component.h"

namespace cinder {

class Button;
class TcpGameClient;
class Toggle;
struct ServerStatusResponse;

/// The start menu, the first scene: it creates the loading screen, has the player accept the agreements, offers the
/// main menu and, on play, takes the player online: route server, connection, then the sign-in.
class Menu final : public Component {
public:
    static constexpr std::string_view kSceneName = "Menu_Offline";

    static inline Ref<Menu> Instatnce;

    static void Describe(TypeBuilder<Menu>& type);

    /// The play control; also how the road restarts after a logout.
    void StartGame();
    bool IsConnecting() const { return _connectingNow; }

    // Agreements.

    void AcceptPrivacyPolicy();
    void DeclinePrivacyPolicy();
    void CheckToggles(bool on);
    void CheckToggles_1(bool on);
    /// The review of renewed agreements that the web API asks for during a sign-in.
    void PanelAgreementsEn();
    void UpdateAgreementsEn();
    void UpdateAgreementsEx();
    void license_agreement();
    void privacy_Policy();

    // The main menu.

    void OpenMapEditor();
    void Exet();
    void OpenTelegramPage();
    void OpenTelegramPage1();
    void OpenVkPage();
    void OpenUpGameVersion();
    void DeleteAllPreferences();
    /// The clear-all control, which asks first.
    void AskToDeleteAllPreferences();
    void SelectMenuPanel(Object* panel);
    void CloseMenuPanel();
    void OpenSettingsPanel();
    void OpenIstochnicPanel();
    static void HighlightMenuButton(Object* button, bool selected);

    /// The client root with the connection, made when there is none. It lasts until the connection leaves the game.
    static Object& EnsureClientRoot();
    /// Asks the route server for the world's game server and dials it a few times over, on the loading panel; a
    /// refusal or a failure is told in the information panel. Whether the connection stands; false too once the client
    /// is gone.
    static RoutineOf<bool> ConnectToWorld(Ref<TcpGameClient> client);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// Wires the agreements' boxes and buttons, and the buttons that close the settings panel.
    void BindControls();
    void ApplyStartupAgreementState();
    /// Hides the links that the deployment leaves empty.
    void OfferLinks();
    Routine ConnectOnce();
    Routine WaitForLogoutToEnd();
    /// From the route server to a standing connection, then the sign-in.
    Routine CurStartGame();
    /// Tells why the route server keeps the player out.
    static void ShowRefusal(const ServerStatusResponse& status);
    /// Dials the game server a few times over, until it answers. Whether it did; false too once the client is gone.
    static RoutineOf<bool> ConnectToGameServer(Ref<TcpGameClient> client);
    /// To the sign-in: with the saved token at once, otherwise through the sign-in scene.
    Routine CurStartGame_1();
    void OnServerInfo(const std::string& info);
    void checkVersion(std::string_view notice);
    static void ShowMessage(const NoticeText& text);

    bool deletKay = false;
    Ref<Object> _privacyPolicyPanel;
    Ref<Toggle> _licenseagreement;
    Ref<Toggle> _privacyPolicy;
    Ref<Button> _acceptButton;
    Ref<Object> _privacyPolicyPanel_1;
    Ref<Toggle> _licenseagreement_1;
    Ref<Toggle> _privacyPolicy_1;
    Ref<Button> _acceptButton_1;
    Ref<Object> _panelSettings;
    Ref<Object> _panelIstochnic;
    Ref<Object> _playMenuButton;
    Ref<Object> _settingsMenuButton;
    Ref<Object> _sourcesMenuButton;
    Ref<Object> _mapEditorButton;
    Ref<Object> _telegramButton;
    Ref<Object> _newsButton;
    Ref<Object> _vkButton;

    bool _connectingNow = false;
    bool _versionHandled = false;
    bool switching = false;
    bool _afterLogout = false;
    Subscription _serverInfoSubscription;
};

}  // namespace cinder
