/*
 * Checks the mission journal, its category rules and action buttons, and the HUD panel of the
 * tracked mission. The category rules are called directly, and the button layout is tried on bare
 * UI objects without a running client. The MissionsJournal tests enter the world, have the server
 * send a set of mission states through List, open the tab and click or read objects by name. They
 * compare what the player sees with the states that MissionsUI holds and with the requests the
 * server received. Answers arrive over later frames, so results that pass through the server are
 * awaited with RunUntil first.
 */
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "client/missions/model/missions_ui.h"
#include "client/missions/model/tracked_mission_panel_button.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/theme/journal_palette.h"
#include "engine/input/key_code.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "shared/catalogs/missions/mission_catalog.h"
#include "shared/protocol/messages/progression/mission.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/missions.h"

namespace cinder {
namespace {

/// The first catalog mission of a raw category.
int32_t FirstOf(std::string_view category) {
    for (const Mission& def : MissionCatalog::Defs()) {
        if (def.missionCategory == category) return def.missionId;
    }
    // No mission of the category gives 0, which SetUp treats as a missing test mission.
    return 0;
}

/// Two missions of one category that share a name, as location missions do.
std::pair<int32_t, int32_t> TwoNamedAlike(std::string_view category) {
    // Maps each name to the first mission id met with it. The second mission with that name ends
    // the search, so the pair holds the earlier one first. Missions without a kill goal are
    // skipped, because the test that uses the pair compares kill counters. Without a match both
    // ids are 0.
    std::map<std::string, int32_t> seen;
    for (const Mission& def : MissionCatalog::Defs()) {
        if (def.missionCategory != category || def.killNps < 1) continue;
        if (const auto found = seen.find(def.missionName); found != seen.end()) return {found->second, def.missionId};
        seen.emplace(def.missionName, def.missionId);
    }
    return {0, 0};
}

TEST(MissionCategories, MembershipAndNames) {
    // The fields end and nagrada take the values of a state's mission_end and mission_nagrada: 1
    // and 0 is a finished mission whose reward still waits, 1 and 1 one that has been paid. So
    // "done" takes a Company mission at 1, 0 and drops it at 1, 1.
    struct Case {
        std::string_view slug, category;
        int32_t end, nagrada;
        bool belongs;
    };
    for (const Case& each : std::vector<Case>{
             {"all", "Company", 1, 1, false},  // Only rewarded missions other than daily and weekly ones drop out.
             {"all", "Daily", 1, 1, true},
             {"all", "Weekly", 1, 1, true},
             {"all", "Side", 1, 0, true},
             {"event", "Event", 0, 0, true},
             {"event", "Event", 1, 0, false},
             {"company", "Company", 0, 0, true},
             {"side", "Side", 1, 0, false},
             {"clan", "ClanWeekly", 0, 0, true},
             {"daily", "Daily", 1, 1, true},
             {"weekly", "Weekly", 0, 0, true},
             {"done", "Company", 1, 0, true},
             {"done", "Company", 1, 1, false},
             {"other", "Company", 0, 0, false},
             {"daily", "daily", 0, 0, false},  // Ordinal.
         }) {
        EXPECT_EQ(MissionsUI::MatchesCategory(each.slug, each.category, each.end, each.nagrada), each.belongs)
            << each.slug << " " << each.category << " " << each.end << each.nagrada;
    }
    EXPECT_EQ(MissionsUI::GetCategoryDisplayName("event"), "Событие");
    // A slug without a display name comes back unchanged.
    EXPECT_EQ(MissionsUI::GetCategoryDisplayName("elsewhere"), "elsewhere");

    // Raw catalog categories become journal slugs. Surrounding spaces are ignored, both seasonal
    // spellings lead to "event", and an empty or unmatched value falls back to "company". Case
    // matters here too, which is why "weekly" in lower case ends up there.
    for (const auto& [raw, slug] :
         std::vector<std::pair<std::string_view, std::string_view>>{{"", "company"},
                                                                    {" ClanDaily ", "clan"},
                                                                    {"Side", "side"},
                                                                    {"SeasonalNewYear", "event"},
                                                                    {"seasonal:Halloween", "event"},
                                                                    {"Company", "company"},
                                                                    {"weekly", "company"}}) {
        EXPECT_EQ(TrackedMissionPanelButton::GetUiCategory(raw), slug) << raw;
    }
}

/// The action buttons on their own, in a parent of a chosen width.
class MissionActionButtons : public EngineTest {
protected:
    Ref<Object> Button(std::string name, Object& parent) {
        Object& button = UiRect::Create(std::move(name), &parent).Owner();
        // Inside this class the plain name Button means this method, so the component has to be
        // named with its namespace.
        button.Add<cinder::Button>();
        return button;
    }
};

TEST_F(MissionActionButtons, ShareTheRowCentredUpToTheirWidestSize) {
    // The component gets just the three buttons that the layout places; no journal is built around
    // it.
    MissionsUI& ui = Object::Create("Missions").Add<MissionsUI>();
    UiRect& parent = UiRect::Create("Actions", nullptr);
    ui.button_track_mission = Button("Track", parent.Owner());
    ui.button_navtoggle_mission = Button("Markers", parent.Owner());
    ui.button_nagrada_mission = Button("Claim", parent.Owner());
    // At 600 the buttons share what is left after 44 units of spacing: 556 / 3, about 185.33 each.
    // Neighbouring centres lie one width plus a gap of 8 apart, about 193.33. At 800 the same sum
    // would give 252, but the width stops at 224, so the centres lie 232 apart.
    for (const auto& [width, expectedWidth, expectedX] :
         std::vector<std::tuple<float, float, float>>{{600, 556.0f / 3, 556.0f / 3 + 8}, {800, 224, 232}}) {
        parent.SetSize({width, 46});
        // The layout is asked for again after each change of the parent's size, since the widths
        // are worked out from it.
        ui.LayoutMissionActionButtons();
        const UiRect& claim = ui.button_nagrada_mission->Require<UiRect>();
        const UiRect& track = ui.button_track_mission->Require<UiRect>();
        const UiRect& markers = ui.button_navtoggle_mission->Require<UiRect>();
        EXPECT_NEAR(track.Placement().sizeDelta.x, expectedWidth, 0.01) << width;
        EXPECT_NEAR(claim.AnchoredPosition().x, -expectedX, 0.01) << width;  // Claim stands first.
        EXPECT_NEAR(track.AnchoredPosition().x, 0, 0.01) << width;
        EXPECT_NEAR(markers.AnchoredPosition().x, expectedX, 0.01) << width;
    }
}

// In the running client -----------------------------------------------------------------------------------------------

class MissionsJournal : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        // The mission list reaches the client after it has entered the world. Waiting for mission
        // 201 makes sure that MissionsUI exists, which Ui() relies on without a check, and that
        // the first list is in before a test sends its own.
        ASSERT_TRUE(RunUntil([] { return MissionsUI::Instance && MissionsUI::Instance->HasMission(201); }));
        side = FirstOf("Side");
        daily = FirstOf("Daily");
        weekly = FirstOf("Weekly");
        // FirstOf gives 0 for a category without missions, so a single missing one makes the
        // product 0 and stops the test here.
        ASSERT_GT(side * daily * weekly, 0);
    }
    MissionsUI& Ui() { return *MissionsUI::Instance; }
    void List(std::vector<MissionState> states) {
        // Mission 201 is named as the active one even when the given states leave it out.
        standin::SetMissionStates(server.Client(), states, 201);
        // Only the presence of the last mission is awaited. If the client knew that mission
        // already, the wait can end before its new state has arrived, and the caller has to wait
        // for the changed field itself. An empty list is not awaited at all.
        const int32_t last = states.empty() ? 0 : states.back().missionId;
        ASSERT_TRUE(RunUntil([&] { return last == 0 || Ui().HasMission(last); }));
    }
    void OpenTab() { player.Click("JournalButton").Click("JournalTabs/Mission"); }
    /// The rows of the list from the top, by mission id.
    std::vector<std::string> Rows() {
        std::vector<std::string> names;
        Object& list = player.Find("MissionList/Viewport/Content");
        for (const Object& row : list.Children()) {
            // Inactive children are passed over, so the result holds the rows that are switched
            // on, in child order.
            if (row.IsActiveSelf()) names.push_back(row.Name());
        }
        return names;
    }
    static std::string Row(int32_t id) { return "Mission" + std::to_string(id); }
    Color RowColor(int32_t id) {
        return player.Find("MissionList/Viewport/Content/" + Row(id)).Require<Image>().GetColor();
    }

    int32_t side = 0, daily = 0, weekly = 0;
};

TEST_F(MissionsJournal, CategoriesListTheirMissionsClaimableFirst) {
    // One state of each kind: side is unfinished, daily waits for its claim, weekly is paid but
    // stays listed, and 201 is finished and paid, so it must be missing from the rows.
    List({{.missionId = side},
          {.missionId = 201, .mission_end = 1, .mission_nagrada = 1},
          {.missionId = daily, .mission_end = 1},
          {.missionId = weekly, .mission_end = 1, .mission_nagrada = 1}});
    OpenTab();
    EXPECT_EQ(player.Read("MissionCategoryTitle"), "Все задания");
    // The claimable daily mission comes first whatever its id. The other two follow with the
    // higher id on top, and since their ids come from the catalog, the expected order is worked
    // out here.
    const std::vector<std::string> expected = weekly > side ? std::vector{Row(daily), Row(weekly), Row(side)}
                                                            : std::vector{Row(daily), Row(side), Row(weekly)};
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(RowColor(daily), JournalPalette::Success());
    EXPECT_EQ(RowColor(weekly), JournalPalette::Disabled());

    // "done" is offered while a reward waits, and shows only that one.
    Dropdown& dropdown = player.Find("MissionCategoryDropdown").Require<Dropdown>();
    // The next line picks the last option by its index, so the test stops here if that option is
    // not the one for waiting rewards.
    ASSERT_EQ(dropdown.Options().back(), "Награда ждёт");
    dropdown.SetValue(static_cast<int>(dropdown.Options().size()) - 1);
    RunFrames(2);
    EXPECT_EQ(Rows(), std::vector{Row(daily)});

    // Claiming the last reward leaves "done" for "all"; the badge falls.
    player.Click(Row(daily)).Click("MissionClaim");
    ASSERT_TRUE(RunUntil([&] { return Ui().TryGetState(daily)->mission_nagrada == 1; }));
    EXPECT_EQ(server.Received<MissionRewardRequestMessage>().back().missionId, daily);
    EXPECT_EQ(Ui().CurrentCategory(), "all");
    EXPECT_NE(dropdown.Options().back(), "Награда ждёт");
    EXPECT_FALSE(player.Finds("JournalTabs/Mission/Badge"));

    // Swiping right from "weekly" skips the empty "done" and comes back to "all".
    Ui().SetCategory("weekly");
    player.Click("MissionCategoryRight");
    EXPECT_EQ(Ui().CurrentCategory(), "all");
    // Going left from "all" wraps round to the end of the categories and has to pass over the
    // empty "done" as well.
    player.Click("MissionCategoryLeft");
    EXPECT_EQ(Ui().CurrentCategory(), "weekly");
}

TEST_F(MissionsJournal, AListLeftEmptyByAClaimSaysSoInsteadOfAskingToChooseFromIt) {
    // A side mission suits this test because it leaves "all" once it is paid. A daily or weekly
    // one would stay in the list, which would then not be empty.
    List({{.missionId = side, .mission_end = 1}});
    OpenTab();
    EXPECT_EQ(player.Read("MissionInfoHint"), "Выберите задание в списке слева.");
    player.Click(Row(side)).Click("MissionClaim");
    ASSERT_TRUE(RunUntil([&] { return Ui().TryGetState(side)->mission_nagrada == 1; }));
    RunFrames(2);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(player.Read("MissionInfoHint"), "Здесь пока нет заданий.");
}

// The HUD's panel keeps showing the tracked mission once it is done, while its reward waits, and lets it go once the
// reward is taken, whether by his claim or by a list that says so. This departs from the panel's rule of showing the
// tracked mission whatever its state: the first camp's head went on being the goal after he had been spoken to and
// paid. Meanwhile it says that the reward waits, which departs from its objective's text: "Talk to the camp leader"
// sent him back to the one he had just reported to.
TEST_F(MissionsJournal, TheHudLetsGoOfATrackedMissionOnceItsRewardIsTaken) {
    constexpr int32_t kArrival = 1;
    // The mission is taken through the client first, which makes it the tracked one, and is
    // reported as finished by the list that follows.
    Ui().mission_take(kArrival);
    ASSERT_TRUE(RunUntil([&] { return Ui().HasMission(kArrival); }));
    List({{.missionId = 201, .mission_end = 1, .mission_nagrada = 1}, {.missionId = kArrival, .mission_end = 1}});
    // The mission was known before List was called, so its own wait proves nothing about the new
    // state. The finished flag has to be awaited before the panel is read.
    ASSERT_TRUE(RunUntil([&] { return Ui().TryGetState(kArrival)->mission_end == 1; }));
    EXPECT_TRUE(player.Sees("Гл. 1 · Прибытие [1]"));
    EXPECT_TRUE(RunUntil([&] { return player.Sees(L::T("mission.hud_reward_waits")); }, 2s));
    EXPECT_FALSE(player.Sees("Поговорить с главой лагеря"));
    // The panel opens the journal on the rewards to claim, which list the mission beside what it shows. This departs
    // from opening its own category, the story's, which lists no mission that is done, so the list stood empty.
    player.Click("TrackedMissionPanel/OpenInJournal");
    EXPECT_TRUE(RunUntil([&] { return player.Finds(Row(kArrival)); }, 2s)) << testing::PrintToString(Rows());
    EXPECT_TRUE(player.Finds("MissionClaim"));
    player.Press(KeyCode::Escape);
    RunFrames(2);

    // The first way to let go: the player claims the reward himself. The journal is closed again
    // before the panel is looked for.
    OpenTab();
    player.Click(Row(kArrival)).Click("MissionClaim");
    ASSERT_TRUE(RunUntil([&] { return Ui().TryGetState(kArrival)->mission_nagrada == 1; }));
    player.Press(KeyCode::Escape);
    RunFrames(2);
    EXPECT_FALSE(player.Finds("TrackedMissionPanel"));

    // The second way: a newly taken mission brings the panel back, and then a list from the server
    // reports it as paid without any claim.
    Ui().mission_take(side);
    ASSERT_TRUE(RunUntil([&] { return player.Finds("TrackedMissionPanel"); }));
    List({{.missionId = kArrival, .mission_end = 1, .mission_nagrada = 1},
          {.missionId = side, .mission_end = 1, .mission_nagrada = 1}});
    // As side was already known when the list was sent, its paid flag is awaited here rather than
    // its presence.
    ASSERT_TRUE(RunUntil([&] { return Ui().TryGetState(side)->mission_nagrada == 1; }));
    RunFrames(2);
    EXPECT_FALSE(player.Finds("TrackedMissionPanel"));
}

/// The captain's kit of the story: gold, experience and a dozen items, the bicycle among them.
const Mission& TheCaptainsKit() {
    // The kit is found by its name in the catalog, and the returned reference points into the
    // catalog itself. There is nothing to refer to when the name is absent, so the function throws
    // and the calling test fails.
    const auto kit = std::ranges::find(MissionCatalog::Defs(), "Армейские связи", &Mission::missionName);
    if (kit == MissionCatalog::Defs().end()) throw std::runtime_error("the story has no captain's kit");
    return *kit;
}

int32_t Carried(standin::Peer& player, std::string_view item) {
    // Adds up all slots that hold the item, as an amount may be spread over several stacks: slots
    // of 3 and 2 give 5. The count comes from the character on the server's side, so it shows what
    // was really paid out, not what the client displays.
    int32_t carried = 0;
    for (const auto& slot : standin::BelongingsOf(*player.character).inventory) {
        carried += slot.item == item ? slot.amount : 0;
    }
    return carried;
}

TEST_F(MissionsJournal, EveryRewardOfALongKitCanBeScrolledIntoView) {
    const Mission& kit = TheCaptainsKit();
    // Counts the tiles the panel should show: one for money and one for experience where an entry
    // has them, and one for each item. An entry with money, experience and three items counts as
    // 5.
    size_t rewards = 0;
    for (const Nagrada& reward : kit.nagrada)
        rewards += (reward.mony > 0) + (reward.experiens > 0) + reward.item.size();
    ASSERT_GE(rewards, 10u);  // Far wider than the panel.
    List({{.missionId = kit.missionId, .mission_end = 1}});
    OpenTab();
    player.Click(Row(kit.missionId));
    // Reward tiles are numbered from 0, so the last of 12 is Reward[11].
    const std::string last = fmt::format("MissionRewards/Reward[{}]", rewards - 1);
    EXPECT_TRUE(player.ScrollTo(last).Finds(last)) << "the last reward lies out of reach";
    EXPECT_TRUE(player.Finds("MissionClaim"));
}

TEST_F(MissionsJournal, AClaimOfAKitPutsEveryItemInTheBag) {
    const Mission& kit = TheCaptainsKit();
    List({{.missionId = kit.missionId, .mission_end = 1}});
    OpenTab();
    // The character may carry grenades before the claim, so their number is compared with this
    // earlier count. The bicycle and the rations are compared with fixed amounts.
    const int32_t grenades = Carried(server.Client(), "Граната");
    player.Click(Row(kit.missionId)).Click("MissionClaim");
    ASSERT_TRUE(RunUntil([&] { return Ui().TryGetState(kit.missionId)->mission_nagrada == 1; }));
    EXPECT_EQ(Carried(server.Client(), "Велосипед"), 1);
    EXPECT_EQ(Carried(server.Client(), "Сухпаек"), 5);
    EXPECT_EQ(Carried(server.Client(), "Граната"), grenades + 5);
}

TEST_F(MissionsJournal, AKitThatTheBagHasNoRoomForWaitsWithNothingPaid) {
    const Mission& kit = TheCaptainsKit();
    // Fills just the empty slots and leaves the occupied ones as they are, so no slot is free for
    // the kit's items.
    for (auto& slot : standin::BelongingsOf(*server.Client().character).inventory) {
        if (slot.IsEmpty()) slot = {.item = "Пистолет ПМ", .amount = 1};
    }
    // Taken before the claim, to show later that a refused kit does not pay its gold while holding
    // back its items.
    const int32_t money = server.Client().character->money;
    List({{.missionId = kit.missionId, .mission_end = 1}});
    OpenTab();
    player.Click(Row(kit.missionId)).Click("MissionClaim");
    ASSERT_TRUE(RunUntil([&] { return player.Sees("В рюкзаке нет места."); }));
    EXPECT_EQ(Ui().TryGetState(kit.missionId)->mission_nagrada, 0);
    EXPECT_TRUE(player.Finds("MissionClaim"));
    EXPECT_EQ(server.Client().character->money, money);
    EXPECT_EQ(Carried(server.Client(), "Велосипед"), 0);
}

TEST_F(MissionsJournal, ARefusedClaimShowsTheServersTextAndStaysClaimable) {
    List({{.missionId = daily, .mission_end = 1}});
    OpenTab();
    player.Click(Row(daily));
    // The server sends this answer without a claim having been clicked, so the test covers how the
    // client takes a refusal: the text appears, while the state, the claim button and the badge
    // stay as they were.
    server.Client().Send(MissionRewardResultMessage{.missionId = daily, .message = "Сумка переполнена"});
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Сумка переполнена"); }));
    EXPECT_TRUE(player.Finds("MissionClaim"));
    EXPECT_EQ(Ui().TryGetState(daily)->mission_nagrada, 0);
    EXPECT_EQ(player.Read("JournalTabs/Mission/Badge"), "1");
}

TEST_F(MissionsJournal, AbandoningTakesTwoClicksAndKeepRestoresTheButtons) {
    List({{.missionId = 201, .killNps = 4}, {.missionId = side}});
    OpenTab();
    player.Click(Row(201));
    EXPECT_FALSE(player.Finds("RefuseMission"));  // The story cannot be abandoned.
    EXPECT_TRUE(player.Finds("MissionTrack"));

    // The first click sends nothing. It turns the button into a confirmation and hides the
    // tracking button until the player confirms or cancels.
    player.Click(Row(side)).Click("RefuseMission");
    EXPECT_FALSE(player.Finds("MissionTrack"));
    EXPECT_EQ(player.Read("RefuseMission"), "Подтвердить отказ");
    player.Click("CancelMissionRefusal");
    EXPECT_TRUE(player.Finds("MissionTrack"));
    EXPECT_TRUE(player.Finds("MissionNavToggle"));
    EXPECT_EQ(player.Read("RefuseMission"), "Отказаться от задания");
    // Checked after cancelling, so neither the first click nor the cancel may have sent a request.
    EXPECT_TRUE(server.Received<MissionRefuseRequestMessage>().empty());

    // After a cancel the confirmation starts anew, so two more clicks are needed, and together
    // they send exactly one request.
    player.Click("RefuseMission").Click("RefuseMission");
    ASSERT_TRUE(RunUntil([&] { return !Ui().HasMission(side); }));
    EXPECT_EQ(server.Received<MissionRefuseRequestMessage>().size(), 1u);
    EXPECT_FALSE(player.Finds(Row(side)));
    // The info panel showed the abandoned mission, so it has to close along with the row.
    EXPECT_FALSE(player.Finds("MissionInfo"));
}

TEST_F(MissionsJournal, TrackingAndMarkersFollowTheShownMission) {
    List({{.missionId = 201, .killNps = 4}, {.missionId = side}});
    OpenTab();
    player.Click(Row(side)).Click("MissionTrack");
    EXPECT_EQ(Ui().ActiveMissionId(), side);
    EXPECT_EQ(player.Read("MissionNavToggle"), "Метки: вкл.");
    player.Click("MissionNavToggle");
    EXPECT_EQ(player.Read("MissionNavToggle"), "Метки: выкл.");
    EXPECT_FALSE(Ui().IsMissionNavigationEnabled(side));
    // Switches the markers back on, so the rest of the test runs with them as they were at the
    // start.
    player.Click("MissionNavToggle");

    // The HUD's panel opens the journal on the tracked mission's own category.
    player.Press(KeyCode::Escape);
    ASSERT_FALSE(JournalUI::Instance->IsOpen());
    player.Click("TrackedMissionPanel");
    EXPECT_TRUE(JournalUI::Instance->IsOpen());
    EXPECT_EQ(Ui().CurrentCategory(), "side");
    EXPECT_EQ(player.Read("MissionInfoName"), Ui().GetMissionDef(side)->missionName);

    // Its fold button hides the objective and shows it again, its arrow turned to tell which.
    player.Press(KeyCode::Escape);
    // Folding makes this object inactive without destroying it, so the reference stays usable
    // through both clicks.
    Object& objective = player.Find("TrackedMissionPanel/Objective");
    ASSERT_TRUE(objective.IsActive());
    player.Click("TrackedMissionPanel/TitleRow/Fold");
    // Folding gets a second to finish before the objective is checked. Unfolding gets no such
    // wait: the objective has to be active right after the click.
    RunFor(1s);
    EXPECT_FALSE(objective.IsActive());
    // The arrow is turned by the sign of its vertical scale: 1 while folded, -1 while open.
    EXPECT_EQ(player.Find("TrackedMissionPanel/TitleRow/Fold").LocalScale().y, 1);
    player.Click("TrackedMissionPanel/TitleRow/Fold");
    EXPECT_TRUE(objective.IsActive());
    EXPECT_EQ(player.Find("TrackedMissionPanel/TitleRow/Fold").LocalScale().y, -1);
}

TEST_F(MissionsJournal, APredictedKillShowsInTheOpenInfoPanelAtOnce) {
    const Mission* def = MissionCatalog::Get(1002);  // Infected wolves, in any location.
    // A killSceneId of 0 lets the kill count wherever the character stands, and a goal above 2
    // keeps the mission unfinished when the count goes from 1 to 2.
    ASSERT_TRUE(def && def->killSceneId == 0 && def->killNps > 2);
    List({{.missionId = 201, .killNps = 4}, {.missionId = 1002, .killNps = 1}});
    OpenTab();
    Ui().SetCategory("daily");
    player.Click(Row(1002));
    // The progress stands at the end of the first line. A text without a line break is returned
    // whole, since substr then runs to its end.
    const auto firstLine = [](const std::string& text) { return text.substr(0, text.find('\n')); };
    // With a goal of 10 the line has to end in " 1/10" and then " 2/10". The leading space keeps a
    // count such as 11 from passing for 1.
    const std::string need = "/" + std::to_string(def->killNps);
    ASSERT_TRUE(firstLine(player.Read("MissionInfoObjective")).ends_with(" 1" + need));
    // Nothing is sent by the server and no wait follows, so the new count has to come from the
    // client's own prediction.
    Ui().TryApplyLocalMissionKill("Заражённый волк");
    EXPECT_TRUE(firstLine(player.Read("MissionInfoObjective")).ends_with(" 2" + need));
}

// Departs from the rules that match a mission by its name: missions of one location share names, so a kill update
// and an abandon act on the mission of their id.
TEST_F(MissionsJournal, MissionsThatShareANameKeepTheirOwnCountAndRow) {
    // Both ids are 0 when no two daily missions with a kill goal share a name, and the next line
    // stops the test then.
    const auto [first, second] = TwoNamedAlike("Daily");
    ASSERT_GT(first, 0);
    List({{.missionId = first, .killNps = 1}, {.missionId = second, .killNps = 2}});
    OpenTab();
    Ui().SetCategory("daily");
    player.Click(Row(first));
    const auto firstLine = [](const std::string& text) { return text.substr(0, text.find('\n')); };
    const std::string objective = firstLine(player.Read("MissionInfoObjective"));
    ASSERT_TRUE(objective.ends_with(" 1/" + std::to_string(Ui().GetMissionDef(first)->killNps)));
    // The update goes to the mission that is not shown. Matching by name could raise the open
    // panel from 1 to 3, so its line is compared with the text read before.
    server.Client().Send(MissionKillUpdateMessage{.missionId = second, .killNps = 3});
    ASSERT_TRUE(RunUntil([&] { return Ui().TryGetState(second)->killNps == 3; }));
    EXPECT_EQ(firstLine(player.Read("MissionInfoObjective")), objective);

    // The name passed along fits both missions, so only the id tells which one to drop: the second
    // row has to go and the first has to stay.
    Ui().mission_refuse(second, Ui().GetMissionDef(second)->missionName);
    ASSERT_TRUE(RunUntil([&] { return !Ui().HasMission(second); }));
    EXPECT_TRUE(player.Finds(Row(first)));
    EXPECT_FALSE(player.Finds(Row(second)));
}

}  // namespace
}  // namespace cinder
