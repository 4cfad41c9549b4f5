#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/ref.h"
#include "base/signal.h"
#include "engine/scene/component.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"

namespace cinder {

class Button;
class Label;
class Object;
class Scene;
class TcpGameClient;
enum class LoadMode;

/// The home shelter's window: from a safe camp the player enters the shelter, inside it he leaves it or starts a
/// defense there, and he buys the shelter's build territory and raises its object capacity. The server decides
/// everything; the window asks, shows the server's upgrade state and enables its buttons from it.
class HomeLocationUI final : public Component {
public:
    static void Describe(TypeBuilder<HomeLocationUI>& type);
    static inline Ref<HomeLocationUI> Instance;

    /// The shelter's scene.
    static constexpr int32_t kHomeSceneId = 23;

    int32_t homeSceneId = kHomeSceneId;
    Ref<Object> panel;
    /// Each carries a button, or holds one among its children.
    Ref<Object> enterHomeButton;
    Ref<Object> exitHomeButton;
    Ref<Object> defenseButton;
    Ref<Label> defenseTicketsText;
    Ref<Button> territoryButton;
    Ref<Button> slotsButton;
    Ref<Label> territoryText;
    Ref<Label> slotsText;
    Ref<Label> usageText;
    /// Says, outside the shelter, why its upgrades are switched off there.
    Ref<Label> upgradeHintText;
    /// The HUD's button that opens the window, shown where the window has something to offer: in a safe camp and in the
    /// shelter.
    Ref<Object> hudButton;

    void OpenPanel();
    void ClosePanel();
    void TogglePanel();
    bool IsOpen() const;

    /// Recomputes every button and text from the state and the player's scene.
    void RefreshButtons();
    /// Asks for the state when connected.
    void RequestState();

    void EnterHome();
    void ExitHome();
    void StartHomeDefense();
    void UpgradeTerritory();
    void UpgradeSlots();
    void SendUpgrade(HomeUpgradeKind kind);

    void OnHomeUpgradeState(const HomeUpgradeStateMsg& msg);
    void RefreshDefenseTicketsText();

    bool IsInsideHome() const;
    /// The build index of the scene that holds the local player's view, else of the active scene.
    static int32_t CurrentSceneId();
    static bool IsSafeCampScene(int32_t sceneId);
    /// Groups of three digits apart by a no-break space: 1 000.
    static std::string FormatPrice(int32_t price);
    /// The time until the daily defense tickets come back, as "05:07:09".
    static std::string FormatTicketsResetLeft();
    static std::string FormatTicketsResetLeft(double seconds);
    /// Writes the label into the first text of the object or its children, inactive ones included, that is not `skip`.
    static void SetButtonLabel(Object* buttonObject, std::string_view labelKey, const Label* skip = nullptr);

    const std::optional<HomeUpgradeStateMsg>& State() const { return _state; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;

    void BindState();
    void WireButtons();
    void RenderUpgrades();
    std::string BuildTerritoryLabel(bool owned) const;
    std::string BuildSlotsLabel() const;
    void OnSceneLoaded(const Ref<Scene>& scene, LoadMode mode);
    void ShowHudButton();

    std::optional<HomeUpgradeStateMsg> _state;
    Ref<TcpGameClient> _subscribedTo;
    Subscription _stateSubscription;
    Subscription _sceneLoads;
    bool _buttonsWired = false;
    int32_t _lastSceneId = -1;
    /// When the state that has not come yet was first asked for.
    std::optional<double> _stateAskedAt;
    /// How long an asked state may take before the window warns that it never came, in seconds.
    static constexpr double kStateWait = 5;
};

}  // namespace cinder
