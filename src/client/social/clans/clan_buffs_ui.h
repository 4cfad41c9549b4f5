#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/ref.h"
#include "client/shell/theme/journal_palette.h"
#include "client/social/clans/clan_services.h"
#include "engine/scene/component.h"

namespace cinder {

class Label;

/// The clan's three buffs (experience, regeneration, damage): each has a learned level from 0 to 10, which a manager
/// raises with treasury gold, and an active time that runs out, which he buys or extends at one price that the server
/// names. The remaining time counts down once a second. It lives in the scene that was active when it was made.
class ClanBuffsUI final : public Component {
public:
    static constexpr std::string_view ResponsePrefix = "BUFFS|";
    static constexpr std::array<std::string_view, 3> Keys = {"exp", "regen", "damage"};
    static constexpr size_t kSplitLimit = 9;
    static constexpr int32_t kHighestLevel = 10;
    static constexpr int32_t kFirstActivateCost = 30000;

    static inline Ref<ClanBuffsUI> Instance;

    static void Describe(TypeBuilder<ClanBuffsUI>& type);

    static ClanBuffsUI& EnsureInstance();
    static void OpenPanel();
    static void HandleServerResponse(std::string_view info);

    void Open();
    void Close();
    bool IsOpen() const;
    bool IsWaiting() const { return _frame.IsWaiting(); }
    void ApplyResponse(std::string_view info);
    void AskUpgrade(int index);
    void AskBuy(int index);
    void RefreshCards();

    // The theme's roles that the window's parts are drawn in.
    static Color MutedColor() { return JournalPalette::Muted(); }
    static Color ActiveColor() { return JournalPalette::SuccessText(); }
    static Color UpgradeButtonColor() { return JournalPalette::Accent(); }
    static Color BuyButtonColor() { return JournalPalette::Accent(); }

    static std::string BuffName(int index);
    static std::string BonusText(int index, int32_t level);

    int32_t Level(int index) const { return _levels.at(static_cast<size_t>(index)); }

private:
    struct Card {
        Ref<Label> title, level, bonus, status;
        ClanServices::TintedButton up, buy;
    };

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    bool BuildUiIfNeeded();

    ClanServices::ServiceWindow _frame{"buff_info"};
    std::array<Card, 3> _cards;
    bool _hasState = false;
    bool _canManage = false;
    int32_t _gold = 0;
    int32_t _clanLevel = 0;
    int32_t _activateCost = kFirstActivateCost;
    std::array<int32_t, 3> _levels{};
    /// Real time at which each buff stops; 0 when not active.
    std::array<double, 3> _endsAt{};
    double _nextLabelRefresh = 0;
};

}  // namespace cinder
