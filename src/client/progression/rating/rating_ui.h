#pragma once

#include <map>
#include <string>
#include <string_view>

#include "base/color.h"
#include "base/ref.h"
#include "client/progression/rating/rating_board_text.h"
#include "engine/scene/component.h"

namespace cinder {

class Image;

/// The journal's rating tab: the leaderboards of levels, power, clans, clans' capture points, defense damage and
/// military rank, each asked of the server when its tab is pressed and shown as the rows of its reply. A player's row
/// opens his profile, a clan's its information; the rank board begins with the player's own rank.
class RatingUI final : public Component {
public:
    static inline Ref<RatingUI> Instance;

    static void Describe(TypeBuilder<RatingUI>& type);

    // The tabs.
    void buttonReitingPlayer();
    void buttonReitingClan();
    void buttonReitingClanCapture();
    void buttonReitingPlayerOborona();
    void buttonReitingPlayerPower();
    void buttonReitingPlayerRank();
    // The requests, each sent only while connected. The skirmish mode's panel shows the PvP board in its own list.
    void GetLeaderReitingPlayer();
    void GetLeaderReitingClan();
    void GetLeaderReitingClanCapture();
    void GetLeaderReitingPlayerOborona();
    void GetLeaderReitingPlayerPower();
    void GetLeaderReitingPlayerRank();
    void GetLeaderReitingPlayerPvp();
    /// Hides the tab's boards; the journal does so when it shows another tab.
    void Close();

    // The replies.
    void GetLeaderReitingPlayer_1(std::string_view info);
    void GetLeaderReitingClan_1(std::string_view info);
    void GetLeaderReitingClanCapture_1(std::string_view info);
    void GetLeaderReitingPlayerOborona_1(std::string_view info);
    void GetLeaderReitingPlayerPower_1(std::string_view info);
    void GetLeaderReitingSkirmish_1(std::string_view info);
    void GetLeaderReitingPlayerRank_1(std::string_view info);

    /// The whole tab, shown while one of its boards is.
    Ref<Object> panel_reiting;
    Ref<Object> panelReatingPlayer;
    Ref<Object> buttonPrefabPlayer;
    Ref<Object> buttonParentPlayer;
    Ref<Object> panelReatingClan;
    Ref<Object> buttonPrefabClan;
    Ref<Object> buttonParentClan;
    Ref<Object> panelReatingClanCapture;
    Ref<Object> buttonPrefabClanCapture;
    Ref<Object> buttonParentClanCapture;
    Ref<Object> panelReatingPlayerOborona;
    Ref<Object> buttonPrefabPlayerOborona;
    Ref<Object> buttonParentPlayerOborona;
    Ref<Object> panelReatingPlayerPower;
    Ref<Object> buttonParentPlayerPower;
    Ref<Object> panelReatingPlayerRank;
    Ref<Object> buttonParentPlayerRank;
    Ref<Object> buttonParentShvatca;
    Ref<Object> buttonRatingPlayer;
    Ref<Object> buttonRatingPlayerPower;
    Ref<Object> buttonRatingClan;
    Ref<Object> buttonRatingClanCapture;
    Ref<Object> buttonRatingPlayerOborona;
    Ref<Object> buttonRatingPlayerRank;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    void ShowTab(const Ref<Object>& tab, const Ref<Object>& panel);
    void ShowOnlyPanel(const Ref<Object>& panel);
    void ShowClanRatingPanel(const Ref<Object>& panel, const Ref<Object>& list);
    void HighlightRatingButton(const Ref<Object>& active);
    void CacheRatingButtonOriginalColors();
    bool EnsureClanCaptureUi();
    bool EnsureRankUi();
    Object* FindButtonByMethod(std::string_view method) const;
    void OnRankStateChanged();

    /// The list that a board renders into: its own, else the level board's.
    Object* PlayerList(const Ref<Object>& own) const;
    /// The level, defense, power and PvP boards; the rank board has its own rows.
    void RenderPlayerBoard(RatingBoard board, std::string_view text, Object* list, Object* prefab,
                           std::string_view metricTitle = {});
    void RenderClanBoard(std::string_view text, Object* list, Object* prefab, std::string_view metricTitle);
    void RenderRankBoard(std::string_view text);
    /// The player's own rank, first on the rank board; pressing it does nothing.
    void AddOwnRankSummary(Object& prefab, Object& list);
    void AddRankRow(Object& prefab, Object& list, const RatingRow& rank);
    Object& AddRow(Object& prefab, Object& list, const std::string& text);
    void AttachRankIcon(Object& row, int32_t rankId);
    void HideLoading();
    /// The shown board in the language just chosen.
    void RenderAgain();

    std::map<const Object*, Color> _ratingButtonOriginalColors;
    bool _ratingButtonColorsCached = false;
    bool _clanCaptureUiInitialized = false;
    bool _rankUiInitialized = false;
    std::string _lastRankLeaderboard;
    std::map<RatingBoard, std::string> _lastReplies;
    Ref<Object> _runtimeClanCaptureButton;
};

}  // namespace cinder
