#include "client/missions/navigation/mission_board.h"

#include <set>
#include <string>
#include <vector>

#include "base/format.h"
#include "client/missions/model/missions_ui.h"
#include "client/shell/localization/l.h"
#include "client/world/world_layers.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/core/canvas.h"
#include "shared/catalogs/missions/location_missions.h"
#include "shared/catalogs/missions/mission_catalog.h"
#include "shared/protocol/messages/progression/mission.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/missions.h"

namespace cinder {
namespace {

class MissionBoard : public Play {
protected:
    static constexpr int32_t kCamp = 10;

    // Callers wrap this in ASSERT_NO_FATAL_FAILURE, because a failed ASSERT in a helper returns
    // from the helper alone and the test would run on outside the camp.
    void EnterCamp() {
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_NO_FATAL_FAILURE(GoTo(kCamp));
    }
    static MissionBoardView* Board() { return Scenes::FindComponent<MissionBoardView>(); }
};

TEST_F(MissionBoard, DifficultyAndTiersFollowTheKillsAndTheLevel) {
    session.Start();
    // The count is judged by its place in the range: 13 lies 3 of 10 steps into 10 to 20 and is
    // still easy, while 20 is the upper end. In 15 to 15 there is no span to measure against, and
    // the answer is medium.
    EXPECT_EQ(MissionBoardPanel::Difficulty(10, 10, 20), L::T("mission_board.easy"));
    EXPECT_EQ(MissionBoardPanel::Difficulty(13, 10, 20), L::T("mission_board.easy"));
    EXPECT_EQ(MissionBoardPanel::Difficulty(20, 10, 20), L::T("mission_board.hard"));
    EXPECT_EQ(MissionBoardPanel::Difficulty(15, 15, 15), L::T("mission_board.medium"));

    // The daily tab offers the tiers within 5 levels and the player's own; the weekly one only his own.
    const auto tiers = LocationMissions::Tiers();
    ASSERT_GE(tiers.size(), 2u);
    // The second tier is used so that there is a tier below the player's own as well.
    const int32_t level = tiers[1].Level;
    std::set<int32_t> daily, weekly;
    for (const Mission* def : MissionBoardPanel::OfferedMissions(level, false)) {
        daily.insert(LocationMissions::TierOf(def->missionId));
    }
    for (const Mission* def : MissionBoardPanel::OfferedMissions(level, true)) {
        EXPECT_TRUE(LocationMissions::IsWeeklyId(def->missionId));
        weekly.insert(LocationMissions::TierOf(def->missionId));
    }
    EXPECT_EQ(weekly, std::set<int32_t>{1});
    for (size_t tier = 0; tier < tiers.size(); ++tier) {
        const bool near = std::abs(tiers[tier].Level - level) <= 5 || tier == 1;
        // Compares in both directions: a tier in reach has to be offered, and one more than 5
        // levels away has to be absent.
        EXPECT_EQ(daily.contains(static_cast<int32_t>(tier)), near) << tier;
    }
    const std::vector<const Mission*> offered = MissionBoardPanel::OfferedMissions(level, false);
    EXPECT_TRUE(std::ranges::is_sorted(offered, {}, &Mission::killNps));
    // Above the highest tier, that tier is his own.
    const auto top = MissionBoardPanel::OfferedMissions(tiers.back().Level + 40, true);
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(LocationMissions::TierOf(top.front()->missionId), static_cast<int32_t>(tiers.size()) - 1);
}

TEST_F(MissionBoard, TheCampsBoardTakesAHuntThatTheNextListConfirms) {
    ASSERT_NO_FATAL_FAILURE(EnterCamp());
    MissionBoardView* board = Board();
    ASSERT_NE(board, nullptr);
    EXPECT_NE(board->Owner().Name().find("Доска объявлений"), std::string::npos);  // The scene's own drawing.
    Object* label = board->Owner().Find(MissionBoardView::LabelName);
    ASSERT_NE(label, nullptr);
    // The label hangs over the props around the board, as a name does, rather than among them on the ground's layer.
    const Canvas* plate = label->FindInChildren<Canvas>(Include::Inactive);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->SortingLayerName(), WorldSorting::kPlayer);

    board->OnInteractButton();
    ASSERT_TRUE(RunUntil([&] { return player.Finds("BoardDaily"); }));
    // Asked for level 1, so the row below is found only if the window lists the same missions for
    // the player who entered.
    const std::vector<const Mission*> offered = MissionBoardPanel::OfferedMissions(1, false);
    ASSERT_FALSE(offered.empty());
    const int32_t id = offered.front()->missionId;
    const std::string row = "Mission_" + std::to_string(id);
    // A title opens with "[" while the hunt is free and with "✓" once it is taken.
    EXPECT_TRUE(player.Read(row + "/Title").starts_with("["));

    player.Click(row + "/Take");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<MissionTakeRequestMessage>().empty(); }));
    EXPECT_EQ(server.Received<MissionTakeRequestMessage>().back().missionId, id);
    ASSERT_TRUE(RunUntil([&] { return player.Read(row + "/Title").starts_with("✓"); }));
    EXPECT_EQ(player.Read("Status"), "Задание взято");
    EXPECT_EQ(server.Received<MissionTakeRequestMessage>().size(), 1u);

    // Departs from a board that keeps every id it was once told of: the next list that leaves the hunt out frees it.
    standin::SetMissionStates(server.Client(), {{.missionId = 201, .killNps = 4}}, 201);
    ASSERT_TRUE(RunUntil([&] { return !MissionsUI::Instance->HasMission(id); }));
    RunFrames(2);
    MissionBoardPanel::Instance->Refresh();
    EXPECT_TRUE(player.Read(row + "/Title").starts_with("["));

    player.Press(KeyCode::Escape);
    EXPECT_FALSE(player.Finds("BoardDaily"));
}

TEST_F(MissionBoard, AHuntsRewardGroupsItsGoldAndExperienceInThousands) {
    ASSERT_NO_FATAL_FAILURE(EnterCamp());
    Board()->OnInteractButton();
    ASSERT_TRUE(RunUntil([&] { return player.Finds("BoardWeekly"); }));
    player.Click("BoardWeekly");
    const std::vector<const Mission*> offered = MissionBoardPanel::OfferedMissions(1, true);
    const auto large = std::ranges::find_if(offered, [](const Mission* each) {
        // The emptiness test comes first because front() on an empty vector is undefined. From
        // 1000 up an amount has thousands to group; 999 would read the same either way.
        return !each->nagrada.empty() &&
               (each->nagrada.front().mony >= 1000 || each->nagrada.front().experiens >= 1000);
    });
    ASSERT_NE(large, offered.end());
    const Nagrada& reward = (*large)->nagrada.front();
    const std::string row = "Mission_" + std::to_string((*large)->missionId);
    ASSERT_TRUE(RunUntil([&] { return player.Finds(row + "/Reward"); }));
    EXPECT_EQ(player.Read(row + "/Reward"),
              "Награда: " + FormatAmount(reward.mony) + " золота, " + FormatAmount(reward.experiens) + " опыта");
}

TEST_F(MissionBoard, AnUnansweredTakeIsReleasedAfterEightSecondsEvenWithTheWindowClosed) {
    ASSERT_NO_FATAL_FAILURE(EnterCamp());
    Board()->OnInteractButton();
    ASSERT_TRUE(RunUntil([&] { return player.Finds("BoardDaily"); }));
    MissionBoardPanel& panel = *MissionBoardPanel::Instance;
    const int32_t id = MissionBoardPanel::OfferedMissions(1, true).front()->missionId;
    // The id comes from the weekly list, so the weekly tab must be showing for its row to be there
    // to click.
    panel.Show(true);
    // A server that never answers: the take goes out, but no list comes back.
    server.Replace(MessageId::MissionTakeRequest);
    player.Click("Mission_" + std::to_string(id) + "/Take");
    ASSERT_TRUE(RunUntil([&] { return panel.IsPending(id); }));
    // Closed while the take is still pending, so the wait must run on without the window. The
    // reference is used again afterwards, which needs the panel to outlive its closing.
    panel.Close();
    // The two waits bracket the limit: at 7 s the take is still held, and at 8.5 s it has passed 8
    // s and is let go.
    RunFor(7s);
    EXPECT_TRUE(panel.IsPending(id));
    RunFor(1.5s);
    EXPECT_FALSE(panel.IsPending(id));
    // The window was closed on the weekly tab, yet a daily row is read next, so opening has to
    // start from the daily list and build its rows at once.
    MissionBoardPanel::Open();
    EXPECT_EQ(player.Read("Mission_" + std::to_string(MissionBoardPanel::OfferedMissions(1, false).front()->missionId) +
                          "/Take"),
              "Взять");
}

}  // namespace
}  // namespace cinder
