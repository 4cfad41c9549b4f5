#pragma once

// What the administrator's story tool keeps between its calls, shared by the files that make it up.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "base/signal.h"
#include "client/shell/localization/l.h"
#include "shared/protocol/messages/progression/mission.h"
#include "shared/protocol/messages/session/administration.h"

namespace cinder {

class Button;
class JournalWindowControls;
struct MissionsOutlet;
class Object;
class TcpGameClient;

namespace admin_story {

struct ToolState {
    Ref<Button> _toggle;
    Ref<Object> _hud;
    Ref<JournalWindowControls> _view;
    Ref<TcpGameClient> _client;
    bool _on = false;
    Ref<TcpGameClient> _transferClient;
    std::string _transferCharacter;
    int32_t _transferSelection = 0;
    int32_t _transferMonth = 0;
    bool _transferLoginConfirmed = false;
    int32_t _selection = 0;
    int32_t _activeMonth = -1;
    AdminActionId _pending = AdminActionId::None;
    double _sentAt = 0;
    std::optional<StoryTestState> _state;
    bool _missionSubscribed = false;
    bool _refreshNeeded = false;
    Ref<Object> _pinnedNpc;
    bool _speakerPinned = false;
    std::string _status{L::T("admin.story_choose")};
    /// The text key of the tool's own status, or the server's words behind it: either is translated again when the
    /// language differs from `_statusLanguage`.
    std::string _statusKey{"admin.story_choose"};
    std::string _said;
    int _statusLanguage = -1;

    Subscription missionSubscription;
    /// The missions feature subscribed to; a test, or a restart of the game, may put up another.
    const MissionsOutlet* missions = nullptr;
    Subscription disconnectSubscription;
    std::vector<Subscription> transferSubscriptions;
};

ToolState& S();
/// The tool's own status, by its text key. Said again each frame while the tool is not allowed, it costs nothing.
void Say(ToolState& s, std::string_view key);
MissionsOutlet& Missions();

}  // namespace admin_story
}  // namespace cinder
