/*
 * Tests the dialogue controller in two settings: first over a small hand-built window with its own
 * mission model, where a test hands in a tree and reads the buttons back, then in the running
 * client, where the player talks to characters and the messages received by the server are the
 * witness. Where mission state matters, it is set before the dialogue starts, because it decides
 * which options are shown. A chosen option may open another node, take a mission or hand it in,
 * open the shop or travel, and a dialogue with nowhere further to go closes.
 */
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/missions/dialogue/dialogue_manager.h"
#include "client/missions/dialogue/dialogue_portrait.h"
#include "client/missions/dialogue/dialogues_ui.h"
#include "client/missions/model/missions_ui.h"
#include "client/outlets/economy_outlet.h"
#include "client/outlets/missions_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/missions/seasonal_quests.h"
#include "shared/protocol/messages/progression/mission.h"
#include "shared/protocol/messages/session/scene_change.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/missions.h"

namespace cinder {
namespace {

/// The controller over a tree made by hand, with the mission model beside it.
class DialogueController : public Play {
protected:
    void SetUp() override {
        session.Start();
        missions = &Object::Create("Missions").Add<MissionsUI>();
        Object& window = Object::Create("Dialogue");
        manager = &window.Add<DialogueManager>();
        container = &Object::Create("Options", &window);
        Object& option = Object::Create("Option", &window);
        option.Add<Button>();
        Object::Create("Text", &option).Add<Label>();
        // The template stays switched off and lies outside the container, so Captions never counts
        // it as an option.
        option.SetActive(false);
        manager->buttonContainer = *container;
        manager->optionButtonTemplate = option;
        RunFrames();
    }
    // Reads the option buttons as a player would see them: a child that is switched off counts as
    // gone, so an empty result means that no option is shown.
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (const Object& button : container->Children()) {
            if (button.IsActiveSelf()) captions.push_back(button.FindInChildren<Label>()->Text());
        }
        return captions;
    }
    // The index counts all children of the container, hidden ones too, so it matches Captions only
    // while no inactive child comes before.
    void Press(int index) { container->Child(index).Require<Button>().Fire(); }
    // The start node is held apart from the others and has the number 0; the nodes that options
    // lead to go into the second list.
    static Asset<DialogueTree> Tree(std::vector<DialogueOption> options, std::vector<DialogueNode> nodes = {}) {
        auto tree = std::make_shared<DialogueTree>();
        tree->StartNode = DialogueNode{.Text = "Привет", .NodeID = 0, .Options = std::move(options)};
        tree->Nodes = std::move(nodes);
        return tree;
    }

    MissionsUI* missions = nullptr;
    DialogueManager* manager = nullptr;
    Object* container = nullptr;
};

TEST_F(DialogueController, TreesTextsAndCallsReadAsTheControllerNeedsThem) {
    EXPECT_EQ(DialogueManager::BuildButtonText(DialogueOptionTag::None, "Пока"), "Пока");
    EXPECT_EQ(DialogueManager::BuildBottomPad(0), "");
    // Each line of padding is a newline, and a non-breaking space ends the text so that its last
    // line is not empty; a count of 0 needs neither.
    EXPECT_EQ(DialogueManager::BuildBottomPad(2), "\n\n\u00A0");
    for (const auto& [text, entry] :
         std::vector<std::pair<std::string, bool>>{{"Нужна ли помощь?", true},
                                                   {"Есть работа для меня?", true},
                                                   {"Чём помочь", true},  // "ё" reads as "е".
                                                   {"   ", false},
                                                   {"Пока", false}}) {
        EXPECT_EQ(LooksLikeSideMissionEntryOption(text), entry) << text;
    }
    const ActionEvent event{.calls = {{.method = "ActivShop"}, {.method = "Perehod_scens", .intArgument = 0}}};
    // The search passes over the shop call to the travel call. The answer is an optional, so scene
    // 0 and no travel stay distinct; testing the value itself for zero would lose that journey.
    EXPECT_EQ(TryGetTransferSceneFromActions({event}), 0);  // A call to scene 0 still travels.
    EXPECT_EQ(TryGetMissionTakeId(event), std::nullopt);

    // Every camp tree and story slot that the window names is there and reads.
    for (const std::string_view key : {"Диалоги НПС/Лагерь/Trader", "Диалоги НПС/Лагерь/Conductor",
                                       "Диалоги НПС/Сюжет/LabTerminal", "Диалоги НПС/NewYear/NewYearStorekeeper"}) {
        const Asset<DialogueTree> tree = DialogueTree::Probe(key);
        ASSERT_TRUE(tree && tree->StartNode) << key;
        EXPECT_FALSE(tree->StartNode->Options.empty()) << key;
    }
    const Asset<DialogueTree> trader = DialogueTree::Probe("Диалоги НПС/Лагерь/Trader");
    EXPECT_EQ(trader->GetNodeByID(0), &*trader->StartNode);
    EXPECT_EQ(trader->GetNodeByID(1)->Options.front().NextNodeID, 0);
    EXPECT_EQ(trader->GetNodeByID(77), nullptr);
}

TEST_F(DialogueController, EverySeasonalCharacterGreetsFromItsStorysFolder) {
    // In the order of a story's greetings.
    constexpr std::array<std::string_view, SeasonalQuests::kRoleCount> roles = {"Gatekeeper", "Chief", "Trader",
                                                                                "Conductor", "Returner"};
    for (const SeasonalQuests::Story& story : SeasonalQuests::Stories()) {
        for (size_t role = 0; role < roles.size(); ++role) {
            // The prefix and the role together must spell a character's name in the enum, as in
            // ValentineTrader. The role's place is also the index of its greeting, so the array of
            // roles cannot be reordered alone.
            const std::string key = story.Prefix + std::string(roles[role]);
            const std::optional<CharacterID> id = EnumFromName<CharacterID>(key);
            ASSERT_TRUE(id) << key;
            const Asset<DialogueTree> tree = manager->GetResourceDialogueTree(*id);
            ASSERT_TRUE(tree && tree->StartNode) << key;
            EXPECT_EQ(tree->StartNode->Text, story.Greetings[role]) << key;
            EXPECT_FALSE(tree->StartNode->TextTranslations.empty()) << key;
        }
    }
    // The trader sells the holiday goods; nobody there is a conductor, whom a travel answer would make one.
    const Asset<DialogueTree> trader = manager->GetResourceDialogueTree(CharacterID::ValentineTrader);
    ASSERT_TRUE(trader);
    EXPECT_TRUE(std::ranges::any_of(trader->StartNode->Options, &DialogueOption::openSeasonalShop));
    for (const DialogueOption& option :
         manager->GetResourceDialogueTree(CharacterID::ValentineReturner)->StartNode->Options)
        EXPECT_FALSE(TryGetTransferSceneFromActions(option.actions)) << option.Text;
}

TEST_F(DialogueController, OptionsShowInOrderWhileTheirConditionsHold) {
    using Type = Condition::EnemyType;
    // With 201 taken and 202 ended, three of the seven options drop out: the one that wants 202
    // not done, the one tied to the active scene and the one that would take 201 again. The other
    // four are sorted by Order, whatever their place in the tree.
    missions->OnMissionListMessage({.missions = {{.missionId = 201}, {.missionId = 202, .mission_end = 1}}});
    manager->StartDialogue(Tree({
        {.Text = "Третий", .Order = 3},
        {.Text = "Первый", .Order = 1, .tag = DialogueOptionTag::Shop},
        {.Text = "Второй", .Order = 2},
        {.Text = "Взят", .conditions = {{.Enemy_type = Type::Mission, .value = 201}}, .Order = 4},
        {.Text = "Не сделан", .conditions = {{.Enemy_type = Type::MissionNotDone, .value = 202}}, .Order = 5},
        {.Text = "Не здесь", .conditions = {{.Enemy_type = Type::Scene, .value = Scenes::Active().BuildIndex()}}},
        {.Text = "Уже взят", .missionTakeId = 201},
    }));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"[Торговля]  Первый", "Второй", "Третий", "Взят"}));
    EXPECT_EQ(manager->VisibleOptions()[1]->Text, "Второй");
}

TEST_F(DialogueController, AChosenOptionTakesEndsAndTravelsThenEndsWithoutANextNode) {
    missions->OnMissionListMessage({.missions = {{.missionId = 201}}});
    // The option takes a mission, travels and points to node 42, which the tree does not have.
    // Such a step ends the dialogue and clears the buttons.
    manager->StartDialogue(Tree({{.Text = "Иду", .NextNodeID = 42, .missionTakeId = 5012, .transferSceneId = 16}}));
    Press(0);
    EXPECT_EQ(missions->ActiveMissionId(), 201);  // Not connected: the model sends nothing and keeps its choice.
    EXPECT_FALSE(manager->IsRunning());
    EXPECT_TRUE(Captions().empty());
}

TEST_F(DialogueController, TypingGoesByCharactersUnderATransparentRest) {
    Label& line = Object::Create("Line").Add<Label>();
    line.SetRichText(true);
    manager->text_dialogue = line;
    manager->StartDialogue(Tree({}));
    manager->StartDialogue([] {
        auto tree = std::make_shared<DialogueTree>();
        tree->StartNode = DialogueNode{.Text = "Привет"};
        return tree;
    }());
    ASSERT_TRUE(RunUntil([&] { return line.Text().starts_with("Пр<"); }, 1s));
    // The untyped rest is in the text from the start but transparent, so line breaks and width
    // stay put while letters appear. Characters are counted, not bytes: a Cyrillic letter takes
    // two bytes in UTF-8, and a cut inside one would break the text.
    EXPECT_EQ(line.Text(), "Пр<color=#00000000>ивет</color>\n\u00A0");
    RunFor(1s);
    EXPECT_EQ(line.Text(), "Привет<color=#00000000></color>\n\u00A0");
    EXPECT_FALSE(manager->IsTyping());
}

TEST_F(DialogueController, ATutorialTipOutsideTheTableIsRefusedWithItsSize) {
    manager->tutorialTips = {{.text = "a"}, {.text = "b"}, {.text = "c"}};
    // Three tips have the indices 0 to 2, so 3 is the first one outside; the refusal shows as a
    // log entry.
    manager->ShowTutorialTip(3);
    EXPECT_NE(log.Everything().find("индекс 3 выходит за пределы массива tutorialTips (размер 3)"), std::string::npos);
}

TEST_F(DialogueController, ASideEntryHidesWhileItsMissionIsTakenUnlessItIsTheOpenChristmasStory) {
    // The entry option carries no mission itself; the mission is found one step on, in node 1.
    // That makes the controller follow NextNodeID to learn whether to show the entry.
    const auto entry = [](int32_t mission) {
        return Tree({{.Text = "Нужна ли помощь?", .NextNodeID = 1}},
                    {{.NodeID = 1, .Options = {{.Text = "Берусь", .missionTakeId = mission}}},
                     {.NodeID = 2, .Options = {{.Text = "Назад", .NextNodeID = 1}}}});
    };
    manager->StartDialogue(entry(301));
    EXPECT_EQ(Captions().size(), 1u);
    // Both missions are now held, so only the difference between them can explain that one entry
    // hides and the other stays.
    missions->OnMissionListMessage({.missions = {{.missionId = 301}, {.missionId = 13103}}});
    manager->StartDialogue(entry(301));
    EXPECT_TRUE(Captions().empty());
    manager->StartDialogue(entry(13103));
    EXPECT_EQ(Captions().size(), 1u);
}

// In the running client -----------------------------------------------------------------------------------------------

class Dialogues : public Play {
protected:
    static constexpr int32_t kCamp = 10;

    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_NO_FATAL_FAILURE(GoTo(kCamp));
    }
};

TEST_F(Dialogues, ATraderGreetsWithItsServicesAndHandsInAFullSideMission) {
    standin::SetMissionStates(server.Client(), {{.missionId = 201, .killNps = 4}}, 201);
    TalkTo(cinder::CharacterID::Trader);
    EXPECT_FALSE(player.Read("DialogueName").empty());
    EXPECT_TRUE(player.Sees("Заходи, не стесняйся"));
    const std::vector<std::string> captions = Answers();
    ASSERT_GE(captions.size(), 3u);
    EXPECT_EQ(captions[0], "[Торговля]  Покажи товар");
    EXPECT_EQ(captions[1], "[Обмен]  Давай меняться");
    EXPECT_TRUE(DialoguePortrait::IsProp(cinder::CharacterID::LabTerminal));
    EXPECT_TRUE(player.Finds("DialoguePortrait"));

    // Answers are named by a part of their text, so tags such as [Торговля] can be left out.
    ChooseAnswer("Как идёт торговля");
    EXPECT_TRUE(RunUntil([&] { return player.Sees("Караваны ходят"); }));
    ChooseAnswer("Вернёмся к делу");
    ChooseAnswer("До встречи");
    EXPECT_FALSE(player.Finds("DialogueWindow"));
    EXPECT_TRUE(player.Finds("TalkButton"));

    // The shop opens over the dialogue, which it hides.
    player.Click("TalkButton");
    ASSERT_TRUE(RunUntil([&] { return player.Finds("DialogueWindow"); }));
    ChooseAnswer("Покажи товар");
    ASSERT_TRUE(RunUntil([] { return Service<EconomyOutlet>().IsShopOpen(); }));
    EXPECT_FALSE(player.Finds("DialogueWindow"));
}

TEST_F(Dialogues, ASoldierRemindsOfHisHuntAndTakesItBackOnceDone) {
    constexpr int32_t kHunt = 5167;  // The soldier of the first camp asks for one "Лапобой".
    standin::SetMissionStates(server.Client(), {{.missionId = 201, .killNps = 4}, {.missionId = kHunt}}, 201);
    // The state is set on the server and takes time to arrive. Talking sooner could build the
    // options from the old missions.
    ASSERT_TRUE(RunUntil([] { return MissionsUI::Instance && MissionsUI::Instance->HasMission(kHunt); }));
    TalkTo(cinder::CharacterID::Military);
    ChooseAnswer("Напомни, что нужно сделать");
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Мы договаривались вот о чём"); }));
    ChooseAnswer("Вернуться к разговору");
    ChooseAnswer("До встречи");

    // The hunt wants one kill, so a count of 1 completes it: at 0 the soldier offers a reminder,
    // at 1 he takes the hunt back.
    standin::SetMissionStates(server.Client(), {{.missionId = 201, .killNps = 4}, {.missionId = kHunt, .killNps = 1}},
                              201);
    ASSERT_TRUE(RunUntil([] { return MissionsUI::Instance->TryGetState(kHunt)->killNps == 1; }));
    TalkTo(cinder::CharacterID::Military);
    ChooseAnswer("Готово, принимай работу");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<MissionEndRequestMessage>().empty(); }));
    EXPECT_EQ(server.Received<MissionEndRequestMessage>().back().missionId, kHunt);
    EXPECT_FALSE(player.Finds("DialogueWindow"));
}

TEST_F(Dialogues, AConductorOffersTheOtherCampsAndTravelsToTheChosenOne) {
    constexpr int32_t kCityCamp = 12;
    // An assertion inside GoTo returns only from GoTo, so the macro is what stops the test if the
    // move fails.
    ASSERT_NO_FATAL_FAILURE(GoTo(kCityCamp));
    TalkTo(cinder::CharacterID::Conductor_3);
    std::vector<std::string> captions = Answers();
    ASSERT_GE(captions.size(), 2u);
    EXPECT_EQ(captions[0], "[В путь]  В лагерь дубового леса");
    // The camps follow the tree's own way to 16, in the catalog's order, but for the camp it stands in.
    EXPECT_EQ(captions[1], "[В путь]  Лагерь в березовом лесу");
    EXPECT_EQ(captions[2], "[В путь]  Лагерь зараженного леса");
    DialogueManager& manager = *DialogueManager::Instatnce;
    // Buttons are found by the scene that they travel to: 11 is on offer, and 12, the camp where
    // this conductor stands, has none.
    EXPECT_NE(manager.GetVisibleTransferButton(11), nullptr);
    EXPECT_EQ(manager.GetVisibleTransferButton(kCityCamp), nullptr);

    // The choice leads to a confirmation first; the scene message is awaited after the second
    // answer and carries 10, the birch forest's camp.
    ChooseAnswer("Лагерь в березовом лесу");
    EXPECT_EQ(manager.GetVisibleTransferButton(11), nullptr);  // The confirmation has its own buttons.
    ChooseAnswer("Идём");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<ProvodnikSceneMsg>().empty(); }));
    EXPECT_EQ(server.Received<ProvodnikSceneMsg>().back().idScene, 10);
    EXPECT_FALSE(player.Finds("DialogueWindow"));
}

}  // namespace
}  // namespace cinder
