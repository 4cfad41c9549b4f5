#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

/// Until the greetings of the server have faded.
constexpr Seconds kGreetings = 13s;

TEST_P(Gallery, ClansSection) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    player.Click("JournalButton").Click("JournalTabs/Clans");
    player.Click("ClanListButton").WaitFor("ClanList/List/Row");
    Picture("list");
    player.Click("ClanList/List/Row").WaitFor("ClanJoin");
    Picture("visitor");
    server.Client().character->money = 6000;
    player.Click("ClanCreateButton").Fill("ClanCreate/Name", "Стая").Click("ClanCreate/Found");
    player.WaitFor("ClanCreate/Message");
    Picture("founding");
    player.Fill("ClanCreate/Name", "Стая_волков").Click("ClanCreate/Found").WaitFor("ClanSettings");
    Picture("leader");
    player.Click("ClanTabMembers").WaitFor("ClanMembersPanel/List/Row");
    Picture("members");
    player.Click("ClanTabResearch").Click("ClanSkillDamage");
    Picture("research");
    player.Click("ClanDonate").Fill("ClanDonationsPanel/Amount", "500").Click("ClanDonationsPanel/Donate");
    Picture("donation");
}

}  // namespace
}  // namespace cinder
