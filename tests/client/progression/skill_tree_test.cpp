#include <string>
#include <vector>

#include "client/outlets/progression_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/progression/skills/manual_skill_tree.h"
#include "client/progression/skills/skills_client_cache.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"
#include "tests/support/common/cyrillic.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/progress.h"

namespace cinder {
namespace {

/// The skills tab of the journal, against the stand-in, which gives a new character ten points to spend.
class SkillTree : public Play {
protected:
    // Waiting for HasState matters: until the first state has arrived, the points and levels that
    // the tests read are not the server's.
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        player.Click("JournalButton").Click("JournalTabs/Navok");
        ASSERT_TRUE(RunUntil([] { return ManualSkillTree::Instance && ManualSkillTree::Instance->HasState(); }));
    }

    static ManualSkillTree& Tree() { return *ManualSkillTree::Instance; }
    // A node without an entry has never been raised, so a missing entry counts as level 0.
    static int32_t Level(int32_t nodeId) {
        const auto* level = Tree().Levels().Find(nodeId);
        return level ? *level : 0;
    }
};

TEST_F(SkillTree, OpensOnTheMachineGunRootAndRaisesItOnlyWithTheServersState) {
    EXPECT_TRUE(Tree().IsOpen());
    EXPECT_EQ(Tree().CurrentTree(), "mg");
    EXPECT_EQ(Tree().SelectedNodeId(), 101);  // Nothing was selected, so the tree's root is.
    EXPECT_EQ(player.Read("SkillPoints"), L::T("skills.points_hud", 10));
    EXPECT_EQ(player.Read("DetailName"), "Урон: пулемёт");
    EXPECT_EQ(player.Read("Node101/Level"), "0/25");
    EXPECT_EQ(server.Received<GetPlayerSkillsRequest>().back().playerName, "Путник");

    // The stand-in holds its answer back: the click only asks.
    server.Replace(MessageId::UpgradeSkillNodeRequest);
    player.Click("Node101/Upgrade");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<UpgradeSkillNodeRequest>().empty(); }));
    EXPECT_EQ(server.Received<UpgradeSkillNodeRequest>().back().nodeId, 101);
    // Gives the client a few frames in which it could wrongly raise the node by itself.
    RunFrames(3);
    EXPECT_EQ(Level(101), 0);
    EXPECT_EQ(player.Read("Node101/Level"), "0/25");

    // The nodes travel as id:level pairs, so this puts node 101 at level 1 and leaves 9 of the 10
    // points.
    server.Client().Send(SkillTreeStateResponse{.skillPoints = 9, .skillNodes = "101:1"});
    ASSERT_TRUE(RunUntil([] { return Level(101) == 1; }));
    EXPECT_EQ(player.Read("Node101/Level"), "1/25");
    EXPECT_EQ(player.Read("SkillPoints"), L::T("skills.points_hud", 9));
    EXPECT_EQ(player.Read("BranchLine"), L::T("skills.branch", 1, 225));
    // The weapon is looked up by its key, spelled with е, while the label above has ё.
    EXPECT_EQ(SkillsClientCache::WeaponBonus(0, "пулемет", SkillStat::WeaponDamage), 1);
}

TEST_F(SkillTree, AGatedNodeShowsWhyAndSendsNothing) {
    // Changing the tree also moves the selection to the new tree's root, 201.
    player.Click("Tab_sn");
    EXPECT_EQ(Tree().CurrentTree(), "sn");
    EXPECT_EQ(Tree().SelectedNodeId(), 201);
    player.Click("Node204/Inspect");  // Its parent 202 has no level yet.
    EXPECT_EQ(Tree().SelectedNodeId(), 204);
    EXPECT_EQ(player.Read("DetailRequirement"), "Сначала нужен навык «Дистанция»");
    EXPECT_FALSE(player.Find("DetailUpgrade").Require<Button>().IsInteractable());
    EXPECT_FALSE(player.Find("Node204/Upgrade").Require<Button>().IsInteractable());
    // The number sent so far is compared at the end, so the check holds whatever went out before.
    const size_t sent = server.Received<UpgradeSkillNodeRequest>().size();
    // This call goes past the disabled button, so the tree itself has to refuse it. The click
    // after it tries the button.
    Tree().UpgradeSelected();
    player.Click("DetailUpgrade");
    RunFrames(3);
    EXPECT_EQ(server.Received<UpgradeSkillNodeRequest>().size(), sent);

    // A node of a hidden tree cannot be selected.
    Tree().Inspect(101);
    EXPECT_EQ(Tree().SelectedNodeId(), 204);
    // A key that names no tree is ignored, and the current tree stays.
    Tree().SelectTree("xx");
    EXPECT_EQ(Tree().CurrentTree(), "sn");
}

TEST_F(SkillTree, TheStandInRaisesANodeAndTheResetGivesEveryPointBack) {
    player.Click("Node101/Upgrade");
    RunFrames(10);
    ASSERT_TRUE(RunUntil([] { return Level(101) == 1; }));
    // The second click comes only after the first level has arrived. Each level costs one point:
    // 10 - 2 = 8.
    player.Click("Node101/Upgrade");
    ASSERT_TRUE(RunUntil([] { return Level(101) == 2; }));
    EXPECT_EQ(Tree().Points(), 8);
    EXPECT_EQ(player.Read("Node101/Level"), "2/25");

    // This click only opens the question. The reset is requested by Confirm, and the single
    // request counted at the end shows that nothing was sent twice.
    player.Click("ResetSkills");
    EXPECT_EQ(player.Read("ConfirmationBox/Title"), L::T("skills.reset_title"));
    EXPECT_EQ(player.Read("ConfirmationBox/Question"), L::T("skill.reset_confirm_text_free"));
    player.Click("ConfirmationBox/Confirm");
    // The box closes with the click itself, before the server has answered.
    EXPECT_FALSE(player.Finds("ConfirmationBox"));
    ASSERT_TRUE(RunUntil([] { return Level(101) == 0; }));
    EXPECT_EQ(Tree().Points(), 10);
    EXPECT_EQ(server.Received(MessageId::ResetSkillsRequest).size(), 1u);
}

TEST_F(SkillTree, AResetItemAsksTheSameQuestionWithTheJournalClosed) {
    // Closing the journal hides the tree but leaves its instance alive, so it can still be asked
    // whether it is open.
    player.Press(KeyCode::Escape);
    ASSERT_FALSE(Tree().IsOpen());
    server.ForgetReceived();
    // Asks through the outlet instead of the tab's own button, and the same question has to come
    // up.
    ASSERT_TRUE(Service<ProgressionOutlet>().ShowSkillResetConfirm(SlotType::Inventory, 3, 1));
    EXPECT_EQ(player.Read("ConfirmationBox/Question"), L::T("skill.reset_confirm_text_free"));
    // The box has to outlast a few frames with the journal closed before it is answered.
    RunFrames(3);
    player.Click("ConfirmationBox/Confirm");
    EXPECT_FALSE(player.Finds("ConfirmationBox"));
    ASSERT_TRUE(RunUntil([&] { return !server.Received(MessageId::ResetSkillsRequest).empty(); }));
    EXPECT_EQ(server.Received(MessageId::ResetSkillsRequest).size(), 1u);
}

TEST_F(SkillTree, AMaxedNodeAndARefusalFromTheServer) {
    // Sent by the server directly, since the ten starting points could never pay for 25 levels.
    server.Client().Send(SkillTreeStateResponse{.skillPoints = 3, .skillNodes = "101:25"});
    ASSERT_TRUE(RunUntil([] { return Level(101) == 25; }));
    EXPECT_EQ(player.Read("Node101/Level"), "MAX");
    // The node loses its upgrade button, while the button in the details stays and says that the
    // node is at its maximum.
    EXPECT_FALSE(player.Finds("Node101/Upgrade"));
    EXPECT_EQ(player.Read("DetailUpgrade"), L::T("skills.maxed"));
    EXPECT_EQ(player.Read("DetailRequirement"), "");

    // The server's own wording is what the player gets to read.
    server.Client().Send(UpgradeSkillNodeResponse{.success = false, .message = "Недостаточно очков навыков"});
    EXPECT_TRUE(player.WaitFor("Недостаточно очков навыков").Sees("Недостаточно очков навыков"));
}

// Each text reads in English in the first frame that shows it, where the labels' translator, which looks at them
// twice a second, departs from that pace.
TEST_F(SkillTree, EverySkillReadsInEnglishAndTurnsBackToTheCataloguesRussian) {
    // The journal is closed while the language changes, so that opening it again shows the tab in
    // English for the first time.
    player.Click("JournalPanel/Sheet/Close");
    LocalizationManager::SetLanguage("en");
    // Longer than the half second between two passes of the translator, so one pass is over before
    // the tab opens.
    RunFor(0.6s);
    player.Click("JournalButton").Click("JournalTabs/Navok");
    // One frame only: with more, the translator could put a Russian text right and hide that it
    // was first shown untranslated.
    RunFrames(1);
    EXPECT_FALSE(HasCyrillic(player.Read("Node101/Name"))) << player.Read("Node101/Name");
    for (const SkillNode& node : SkillCatalog::Nodes()) {
        // The tree has to be chosen first, because a node of a hidden tree cannot be selected.
        Tree().SelectTree(node.Tree);
        Tree().Inspect(node.Id);
        RunFrames(1);
        const std::string nodeName = "Node" + std::to_string(node.Id) + "/Name";
        for (const std::string& part :
             {std::string("DetailName"), std::string("DetailEffect"), std::string("DetailMaximum"), nodeName}) {
            EXPECT_FALSE(HasCyrillic(player.Read(part))) << node.Id << " " << part << ": " << player.Read(part);
        }
    }
    // The loop left this node selected, so its details should turn back to the catalogue's texts
    // without being opened again.
    const SkillNode& last = SkillCatalog::Nodes().back();
    LocalizationManager::SetLanguage("ru");
    RunFor(0.6s);
    EXPECT_EQ(player.Read("DetailName"), last.Name);
    EXPECT_EQ(player.Read("DetailEffect"), last.Desc);
    EXPECT_EQ(player.Read("DetailMaximum"), last.AtMax);
}

TEST_F(SkillTree, AnAdrenalineNoticeIsNeverShownAndSpeedsFireForItsSeconds) {
    auto& skills = Service<ProgressionOutlet>();
    // The rate is compared with this starting value, so the test does not depend on what the
    // multiplier is without the skill.
    const float before = skills.FireRateMultiplier(0, "снайперка");
    // The two numbers are the percentage and the seconds: 20 makes the rate 1.2 times as high, and
    // 5 ends it before the 5.5 seconds run below.
    server.Client().Send(NotificationMsg{.text = "__SKILL_ADRENALINE__:20:5"});
    ASSERT_TRUE(RunUntil([&] { return skills.FireRateMultiplier(0, "снайперка") > before; }));
    EXPECT_FLOAT_EQ(skills.FireRateMultiplier(0, "снайперка"), before * 1.2f);
    // The marker is an instruction to the client and must not reach the screen as text.
    EXPECT_FALSE(player.Sees("__SKILL_ADRENALINE__"));
    RunFor(5.5s);
    EXPECT_FLOAT_EQ(skills.FireRateMultiplier(0, "снайперка"), before);
}

/// A character who has never opened the skills tab.
using NewCharacter = Play;

TEST_F(NewCharacter, HisStartingPointsShowOnTheSkillsBadgeBeforeTheTabIsOpened) {
    ASSERT_TRUE(EnterTheWorld());
    // The points are read from the player registry, as the tree has not been asked for yet.
    ASSERT_TRUE(
        RunUntil([] { return PlayerClientRegistry::Instance && PlayerClientRegistry::Instance->SkillPoints() == 10; }));
    EXPECT_TRUE(server.Received<GetPlayerSkillsRequest>().empty()) << "the points came with the tree";
    player.Click("JournalButton");
    EXPECT_EQ(player.Read("JournalTabs/Navok/Badge"), "10");

    // The tree, asked for at last, holds the same ten and gives none more.
    player.Click("JournalTabs/Navok");
    ASSERT_TRUE(RunUntil([] { return ManualSkillTree::Instance && ManualSkillTree::Instance->HasState(); }));
    EXPECT_EQ(player.Read("SkillPoints"), L::T("skills.points_hud", 10));
    // Joining again must not grant the starting points a second time. The client's number and the
    // server's own record are both checked, since either could be wrong alone.
    ASSERT_TRUE(CutAndReconnect());
    ASSERT_TRUE(
        RunUntil([] { return PlayerClientRegistry::Instance && PlayerClientRegistry::Instance->SkillPoints() == 10; }));
    EXPECT_EQ(server.Client().character->State<standin::Progress>().skillPoints, 10);
}

}  // namespace
}  // namespace cinder
