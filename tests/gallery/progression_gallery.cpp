#include "client/progression/skills/manual_skill_tree.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

TEST_P(Gallery, ProgressionSkills) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    player.Click("JournalButton").Click("JournalTabs/Navok");
    ASSERT_TRUE(RunUntil([] { return ManualSkillTree::Instance && ManualSkillTree::Instance->HasState(); }));
    RunFor(8s);  // Past the greetings, and every tree state that the opening asked for.
    server.Client().Send(SkillTreeStateResponse{.skillPoints = 6, .skillNodes = "101:25;102:7;103:3;104:1;107:2"});
    ASSERT_TRUE(RunUntil([] { return ManualSkillTree::Instance->Points() == 6; }));
    player.Click("Node104/Inspect");
    Picture("machine-gun");
    player.Click("Tab_sn").Click("Node205/Inspect");
    Picture("sniper-gated");
    player.Click("ResetSkills");
    Picture("reset");
}

}  // namespace
}  // namespace cinder
