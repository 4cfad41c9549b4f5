#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace cinder {

class Button;
class Label;

/// The small menu over the world that a tap on another player's character opens: his profile, a duel, trade, a private
/// message, blocking, a report and, for an administrator of level 1, an anti-bot check. Each item closes the menu and
/// passes the name on; the menu keeps nothing but the name.
class PlayerContextMenuUI final : public Component {
public:
    static inline Ref<PlayerContextMenuUI> Instance;

    static void Describe(TypeBuilder<PlayerContextMenuUI>& type);

    /// Opens the menu for a player, or names another in the open menu.
    void Show(std::string_view playerName);
    void Hide();
    bool IsShown() const;
    const std::optional<std::string>& Target() const { return _targetPlayerName; }

    /// Whether the local player is an administrator of level 1, who may start anti-bot checks.
    static bool IsLocalModerator();
    void EnsureReportButton();

    void OnProfileClick();
    void OnDuelClick();
    void OnTradeClick();
    void OnMessageClick();
    void OnBlockClick();
    void OnReportClick();
    void OnAntiBotClick();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// The target's name, after closing the menu; none for a blank one, which leaves the menu open.
    std::optional<std::string> TakeTarget();

    Ref<Object> panel;
    Ref<Button> btnProfile;
    Ref<Button> btnDuel;
    Ref<Button> btnTrade;
    Ref<Button> btnMessage;
    Ref<Button> btnBlock;
    Ref<Button> btnReport;
    Ref<Button> btnAntiBot;
    Ref<Label> playerNameText;
    std::optional<std::string> _targetPlayerName;
};

}  // namespace cinder
