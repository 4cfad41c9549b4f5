#include <algorithm>
#include <string>

#include "base/format.h"
#include "client/progression/profile/profile_ui.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/journal_palette.h"
#include "client/social/achievements/achievement_row_ui.h"
#include "client/social/achievements/achievements_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "shared/catalogs/progression/achievement_catalog.h"
#include "shared/catalogs/progression/profile_pins.h"
#include "shared/protocol/messages/player/profile.h"
#include "shared/protocol/messages/progression/achievement.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/records.h"

namespace cinder {
namespace {

/// The achievements window, opened from the own profile, against the stand-in, whose counters are the kills that the
/// character's records keep.
class Achievements : public Play {
protected:
    // The order matters: asking for the token comes before the character is looked up, as the
    // lookup's result is dereferenced at once, and the kills are set before entering the world, so
    // the client starts with them.
    void SetUp() override {
        tiers = AchievementCatalog::ForCounter(kWolf);
        // The tests index the first three tiers, so a shorter catalogue has to stop them here.
        ASSERT_GE(tiers.size(), 3u);
        server.TokenFor("Путник");
        // Exactly the second threshold: it counts as reached, and the third stays open.
        server.accounts.FindCharacter("Путник")->State<standin::CharacterRecords>().killsByKind[kWolf] =
            tiers[1].threshold;
        ASSERT_TRUE(EnterTheWorld());
        player.Click("JournalButton").Click("JournalTabs/Profile");
        player.WaitFor("ProfileAchievements").Click("ProfileAchievements");
        ASSERT_TRUE(AchievementsUI::Instance && AchievementsUI::Instance->IsShown());
        ASSERT_TRUE(player.WaitFor("Achievement_1").Finds("Achievement_1"));
        RunFrames(3);
    }

    static constexpr int32_t kWolf = 1;
    std::span<const AchievementDef> tiers;
};

TEST_F(Achievements, TwoReachedTiersOfferTwoClaimsAndTheLowerGoesFirst) {
    // The number in brackets counts the tiers waiting to be claimed. It is left out when only one
    // remains, as the label after the claim shows.
    EXPECT_EQ(player.Read("Achievement_1/Claim/Label"), L::T("achievement.claim") + " (2)");
    // Departs from the mark standing right before its threshold: a no-break space parts the two, which touched.
    const auto reached = [](const AchievementDef& tier) { return "✔\u00A0" + FormatNumber(tier.threshold, "N0"); };
    EXPECT_EQ(player.Read("Achievement_1/Thresholds"),
              reached(tiers[0]) + " · " + reached(tiers[1]) + " · " + FormatNumber(tiers[2].threshold, "N0"));
    EXPECT_EQ(player.Read("Achievement_1/Title"), tiers[0].groupName);
    player.Click("Achievement_1/Claim");
    ASSERT_TRUE(RunUntil([this] { return !server.Received<AchievementClaimRequestMessage>().empty(); }));
    // One click claims one tier, and the request names the lowest one still open.
    EXPECT_EQ(server.Received<AchievementClaimRequestMessage>()[0].achievementId, tiers[0].id);
    ASSERT_TRUE(player.WaitFor("Achievement_1").Finds("Achievement_1"));
    RunFor(1s);
    EXPECT_EQ(player.Read("Achievement_1/Claim/Label"), L::T("achievement.claim"));
    EXPECT_TRUE(player.Finds("Achievement_1/Mark1"));

    // The reward's line follows the language, as the rows do.
    const std::string received = player.Read("AchievementsStatus");
    LocalizationManager::SetLanguage("en");
    RunFrames(2);
    EXPECT_NE(player.Read("AchievementsStatus"), received);
    // A reverse search limited to position 0 can match only at the very start, so this is a test
    // for a prefix.
    EXPECT_EQ(player.Read("AchievementsStatus").rfind("Received", 0), 0u);
    LocalizationManager::SetLanguage("ru");
    RunFrames(2);
    EXPECT_EQ(player.Read("AchievementsStatus"), received);

    // A refusal is handed to the window directly. Its message is shown as it came, in place of the
    // earlier reward line.
    AchievementsUI::Instance->OnClaimResult({.achievementId = tiers[1].id, .success = false, .message = "Нельзя"});
    RunFrames(2);
    EXPECT_EQ(player.Read("AchievementsStatus"), "Нельзя");
}

// The profile's question to pin a claimed row stands over the achievements window, where the player can answer it.
TEST_F(Achievements, AClaimedRowIsPinnedThroughTheQuestionOverTheWindow) {
    // Only a row with a claimed tier can be pinned, so the claim comes first and its mark is
    // awaited before the row itself is clicked.
    player.Click("Achievement_1/Claim");
    ASSERT_TRUE(RunUntil([this] { return player.Finds("Achievement_1/Mark1"); }));
    player.Click("Achievement_1");
    player.WaitFor("ConfirmationBox/Confirm").Click("ConfirmationBox/Confirm");
    ASSERT_TRUE(RunUntil([this] { return !server.Received<ProfilePinUpdate>().empty(); }));
    EXPECT_EQ(server.Received<ProfilePinUpdate>()[0].pin, ProfilePins::Achievement(kWolf));
    // The request having reached the server is not enough: the profile has to show the pin as
    // well, which takes some further frames.
    ASSERT_TRUE(RunUntil([] { return ProfileUi::Instance->IsPinned(ProfilePins::Achievement(kWolf)); }));
}

// A row that has no claimed tier says why it is not pinned, in the journal's information over the window, where the
// player reads it and answers it.
TEST_F(Achievements, AnUnclaimedRowSaysOverTheWindowWhyItIsNotPinned) {
    player.Click("Achievement_1");
    ASSERT_TRUE(player.WaitFor("JournalInformation/Ok").Finds("JournalInformation/Ok"));
    EXPECT_EQ(player.Read("JournalInformationText"), L::T("profile.pin_not_earned"));
    player.Click("JournalInformation/Ok");
    EXPECT_FALSE(player.Finds("JournalInformation/Ok"));
    // The refusal is decided on the client, so no pin request may have gone out.
    EXPECT_TRUE(server.Received<ProfilePinUpdate>().empty());
}

// A wolf that the player kills moves the wolves' counter at once: the server tells the new value, and the open window
// offers the tier that it reaches.
TEST_F(Achievements, AKilledWolfMovesTheCounterWhileTheWindowIsOpen) {
    // The record is changed on the server only, one short of the third threshold, and the open
    // window is not told. The single kill that follows makes up the difference and brings the
    // news.
    server.accounts.FindCharacter("Путник")->State<standin::CharacterRecords>().killsByKind[kWolf] =
        tiers[2].threshold - 1;
    constexpr int32_t kForest = 3;
    const auto herd = standin::HerdIn(server, kForest);
    const auto wolf = std::ranges::find(herd, kWolf, &NpcState::kind);
    ASSERT_NE(wolf, herd.end());
    // The damage is far more than is needed, so one blow kills, and passing the client's
    // connection credits the kill to this player.
    ASSERT_TRUE(standin::HurtCreature(server, kForest, wolf->id, 100000, &server.Client()));
    // Nothing has been claimed in this test, so all three reached tiers are counted.
    ASSERT_TRUE(
        RunUntil([this] { return player.Read("Achievement_1/Claim/Label") == L::T("achievement.claim") + " (3)"; }));
}

TEST_F(Achievements, NamesAndDescriptionsFollowTheLanguage) {
    EXPECT_EQ(player.Read("Achievement_1/Title"), "Волк");
    EXPECT_EQ(player.Read("Achievement_1/Description"), "Неплохая шаурма");
    LocalizationManager::SetLanguage("en");
    RunFrames(2);
    EXPECT_EQ(player.Read("Achievement_1/Title"), "Wolf");
    EXPECT_EQ(player.Read("Achievement_1/Description"), "Not a bad shawarma");
    LocalizationManager::SetLanguage("ru");
}

TEST_F(Achievements, AnotherPlayersListOffersNoClaim) {
    // The own list is closed first. The friend button serves as the sign that the other player's
    // profile has arrived, and only then does opening the window again show that player's list.
    AchievementsUI::Instance->Close();
    ProfileUi::Instance->ButtonPanelProfilInformationEn();
    ProfileUi::FetchPlayerInfo("Прохожая");
    ASSERT_TRUE(player.WaitFor("ProfileAddFriend").Finds("ProfileAddFriend"));
    AchievementsUI::Instance->Toggle();
    RunFrames(2);
    ASSERT_TRUE(AchievementsUI::Instance->IsViewingOther());
    // The same value would offer two claims on the own list. On somebody else's the button is
    // disabled and the reached tiers merely read as completed.
    AchievementsUI::Instance->OnSnapshot(
        {.counters = {{.counterId = kWolf, .value = tiers[1].threshold}}, .claimedIds = {}, .playerName = "Прохожая"});
    RunFrames(2);
    EXPECT_FALSE(player.Find("Achievement_1/Claim").Require<Button>().IsInteractable());
    EXPECT_EQ(player.Read("Achievement_1/Claim/Label"), L::T("achievement.completed"));

    // A snapshot of somebody not shown is dropped.
    AchievementsUI::Instance->OnSnapshot({.counters = {{.counterId = kWolf, .value = 0}}, .playerName = "Варя"});
    RunFrames(2);
    EXPECT_EQ(player.Read("Achievement_1/Claim/Label"), L::T("achievement.completed"));
}

TEST_F(Achievements, WithTheFilterOnBossesOnlyBossCountersAreListed) {
    // Joins the names of all tabs in the selected colour, so one comparison shows both that the
    // right tab is marked and that no other is.
    const auto markedTabs = [this] {
        std::string marked;
        for (const char* tab : {"AchievementsTabAll", "AchievementsTabKill", "AchievementsTabBoss"})
            if (player.Find(tab).Require<Image>().GetColor() == JournalPalette::Selected()) marked += tab;
        return marked;
    };
    EXPECT_EQ(markedTabs(), "AchievementsTabAll");

    player.Click("AchievementsTabBoss");
    RunFrames(2);
    // The wolf is no boss, so its row goes, and the heading of its section goes with it instead of
    // standing empty.
    EXPECT_FALSE(player.Finds("Achievement_1"));
    EXPECT_TRUE(player.Finds("Section_1"));
    EXPECT_FALSE(player.Finds("Section_0"));
    EXPECT_EQ(markedTabs(), "AchievementsTabBoss");

    player.Click("AchievementsTabAll");
    RunFrames(2);
    EXPECT_EQ(markedTabs(), "AchievementsTabAll");
}

}  // namespace
}  // namespace cinder
