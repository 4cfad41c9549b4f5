#include "client/missions/tutorial/new_player_tutorial.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/rect.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/maps/map_ui.h"
#include "client/maps/marker_manager.h"
#include "client/missions/dialogue/dialogue_manager.h"
#include "client/missions/dialogue/dialogues_ui.h"
#include "client/missions/model/missions_ui.h"
#include "client/missions/navigation/mission_navigation_controller.h"
#include "client/missions/navigation/mission_path_line.h"
#include "client/outlets/economy_outlet.h"
#include "client/outlets/notice_text.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/notice_placement.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/widgets/title_strip.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/economy/trade.h"
#include "shared/protocol/messages/social/group.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/missions.h"
#include "tools/standin/features/weather_state.h"
#include "tools/standin/web_server.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kEducationEnd = "obtaining_information/EducationEnd.php";

Preferences& Store() {
    return Service<Preferences>();
}

/// A character who has never been asked about the tutorial.
class NewPlayer : public Play {
protected:
    NewPlayer() { answeredTheTutorial = false; }

    /// Signs in at `level` and has the server list the story's first mission as open.
    void EnterAtTheFirstMission(int32_t level = 1, const std::string& character = "Путник") {
        server.TokenFor(character);
        server.accounts.FindCharacter(character)->level = level;
        ASSERT_TRUE(EnterTheWorld(character));
        standin::SetMissionStates(server.Client(), {{.missionId = 1}}, 1);
    }

    bool Asked() { return player.Finds("NewPlayerTutorial/AskWindow"); }
    size_t Reports() { return server.web.Received(std::string(kEducationEnd)).size(); }
    static NewPlayerTutorial* Tutorial() { return NewPlayerTutorial::Active(); }
};

TEST_F(NewPlayer, DecliningEndsTheTutorialForGoodEvenWhenTheServerFailsToHearIt) {
    ASSERT_NO_FATAL_FAILURE(EnterAtTheFirstMission());
    ASSERT_TRUE(RunUntil([&] { return Asked(); }, 5s));
    EXPECT_TRUE(player.Sees("Обучение"));
    ASSERT_TRUE(Tutorial());
    EXPECT_EQ(Tutorial()->CurrentPhase(), NewPlayerTutorial::Phase::Asking);

    server.web.ReplyNext(std::string(kEducationEnd), standin::WebReply::Of(Json().Set("success", false)));
    player.Click("Нет, спасибо");
    RunFor(1s);
    EXPECT_FALSE(Asked());
    EXPECT_FALSE(Tutorial());
    EXPECT_EQ(Store().GetInt("tutorial_done_Путник"), 1);
    EXPECT_EQ(Reports(), 1u);
    EXPECT_EQ(PlayerClientRegistry::Instance->Education1, 0) << "the server answered with an error";

    ASSERT_TRUE(CutAndReconnect());
    standin::SetMissionStates(server.Client(), {{.missionId = 1}}, 1);
    RunFor(2s);
    EXPECT_FALSE(Asked()) << "the local mark keeps it away";
    EXPECT_FALSE(Tutorial());
    EXPECT_EQ(Reports(), 1u) << "reported once";
}

// The question comes up over the open map: a press of its button is the button's alone, and the map's marker under
// it is not picked too.
TEST_F(NewPlayer, APressOnTheQuestionOverTheMapPicksNoMarkerUnderIt) {
    ASSERT_NO_FATAL_FAILURE(EnterAtTheFirstMission());
    ASSERT_TRUE(RunUntil([] { return MapUI::Instance != nullptr; }, 5s));
    player.Press(KeyCode::M);
    ASSERT_TRUE(RunUntil([] { return MapUI::Instance->IsOpen(); }, 2s));
    ASSERT_TRUE(RunUntil([&] { return Asked(); }, 5s));
    RunFor(0.2s);
    const Vec2 button = player.Find("Нет, спасибо").Require<UiRect>().ScreenArea().Center();
    ASSERT_TRUE(player.Find("MapImage").Require<UiRect>().ScreenArea().Contains(button)) << "it lies over the map";
    Vec2 world;
    ASSERT_TRUE(MapUI::Instance->TryScreenPointToMapWorld(button, world));
    MarkerManager::Instance->UpsertBossMarker(40, Vec3(world, 0), "Топот");
    RunFrames(2);

    player.Click("Нет, спасибо");
    RunFrames(2);
    EXPECT_FALSE(Asked());
    EXPECT_TRUE(MapUI::Instance->IsOpen());
    EXPECT_FALSE(MapUI::Instance->unifiedMapInfoPanel->IsActive()) << player.Read("MarkerInfoText");
}

TEST_F(NewPlayer, ACharacterAboveTheSecondLevelIsNeverAsked) {
    ASSERT_NO_FATAL_FAILURE(EnterAtTheFirstMission(3));
    RunFor(2s);
    EXPECT_FALSE(Asked());
    EXPECT_FALSE(Tutorial());
    EXPECT_EQ(Store().GetInt("tutorial_done_Путник"), 1);
    EXPECT_EQ(Reports(), 0u) << "only an answer or the end reports";
}

TEST_F(NewPlayer, ACharacterInsideTheChainResumesWithoutAQuestion) {
    ASSERT_TRUE(EnterTheWorld());
    standin::SetMissionStates(
        server.Client(), {{.missionId = 1, .mission_end = 1}, {.missionId = 2, .mission_end = 1}, {.missionId = 3}}, 3);
    ASSERT_TRUE(
        RunUntil([] { return Tutorial() && Tutorial()->CurrentPhase() == NewPlayerTutorial::Phase::Running; }, 5s));
    RunFor(0.5s);
    EXPECT_FALSE(Asked());
    EXPECT_EQ(Store().GetInt("tutorial_accepted_Путник"), 1);
    EXPECT_TRUE(player.Finds("NewPlayerTutorial/Skips/SkipAll"));
    EXPECT_FALSE(Tutorial()->PlateText().empty()) << "a hint for the third mission";
}

TEST_F(NewPlayer, AServerThatNeverListsAStoryMissionIsWaitedForAMinuteWithoutAMark) {
    ASSERT_TRUE(EnterTheWorld());
    standin::SetMissionStates(server.Client(), {}, 0);
    RunFor(5s);
    ASSERT_TRUE(Tutorial());
    EXPECT_EQ(Tutorial()->CurrentPhase(), NewPlayerTutorial::Phase::Deciding);
    EXPECT_TRUE(Tutorial()->PlateText().empty()) << "nothing shows";
    RunFor(60s);
    EXPECT_FALSE(Tutorial());
    EXPECT_FALSE(Store().Has("tutorial_done_Путник"));

    // The next completed load tries again.
    ASSERT_TRUE(CutAndReconnect());
    standin::SetMissionStates(server.Client(), {{.missionId = 1}}, 1);
    ASSERT_TRUE(RunUntil([&] { return Asked(); }, 5s));
}

TEST_F(NewPlayer, TheQuestionComesBackAfterAMomentWithoutThePlayer) {
    ASSERT_NO_FATAL_FAILURE(EnterAtTheFirstMission());
    ASSERT_TRUE(RunUntil([&] { return Asked(); }, 5s));
    // Departs from the written rule, under which the question stayed switched off after the reconnect.
    ASSERT_TRUE(CutAndReconnect());
    ASSERT_TRUE(RunUntil([&] { return Asked(); }, 5s)) << "the canvas is switched on again while asking";
    player.Click("Да, пройти");
    EXPECT_EQ(Store().GetInt("tutorial_accepted_Путник"), 1);
    EXPECT_EQ(Tutorial()->CurrentPhase(), NewPlayerTutorial::Phase::Running);
    EXPECT_TRUE(player.Finds("NewPlayerTutorial/Skips/SkipAll"));

    player.Click("Пропустить обучение");
    EXPECT_EQ(Store().GetInt("tutorial_done_Путник"), 1);
    EXPECT_TRUE(player.Sees("Обучение пройдено. Удачи!"));
    RunFor(5.5s);
    EXPECT_FALSE(Tutorial()) << "the closing message stays 5 s";
    EXPECT_EQ(Reports(), 1u);
}

TEST_F(NewPlayer, TheSkipButtonStandsUnderTheGroupPanelThatComesWithTheStrangersInvitation) {
    ASSERT_NO_FATAL_FAILURE(EnterAtTheFirstMission());
    ASSERT_TRUE(RunUntil([&] { return Asked(); }, 5s));
    player.Click("Да, пройти");
    // Another player asks the newcomer into his group while the tutorial runs (the wounded stranger asks nobody who is
    // in it).
    standin::Peer& fox = server.AddBot("Лис", Scenes::Active().BuildIndex(), Here() + Vec2(3, 0));
    server.Deliver(fox, InviteToGroupRequest{.inviteeName = server.Client().character->name});
    ASSERT_TRUE(player.WaitFor("Лис зовёт вас в группу", 5s).Sees("Лис зовёт вас в группу"));
    player.Click("Принять");
    ASSERT_TRUE(player.WaitFor("HUD/UnderCard/GroupHudPanel", 3s).Finds("HUD/UnderCard/GroupHudPanel"));
    // The hints give way to the box that tells him he joined, and come back once it is answered.
    ASSERT_TRUE(player.WaitFor("Вы успешно вступили в группу", 3s).Sees("Вы успешно вступили в группу"));
    EXPECT_FALSE(player.Finds("NewPlayerTutorial/Skips/SkipAll"));
    player.Press(KeyCode::Return);
    RunFor(0.5s);
    const Rect column = player.Find("HUD/UnderCard").Require<UiRect>().ScreenArea();
    const Rect skip = player.Find("NewPlayerTutorial/Skips/SkipAll").Require<UiRect>().ScreenArea();
    EXPECT_FALSE(skip.Overlaps(column)) << "the button lay over the group's health bars";
    EXPECT_NEAR(skip.x, column.x, 1);
    player.Click("Пропустить обучение");
    EXPECT_EQ(Store().GetInt("tutorial_done_Путник"), 1);
}

TEST_F(NewPlayer, AcceptingLeadsToTheHeadOfTheCampThenToHisTalkButtonAndTheStoryAnswer) {
    ASSERT_NO_FATAL_FAILURE(EnterAtTheFirstMission());
    ASSERT_TRUE(RunUntil([&] { return Asked(); }, 5s));
    player.Click("Да, пройти");
    RunFor(0.5s);
    EXPECT_TRUE(player.Sees("путь укажут пунктир или стрелка")) << Tutorial()->PlateText();
    EXPECT_TRUE(MissionsUI::Instance->IsMissionNavigationEnabled(1)) << "the tutorial turns guidance on";
    // The head of the camp is in another location: the way leads to its exit, along the dashed line on the ground,
    // which stands in for the arrow, as the plate says.
    const auto& navigation = *Scenes::FindComponent<MissionNavigationController>();
    ASSERT_TRUE(RunUntil([] { return MissionNavigationController::HasWorldTarget(); }, 2s));
    EXPECT_NE(MissionNavigationController::CurrentTargetSceneId(), NewPlayerTutorial::CampSceneId);
    EXPECT_TRUE((navigation.PathLine() && navigation.PathLine()->IsShown()) || navigation.IsArrowShown());
    EXPECT_EQ(Tutorial()->PlateText(), "Идите к цели задания: путь укажут пунктир или стрелка");

    ASSERT_NO_FATAL_FAILURE(GoTo(NewPlayerTutorial::CampSceneId, 1.5s));
    EXPECT_TRUE(player.Sees("Идите к персонажу Глава лагеря")) << Tutorial()->PlateText();
    ASSERT_NO_FATAL_FAILURE(WalkUpTo(CharacterID::Glava));
    RunFor(0.2s);
    EXPECT_TRUE(player.Sees("Нажмите, чтобы поговорить"));
    EXPECT_EQ(Tutorial()->GlowTarget(), DialoguesUI::Instance->Interaction_Button->Get<UiRect>());
    EXPECT_FALSE(Tutorial()->IsBlocking()) << "only the upgrade button's hint blocks";

    player.Click("TalkButton");
    ASSERT_TRUE(RunUntil([] { return NewPlayerTutorial::FindVisibleStoryButton() != nullptr; }, 5s));
    RunFor(0.2s);
    EXPECT_TRUE(player.Sees("Выберите ответ с меткой «Сюжет»"));
    EXPECT_EQ(Tutorial()->GlowTarget(), NewPlayerTutorial::FindVisibleStoryButton()->Owner().Get<UiRect>());
    EXPECT_FALSE(player.Finds("SkipAll")) << "the tutorial's own button lay over the dialogue's heading";
    // This departs from taking the first place beside the answer that fits, which lay over what the character says.
    const Rect plate = Scenes::FindObject("NewPlayerTutorial/Plate")->Get<UiRect>()->ScreenArea();
    const Rect said = Scenes::FindObject("DialogueTextScroll")->Get<UiRect>()->ScreenArea();
    EXPECT_FALSE(plate.Overlaps(said)) << "the hint covered the character's words";
    player.Shot(drive::Session::BuildFolder() / "tutorial" / "story-answer.png");
    // Scrolled out of sight below the list's other answers, the story answer has no glow, which lay over the words;
    // scrolled back, it has it again. This departs from the glow at the whole target out of the viewport.
    const Object* glow = Scenes::FindObject("NewPlayerTutorial/Glow", Include::Inactive);
    ASSERT_TRUE(glow && glow->IsActive());
    // The window holds four answers of one line unscrolled: three more make the list longer than its view.
    DialogueManager& dialogue = *DialogueManager::Instatnce;
    for (const char* more : {"Ещё вопрос", "И ещё один", "Последний"})
        dialogue.CreateSimpleDialogueButton(more, dialogue.GetTagColor(DialogueOptionTag::Talk), [] {});
    RunFor(0.2s);
    player.Scroll("DialogueOptionsScroll", -10);
    RunFor(0.3s);
    EXPECT_FALSE(glow->IsActive()) << "the glow lay outside the answers' list";
    EXPECT_FALSE(Scenes::FindObject("NewPlayerTutorial/Pointer"));
    EXPECT_TRUE(player.Sees("Выберите ответ с меткой «Сюжет»")) << "the plate still says what to pick";
    player.Scroll("DialogueOptionsScroll", 10);
    RunFor(0.3s);
    EXPECT_TRUE(glow->IsActive());
    player.Press(KeyCode::Escape);
    EXPECT_TRUE(RunUntil([&] { return player.Finds("SkipAll"); }, 2s)) << "it comes back with the dialogue closed";
}

// Between a story mission that he ended and the next, which the server lists only once he has taken it from its giver,
// the overlay says nothing; it speaks again once the next one is listed.
TEST_F(NewPlayer, BetweenAnEndedMissionAndTheNextOneTakenTheOverlayWaits) {
    ASSERT_NO_FATAL_FAILURE(EnterAtTheFirstMission());
    ASSERT_TRUE(RunUntil([&] { return Asked(); }, 5s));
    player.Click("Да, пройти");
    ASSERT_NO_FATAL_FAILURE(GoTo(NewPlayerTutorial::CampSceneId, 1.5s));
    standin::SetMissionStates(server.Client(), {{.missionId = 1, .mission_end = 1, .mission_nagrada = 1}}, 0);
    RunFor(1s);
    EXPECT_FALSE(player.Sees("путь укажут пунктир или стрелка")) << Tutorial()->PlateText();
    EXPECT_FALSE(player.Finds("SkipAll"));
    standin::SetMissionStates(server.Client(),
                              {{.missionId = 1, .mission_end = 1, .mission_nagrada = 1}, {.missionId = 2}}, 2);
    EXPECT_TRUE(RunUntil([&] { return player.Finds("SkipAll"); }, 2s)) << "it speaks again for the next one";
    EXPECT_FALSE(Tutorial()->PlateText().empty());
}

// The hint that leads through the world gives way to the journal and to the map, as it does to the bag, and comes back
// when they close. This departs from showing it over them, where it covered their headings and tabs.
TEST_F(NewPlayer, TheWayToTheTargetGivesWayToTheJournalAndTheMap) {
    ASSERT_NO_FATAL_FAILURE(EnterAtTheFirstMission());
    ASSERT_TRUE(RunUntil([&] { return Asked(); }, 5s));
    player.Click("Да, пройти");
    RunFor(0.5s);
    ASSERT_TRUE(player.Sees("путь укажут пунктир или стрелка")) << Tutorial()->PlateText();
    player.Press(KeyCode::J);
    ASSERT_TRUE(JournalUI::Instance->IsOpen());
    EXPECT_TRUE(RunUntil([&] { return !player.Sees("путь укажут пунктир или стрелка"); }, 2s));
    EXPECT_FALSE(player.Finds("SkipAll")) << "the tutorial's own button lay over the journal's tabs";
    player.Press(KeyCode::Escape);
    EXPECT_TRUE(RunUntil([&] { return player.Sees("путь укажут пунктир или стрелка"); }, 2s));
    player.Press(KeyCode::M);
    ASSERT_TRUE(MapUI::Instance->IsOpen());
    EXPECT_TRUE(RunUntil([&] { return !player.Sees("путь укажут пунктир или стрелка"); }, 2s));
    player.Press(KeyCode::Escape);

    // So does a trader's window, whose tabs and bag the hint and the skip button covered.
    ASSERT_NO_FATAL_FAILURE(GoTo(NewPlayerTutorial::CampSceneId, 0s));
    ASSERT_TRUE(RunUntil([&] { return player.Sees("путь укажут пунктир или стрелка"); }, 3s));
    Service<EconomyOutlet>().OpenTraderShop();
    RunFor(0.5s);
    EXPECT_TRUE(Tutorial()->PlateText().empty()) << Tutorial()->PlateText();
    EXPECT_FALSE(player.Finds("SkipAll"));
    player.Press(KeyCode::Escape);
    EXPECT_TRUE(RunUntil([&] { return player.Sees("путь укажут пунктир или стрелка"); }, 2s));

    // And so does the shelter's window, whose heading it covered.
    player.Press(KeyCode::H);
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Территория убежища"); }, 5s)) << player.Tree();
    EXPECT_TRUE(Tutorial()->PlateText().empty()) << Tutorial()->PlateText();
}

TEST_F(NewPlayer, OnAPcTheHuntTeachesTheAimedThenTheAutomaticAttackAndATradeInvitationHidesTheHints) {
    Store().SetInt("settings_hideJoysticksOnPc", 1);
    for (const char* lesson : {"move", "equip", "reload", "quick", "flare", "bike", "companion", "mission_panel"}) {
        Store().SetInt(fmt::format("tutorial_{}_done_Путник", lesson), 1);
    }
    ASSERT_TRUE(EnterTheWorld());
    std::vector<MissionState> story;
    for (const int32_t id : {1, 2, 3, 1200, 4, 1201}) story.push_back({.missionId = id, .mission_end = 1});
    story.push_back({.missionId = 5});
    standin::SetMissionStates(server.Client(), story, 5);
    ASSERT_TRUE(RunUntil([&] { return player.Sees("удерживайте левую кнопку"); }, 10s));

    // Aimed: the left button held over the world.
    player.MouseDown(Vec2(640, 420)).Wait(1s).MouseUp();
    EXPECT_TRUE(player.Sees("удерживайте левую кнопку")) << "a second is not enough";
    player.MouseDown(Vec2(640, 420)).Wait(0.6s).MouseUp();
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Удерживайте пробел"); }, 2s)) << Tutorial()->PlateText();
    EXPECT_EQ(Store().GetInt("tutorial_attack_joystick_done_Путник"), 1);

    player.Hold(KeyCode::Space, 1.6s);
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Охотьтесь на волков"); }, 2s)) << Tutorial()->PlateText();
    EXPECT_TRUE(player.Sees("0 из 5"));
    EXPECT_EQ(Store().GetInt("tutorial_attack_done_Путник"), 1);

    server.Client().Send(TradeInviteNotify{.proposerName = "Лесник"});
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Лесник"); }, 2s));
    RunFrames(2);
    EXPECT_TRUE(Tutorial()->PlateText().empty()) << "the overlay gives way to the invitation";
    ASSERT_TRUE(RunUntil([&] { return !player.Sees("Лесник"); }, 20s));
    RunFrames(2);
    EXPECT_TRUE(player.Sees("Охотьтесь на волков")) << "and comes back once it is gone";
}

TEST_F(NewPlayer, AfterTheThirdMissionTheBackpackIsOpenedWhereTheGlowPointsAndTheGearLessonEnds) {
    Store().SetInt("tutorial_move_done_Путник", 1);
    ASSERT_TRUE(EnterTheWorld());
    std::vector<MissionState> story;
    for (const int32_t id : {1, 2, 3}) story.push_back({.missionId = id, .mission_end = 1});
    story.push_back({.missionId = 1200});
    standin::SetMissionStates(server.Client(), story, 1200);
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Откройте рюкзак"); }, 10s)) << Tutorial()->PlateText();
    ASSERT_TRUE(Tutorial()->GlowTarget());
    player.Click(Tutorial()->GlowTarget()->Owner());
    ASSERT_TRUE(InventoryUI::Instance->IsOpen());
    RunFor(0.3s);
    // The character wears all he can already: opening the backpack is the whole lesson. His rifle is loaded, so
    // the reload lesson has nothing to teach, and the quick slots come next.
    EXPECT_EQ(Store().GetInt("tutorial_equip_done_Путник"), 1);
    EXPECT_EQ(Store().GetInt("tutorial_reload_done_Путник"), 1);
    EXPECT_TRUE(player.Sees("Перетащите «Граната» в свободный быстрый слот")) << Tutorial()->PlateText();

    // On the stats page the quick slots are out of sight: the lesson points at the page button first.
    player.Click("GearToggle");
    RunFor(0.6s);
    EXPECT_TRUE(player.Sees("Откройте снаряжение")) << Tutorial()->PlateText();
    ASSERT_TRUE(Tutorial()->GlowTarget());
    EXPECT_EQ(Tutorial()->GlowTarget(), player.Find("GearToggle").Get<UiRect>());
    player.Click(Tutorial()->GlowTarget()->Owner());
    RunFor(0.2s);
    EXPECT_TRUE(player.Sees("Перетащите «Граната» в свободный быстрый слот")) << Tutorial()->PlateText();
}

/// A character past the story's hunt, with every lesson behind him but those that a test plays.
class Lessons : public NewPlayer {
protected:
    static std::string Key(std::string_view lesson) { return fmt::format("tutorial_{}_done_Путник", lesson); }
    void EnterWith(std::initializer_list<std::string_view> pending) {
        for (const std::string_view lesson :
             {"move", "equip", "reload", "quick", "skills", "flare", "bike", "companion", "attack", "mission_panel"}) {
            if (std::ranges::find(pending, lesson) == pending.end()) Store().SetInt(Key(lesson), 1);
        }
        ASSERT_TRUE(EnterTheWorld());
    }
    void Wear(int32_t slot, standin::StoredSlot item) {
        standin::BelongingsOf(*server.Client().character).equipment[static_cast<size_t>(slot)] = std::move(item);
        standin::SendSlotState(server.Client(), SlotType::Equipment, slot);
        standin::SendAppearance(server, server.Client());
    }
    void ListPastTheHunt() {
        std::vector<MissionState> story;
        for (const int32_t id : {1, 2, 3, 1200, 4, 1201, 5, 201, 1202})
            story.push_back({.missionId = id, .mission_end = 1});
        story.push_back({.missionId = 6});
        standin::SetMissionStates(server.Client(), story, 6);
    }
    /// Does what the glow points at, as a person would, until the lesson is marked done.
    bool FollowTheGlow(std::string_view lesson, int tries = 60) {
        for (int step = 0; step < tries && Store().GetInt(Key(lesson)) != 1; ++step) {
            if (const UiRect* glow = Tutorial() ? Tutorial()->GlowTarget() : nullptr) player.Click(glow->Owner());
            RunFor(0.5s);
        }
        return Store().GetInt(Key(lesson)) == 1;
    }
};

TEST_F(Lessons, TheSkillsTheBikeAndTheCompanionArePlayedByDoingWhatTheGlowPointsAt) {
    ASSERT_NO_FATAL_FAILURE(EnterWith({"skills", "bike", "companion"}));
    Wear(10, {.item = "Велосипед", .amount = 1});
    ListPastTheHunt();
    const struct {
        std::string_view lesson;
        std::string_view hint;
    } steps[] = {{"skills", "Откройте журнал"}, {"bike", "Садитесь на байк"}, {"companion", "Позовите спутника"}};
    for (const auto& step : steps) {
        ASSERT_TRUE(RunUntil([&] { return player.Sees(step.hint); }, 10s))
            << step.lesson << ": " << Tutorial()->PlateText();
        ASSERT_TRUE(FollowTheGlow(step.lesson)) << step.lesson << ": " << Tutorial()->PlateText();
        if (step.lesson == "skills") {
            // The journal that the skills lesson opened covers the HUD's button that the next one needs: it is asked
            // to be closed first, and nothing glows beneath it.
            ASSERT_TRUE(JournalUI::Instance->IsOpen());
            ASSERT_TRUE(RunUntil([&] { return player.Sees("Закройте журнал, чтобы сесть на байк"); }, 3s))
                << Tutorial()->PlateText();
            EXPECT_FALSE(Tutorial()->GlowTarget());
            player.Press(KeyCode::Escape);
        }
    }
    EXPECT_TRUE(Service<VehicleOutlet>().IsLocalPlayerMounted()) << "the bike lesson ends in the saddle";
}

class PhoneLessons : public Lessons {
protected:
    PhoneLessons() { Service<Platform>().isMobile = true; }
};

// In the skill tree on a phone, the plate beside the skill's button keeps off a notice line that the server wrote over
// the window, as off the window's own texts, where it lay on it. This departs from the plate's first side that fits.
TEST_F(PhoneLessons, TheSkillsPlateKeepsOffANoticeOverTheTree) {
    ASSERT_NO_FATAL_FAILURE(EnterWith({"skills"}));
    player.Resize(1920, 1080);
    ListPastTheHunt();
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Откройте журнал"); }, 10s)) << Tutorial()->PlateText();
    for (int step = 0; step < 20 && !player.Sees("Вложите очко навыка"); ++step) {
        if (const UiRect* glow = Tutorial()->GlowTarget()) player.Click(glow->Owner());
        RunFor(0.5s);
    }
    ASSERT_TRUE(player.Sees("Вложите очко навыка")) << Tutorial()->PlateText();
    Service<NotificationOutlet>().ShowNotification(NoticeText::Of("srv.server_normal"));
    RunFor(0.5s);
    std::vector<Label*> lines;
    NoticePlacement::CollectShownLines(lines);
    ASSERT_FALSE(lines.empty());
    const Rect plate = player.Find("NewPlayerTutorial/Plate").Require<UiRect>().ScreenArea();
    for (const Label* line : lines) {
        EXPECT_FALSE(plate.Overlaps(line->Owner().Require<UiRect>().ScreenArea()))
            << "the plate lies on " << line->Text();
    }
}

// Opened over the HUD, the journal holds the companion's lesson, however long it stays open, until it is closed again.
// This departs from pointing at the button at once and giving up after 15 s: the button lies under the journal.
TEST_F(Lessons, TheCompanionsLessonWaitsForTheJournalToClose) {
    ASSERT_NO_FATAL_FAILURE(EnterWith({"companion"}));
    ListPastTheHunt();
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Позовите спутника"); }, 10s)) << Tutorial()->PlateText();
    player.Press(KeyCode::J);
    ASSERT_TRUE(JournalUI::Instance->IsOpen());
    EXPECT_TRUE(RunUntil([&] { return player.Sees("Закройте журнал, чтобы позвать спутника"); }, 3s))
        << Tutorial()->PlateText();
    EXPECT_FALSE(Tutorial()->GlowTarget());
    RunFor(Seconds(NewPlayerTutorial::RideStepGiveUpSeconds + 1));
    EXPECT_NE(Store().GetInt(Key("companion")), 1) << "given up behind the journal";
    player.Press(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Позовите спутника: он поможет"); }, 3s)) << Tutorial()->PlateText();
    ASSERT_TRUE(FollowTheGlow("companion")) << Tutorial()->PlateText();
}

TEST_F(Lessons, AtNightAFlareInAQuickSlotIsLitFromItsHudButton) {
    ASSERT_NO_FATAL_FAILURE(EnterWith({"flare"}));
    Wear(5, {.item = std::string(NewPlayerTutorial::FlareItemName), .amount = 1});
    standin::SetGameHour(server, 12);
    ListPastTheHunt();
    RunFor(2s);
    EXPECT_FALSE(player.Sees("зажгите фальшфейер")) << "not by day";
    standin::SetGameHour(server, 1);
    ASSERT_TRUE(RunUntil([&] { return player.Sees("зажгите фальшфейер"); }, 5s)) << Tutorial()->PlateText();
    ASSERT_TRUE(FollowTheGlow("flare")) << Tutorial()->PlateText();
}

// At night with the journal open, the flare's lesson asks to close it and lights nothing, as the quick slot's button
// lies under the journal. This departs from giving the button its hint and glow at once.
TEST_F(Lessons, TheFlaresLessonAsksToCloseTheJournalFirst) {
    ASSERT_NO_FATAL_FAILURE(EnterWith({"flare"}));
    Wear(5, {.item = std::string(NewPlayerTutorial::FlareItemName), .amount = 1});
    standin::SetGameHour(server, 1);
    ListPastTheHunt();
    player.Press(KeyCode::J);
    ASSERT_TRUE(JournalUI::Instance->IsOpen());
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Закройте журнал, чтобы зажечь фальшфейер"); }, 5s))
        << Tutorial()->PlateText();
    EXPECT_FALSE(Tutorial()->GlowTarget());
    player.Press(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([&] { return player.Sees("зажгите фальшфейер"); }, 3s)) << Tutorial()->PlateText();
    ASSERT_TRUE(FollowTheGlow("flare")) << Tutorial()->PlateText();
}

TEST_F(Lessons, OnScreenSticksTeachTheAttackButtonThenTheAimStick) {
    Store().SetInt("settings_hideJoysticksOnPc", 0);
    ASSERT_NO_FATAL_FAILURE(EnterWith({"attack"}));
    std::vector<MissionState> story;
    for (const int32_t id : {1, 2, 3, 1200, 4, 1201}) story.push_back({.missionId = id, .mission_end = 1});
    story.push_back({.missionId = 5});
    standin::SetMissionStates(server.Client(), story, 5);
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Нажмите и удерживайте кнопку атаки"); }, 10s))
        << Tutorial()->PlateText();

    ASSERT_TRUE(Tutorial()->GlowTarget());
    const Vec2 button = Tutorial()->GlowTarget()->ScreenArea().Center();
    player.Touch(0, button).Wait(1s).Lift(0);
    EXPECT_TRUE(player.Sees("Нажмите и удерживайте кнопку атаки")) << "a second is not enough";
    player.Touch(0, button).Wait(0.7s).Lift(0);
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Потяните кнопку атаки в сторону"); }, 2s))
        << Tutorial()->PlateText();
    EXPECT_EQ(Store().GetInt("tutorial_attack_button_done_Путник"), 1);

    ASSERT_TRUE(Tutorial()->GlowTarget());
    const Vec2 stick = Tutorial()->GlowTarget()->ScreenArea().Center();
    player.Touch(0, stick).Touch(0, stick + Vec2(30, 0)).Touch(0, stick + Vec2(60, 0)).Wait(1.7s).Lift(0);
    RunFor(0.2s);
    EXPECT_EQ(Store().GetInt("tutorial_attack_joystick_done_Путник"), 1);
    EXPECT_EQ(Store().GetInt("tutorial_attack_done_Путник"), 1);
    EXPECT_TRUE(player.Sees("Охотьтесь на волков")) << Tutorial()->PlateText();
}

/// A character who has been through the story chain, in the birch forest camp where the tours begin.
// Over the world map in the birch forest, whose header, list, atlas and location details leave no room for the plate at
// 1280 by 720, the plate keeps off the window's title strip and the list's button under it, as off the window's other
// controls and texts. A change of language while the location is to be picked names the same location anew, which
// moved the tour on as if one had been picked.
TEST_F(NewPlayer, ThePlateOfTheMapsPickKeepsOffTheWindowsTitleAndAChangeOfLanguagePicksNothing) {
    for (const std::string_view key : {"tutorial_accepted_", "tutorial_tour_done_"})
        Store().SetInt(fmt::format("{}Путник", key), 1);
    ASSERT_TRUE(EnterTheWorld());
    std::vector<MissionState> states;
    for (const int32_t id : {1, 2, 3, 1200, 4, 1201, 5, 201, 1202, 6})
        states.push_back({.missionId = id, .mission_end = id != 6 ? 1 : 0});
    standin::SetMissionStates(server.Client(), states, 6);
    ASSERT_TRUE(
        RunUntil([] { return Tutorial() && Tutorial()->CurrentPhase() == NewPlayerTutorial::Phase::Running; }, 10s));
    states.back().mission_end = 1;
    standin::SetMissionStates(server.Client(), states, 6);
    ASSERT_TRUE(
        RunUntil([] { return Tutorial() && Tutorial()->CurrentPhase() == NewPlayerTutorial::Phase::Map; }, 10s));
    RunFor(8s);  // Past the greetings.
    player.Click("MapButton");
    RunFor(0.2s);
    player.Click("NewPlayerTutorial/Plate/MapButtons/MapNext");
    RunFor(0.2s);
    player.Click("WorldTab");
    ASSERT_TRUE(RunUntil([] { return Tutorial()->CurrentMapStep() == NewPlayerTutorial::MapStep::PickLocation; }, 2s));
    // Once the server's notices over the window have gone, which held the plate down from the top.
    ASSERT_TRUE(RunUntil([&] { return !player.Sees("Защита снята"); }, 20s));
    RunFor(1s);
    const Rect plate = player.Find("NewPlayerTutorial/Plate").Require<UiRect>().ScreenArea();
    const TitleStrip* map = nullptr;
    for (const TitleStrip* strip : TitleStrip::Shown()) {
        if (strip->Owner().IsWithin(MapUI::Instance->Owner())) map = strip;
    }
    ASSERT_TRUE(map);
    EXPECT_FALSE(plate.Overlaps(map->Owner().Require<UiRect>().ScreenArea())) << "the plate lies on the map's title";
    EXPECT_FALSE(player.Find("NewPlayerTutorial/Plate/MapButtons/MapSkip")
                     .Require<UiRect>()
                     .ScreenArea()
                     .Overlaps(player.Find("SidebarToggle").Require<UiRect>().ScreenArea()))
        << "its button lies on the list's";

    LocalizationManager::SetLanguage("en");
    RunFor(0.5s);
    EXPECT_EQ(Tutorial()->CurrentMapStep(), NewPlayerTutorial::MapStep::PickLocation);
    EXPECT_TRUE(player.Sees("Pick a location"));
}

class Tours : public NewPlayer {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_NO_FATAL_FAILURE(GoTo(NewPlayerTutorial::CampSceneId, 0s));
        std::vector<MissionState> story;
        for (const int32_t id : {1, 2, 3, 1200, 4, 1201, 5, 201, 1202})
            story.push_back({.missionId = id, .mission_end = 1});
        story.push_back({.missionId = 6});
        standin::SetMissionStates(server.Client(), story, 6);
        ASSERT_TRUE(RunUntil(
            [] { return Tutorial() && Tutorial()->CurrentPhase() == NewPlayerTutorial::Phase::Running; }, 10s));
        // The first story mission after the chain is listed: the story counts as passed.
        standin::SetMissionStates(server.Client(), {{.missionId = 7}}, 7);
        ASSERT_TRUE(
            RunUntil([] { return Tutorial() && Tutorial()->CurrentPhase() == NewPlayerTutorial::Phase::Tour; }, 10s));
        RunFor(0.5s);
    }

    /// Plays one stop of the camp tour as a person does: walks to the resident, then clicks what the glow points at,
    /// and drags where it asks for a drag, until the tour moves on. Returns whether it did. Beside the resident with
    /// a window open, as the backpack that the upgrade leaves open, it asks to close the window rather than to press
    /// the talk button behind it: this departs from the press hint whenever the talk button is shown.
    bool FollowTheStop(int stop, const std::function<bool()>& dragged = {}) {
        for (int step = 0; step < 60; ++step) {
            if (!Tutorial() || Tutorial()->CurrentPhase() != NewPlayerTutorial::Phase::Tour ||
                Tutorial()->TourIndex() != stop) {
                return true;
            }
            const std::string text = Tutorial()->PlateText();
            const CharacterID resident = NewPlayerTutorial::CampResidents[static_cast<size_t>(stop)];
            const bool backpackOpen = InventoryUI::Instance && InventoryUI::Instance->IsOpen();
            EXPECT_FALSE(text.starts_with("Нажмите, чтобы поговорить") && backpackOpen)
                << "the glow points at the talk button behind the backpack";
            if (text.starts_with("Закройте это окно") ||
                (text.starts_with("Нажмите, чтобы поговорить") && backpackOpen)) {
                player.Press(KeyCode::Escape);
            } else if (text.starts_with("Подойдите к персонажу")) {
                StandAt(CampCharacter(resident)->Position2D() + Vec2(0.3f, 0));
            } else if (text.starts_with("Прочитайте") && player.Sees("Идём")) {
                player.Click("Идём");  // The conductor's confirmation of the chosen camp.
            } else if (dragged && dragged()) {
            } else if (const UiRect* glow = Tutorial()->GlowTarget()) {
                player.Click(glow->Owner());
            }
            RunFor(0.5s);
        }
        return false;
    }

    static bool InStep(NewPlayerTutorial::MapStep step) { return Tutorial() && Tutorial()->CurrentMapStep() == step; }
};

TEST_F(Tours, TheCampTourLeadsToTheTraderAndItsSkipGoesOnToTheMapTourWhichEndsTheTutorial) {
    EXPECT_TRUE(player.Sees("(1/5)")) << Tutorial()->PlateText();
    EXPECT_TRUE(player.Sees("Торговец")) << "the first stop is the trader";
    EXPECT_TRUE(MissionNavigationController::IsTutorialTargetActive()) << "guidance leads to him";

    player.Click("Пропустить обход лагеря");
    EXPECT_EQ(Store().GetInt("tutorial_tour_done_Путник"), 1);
    EXPECT_FALSE(MissionNavigationController::IsTutorialTargetActive());
    ASSERT_EQ(Tutorial()->CurrentPhase(), NewPlayerTutorial::Phase::Map);
    RunFor(0.2s);
    EXPECT_TRUE(player.Sees("Откройте карту"));
    EXPECT_FALSE(player.Finds("NewPlayerTutorial/Plate/MapButtons/MapNext"));

    player.Click("MapButton");
    RunFor(0.2s);
    EXPECT_TRUE(player.Sees("Это карта вашей локации"));
    player.Click("NewPlayerTutorial/Plate/MapButtons/MapNext");
    RunFor(0.2s);
    EXPECT_TRUE(InStep(NewPlayerTutorial::MapStep::OpenWorld));
    EXPECT_TRUE(player.Sees("Откройте карту мира"));

    player.Click("WorldTab");
    ASSERT_TRUE(RunUntil([] { return InStep(NewPlayerTutorial::MapStep::PickLocation); }, 2s));
    RunFor(0.2s);
    EXPECT_TRUE(player.Sees("Выберите локацию"));
    // The location it points at is scrolled into the atlas's sight, where its glow lay out of sight on the HUD beside
    // the window. This departs from scrolling a target into view during the camp's tour alone.
    const UiRect* location = Tutorial()->GlowTarget();
    ASSERT_TRUE(location);
    const Rect viewport = player.Find("WorldScroll/Viewport").Require<UiRect>().ScreenArea();
    const Rect seen = location->ScreenArea();
    EXPECT_TRUE(viewport.Overlaps(seen) && seen.Intersection(viewport).width >= seen.width - 1)
        << "the location to pick lies out of the atlas's sight";
    player.Click("ListGoLocalOnline1S");  // The atlas glides to the camp and shows it.
    ASSERT_TRUE(RunUntil([] { return InStep(NewPlayerTutorial::MapStep::LocationInfo); }, 2s));
    RunFor(0.2s);
    EXPECT_TRUE(player.Sees("Здесь написано, что ждёт"));
    player.Click("NewPlayerTutorial/Plate/MapButtons/MapNext");
    RunFor(0.2s);
    EXPECT_TRUE(player.Sees("Отсюда можно отправиться в путь"));
    player.Click("NewPlayerTutorial/Plate/MapButtons/MapNext");
    EXPECT_EQ(Store().GetInt("tutorial_map_done_Путник"), 1);
    EXPECT_EQ(Store().GetInt("tutorial_done_Путник"), 1);
    RunFor(0.2s);
    EXPECT_TRUE(player.Sees("Обучение пройдено. Удачи!"));
    EXPECT_EQ(Reports(), 1u);
    RunFor(5s);
    EXPECT_FALSE(Tutorial());
}

// At the trader's button that puts the hides into the sale, which stands between the amount's row and the buttons below
// it, beside the sale's list, with no side clear of the window's controls, the arrow points from below, where it
// touches the least of them: it lay on the plus and the amount. The arrow at the button for all of them keeps off them
// too. This departs from the arrow's first place, above its target, where no side is clear.
TEST_F(Tours, TheArrowAtTheTradersSaleKeepsOffThePlusAndTheAmount) {
    ASSERT_TRUE(standin::GiveItems(server, server.Client(), "Шкура", 5));
    RunFor(0.5s);
    for (int step = 0; step < 40 && !Tutorial()->PlateText().starts_with("Выберите все шкуры"); ++step) {
        const std::string text = Tutorial()->PlateText();
        if (text.starts_with("Подойдите к персонажу")) {
            StandAt(CampCharacter(NewPlayerTutorial::CampResidents[0])->Position2D() + Vec2(0.3f, 0));
        } else if (const UiRect* glow = Tutorial()->GlowTarget()) {
            player.Click(glow->Owner());
        }
        RunFor(0.5s);
    }
    ASSERT_TRUE(Tutorial()->PlateText().starts_with("Выберите все шкуры")) << Tutorial()->PlateText();
    const auto arrowKeepsOffTheAmount = [&](std::string_view when) {
        for (const Vec2i& size : {Vec2i(1920, 1080), Vec2i(1024, 768), Vec2i(1280, 720)}) {
            player.Resize(size.x, size.y);
            for (int frame = 0; frame < 10; ++frame) {
                RunFor(0.1s);
                const Rect arrow = player.Find("NewPlayerTutorial/Pointer").Require<UiRect>().ScreenArea();
                for (const std::string_view control : {"AmountLess", "AmountInput", "AmountMore", "AmountMax"}) {
                    if (Tutorial()->GlowTarget() == &player.Find(std::string(control)).Require<UiRect>()) continue;
                    const Rect area = player.Find(std::string(control)).Require<UiRect>().ScreenArea();
                    EXPECT_FALSE(arrow.Overlaps(area))
                        << when << ": the arrow lies on " << control << " at " << size.x << "x" << size.y;
                }
            }
        }
    };
    arrowKeepsOffTheAmount("all the hides");
    player.Click(Tutorial()->GlowTarget()->Owner());
    RunFor(0.5s);
    ASSERT_TRUE(Tutorial()->PlateText().starts_with("Положите предмет в корзину продаж")) << Tutorial()->PlateText();
    arrowKeepsOffTheAmount("the offer");
    // The glow round that button keeps off the amount's total just above it, which it lay on. This departs from the
    // glow's size, the target's and 32 more and the pulse on both axes: on a side where a text or control of the
    // window stands closer, it reaches only up to it.
    for (const Vec2i& size : {Vec2i(1920, 1080), Vec2i(1024, 768), Vec2i(1280, 720)}) {
        player.Resize(size.x, size.y);
        for (int frame = 0; frame < 10; ++frame) {
            RunFor(0.1s);
            const Rect glow = player.Find("NewPlayerTutorial/Glow").Require<UiRect>().ScreenArea();
            const Rect total = player.Find("AmountTotal").Require<Label>().LinesOnScreen();
            EXPECT_FALSE(glow.Overlaps(total)) << "the glow lies on the total at " << size.x << "x" << size.y;
            EXPECT_TRUE(glow.Contains(player.Find("Offer").Require<UiRect>().ScreenArea().Center()));
        }
    }
}

TEST_F(Tours, TheCampTourIsPlayedByDoingWhatTheGlowPointsAtAtEachOfTheFiveResidents) {
    ASSERT_TRUE(standin::GiveItems(server, server.Client(), "Шкура", 5));
    ASSERT_TRUE(standin::GiveItems(server, server.Client(), "Модоген", 6));
    // What the root of the mechanic's weapons asks besides 5 coins.
    ASSERT_TRUE(standin::GiveItems(server, server.Client(), "Металлолом", 10));
    ASSERT_TRUE(standin::GiveItems(server, server.Client(), "Клок шерсти", 5));
    RunFor(0.5s);
    InventoryUI& inventory = *InventoryUI::Instance;

    ASSERT_TRUE(FollowTheStop(0)) << Tutorial()->PlateText();
    EXPECT_EQ(NewPlayerTutorial::CountBackpackItem(inventory, "Шкура"), 0) << "the hides are sold";

    ASSERT_TRUE(FollowTheStop(1)) << Tutorial()->PlateText();

    bool triedBeside = false;
    const auto upgrade = [&] {
        const std::string text = Tutorial()->PlateText();
        if (text.starts_with("Перетащите оружие")) {
            player.Drag(NewPlayerTutorial::FindUpgradeWeapon(inventory)->Owner(), inventory.UpgradeItemSlot()->Owner());
            return true;
        }
        if (text.starts_with("Перетащите модоген")) {
            player.Drag(NewPlayerTutorial::FindInventoryItem(inventory, "Модоген", false)->Owner(),
                        inventory.UpgradeMaterialSlot()->Owner());
            return true;
        }
        if (text.starts_with("Нажмите «Улучшить»") && !triedBeside) {
            triedBeside = true;
            EXPECT_TRUE(Tutorial()->IsBlocking()) << "the one hint that blocks";
            // A click beside the button is caught: the backpack's close button does nothing.
            player.MouseDown(Vec2(1202, 76)).MouseUp();
            RunFor(0.3s);
            EXPECT_TRUE(inventory.IsUpgradePanelShown());
            RunFor(20s);
            EXPECT_FALSE(Tutorial()->IsBlocking()) << "after 20 s of the same hint the block is lifted";
            return true;
        }
        return false;
    };
    ASSERT_TRUE(FollowTheStop(2, upgrade)) << Tutorial()->PlateText();
    EXPECT_TRUE(triedBeside);

    ASSERT_TRUE(FollowTheStop(3)) << Tutorial()->PlateText();

    ASSERT_TRUE(FollowTheStop(4)) << Tutorial()->PlateText();
    ASSERT_TRUE(ArriveIn(NewPlayerTutorial::InfectedForestCampSceneId));
    ASSERT_TRUE(RunUntil([] { return Tutorial() && Tutorial()->CurrentPhase() == NewPlayerTutorial::Phase::Map; }));
    EXPECT_EQ(Store().GetInt("tutorial_tour_done_Путник"), 1);
}

TEST_F(Tours, LeavingTheCampEndsTheCampTour) {
    ASSERT_NO_FATAL_FAILURE(GoTo(3, 0s));
    ASSERT_TRUE(RunUntil([] { return Tutorial() && Tutorial()->CurrentPhase() != NewPlayerTutorial::Phase::Tour; }));
    EXPECT_EQ(Store().GetInt("tutorial_tour_done_Путник"), 1);
    EXPECT_EQ(Tutorial()->CurrentPhase(), NewPlayerTutorial::Phase::Map);
}

}  // namespace
}  // namespace cinder
