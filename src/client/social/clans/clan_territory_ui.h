#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/math.h"
#include "base/ref.h"
#include "client/shell/theme/journal_palette.h"
#include "client/social/clans/clan_services.h"
#include "engine/scene/component.h"

namespace cinder {

class Label;
class Scene;

/// The clan's territory, a location of its own (scene 39): a manager buys it, then its four services (trader,
/// conductor, mechanic, storekeeper) and its growth step by step, from the treasury at the server's prices; any
/// member enters it and leaves it from here. While the territory's scene is loaded its border is drawn from the size
/// and centre that the server sends. Its state outlives scene changes.
class ClanTerritoryUI final : public Component {
public:
    static constexpr std::string_view ResponsePrefix = "TERR|";
    static constexpr int SceneId = 39;
    static constexpr std::string_view ExpandKey = "terr_expand";
    static constexpr std::array<std::string_view, 5> Keys = {"territory", "trader", "conductor", "mechanic",
                                                             "storekeeper"};
    static constexpr size_t kSplitLimit = 10;

    static inline Ref<ClanTerritoryUI> Instance;

    static void Describe(TypeBuilder<ClanTerritoryUI>& type);

    static ClanTerritoryUI& EnsureInstance();
    static void OpenPanel();
    static void HandleServerResponse(std::string_view info);
    /// Whether the local player stands in the territory's scene.
    static bool IsLocalInTerritory();
    /// Asks for the state each time the territory's scene has loaded.
    static void HookSceneLoads();

    void Open();
    void Close();
    bool IsOpen() const;
    bool IsWaiting() const { return _frame.IsWaiting(); }
    void ApplyResponse(std::string_view info);
    void AskBuy(int index);
    void AskExpand();
    void EnterOrExit();
    void RefreshCards();
    void SendExit();
    void ApplyZone();

    // The theme's roles that the window's parts are drawn in.
    static Color MutedColor() { return JournalPalette::Muted(); }
    static Color OwnedColor() { return JournalPalette::SuccessText(); }
    static Color BuyButtonColor() { return JournalPalette::Accent(); }
    static Color EnterButtonColor() { return JournalPalette::Accent(); }

    static std::string ServiceName(int index);
    static std::string ServiceDesc(int index);

    static bool CanExpandMore() { return _expandMax > 0 && _expandLevel < _expandMax && _expandPrice > 0; }
    static Vec2 ZoneCenter() { return _zoneCenter; }
    static int32_t Side() { return _side; }

private:
    struct Card {
        Ref<Label> title, desc, status;
        ClanServices::TintedButton buy;
    };

    void OnCreate() override;
    void OnFrame() override;
    bool BuildUiIfNeeded();
    void Send(std::string_view command);
    static void OnSceneLoaded(const Ref<Scene>& scene);

    // What the server last told of the territory, over scene changes.
    static inline bool _hasState = false;
    static inline bool _canManage = false;
    static inline int32_t _gold = 0;
    static inline std::array<bool, 5> _owned{};
    static inline std::array<int32_t, 5> _prices{};
    /// Expansions done so far, and the most that there may be.
    static inline int32_t _expandLevel = 0;
    static inline int32_t _expandMax = 0;
    /// Of the square, in grid cells, now and after the next expansion.
    static inline int32_t _side = 0;
    static inline int32_t _nextSide = 0;
    static inline int32_t _expandPrice = 0;
    static inline Vec2 _zoneCenter{};

    ClanServices::ServiceWindow _frame{"terr_info"};
    std::array<Card, 5> _cards;
    ClanServices::TintedButton _enter;
    /// The border drawn in the territory's scene; dropped on each load of it and found again.
    Ref<Component> _zone;
    double _nextZoneTry = 0;
};

}  // namespace cinder
