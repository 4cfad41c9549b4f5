#include "client/progression/profile/player_context_menu_ui.h"
#include "client/progression/profile/profile_ui.h"
#include "client/shell/journal/journal_ui.h"
#include "tests/gallery/gallery.h"
#include "tools/standin/features/records.h"

namespace cinder {
namespace {

/// Until the greetings of the server have faded.
constexpr Seconds kGreetings = 13s;

TEST_P(Gallery, ProfileOfAnotherPlayer) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    player.Click("JournalButton");
    ProfileUi::Instance->ButtonPanelProfilInformationEn();
    ProfileUi::FetchPlayerInfo("Прохожая");
    player.WaitFor("ProfileAddFriend");
    Picture();
}

TEST_P(Gallery, ProfileOwnWithShowcase) {
    server.TokenFor("Путник");
    auto& records = server.accounts.FindCharacter("Путник")->State<standin::CharacterRecords>();
    records.killsByKind[1] = 1234567;
    records.killsByKind[2] = 48;
    records.pins = {"stat:wolf", "stat:bear", "stat:Deatch"};
    records.description = "Хожу по старому тракту, меняю патроны на консервы.";
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    player.Click("JournalButton").Click("JournalTabs/Profile");
    player.WaitFor("ProfileEditDescription");
    Picture();
    player.Click("ProfileStatisticsButton").WaitFor("ProfileCombatRow");
    Picture("statistics");
    player.Click("ProfileActivityTab");
    Picture("activity");
    player.Click("ProfileInformationButton").Click("RecordBadge1");
    Picture("unpin");
}

TEST_P(Gallery, ProfileContextMenu) {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    PlayerContextMenuUI::Instance->Show("Раненый");
    Picture();
}

}  // namespace
}  // namespace cinder
