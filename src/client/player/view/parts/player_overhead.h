#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "client/player/view/player_view.h"
#include "engine/scene/routines/routine_set.h"

namespace cinder {

class Object;
class PlayerView;
class Renderer;
class Canvas;
struct PlayerPublicInfoState;
struct PlayerPublicVitalsState;

/// The local player's group and clan, against which others are friends or strangers.
struct LocalTies {
    int32_t groupId = 0;
    std::string clanName;
};

/// The name, clan, level, rank and health bar over a player, its floating numbers and its chat bubble.
class PlayerOverhead {
public:
    static constexpr Color SelfHpColor{0, 1, 0};
    static constexpr Color EnemyPvpHpColor{1, 0, 0};
    static constexpr Color FriendlyClanHpColor{0, 1, 0};
    static constexpr Color FriendlyNeutralHpColor{1, 235 / 255.0f, 4 / 255.0f};
    static constexpr Color AdminPrefixColor{0.9f, 0.1f, 0.1f};
    static constexpr Color KillerNameColor = PlayerView::KillerNameColor;
    /// The text key of the label that stands for an administrator's name.
    static constexpr std::string_view AdminPrefixLabel = "player.admin_prefix";

    /// None when there is no registry.
    static Color RelationshipColor(const std::optional<LocalTies>& local, bool targetPvpEnabled, int32_t targetGroupId,
                                   std::string_view targetClanName, bool isLocalTarget);

    explicit PlayerOverhead(PlayerView& view);

    float messageDuration = 5;  ///< Seconds that a chat bubble shows.
    Vec2 padding{1, 1};         ///< Around the text of the bubble.

    void SetUpCanvas();
    /// Remembers where the plate and the head hang on the standing figure, before any pose moves them.
    void CaptureHome();
    /// While the player lies downed, the plate goes down with his head, and back up once he stands.
    void FollowFigure(bool lying);
    void ShowName(std::string_view name);
    /// The name of the registry's cache, or "P#id" until a real one arrives.
    void InitName(int32_t connectionId, std::string_view displayName);
    void ShowPlaceholderUnlessNamed(int32_t connectionId);
    void UpdateDisplayName(std::string_view displayName);
    void ApplyPublicInfo(const PlayerPublicInfoState& info);
    void ApplyClanName(std::string_view clanName);
    /// Words an administrator's label in the current language.
    void RefreshAdminPrefix();
    void ApplyRank(int32_t rankId);
    void RefreshRankInsignia() { ApplyRank(std::max(0, _rankId), true); }
    void ApplyPublicVitals(const PlayerPublicVitalsState& vitals);
    void ShowFloatingText(float amount, bool isHeal);
    void SpawnFloatText(std::string_view text, Color color);
    void UpdateHealthBarColor();
    void SendMassage(std::string_view message);
    void HideChatNow();
    void SetMapRenderVisible(bool visible);

    bool IsPvpEnabled() const { return _isPvpEnabled; }
    int32_t GroupId() const { return _groupId; }
    const std::string& ClanName() const { return _clanName; }
    int32_t RankId() const { return std::max(0, _rankId); }
    int32_t Healch() const { return _healch; }
    int32_t PublicMaxHealth() const { return publicMaxHealth; }

private:
    void ApplyRank(int32_t rankId, bool force);
    void SetNameColor(Color color);
    /// The head's height over the plate's parent.
    float HeadHeight() const;

    PlayerView& _view;
    Ref<Object> _plate;
    Ref<Object> _head;
    Vec3 _plateHome{};
    float _headHome = 0;
    /// How far the plate is lowered now.
    float _lowered = 0;
    bool _isPvpEnabled = false;
    int32_t _groupId = 0;
    std::string _clanName;
    int32_t _healch = 0;
    int32_t publicMaxHealth = 0;
    bool _hasVitals = false;
    int32_t _rankId = -1;
    bool _hasRealDisplayName = false;
    bool _adminPrefixMode = false;
    bool _defaultNameColorCaptured = false;
    Color _defaultNameColor = colors::kWhite;
    RoutineHandle hideMessageCoroutine;
    /// What the map hid, to bring back exactly that.
    std::vector<Ref<Renderer>> _hiddenRenderers;
    std::vector<Ref<Canvas>> _hiddenCanvases;
};

}  // namespace cinder
