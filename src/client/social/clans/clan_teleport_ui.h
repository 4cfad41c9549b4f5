#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "client/shell/theme/journal_palette.h"
#include "client/social/clans/clan_services.h"
#include "engine/scene/component.h"

namespace cinder {

class FenceView;
class JournalWindowControls;
class Label;
class Scene;

/// The clan's teleports: up to three slots, each a clan teleport paired with its flag, which lies at base, is
/// carried by a player or is placed in the world. Beside an own teleport or flag within reach, buttons beside the
/// HUD's interact button take the flag, go to it, send it home, pick it up or reset the slot; the panel lists the slots
/// and buys one more. It lives for the whole run and keeps its state over scene changes.
class ClanTeleportUI final : public Component {
public:
    static constexpr std::string_view ResponsePrefix = "TELE|";
    static constexpr std::string_view FlagItemName = "Клановый флаг";
    static constexpr std::string_view TeleportItemName = "Клановый телепорт";
    static constexpr int32_t MaxTeleports = 3;
    static constexpr float InteractDistance = 3.0f;
    static constexpr size_t kSplitLimit = 7;

    struct SlotInfo {
        int32_t slot = 0;
        /// 0 at base, 1 carried, 2 placed.
        int32_t state = 0;
        int32_t scene = 0;
        int32_t teleportFenceId = 0;
        int32_t flagFenceId = 0;
        std::string carrier;
        std::string sceneName;
    };

    static inline Ref<ClanTeleportUI> Instance;

    static void Describe(TypeBuilder<ClanTeleportUI>& type);

    static ClanTeleportUI& EnsureInstance();
    /// Runs once, after the first scene has loaded, so that the scan runs from then on.
    static void Bootstrap();
    static void OpenPanel();
    static void HandleServerResponse(std::string_view info);

    void Open();
    void ClosePanel();
    bool IsPanelShown() const;
    void ApplyResponse(std::string_view info);
    void Send(std::string_view command);
    /// Asks the question under the title, both in the player's language whenever it changes, and runs `onYes` on yes.
    void Confirm(std::string_view titleKey, std::function<std::string()> text, std::function<void()> onYes);
    void ConfirmReset(int32_t slot);
    void AcceptConfirmation();
    void CloseConfirm();

    // The theme's roles of the actions.
    static Color ColorGo() { return JournalPalette::Accent(); }
    static Color ColorManage() { return JournalPalette::Accent(); }
    static Color ColorDanger() { return JournalPalette::Danger(); }

    static std::string StatusText(const SlotInfo& slot);
    static const std::vector<SlotInfo>& Slots() { return _slots; }
    const Ref<FenceView>& Nearest() const { return _nearest; }
    /// The action rows now beside the HUD's interact button, by their labels' texts.
    std::vector<std::string> ActionLabels() const;
    bool ActionsShown() const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    bool BuildPanelIfNeeded();
    void RefreshPanel();
    void Scan();
    FenceView* FindNearestOwnClanObject() const;
    void RebuildActions();
    bool EnsureActionsRoot();
    void AddAction(std::string_view labelKey, std::function<void()> onClick, bool danger);
    void AddLabel(std::function<std::string()> text);
    void PlaceActionsInHud();
    void ApplyActionsVisibility();
    void OnSceneLoaded();

    static inline std::vector<SlotInfo> _slots;
    static inline bool _hasState = false;
    static inline bool _canManage = false;
    static inline int32_t _nextPrice = 0;
    static inline int32_t _count = 0;

    Ref<FenceView> _nearest;
    bool _hadNearest = false;
    double _nextScan = 0;
    double _nextInfoRequest = 0;
    bool _actionsDirty = true;
    Ref<Object> _actionsRoot;
    std::vector<Ref<Object>> _actionButtons;
    Ref<Object> _hudGroup;
    Ref<Object> _actionsRow;
    Ref<JournalWindowControls> _actionsView;
    std::function<void()> _confirmAction;
    Ref<Object> _panel;
    Ref<Label> _panelInfo;
    Ref<Object> _panelList;
    Ref<JournalWindowControls> _panelView;
    ClanServices::TintedButton _buy;
};

}  // namespace cinder
