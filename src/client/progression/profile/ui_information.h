#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace cinder {

struct PlayerDescriptionResponse;
struct PlayerInfoResponse;
struct PlayerNotification;
struct PlayerStatsResponse;

/// The network half of the profile window: it sends the profile's requests, hands the server's replies to the window
/// while the window exists, and shows the server's notifications. While it is missing, the replies go to the window
/// and the notifications to the HUD directly.
class UIInformation final : public Component {
public:
    static inline Ref<UIInformation> Instance;

    // Each sends nothing while disconnected or for an empty text, and tells whether it sent.
    static bool RequestPlayerInfo(std::string_view playerName);
    static bool RequestPlayerStats(std::string_view playerName);
    static bool UpdateProfileDescription(std::string_view description);

    void OnPlayerInfoReceived(const PlayerInfoResponse& response);
    void OnPlayerStatsReceived(const PlayerStatsResponse& response);
    void OnDescriptionUpdateReceived(const PlayerDescriptionResponse& response);
    void OnNotificationReceived(const PlayerNotification& response);

private:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace cinder
