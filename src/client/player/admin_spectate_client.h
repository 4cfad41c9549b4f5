#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cinder {

struct AdminSpectateStateMsg;

/// An administrator's watch of another player, as the server last confirmed it. A watch lapses when no state message
/// has come for more than 25 s.
class AdminSpectateClient {
public:
    static constexpr double kLapseSeconds = 25;

    /// A watch is on; notices and clears a lapsed one.
    static bool Active();
    /// A watch is on and follows a player.
    static bool Following();
    /// Stores a state message; true when its message text is new and should be shown.
    static bool Apply(const AdminSpectateStateMsg& msg);
    static void Start(std::string_view nick);
    static void Stop();

    static int32_t TargetClientId() { return _targetClientId; }
    static const std::string& TargetNick() { return _targetNick; }
    static const std::string& LastMessage() { return _lastMessage; }

private:
    static inline uint8_t _state = 0;
    static inline double _lastStateAt = -1000;
    static inline int32_t _targetClientId = 0;
    static inline std::string _targetNick;
    static inline std::string _lastMessage;
};

}  // namespace cinder
