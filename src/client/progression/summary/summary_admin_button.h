#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "base/math.h"
#include "base/ref.h"

namespace cinder {

class Button;
class Label;
class UiRect;
enum class AdminActionId : uint8_t;

/// The administrator's button under the details of a catalogue's selected entry: built around the details the first
/// time it is needed, shown only to an administrator of level 1 while something is selected, and kept from sending
/// twice within half a second or without a connection.
class SummaryAdminButton {
public:
    static constexpr double kCooldownSeconds = 0.5;

    /// Whether the local player is an administrator of level 1.
    static bool IsAdmin();

    /// Once a frame, without allocating once built. The button says the text of `labelKey`, in the player's language.
    void Refresh(Label* details, std::string_view labelKey, bool hasSelection, const std::function<void()>& onClick);
    void Send(AdminActionId action, int32_t id, int32_t level);

    bool IsShown() const { return _visible; }
    Button* GetButton() const { return _button.Get(); }

private:
    void Create(Label& details, std::string_view labelKey);

    Ref<Button> _button;
    Ref<UiRect> _content;
    std::function<void()> _onClick;
    double _nextSend = 0;
    bool _sending = false;
    bool _visible = false;
    Vec2 _contentInset{};
};

}  // namespace cinder
