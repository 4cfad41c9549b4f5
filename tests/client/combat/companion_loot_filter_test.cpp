#include <gtest/gtest.h>

#include "client/combat/companions/companion_loot_filter_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/journal_palette.h"
#include "engine/scene/object.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/world/companion.h"
#include "tests/client/combat/in_location.h"

namespace cinder {
namespace {

constexpr int32_t kMeat = 44, kHide = 94, kBandage = 1, kUnknown = 987654;

/// The window opened in the first location, the stand-in answering with the state the test sets.
class LootFilter : public InLocation {
protected:
    // An ASSERT in the base SetUp leaves only that function, so the failure has to be checked here
    // before going on without a location.
    void SetUp() override {
        InLocation::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil(HasLocalPlayer));
        RunFor(1s);
        // The handler reads the answer when a request arrives, so changes made before Open take
        // effect, and an empty optional leaves the request unanswered.
        server.Replace(MessageId::CompanionLootFilterRequest, [this](standin::Peer& peer, PayloadView) {
            if (answer) peer.Send(*answer);
        });
    }

    void Open() {
        CompanionLootFilterUI::OpenPanel();
        RunFrames(3);
    }
    static CompanionLootFilterUI& Window() { return *CompanionLootFilterUI::Instance; }

    // Mode 7 and distance 99 are out of range on purpose: the window must bring them down to 2 and
    // 20.
    std::optional<CompanionLootFilterStateMsg> answer = CompanionLootFilterStateMsg{
        .candidateItemIds = {kHide, kMeat, kUnknown}, .blockedItemIds = {}, .behaviorMode = 7, .followDistance = 99};
};

TEST_F(LootFilter, TheServersStateIsShownClampedAndSaveSendsTheEdits) {
    Open();
    ASSERT_TRUE(CompanionLootFilterUI::IsOpen());
    EXPECT_EQ(server.Received(MessageId::CompanionLootFilterRequest).size(), 1u);
    EXPECT_EQ(Window().Mode(), 2);
    EXPECT_EQ(player.Read("CompanionLootFilter/FollowLabel"), "Дистанция следования: 20");
    // By name, and an item nobody knows by its number.
    const auto names = [&] {
        // Rows are read from top to bottom, so the comparison covers the sorting as well as the
        // names.
        std::vector<std::string> shown;
        for (int row = 0; row < 3; ++row)
            shown.push_back(player.Read(fmt::format("CompanionLootFilter/Row[{}]/Name", row)));
        return shown;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"#987654", "Мясо", "Шкура"}));
    EXPECT_EQ(player.Read("CompanionLootFilter/Row[2]/Status"), "Подбирать");
    // Named and ordered in the language the player changes to.
    LocalizationManager::SetLanguage("en");
    // The two known items swap places, since Hide sorts before Meat but Мясо before Шкура; rows
    // must be sorted again, not just relabelled.
    EXPECT_EQ(names(), (std::vector<std::string>{"#987654", "Hide", "Meat"}));
    LocalizationManager::SetLanguage("ru");
    EXPECT_EQ(names(), (std::vector<std::string>{"#987654", "Мясо", "Шкура"}));

    player.Click("Шкура");
    EXPECT_EQ(player.Read("CompanionLootFilter/Row[2]/Status"), "Пропускать");
    player.Click("CompanionLootFilter/Save");
    RunFrames(2);
    const auto sets = server.Received<CompanionLootFilterSetMsg>();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].blockedItemIds, std::vector<int32_t>{kHide});
    // What is saved are the clamped values on show, not the 7 and 99 that the server sent.
    EXPECT_EQ(sets[0].behaviorMode, 2);
    EXPECT_EQ(sets[0].followDistance, 20);
    EXPECT_FALSE(CompanionLootFilterUI::IsOpen());
}

TEST_F(LootFilter, EscapeCancelsTheEdits) {
    Open();
    // An item is toggled first, so that there is an edit for Escape to discard.
    player.Click("Шкура").Press(KeyCode::Escape);
    RunFrames(2);
    EXPECT_FALSE(CompanionLootFilterUI::IsOpen());
    EXPECT_TRUE(server.Received<CompanionLootFilterSetMsg>().empty());
}

TEST_F(LootFilter, SavingBeforeTheServerAnsweredOnlyCloses) {
    answer.reset();
    Open();
    EXPECT_TRUE(player.Sees("Загрузка…"));
    player.Click("CompanionLootFilter/Save");
    RunFrames(2);
    EXPECT_TRUE(server.Received<CompanionLootFilterSetMsg>().empty());
    EXPECT_FALSE(CompanionLootFilterUI::IsOpen());
}

TEST_F(LootFilter, WithTheServerGoneOpeningShowsTheLastStateAndSavingOnlyCloses) {
    Open();
    Window().Close();
    server.MainServer().Stop();
    // Stopping the server is noticed only after a while, and the window must be opened with the
    // connection known to be down.
    ASSERT_TRUE(RunUntil([&] { return !TcpGameClient::Instatnce->IsConnected(); }));
    // Clears the messages from the first opening, so the last check sees only what came after the
    // loss.
    server.ForgetReceived();
    Open();
    // The reconnection's loading screen covers the window, so the edits go straight to it.
    EXPECT_EQ(player.Read("CompanionLootFilter/Row[1]/Name"), "Мясо");
    Window().ToggleItem(kMeat);
    Window().SaveAndClose();
    EXPECT_FALSE(CompanionLootFilterUI::IsOpen());
    server.MainServer().Resume();
    // Time enough after the server resumes for a save that had been held back to show up.
    RunFor(3s);
    EXPECT_TRUE(server.Received<CompanionLootFilterSetMsg>().empty());
}

TEST_F(LootFilter, InDefenceTheListIsCoveredYetCollectingAllStillClearsIt) {
    answer->behaviorMode = 0;
    answer->blockedItemIds = {kMeat};
    Open();
    EXPECT_TRUE(player.Sees("В режиме защиты компаньон ничего не подбирает"));
    Window().ToggleItem(kHide);
    // In mode 0 toggling a row does nothing, so the hide is not added and the server's blocked
    // meat remains.
    EXPECT_EQ(Window().Blocked(), std::set<int32_t>{kMeat});
    player.Click("CompanionLootFilter/CollectAll");
    EXPECT_TRUE(Window().Blocked().empty());
    EXPECT_EQ(player.Read("CompanionLootFilter/Row[0]/Status"), "Подбирать");

    player.Click("CompanionLootFilter/Mode1");
    EXPECT_FALSE(player.Sees("В режиме защиты компаньон ничего не подбирает"));
    player.Click("Мясо");
    EXPECT_EQ(Window().Blocked(), std::set<int32_t>{kMeat});
}

TEST_F(LootFilter, SourceTabsCountEveryCandidateAndFilterTheRows) {
    answer->candidateItemIds = {kMeat, kHide, kBandage};
    // Sources are bit flags, one entry per candidate in the same order. Bit 1 is on meat and hide,
    // giving the first tab 2; bit 2 is on hide alone, giving the second 1; the bandage's 4 counts
    // only under the tab for all.
    answer->candidateSources = {1, 1 | 2, 4};
    Open();
    EXPECT_EQ(player.Read("CompanionLootFilter/Tab0/Label"), "Все (3)");
    EXPECT_EQ(player.Read("CompanionLootFilter/Tab1/Label"), "С мобов (2)");
    EXPECT_EQ(player.Read("CompanionLootFilter/Tab2/Label"), "Из ящиков (1)");
    player.Click("CompanionLootFilter/Tab2");
    // The selected tab's caption reads as a caption on it, not in the green of the chosen mode.
    EXPECT_EQ(player.Find("CompanionLootFilter/Tab2/Label").Require<Label>().GetColor(),
              JournalPalette::Caption(JournalPalette::Selected()));
    EXPECT_EQ(player.Read("CompanionLootFilter/Row[0]/Name"), "Шкура");
    EXPECT_FALSE(player.Finds("CompanionLootFilter/Row[1]"));

    // The tab outlives the window; one that hides every candidate says so.
    Window().Close();
    // No candidate carries bit 2 any more, while the tab that filters by it is still selected.
    answer->candidateSources = {1, 1, 4};
    Open();
    EXPECT_EQ(CompanionLootFilterUI::SelectedTab(), CompanionLootFilterUI::TabCrate);
    EXPECT_TRUE(player.Sees("В этой вкладке нет предметов"));
    // A source list of another length is no source information: no tabs and every row.
    Window().Close();
    // One source for three items cannot be matched up, so the whole list is disregarded, and the
    // tab selected earlier must not hide rows.
    answer->candidateSources = {1};
    Open();
    EXPECT_FALSE(player.Finds("CompanionLootFilter/SourceTabs"));
    EXPECT_TRUE(player.Finds("CompanionLootFilter/Row[2]"));

    Window().Close();
    answer->candidateItemIds.clear();
    answer->candidateSources.clear();
    Open();
    EXPECT_TRUE(player.Sees("Компаньону пока нечего подбирать"));
}

TEST_F(LootFilter, TheSliderRoundsHalvesToEvenAndStaysWithinOneToTwenty) {
    Open();
    // 2.5 tells the rounding modes apart: half to even gives 2, half away from zero would give 3.
    // 0 and 25 check the clamping at either end.
    for (const auto& [value, distance] : {std::pair{2.5f, 2}, {3.5f, 4}, {7.4f, 7}, {0.0f, 1}, {25.0f, 20}}) {
        Window().OnFollowChanged(value);
        EXPECT_EQ(Window().FollowDistance(), distance) << value;
    }
}

class LootFilterSources : public Play {};

TEST_F(LootFilterSources, TagsNameEachPlaceInOrder) {
    RunFrames();
    EXPECT_EQ(CompanionLootFilterUI::BuildSourceTag(0), "");
    const std::string all = CompanionLootFilterUI::BuildSourceTag(1 | 2 | 4 | 8);
    const size_t npc = all.find("мобы"), crate = all.find("ящики"), chest = all.find("сундуки"),
                 other = all.find("прочее");
    // Checking the last position is enough: npos is the largest size_t, so any earlier word that
    // was missing would fail the chain of comparisons below.
    ASSERT_NE(other, std::string::npos) << all;
    EXPECT_TRUE(npc < crate && crate < chest && chest < other) << all;
    // Counts bytes, not characters: this is the last UTF-8 byte of the middle dot, which stands
    // three times between four names. The Cyrillic letter з ends in the same byte, so the count
    // relies on the tag having none.
    EXPECT_EQ(std::ranges::count(all, '\xB7'), 3) << all;
}

}  // namespace
}  // namespace cinder
