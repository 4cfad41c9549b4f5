#pragma once

#include <cstdint>
#include <optional>

#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace cinder {

class JournalWindowControls;
class Label;
class PlayerView;
struct DownedStateMsg;
struct ReviveProgressMsg;
enum class ReviveAction : uint8_t;

/// The downed player's countdown and self-revive button, and beside a downed group mate the button to hold while
/// reviving him. It lies in the location's interface, under the windows, and lives as long as that interface.
class DownedUI final : public Component {
public:
    static constexpr float ReviveRange = 3;

    static void OnDownedState(const DownedStateMsg& msg);
    static void OnReviveProgress(const ReviveProgressMsg& msg);
    /// Null until the location's interface exists.
    static DownedUI* Existing() { return _instance.Get(); }

    bool IsSelfShown() const;
    bool IsAllyShown() const;
    int32_t HoldTarget() const { return _holdTarget; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void Build();
    void ShowSelf(bool downed, double deadline);
    void BeginHold();
    void EndHold();
    void Send(ReviveAction action, int32_t targetId) const;
    void SendSelfRevive() const;
    /// The nearest downed view of the own group within the revive range.
    PlayerView* FindDownedMate() const;

    static inline Ref<DownedUI> _instance;
    /// The deadline of a player downed before the interface came, which it shows when it comes.
    static inline std::optional<double> _pendingDeadline;
    Ref<Label> _selfText;
    Ref<Object> _selfPanel;
    Ref<Object> _allyPanel;
    Ref<Label> _allyText;
    bool _selfDowned = false;
    double _selfDeadline = 0;
    int32_t _holdTarget = 0;
    bool _holding = false;
    float _progressDuration = 0;
    double _progressStart = 0;
};

}  // namespace cinder
