#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/math.h"
#include "base/ref.h"
#include "client/social/clans/clan_services.h"
#include "engine/scene/component.h"

namespace cinder {

class Button;
class ClanTerritoryZone;
class Image;
class Label;
class Scene;

/// What the server last told of the clan's territory.
struct ClanTerritoryState {
    bool hasState = false;
    bool canManage = false;
    int32_t gold = 0;
    std::array<bool, 5> owned{};
    std::array<int32_t, 5> prices{};
    int32_t expandLevel = 0;
    int32_t expandMax = 0;
    int32_t side = 0;
    int32_t nextSide = 0;
    int32_t expandPrice = 0;
    Vec2 zoneCenter{};
    bool CanExpandMore() const { return expandMax > 0 && expandLevel < expandMax && expandPrice > 0; }
};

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
    bool IsWaiting() const { return _wait.IsWaiting(); }
    void ApplyResponse(std::string_view info);
    void AskBuy(int index);
    void AskExpand();
    void EnterOrExit();
    void ConfirmYes();
    void ConfirmNo();
    void RefreshCards();
    void SendExit();
    void ApplyZone();

    static std::string ServiceName(int index);
    static std::string ServiceDesc(int index);

    using State = ClanTerritoryState;
    static const State& Current() { return _state; }

private:
    struct Card {
        Ref<Label> title, desc, status, buyLabel;
        Ref<Button> buyButton;
        Ref<Image> buyImage;
    };

    void OnCreate() override;
    void OnFrame() override;
    bool BuildUiIfNeeded();
    void Send(std::string_view command);
    static void OnSceneLoaded(const Ref<Scene>& scene);

    static inline State _state;

    Ref<Object> _root;
    Ref<Label> _treasury;
    Ref<Label> _hint;
    std::array<Card, 5> _cards;
    Ref<Button> _enterButton;
    Ref<Image> _enterImage;
    Ref<Label> _enterLabel;
    ClanServices::Confirmation _confirm;
    Ref<ClanTerritoryZone> _zone;
    double _nextZoneTry = 0;
    ClanServices::WaitGuard _wait;
};

}  // namespace cinder
