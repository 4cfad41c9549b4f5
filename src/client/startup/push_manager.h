#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace cinder {

/// The cloud-messaging project of the game, from the deployment file.
struct PushConfig {
    std::string fcmApiKey;
    std::string fcmApplicationId;
    std::string fcmProjectId;
    std::string fcmSenderId;

    static void Fields(auto& field, auto& self) {
        field("fcmApiKey", self.fcmApiKey);
        field("fcmApplicationId", self.fcmApplicationId);
        field("fcmProjectId", self.fcmProjectId);
        field("fcmSenderId", self.fcmSenderId);
    }

    static PushConfig Read();
    /// Whether the project is named well enough to start the provider.
    static bool FirebaseConfigured();
};

/// Registers the device for push messages that the server sends while the game is closed, for the character that
/// entered the world, with the player's choice of categories; and removes it at logout. A hidden persistent service.
class PushManager final : public Component {
public:
    static constexpr int KindBoss = 1;
    static constexpr int KindSocial = 2;
    static constexpr int KindEconomy = 4;
    static constexpr std::string_view PrefEnabled = "settings_push_enabled";
    static constexpr std::string_view PrefBoss = "settings_push_boss";
    static constexpr std::string_view PrefSocial = "settings_push_social";
    static constexpr std::string_view PrefEconomy = "settings_push_economy";
    static constexpr std::string_view PrefLastToken = "push_last_token";
    static constexpr std::string_view PrefLastProvider = "push_last_provider";
    /// The phone's bridge class, which `PushBridge` stands for.
    static constexpr std::string_view BridgeClass = "com.cinderbarrow.push.CbrPushBridge";

    /// Makes the service once, after the first scene.
    static void Boot();

    static bool MasterEnabled();
    static void SetMasterEnabled(bool on);
    static bool GetCategory(int kindBit);
    static void SetCategory(int kindBit, bool on);
    static std::string_view PrefKey(int kindBit);
    /// The categories that are on, as bits; 0 while the master switch is off.
    static int PrefsMask();
    static void OnSettingsChanged();

    static void RegisterForCharacter(std::string_view characterName);
    static void Unregister();

    /// From the bridge, when a provider delivers or renews its token.
    void OnRuStoreToken(std::optional<std::string> token);
    void OnFcmToken(std::optional<std::string> token);

    static PushManager* Instance() { return _instance.Get(); }
    bool IsRegistering() const { return _registering; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    void StartRegistration();
    Routine RegisterRoutine();
    Routine PostRegister(std::string provider, std::string token, bool allowRetry);
    Routine PostUnregister(std::string url, std::string sessionToken, std::string deviceToken);
    void ResyncPrefs();
    void MaybeReRegister(std::string_view provider, const std::string& token);

    static inline Ref<PushManager> _instance;

    std::string _characterName;
    std::string _registeredToken;
    std::string _registeredProvider;
    bool _permissionAsked = false;
    RoutineHandle _registerRoutine;
    /// While the registration routine runs, however it ends.
    bool _registering = false;
    std::optional<std::string> _ruToken;
    std::optional<std::string> _fcmToken;
};

}  // namespace cinder
