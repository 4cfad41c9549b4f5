/*
 * Exercises the administrator's story test tool against three replaceable services and a server
 * whose answers the tests write themselves. The fixture opens the tool from the administrator
 * panel; a click sends a request, Answer delivers the result, and the tool's texts and buttons are
 * read afterwards. Two choices are kept apart throughout: SelectedMonth, the chain shown in the
 * window, and ActiveMonth, the chain the server has confirmed, with -1 for none. A request stays
 * pending until its answer comes, and answers that nobody waits for change nothing. Ending the
 * session, by stop, transfer, lost connection or lost rights, closes the tool.
 */
#include "base/json.h"
#include "client/net/session_news.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/local_character_outlet.h"
#include "client/outlets/missions_outlet.h"
#include "client/outlets/players_outlet.h"
#include "client/shell/admin/admin_story_tool.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/controls/button.h"
#include "shared/catalogs/missions/mission_catalog.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

// The local character as the tool sees him. His level can be changed in the middle of a test: 1
// permits the tool and 0 ends its session.
struct Administrator final : LocalCharacterOutlet {
    std::optional<LocalCharacter> Character() const override { return character; }
    LocalCharacter character{.nickName = "Смотритель", .administratorLevel = 1};
};
struct World final : PlayersOutlet {
    bool Exists() const override { return true; }
    Object* NearbyQuestNpc(std::string_view key, int32_t scene) const override {
        // Found only under the key and scene that SelectOnServer names, so a tool that asked with
        // other values would get null. While `npc` is null he counts as not being near.
        return key == "Ded" && scene == 62 ? npc : nullptr;
    }
    Object* npc = nullptr;
};
// Plays the missions and dialogue windows. Tests change its fields to switch a feature off, end a
// mission or close a dialogue, and read `started` to see who was spoken to.
struct Story final : MissionsOutlet {
    bool HasMissionsWindow() const override { return missionsWindow; }
    std::optional<LocalMissionState> MissionState(int32_t id) const override {
        // Only the mission in `takenMission` has a state, and it is always a taken one;
        // `missionEnd` alone tells whether it is finished.
        return id == takenMission ? std::optional(LocalMissionState{.taken = true, .missionEnd = missionEnd})
                                  : std::nullopt;
    }
    bool HasDialogueWindow() const override { return dialogueWindow; }
    bool IsDialogueOpen() const override { return dialogue; }
    void StartDialogue(Object& speaker) override {
        // Just the address is kept, for comparison, so the speaker has to live as long as the test
        // looks at it.
        started = &speaker;
        dialogue = true;
    }
    void CloseDialogue() override { dialogue = false; }

    int32_t takenMission = 0;
    int32_t missionEnd = 0;
    bool missionsWindow = true;
    bool dialogueWindow = true;
    bool dialogue = false;
    Object* started = nullptr;
};

class AdminStory : public Play {
protected:
    void SetUp() override {
        session.Start();
        Instantiate("CanvasOnline");
        ASSERT_TRUE(ConnectToGameServer());
        MenuGameOnline::Instance->PanelAdministratorEn();
        RunFrames();
        // The tool is opened by its caption in the administrator panel, so the panel must be open
        // and laid out first.
        player.Click("Тест сюжета");
        RunFrames();
    }
    std::vector<AdminActionRequestMsg> Sent() { return server.Received<AdminActionRequestMsg>(); }
    bool Enabled(std::string_view button) { return player.Find(button).Require<Button>().IsInteractable(); }
    void Answer(AdminActionId action, uint8_t state, std::string message) {
        // Sent from the server's side of the connection, then given two frames to arrive and be
        // drawn.
        server.Client().Send(AdminActionResultMsg{.actionId = action, .state = state, .message = std::move(message)});
        RunFrames(2);
    }
    // The tool's state travels inside the ordinary message text, as JSON after a prefix; a text
    // without the prefix is shown as plain words.
    static std::string StateText(StoryTestState state) { return "storytest:" + ToJson(state); }
    /// Selects the chain of `month` on the server, whose objective 13101 is taken and given by "Ded" in scene 62.
    void SelectOnServer(int32_t month, bool taken = true) {
        // Takes a single step, so it reaches only a neighbour of the chain shown: from 0, one step
        // back wraps to 12, and from 12 one step on wraps to 0. Asking for 5 from 0 would stop at
        // 1.
        if (month != AdminStoryTool::SelectedMonth()) AdminStoryTool::Cycle(month == 12 ? -1 : +1);
        // The click has to come before the answer, since a result with no request pending is
        // ignored.
        player.Click("Select");
        Answer(AdminActionId::StoryTestSelectChain, 1,
               StateText({.month = month,
                          .missionId = 13101,
                          .taken = taken,
                          .missionName = "Дорога",
                          .status = "Выбрана",
                          .npcKey = "Ded",
                          .npcSceneId = 62}));
    }

    // These members are initialised when the fixture is constructed, before SetUp runs, so the
    // tool finds the replaced services from its first frame. The references let a test change them
    // later.
    Administrator& administrator = ProvideService<LocalCharacterOutlet, Administrator>();
    World& world = ProvideService<PlayersOutlet, World>();
    Story& story = ProvideService<MissionsOutlet, Story>();
};

TEST_F(AdminStory, CyclingWrapsRoundTheThirteenChainsWithoutTheServer) {
    ASSERT_TRUE(AdminStoryTool::IsOpen());
    EXPECT_EQ(player.Read("Chain"), "Основной сюжет");
    EXPECT_FALSE(player.Finds("AdminWindow")) << "the administrator panel makes room for the tool";
    // The panel is opened again only to read the caption of the tool's button, then closed so that
    // it does not cover the tool.
    MenuGameOnline::Instance->PanelAdministratorEn();
    RunFrames();
    EXPECT_TRUE(player.Sees("Тест сюжета: открыт"));
    MenuGameOnline::Instance->PanelAdministratorEx();
    // Chain 0 is the main story and 1 to 12 are the months, so a step back from 0 gives 12 and a
    // step on from 12 gives 0.
    player.Click("ChainPrevious");
    EXPECT_EQ(AdminStoryTool::SelectedMonth(), 12);
    EXPECT_EQ(player.Read("Chain"), "Рождественский предновогодний ивент");
    LocalizationManager::SetLanguage("en");
    // One step back and one on, 12 to 11 to 12, writes the same chain's name anew in English.
    player.Click("ChainPrevious").Click("ChainNext");
    EXPECT_EQ(player.Read("Chain"), "Christmas pre-New Year event") << "the event by its English name";
    LocalizationManager::SetLanguage("ru");
    player.Click("ChainNext");
    EXPECT_EQ(AdminStoryTool::SelectedMonth(), 0);
    EXPECT_EQ(player.Read("Status"), "Нажми «Выбрать цепочку». Существующий прогресс не сбрасывается.");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(player.Read("Mission"), "Выбери цепочку на сервере.");
    EXPECT_FALSE(Enabled("Go"));
}

TEST_F(AdminStory, TheJournalOpenedOverTheToolLiesInFrontOfIt) {
    JournalUI::Instance->ButtonJournalEn();
    JournalUI::Instance->OpenTab(JournalTab::Settings);
    RunFrames();
    // The tool's window stands over the left of the settings page, where the box of this row lies.
    player.Click("HideJoysticks/Box");
    EXPECT_TRUE(AdminStoryTool::IsOpen()) << "the tool stays open behind the journal";
    // Escape goes to the window in front, here the journal, and must not close the tool behind it.
    player.Press(KeyCode::Escape);
    player.Click("ChainNext");
    EXPECT_NE(AdminStoryTool::SelectedMonth(), 0) << "and comes back when the journal closes";
    player.Click("ChainPrevious");  // The choice outlives the session.
}

// Escape is the window's close button: it hides the tool, or ends the chain's test first when one is selected.
TEST_F(AdminStory, EscapeClosesTheToolAsItsCloseButtonDoes) {
    // No chain has been selected on the server, so there is nothing to stop and the tool closes
    // without a request.
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(AdminStoryTool::IsOpen());
    EXPECT_TRUE(Sent().empty());

    MenuGameOnline::Instance->PanelAdministratorEn();
    RunFrames();
    player.Click("Тест сюжета");
    SelectOnServer(0);
    player.Press(KeyCode::Escape);
    ASSERT_EQ(Sent().back().actionId, AdminActionId::StoryTestStop);
    EXPECT_TRUE(AdminStoryTool::IsOpen()) << "until the server confirms";
    // Only this confirmation hides the tool; had it closed at the key press, a refused stop would
    // leave the test running unseen.
    Answer(AdminActionId::StoryTestStop, 1, StateText({.month = 0}));
    EXPECT_FALSE(AdminStoryTool::IsOpen());
}

TEST_F(AdminStory, TheStatusFollowsALanguageChangedWhileTheToolIsOpen) {
    // A session that is not allowed is reset to the prompt.
    administrator.character.administratorLevel = 0;
    // One frame at level 0 is enough to end the session, so the level can be raised again and the
    // tool opened fresh.
    RunFrames();
    administrator.character.administratorLevel = 1;
    MenuGameOnline::Instance->PanelAdministratorEn();
    RunFrames();
    player.Click("Тест сюжета");
    RunFrames();
    ASSERT_EQ(player.Read("Status"), "Выбери цепочку. Прогресс сохраняется на этом персонаже.");
    LocalizationManager::SetLanguage("en");
    RunFrames();
    EXPECT_EQ(player.Read("Status"), "Select a chain. Progress is kept on this character.");
    LocalizationManager::SetLanguage("ru");
    RunFrames();

    // So do the server's words.
    player.Click("Select");
    Answer(AdminActionId::StoryTestSelectChain, 1, StateText({.missionId = 1, .status = "Цепочка выбрана."}));
    EXPECT_EQ(player.Read("Status"), "Цепочка выбрана.");
    LocalizationManager::SetLanguage("en");
    RunFrames();
    EXPECT_EQ(player.Read("Status"), "The chain is chosen.");
    LocalizationManager::SetLanguage("ru");
    RunFrames();
    EXPECT_EQ(player.Read("Status"), "Цепочка выбрана.");

    // And the tool's own words.
    player.Click("ChainNext");
    LocalizationManager::SetLanguage("en");
    RunFrames();
    EXPECT_EQ(player.Read("Status"), "Press \"Select chain\". Existing progress is not reset.");
    LocalizationManager::SetLanguage("ru");
    // Puts the choice back to chain 0, as it would otherwise still be 1 when the next session
    // opens.
    player.Click("ChainPrevious");
}

// The objective's title follows a language change at once, as the catalog holds it in both; a title that the catalog
// does not know stays as the server wrote it.
TEST_F(AdminStory, TheObjectivesTitleFollowsALanguageChangeBeforeTheNextReply) {
    // Takes the first mission with an English title, whichever it is, so the test does not hang on
    // one entry of the catalogue.
    const auto english = std::ranges::find_if(
        MissionCatalog::Defs(), [](const Mission& mission) { return mission.missionNameTranslations.contains("en"); });
    // Stops the test before `*english` could read past the end.
    ASSERT_NE(english, MissionCatalog::Defs().end());
    const Mission& mission = *english;
    player.Click("Select");
    Answer(
        AdminActionId::StoryTestSelectChain, 1,
        StateText({.missionId = mission.missionId, .missionName = mission.missionName, .status = "Цепочка выбрана."}));
    // The state sent has no `taken`, so the second line asks for the dialogue that gives the
    // mission.
    ASSERT_EQ(player.Read("Mission"), mission.missionName + "\nСначала прочти выдающий диалог");
    const size_t replies = Sent().size();

    LocalizationManager::SetLanguage("en");
    RunFrames();
    EXPECT_EQ(player.Read("Mission"),
              mission.missionNameTranslations.at("en") + "\nRead the dialogue that gives it first");
    LocalizationManager::SetLanguage("ru");
    RunFrames();
    EXPECT_EQ(player.Read("Mission"), mission.missionName + "\nСначала прочти выдающий диалог");
    EXPECT_EQ(Sent().size(), replies) << "nothing was asked of the server";

    // A server that already wrote it in English is followed back to Russian too.
    player.Click("Select");
    // The language is Russian while the server's title is English: the tool recognises the title
    // as the mission's own and shows the catalogue's Russian one.
    Answer(AdminActionId::StoryTestSelectChain, 1,
           StateText({.missionId = mission.missionId, .missionName = mission.missionNameTranslations.at("en")}));
    EXPECT_EQ(player.Read("Mission"), mission.missionName + "\nСначала прочти выдающий диалог");

    player.Click("Select");
    // The id is known but the title is not the catalogue's, so the title stays as sent while the
    // line under it is still translated.
    Answer(AdminActionId::StoryTestSelectChain, 1,
           StateText({.missionId = mission.missionId, .missionName = "Особое поручение"}));
    LocalizationManager::SetLanguage("en");
    RunFrames();
    EXPECT_EQ(player.Read("Mission"), "Особое поручение\nRead the dialogue that gives it first");
    LocalizationManager::SetLanguage("ru");
}

TEST_F(AdminStory, TheServerSelectsTheChainAndTheStepsFollowItsState) {
    player.Click("ChainPrevious").Click("Select");
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].actionId, AdminActionId::StoryTestSelectChain);
    EXPECT_EQ(Sent()[0].intArg, 12);
    EXPECT_EQ(player.Read("Status"), "Ожидаем ответ сервера…");
    // While the answer is awaited the chain cannot be changed, so the reply cannot meet another
    // choice than the one it was asked for.
    EXPECT_FALSE(Enabled("ChainNext"));
    Answer(AdminActionId::StoryTestSelectChain, 1,
           StateText({.month = 12,
                      .missionId = 13101,
                      .missionName = "Дорога",
                      .status = "Выбрана",
                      .npcKey = "Ded",
                      .npcSceneId = 62}));
    EXPECT_EQ(AdminStoryTool::ActiveMonth(), 12);
    EXPECT_EQ(player.Read("Chain"), "Рождественский предновогодний ивент\nВыбрана сервером");
    EXPECT_EQ(player.Read("Mission"), "Дорога\nСначала прочти выдающий диалог");
    EXPECT_EQ(player.Read("Status"), "Выбрана");
    // Prepare needs a mission that is taken, while Go already works, since walking to the NPC is
    // how it gets taken.
    EXPECT_FALSE(Enabled("Prepare")) << "not taken";
    EXPECT_TRUE(Enabled("Go"));

    player.Click("Go");
    EXPECT_EQ(Sent().back().actionId, AdminActionId::StoryTestGoToNpc);
    EXPECT_EQ(Sent().back().intArg, 13101);
    EXPECT_EQ(Sent().back().level, 2);
    Answer(AdminActionId::StoryTestGoToNpc, 1,
           StateText({.month = 12,
                      .missionId = 13101,
                      .taken = true,
                      .prepared = true,
                      .missionName = "Дорога",
                      .status = "Готово",
                      .npcKey = "Ded",
                      .npcSceneId = 62}));
    // With both `taken` and `prepared` set, the second line moves on from the giving dialogue to
    // the one to read now.
    EXPECT_EQ(player.Read("Mission"), "Дорога\nУсловия подготовлены — прочти диалог");
    EXPECT_TRUE(Enabled("Prepare"));

    player.Click("ChainNext");
    // The window now shows chain 0 while the server still holds 12, so the server's objective and
    // the steps that act on it are withdrawn.
    EXPECT_EQ(player.Read("Mission"), "Выбери цепочку на сервере.");
    for (const char* step : {"Prepare", "Go", "Dialogue"}) EXPECT_FALSE(Enabled(step)) << step;
    const size_t sent = Sent().size();
    // Called directly, past the disabled button, to show that the tool itself also holds the
    // request back.
    AdminStoryTool::Request(AdminActionId::StoryTestGoToNpc, 13101, 2);
    EXPECT_EQ(Sent().size(), sent) << "another chain than the server's";
}

TEST_F(AdminStory, ResultsThatDoNotConfirmAStateClearIt) {
    SelectOnServer(12);
    player.Click("Prepare");
    // State 0 with plain words is a refusal: the words are shown and the objective is forgotten,
    // but the active chain stays 12.
    Answer(AdminActionId::StoryTestPrepareObjective, 0, "Сервер отказал.");
    EXPECT_EQ(player.Read("Status"), "Сервер отказал.");
    EXPECT_FALSE(AdminStoryTool::State());
    EXPECT_EQ(AdminStoryTool::ActiveMonth(), 12);

    // Three answers that claim success without proving it: a state for month 3 when 12 was asked
    // for, JSON that breaks off, and an empty text.
    for (const std::string& message :
         {StateText({.month = 3, .status = "Март"}), std::string("storytest:{"), std::string("")}) {
        player.Click("Select");
        Answer(AdminActionId::StoryTestSelectChain, 1, message);
        EXPECT_FALSE(AdminStoryTool::State()) << message;
        EXPECT_EQ(AdminStoryTool::ActiveMonth(), 12) << message;
        // The request is settled even though its answer was no use; were it left pending, the next
        // Select would be blocked.
        EXPECT_EQ(AdminStoryTool::Pending(), AdminActionId::None);
    }
    EXPECT_EQ(player.Read("Status"), "Состояние задания не подтверждено. Выбери цепочку заново.");

    // A well-formed stop for the right chain, but not asked for, so the chain stays active.
    Answer(AdminActionId::StoryTestStop, 1, StateText({.month = 12}));
    EXPECT_EQ(AdminStoryTool::ActiveMonth(), 12) << "nothing was pending";
}

TEST_F(AdminStory, AnUnansweredRequestBlocksAndAConfirmedStopHides) {
    SelectOnServer(0);
    player.Click("StoryTest/Close");
    ASSERT_EQ(Sent().back().actionId, AdminActionId::StoryTestStop);
    // By 16 s the tool says that the server is late, yet keeps the request pending instead of
    // giving it up.
    RunFor(16s);
    EXPECT_EQ(player.Read("Status"), "Сервер ещё не подтвердил действие. Повторный запрос заблокирован.");
    // Cycling is called directly and still does nothing while the stop is pending.
    AdminStoryTool::Cycle(+1);
    EXPECT_EQ(AdminStoryTool::SelectedMonth(), 0);
    // The late answer is accepted as usual, since the request never ceased to be pending.
    Answer(AdminActionId::StoryTestStop, 1, StateText({.month = 0, .status = "Стоп"}));
    EXPECT_FALSE(AdminStoryTool::IsOpen());
    EXPECT_FALSE(player.Finds("StoryTest"));
    EXPECT_EQ(AdminStoryTool::ActiveMonth(), -1);
    MenuGameOnline::Instance->PanelAdministratorEn();
    RunFrames();
    EXPECT_TRUE(player.Sees("Тест сюжета"));
    // The longer caption would also hold the shorter one, so its absence is checked separately.
    EXPECT_FALSE(player.Sees("Тест сюжета: открыт"));
}

TEST_F(AdminStory, WithoutADialogueWindowTheDialogueButtonIsOff) {
    story.dialogueWindow = false;
    SelectOnServer(12);
    EXPECT_FALSE(Enabled("Dialogue"));
    EXPECT_TRUE(Enabled("Go"));
}

TEST_F(AdminStory, WithoutMissionsStepBackAndSkipAreOff) {
    SelectOnServer(12);
    EXPECT_TRUE(Enabled("StepBack"));
    EXPECT_TRUE(Enabled("Skip"));
    // Changed while the tool is open: the buttons follow the service from frame to frame, not only
    // when the chain is selected.
    story.missionsWindow = false;
    RunFrames(2);
    EXPECT_FALSE(Enabled("StepBack"));
    EXPECT_FALSE(Enabled("Skip"));
    EXPECT_TRUE(Enabled("Select"));
    const size_t before = Sent().size();
    player.Click("Skip");
    EXPECT_EQ(Sent().size(), before) << "a disabled button sends nothing";
}

TEST_F(AdminStory, TheDialogueButtonOpensThePinnedNpcAndHidesTheWindow) {
    SelectOnServer(12);
    // The NPC is not near yet, so the click gives only a hint and starts no dialogue.
    player.Click("Dialogue");
    EXPECT_EQ(player.Read("Status"), "Нужный NPC ещё не рядом. Дождись загрузки или нажми «К следующему диалогу».");
    Object& npc = Object::Create("Ded");
    world.npc = &npc;
    player.Click("Dialogue");
    EXPECT_EQ(story.started, &npc);
    RunFrames();
    EXPECT_FALSE(player.Finds("StoryTest")) << "hidden during the dialogue";
    Object* pinned = nullptr;
    // The return value says whether a dialogue opened by the tool is still going on, and the
    // argument receives its NPC.
    EXPECT_TRUE(AdminStoryTool::TryResolvePinnedNpc(pinned));
    EXPECT_EQ(pinned, &npc);
    world.npc = nullptr;
    // True with a null NPC differs from false: the dialogue is still the tool's, but its speaker
    // is gone.
    EXPECT_TRUE(AdminStoryTool::TryResolvePinnedNpc(pinned));
    EXPECT_EQ(pinned, nullptr) << "the NPC left: the dialogue is to close";
    // Once the dialogue is over, the next frame lets the NPC go and shows the window again.
    story.dialogue = false;
    RunFrames();
    EXPECT_FALSE(AdminStoryTool::TryResolvePinnedNpc(pinned));
    EXPECT_TRUE(player.Finds("StoryTest"));
}

TEST_F(AdminStory, AMissionDoneElsewhereAsksForTheChainAgain) {
    SelectOnServer(12);
    story.takenMission = 13101;
    // The change is announced, but the mission is still taken and `missionEnd` is 0, so the only
    // request remains the one from SelectOnServer.
    story.OnMissionStatesChanged.Raise();
    RunFrames();
    EXPECT_EQ(Sent().size(), 1u) << "still taken";
    story.missionEnd = 1;
    story.OnMissionStatesChanged.Raise();
    RunFrames(3);
    // The finished mission makes the tool ask for the chain by itself, which is the second
    // request.
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent().back().actionId, AdminActionId::StoryTestSelectChain);
    EXPECT_EQ(Sent().back().intArg, 12);
}

TEST_F(AdminStory, ATransferReopensTheWindowOnTheSameChain) {
    SelectOnServer(12);
    const Ref<TcpGameClient> client = TcpGameClient::Instatnce;
    // Gives the connection the same nick as the character that the Administrator service reports.
    client->UpdateCharacterName("Смотритель");
    SessionNews& news = Service<SessionNews>();
    news.OnTransferBegun.Raise(client);
    // The session ends as soon as the transfer begins; what has to survive it is the chain to
    // return to.
    EXPECT_FALSE(AdminStoryTool::IsOpen());
    EXPECT_EQ(AdminStoryTool::ActiveMonth(), -1);
    news.OnTransferConfirmed.Raise(client);
    RunFrames(2);
    EXPECT_TRUE(AdminStoryTool::IsOpen());
    EXPECT_EQ(AdminStoryTool::SelectedMonth(), 12);
    EXPECT_EQ(Sent().back().actionId, AdminActionId::StoryTestSelectChain);
    EXPECT_EQ(Sent().back().intArg, 12);
    // The first request came from SelectOnServer and the second from the reopened tool, so the
    // chain is asked for just once.
    EXPECT_EQ(Sent().size(), 2u);

    news.OnTransferBegun.Raise(client);
    // Cancelling must not bring the tool back, although a chain was open when the transfer began.
    news.OnTransferCancelled.Raise(client);
    RunFrames(2);
    EXPECT_FALSE(AdminStoryTool::IsOpen()) << "a failed transfer ends the session";
}

TEST_F(AdminStory, TheSessionEndsWithTheHudOrTheConnection) {
    SelectOnServer(12);
    server.Client().Close();
    RunFrames(2);
    EXPECT_FALSE(AdminStoryTool::IsOpen());
    EXPECT_EQ(AdminStoryTool::ActiveMonth(), -1);

    // Destroying the HUD's root takes the tool's window with it, and the canvas made next has a
    // toggle nobody has bound yet.
    MenuGameOnline::Instance->Owner().Root().Destroy();
    RunFrames();
    EXPECT_FALSE(player.Finds("StoryTest"));
    Instantiate("CanvasOnline");
    RunFrames();
    MenuGameOnline::Instance->PanelAdministratorEn();
    EXPECT_TRUE(
        MenuGameOnline::Instance->Owner().Root().FindDeep("AdminStory")->Require<Button>().OnClick.HasSubscribers())
        << "the new HUD's toggle is bound";
}

}  // namespace
}  // namespace cinder
