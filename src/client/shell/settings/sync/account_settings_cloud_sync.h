#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace cinder {

struct SettingsProfile;

/// Gives the device the settings of the character that logs in, and sends later changes to the web API. Edits made
/// offline wait in a cache; those made on two devices are merged setting by setting.
class AccountSettingsCloudSync final : public Component {
public:
    static AccountSettingsCloudSync& Boot();
    static void CharacterLoggedIn(const std::string& name, const std::string& token);
    static void CharacterRenamed(const std::string& name);
    /// The character's last changes are still sent.
    static void CharacterLoggedOut();
    /// Called by a settings panel outside the world before it changes a setting. What the player chose there holds
    /// over the stored settings of the character who logs in next, and is sent as that character's edit.
    static void ChangingOutsideTheWorld();

    /// `playerId` is 0 when it is not known; the server's first reply then tells.
    void Activate(const std::string& name, const std::string& token, const std::string& endpoint, int32_t playerId);

private:
    using Profile = std::shared_ptr<SettingsProfile>;
    struct Response;
    enum class Outcome { Answered, Failed, WrongCharacter };

    void OnEnable() override;
    void OnFrame() override;
    void OnApplicationPause(bool paused);
    Routine RefreshNewScene();

    void Deactivate();
    void CaptureActive();
    void SaveCache(const Profile& profile) const;

    Routine Synchronize(Profile profile);
    bool IsDue(const Profile& profile) const;
    RoutineOf<Outcome> Exchange(Profile profile);
    void TakeServerState(const Profile& profile, const Response& reply);

    static inline Ref<AccountSettingsCloudSync> Instance;

    Profile _active;
    /// What the preferences held at their revision `_capturedRevision`.
    std::string _captured;
    std::optional<uint64_t> _capturedRevision;
};

}  // namespace cinder
