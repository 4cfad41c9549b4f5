#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/rect.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace cinder {

class JournalWindowControls;
class Label;
class PlayerView;
struct DownedStateMsg;
struct ReviveProgressMsg;
class UiRect;
enum class ReviveAction : uint8_t;

/// The downed player's countdown and self-revive button, and beside a downed group mate the button to hold while
/// reviving him. It lies in the location's interface, under the windows, which close when the player goes down, and
/// lives as long as that interface.
class DownedUI final : public Component {
public:
    static constexpr float ReviveRange = 3;

    static void OnDownedState(const DownedStateMsg& msg);
    static void OnReviveProgress(const ReviveProgressMsg& msg);
    /// Null until the location's interface exists.
    static DownedUI* Existing() { return _instance.Get(); }
    /// Whether the server last said the local player is downed, with or without the panel.
    static bool IsLocalPlayerDowned() { return _instance ? _instance->_selfDowned : _pendingDeadline.has_value(); }

    bool IsSelfShown() const;
    bool IsAllyShown() const;
    /// The rectangles of the parts shown now (null for a hidden one), which panels beside them keep clear of.
    std::array<const UiRect*, 2> ShownRects() const;
    int32_t HoldTarget() const { return _holdTarget; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void Build();
    /// Raises a shown part from its place above the quick slots past the HUD's elements that a layout put there.
    void KeepClearOfTheHud(Object* part, Vec2 home);
    /// Whether the parts stand where they were put last: neither they, the screen nor the HUD's elements changed.
    bool StayClearOfTheHud() const;
    void ShowSelf(bool downed, double deadline);
    void BeginHold();
    void EndHold();
    void Send(ReviveAction action, int32_t targetId) const;
    void SendSelfRevive() const;
    /// The nearest downed view of the own group within the revive range.
    PlayerView* FindDownedMate() const;

    /// What a line was last written from, so that it is only formatted again when that changes.
    struct Line {
        int64_t number = -1;
        std::string name;
        int language = -1;

        /// Remembers the new values, and tells whether they differ.
        bool Changes(int64_t newNumber, std::string_view newName);
    };
    /// The ally's line while it asks to revive rather than shows progress.
    static constexpr int64_t kRevivePrompt = -1;

    static inline Ref<DownedUI> _instance;
    /// The deadline of a player downed before the interface came, which it shows when it comes.
    static inline std::optional<double> _pendingDeadline;
    Ref<Label> _selfText;
    Ref<Object> _selfPanel;
    Ref<Object> _allyPanel;
    Ref<Label> _allyText;
    /// Where the two parts stand as authored.
    Vec2 _selfHome;
    Vec2 _allyHome;
    /// The areas of the HUD's elements that the prompts keep clear of, kept from frame to frame.
    std::vector<Rect> _hudAreas;
    /// The layout's generation once the parts were last put in their places, and what they were put there for.
    std::optional<uint64_t> _clearIn;
    Vec2 _clearScreen{0};
    size_t _clearElements = 0;
    bool _selfDowned = false;
    double _selfDeadline = 0;
    int32_t _holdTarget = 0;
    bool _holding = false;
    Line _selfLine;
    Line _allyLine;
    float _progressDuration = 0;
    double _progressStart = 0;
};

}  // namespace cinder
