#include <string>

#include "client/missions/tutorial/control_scheme_chooser.h"
#include "client/progression/profile/player_context_menu_ui.h"
#include "client/progression/profile/profile_ui.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/ui_rect.h"
#include "tests/gallery/gallery.h"
#include "tools/standin/features/records.h"

namespace cinder {
namespace {

/// Until the greetings of the server have faded.
constexpr Seconds kGreetings = 13s;

/// The profile's pages and the menu on a tapped player, drawn on a desktop and again on a phone.
class ProfileGallery : public Gallery {
protected:
    /// A phone held sideways: controls sized for a finger.
    void OnPhone() {
        Service<Platform>().isMobile = true;
        player.Resize(960, 440);
    }

    void ShowOfAnotherPlayer();
    void ShowOwnWithShowcase();
    void ShowContextMenu();
};

void ProfileGallery::ShowOfAnotherPlayer() {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    player.Click("JournalButton");
    ProfileUi::Instance->ButtonPanelProfilInformationEn();
    ProfileUi::FetchPlayerInfo("Прохожая");
    player.WaitFor("ProfileAddFriend");
    Picture();
}

void ProfileGallery::ShowOwnWithShowcase() {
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

void ProfileGallery::ShowContextMenu() {
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    RunFor(kGreetings);
    PlayerContextMenuUI::Instance->Show("Раненый");
    RunFrames(2);
    Picture();
    // No invitation card at the top shows with the menu's edge across it: one that the menu would cut gives way.
    const Rect menu = player.Find("ContextMenuPanel").Require<UiRect>().ScreenArea();
    for (const Object& card : player.Find("ClanInviteStack").Children()) {
        if (!card.IsActive() || CanvasGroup::AlphaOf(card) == 0) continue;
        const Rect area = card.Require<UiRect>().ScreenArea();
        EXPECT_FALSE(area.Overlaps(menu) && !(menu.Contains(area.Min()) && menu.Contains(area.Max()))) << card.Name();
    }
}

TEST_P(ProfileGallery, ProfileOfAnotherPlayer) {
    ShowOfAnotherPlayer();
}

TEST_P(ProfileGallery, ProfileOfAnotherPlayerPhone) {
    OnPhone();
    ShowOfAnotherPlayer();
}

TEST_P(ProfileGallery, ProfileOwnWithShowcase) {
    ShowOwnWithShowcase();
}

TEST_P(ProfileGallery, ProfileOwnWithShowcasePhone) {
    OnPhone();
    ShowOwnWithShowcase();
}

TEST_P(ProfileGallery, ProfileContextMenu) {
    ShowContextMenu();
}

/// A new character on a PC still has the keyboard's walking hint at the top of the screen, under the menu, which hides
/// it while its edge would cut it.
TEST_P(ProfileGallery, ProfileContextMenuOverTheWalkingHint) {
    if (Service<Platform>().isMobile) GTEST_SKIP() << "a phone is asked neither for its controls nor to walk by keys";
    Service<Preferences>().Remove(ControlSchemeChooser::ChosenKey);
    knowsTheKeys = false;
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    player.WaitFor("ControlSchemeChooser/Window", 30s);
    player.Click("ControlSchemeChooser/Window/Second");
    player.WaitFor("PcControlsHint/Window");
    RunFor(kGreetings);
    PlayerContextMenuUI::Instance->Show("Раненый");
    Picture();
    // The menu lies over the hint where the two meet: the hint covered the left of its first button. Cut by its
    // edge, the hint is hidden whole.
    const Object& menu = player.Find("ContextMenuPanel");
    const Object& hint = *Scenes::FindObject("PcControlsHint/Window");
    ASSERT_TRUE(menu.Require<UiRect>().ScreenArea().Overlaps(hint.Require<UiRect>().ScreenArea()));
    EXPECT_GT(menu.FindInParents<Canvas>()->SortingOrder(), hint.FindInParents<Canvas>()->SortingOrder());
    EXPECT_FALSE(hint.FindInParents<Canvas>()->IsShown());
}

TEST_P(ProfileGallery, ProfileContextMenuPhone) {
    OnPhone();
    ShowContextMenu();
}

INSTANTIATE_TEST_SUITE_P(, ProfileGallery,
                         testing::Values(LocalizationManager::BaseLanguage, LocalizationManager::kEnglish),
                         [](const auto& language) { return std::string(language.param); });

}  // namespace
}  // namespace cinder
