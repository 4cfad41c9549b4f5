// The character menu's single-player window: its three tabs, the question before the online game is left, the notice
// that only a downloaded map passes, and the walk that starts on the chosen world with the character's copy.

#include "editor/maps/singleplayer/singleplayer_browser.h"

#include <algorithm>

#include "client/shell/localization/l.h"
#include "editor/maps/files/map_editor_storage.h"
#include "editor/maps/play/map_test_walk.h"
#include "engine/input/key_code.h"
#include "engine/ui/core/ui_rect.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

// Fixture whose tests drive the window as a player does, by clicks, keys and the texts on the
// screen. Maps are saved before the window is opened, so that its lists are read from a storage
// that already holds them.
class Singleplayer : public EditorPlay {
protected:
    // The open request and ReturnToOnline are static and outlive a test that started a walk. Both
    // are reset before the base fixture tears down, so the next test does not begin with them.
    void TearDown() override {
        MapEditorController::RequestOpen({}, false, {}, nullptr);
        MapEditorController::ReturnToOnline = false;
        EditorPlay::TearDown();
    }
    // The words waited for belong to the line about the character, and the tests below use them as
    // the sign that the window shows. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void OpenWindow() {
        ASSERT_TRUE(ReachCharacterMenu());
        player.Click("SingleplayerButton");
        ASSERT_TRUE(RunUntil([this] { return player.Sees("со своими вещами"); }));
    }
    // The name serves both as the map's own and as the one it is stored under. The flag decides
    // the tab: false lists the map under the first, true under Tab1.
    static void SaveMap(std::string name, bool downloaded) {
        MapEditorMap map;
        map.name = name;
        map.hasSpawn = true;
        ASSERT_TRUE(MapEditorStorage::Save(map, name, downloaded));
    }
    // Instance is tested first, so the editor is not asked for its mode before a controller
    // exists. The long limit covers the change of scene.
    bool Walking() {
        return RunUntil([] { return MapEditorController::Instance && Editor().TestMode(); }, 40s);
    }
};

TEST_F(Singleplayer, TheTabsListTheWorldsAndALocationStartsAWalkWithTheCharactersCopy) {
    // One own map is enough to keep the first tab from showing its "Empty" note.
    SaveMap("Поляна", false);
    OpenWindow();
    EXPECT_TRUE(player.Sees("Персонаж «Путник» со своими вещами. Мобы, бой и лут — только на устройстве"));
    EXPECT_TRUE(player.Sees("Поляна"));
    EXPECT_FALSE(player.Finds("Empty"));
    EXPECT_EQ(SharedMapsApi::Pending(), 0) << "the window asks the service nothing";

    player.Click("Tab1");
    EXPECT_TRUE(player.Sees("Скачанных карт пока нет — их берут в «Картах игроков»."));
    EXPECT_EQ(SingleplayerBrowser::Current()->Tab(), 1);

    player.Click("Tab2");
    const std::vector<SingleplayerBrowser::World> locations = SingleplayerBrowser::Current()->Worlds();
    ASSERT_FALSE(locations.empty());
    // A world is a pair of the shown name and the location's id, and the list is ordered by the
    // name. The id of the pair sought below, "Home", is what the started map later holds as its
    // baseLocation.
    EXPECT_TRUE(std::ranges::is_sorted(locations, {}, &SingleplayerBrowser::World::first));
    EXPECT_NE(std::ranges::find(locations, SingleplayerBrowser::World{"Личное убежище", "Home"}), locations.end());

    player.ScrollTo("Личное убежище").Click("Личное убежище");
    EXPECT_TRUE(player.Sees("Играть в «Личное убежище» персонажем «Путник»?"));
    player.Click("Назад");
    EXPECT_TRUE(player.Sees("со своими вещами"));
    // The tab is chosen again, so the second pick does not depend on which tab the window shows
    // after the way back.
    player.Click("Tab2").ScrollTo("Личное убежище").Click("Личное убежище");
    player.Click("Играть");
    ASSERT_TRUE(Walking());
    EXPECT_EQ(Editor().Map().baseLocation, "Home");
    // The cast is unchecked, so it stands only after Walking() has confirmed that a walk is on.
    EXPECT_TRUE(static_cast<MapTestWalk&>(*Editor().Walk()).Visit());
    EXPECT_EQ(SingleplayerBrowser::Current(), nullptr);
}

// Escape closes the window, as it closes the game's own, and the character menu stays.
TEST_F(Singleplayer, EscapeClosesTheWindow) {
    OpenWindow();
    player.Press(KeyCode::Escape);
    RunFrames(2);
    EXPECT_EQ(SingleplayerBrowser::Current(), nullptr);
    EXPECT_FALSE(player.Sees("со своими вещами"));
    EXPECT_TRUE(player.Finds("SingleplayerButton"));
}

TEST_F(Singleplayer, OnlyADownloadedMapPassesTheNoticeAboutOtherPlayersMaps) {
    SaveMap("Лес", true);
    OpenWindow();
    player.Click("Tab1");
    player.Click("Лес");
    player.Click("Играть");
    ASSERT_TRUE(player.Sees(L::T("maps.notice.title")));
    player.Click(L::T("dlgtag.back"));
    EXPECT_TRUE(player.Sees("со своими вещами"));
    // Tab1 is not clicked again: the way back from the notice has to leave the downloaded maps
    // listed. Going back also counts as no consent, so the notice is there to accept on the second
    // try.
    player.Click("Лес");
    player.Click("Играть");
    player.Click(L::T("maps.notice.accept"));
    ASSERT_TRUE(Walking());
    EXPECT_TRUE(static_cast<MapTestWalk&>(*Editor().Walk()).Visit());
}

TEST_F(Singleplayer, EveryTabKeepsTheWindowsSizeAndPlace) {
    // A downloaded map leaves the first tab empty and gives Tab1 one row, so the loop compares an
    // empty tab, a short one and the list of locations. Tab0 comes last to check the way back too.
    SaveMap("Лес", true);
    OpenWindow();
    RunFrames(2);
    ASSERT_TRUE(player.Finds("Empty")) << "no own maps: the first tab says so";
    // Measured only after two frames, so that the layout has settled; the areas are then compared
    // exactly.
    const Rect first = player.Find("MapSingleplayer/Window").Require<UiRect>().ScreenArea();
    for (const char* tab : {"Tab1", "Tab2", "Tab0"}) {
        player.Click(tab);
        RunFrames(2);
        EXPECT_EQ(player.Find("MapSingleplayer/Window").Require<UiRect>().ScreenArea(), first) << tab;
    }
}

TEST_F(Singleplayer, CloseEndsTheWindow) {
    OpenWindow();
    player.Click("MapSingleplayer/Close");
    EXPECT_TRUE(RunUntil([] { return SingleplayerBrowser::Current() == nullptr; }));
}

TEST_F(Singleplayer, WithoutACharacterThereIsOnlyTheWordThatOneIsNeeded) {
    ASSERT_TRUE(ReachCharacterMenu());
    // Null stands for no character. The second call must neither replace the open window nor stack
    // another on it, hence the comparison of pointers.
    SingleplayerBrowser::Open(nullptr);
    SingleplayerBrowser* first = SingleplayerBrowser::Current();
    SingleplayerBrowser::Open(nullptr);
    EXPECT_EQ(SingleplayerBrowser::Current(), first) << "one at a time";
    ASSERT_TRUE(
        RunUntil([this] { return player.Sees("Сначала создайте персонажа — в одиночной игре играют его копией."); }));
    player.Click("Ок");
    EXPECT_TRUE(RunUntil([] { return SingleplayerBrowser::Current() == nullptr; }));
}

}  // namespace
}  // namespace cinder
