#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/ref.h"
#include "client/shell/kit/fitting/window_fit_cache.h"
#include "client/world/interaction/world_interactable.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "shared/protocol/messages/progression/mission.h"

namespace cinder {

class Button;
class Label;
class Scene;
class ScrollView;
class Sprite;
struct Mission;

/// One row of the mission board: difficulty and name, objective, first reward, and the button that takes it.
class MissionBoardRowUI final : public Component {
public:
    static void Describe(TypeBuilder<MissionBoardRowUI>& type);

    void Bind(const Mission& mission, std::string_view difficulty, bool selected, bool pending,
              std::function<void()> select);

    Ref<Label> title;
    Ref<Label> objective;
    Ref<Label> reward;
    Ref<Button> selectButton;
};

/// The camp's board of hunts for the player's level: daily missions of the tiers near it, weekly ones of his own.
/// A row's button takes the mission; the server's next list confirms it, or after 8 s the row is free again. A click
/// beside the window and Escape close it.
class MissionBoardPanel final : public Component {
public:
    static inline Ref<MissionBoardPanel> Instance;
    static constexpr std::string_view ResourcePath = "MissionBoardPanel";
    static constexpr double kConfirmationSeconds = 8;

    static void Describe(TypeBuilder<MissionBoardPanel>& type);

    static void Open();
    void Show(bool isWeekly);
    void Refresh();
    void Select(int32_t missionId);
    void OnMissionListMessage(const MissionListMessage& message);
    void Close();
    bool IsConfigured() const;
    bool IsShown() const;
    bool IsPending(int32_t missionId) const { return pendingMissionIds.contains(missionId); }
    /// Releases the ids whose confirmation time is over; runs each frame whether the window is shown or not.
    static void ReleaseOverdue();
    static std::string Difficulty(int32_t value, int32_t min, int32_t max);
    /// The missions that a tab offers a player of that level, easiest first.
    static std::vector<const Mission*> OfferedMissions(int32_t level, bool weekly);

    Color selectedTabColor;
    Color normalTabColor;
    Ref<Object> window;
    Ref<Button> dailyButton;
    Ref<Button> weeklyButton;
    Ref<Button> closeButton;
    Ref<ScrollView> missionScroll;
    Ref<MissionBoardRowUI> rowTemplate;
    Ref<Label> status;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnLateFrame() override;
    void Fit();
    void SetStatus(std::string_view key);

    std::vector<Ref<MissionBoardRowUI>> rows;
    std::set<int32_t> acceptedMissionIds;
    std::set<int32_t> pendingMissionIds;
    bool weekly = false;
    WindowFitCache fitCache;
    /// Unscaled time at which each pending id is released.
    static inline std::vector<std::pair<int32_t, double>> _deadlines;
};

/// The notice board in the world: a target of the use action, with a floating label over it.
class MissionBoardView final : public Component, public IWorldInteractable {
public:
    static constexpr std::string_view LabelName = "MissionBoardWorldLabel";
    static constexpr std::string_view LabelResourcePath = "MissionBoardWorldLabel";

    static void Describe(TypeBuilder<MissionBoardView>& type);

    WorldObjectKind InteractableKind() const override { return WorldObjectKind::MissionBoard; }
    int32_t InteractableId() const override { return 0; }
    void OnInteractButton() override { MissionBoardPanel::Open(); }
    void EnsureWorldLabel();

private:
    void OnCreate() override { EnsureWorldLabel(); }
    void OnEnable() override;
    void OnStart() override { EnsureWorldLabel(); }
    void OnDisable() override;
};

/// Puts a working board into every safe camp as it loads: the scene's own board drawing made usable, or one built
/// here.
class MissionBoardBootstrap final : public Component {
public:
    static constexpr std::string_view RuntimeBoardName = "MissionBoard_Runtime";

    static void Describe(TypeBuilder<MissionBoardBootstrap>& type);
    static void Boot();
    static void Install(Scene& scene);
    static Vec2 RuntimeBoardPosition(int32_t sceneId);
    static Asset<Sprite> BuildBoardSprite();

private:
    void OnEnable() override;
    void OnFrame() override { MissionBoardPanel::ReleaseOverdue(); }
    static void EnsureInteractive(Object& board);
    static void CreateRuntimeBoard(Scene& scene);
};

}  // namespace cinder
