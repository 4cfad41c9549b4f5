/*
 * Pictures the ways into the game modes and what they show on the HUD: the picker, a ranked match
 * from search to result, duel invitations and countdown, and the capture and skirmish windows.
 * Where a test scripts the course of events, it first replaces the server's handling of the
 * request and then feeds the client by hand, through messages or direct calls to the controller.
 * Besides the pictures, some tests measure the layout, so that overlaps and bad line breaks fail
 * without anyone looking.
 */
#include <string>
#include <string_view>

#include "base/rect.h"
#include "client/missions/tutorial/control_scheme_chooser.h"
#include "client/modes/capture/capture_mode_client_controller.h"
#include "client/modes/pvp/pvp_client_controller.h"
#include "client/modes/selection/mode_selection_view.h"
#include "client/modes/selection/skirmish_mode_ui.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "engine/input/key_code.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/text/text_layout.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/economy/trade.h"
#include "shared/protocol/messages/modes/duel.h"
#include "shared/protocol/messages/modes/pvp.h"
#include "shared/protocol/messages/social/group.h"
#include "tests/gallery/gallery.h"
#include "tools/standin/features/clans.h"
#include "tools/standin/peer.h"

namespace cinder {
namespace {

TEST_P(Gallery, ModesPicker) {
    EnterWorld();
    Picture("hud");
    player.Click("ModesButton");
    RunFor(0.3s);
    Picture("ranked");
    player.Click("ModeDefense");
    RunFor(0.3s);
    player.Click("DefenseFloor_01");
    RunFor(0.3s);
    Picture("defense");
    player.Click("ModeCapture");
    RunFor(0.3s);
    Picture("capture");
    player.Click("ModePvp").Click("ModeRules");
    RunFor(0.3s);
    Picture("rules");
    player.Click("ModeRating");
    RunFor(1s);
    Picture("rating");
    // Leaves the picker for the journal's own rating page and comes back, so that "rating2" can be
    // held against "rating" after both places have shown their boards.
    player.Click("ModeSheet/Header/Close").Click("JournalButton").Click("Reiting");
    RunFor(1s);
    player.Press(KeyCode::Escape);
    player.Click("ModesButton").Click("ModeRating");
    RunFor(1s);
    Picture("rating2");
}

TEST_P(Gallery, ModesPvp) {
    EnterWorld();
    // Replaced before ModeLaunch sends the request, so that the server's own matchmaking does not
    // mix with the queue status, offer and match given by hand below.
    server.Replace(MessageId::PvpFindMatchRequest);
    player.Click("ModesButton").Click("ModeFormat1").Click("ModeLaunch");
    RunFor(9s);
    player.Click("ModeSheet/Header/Close");
    server.Replace(MessageId::PvpCancelFindMatchRequest);
    PvpClientController& pvp = *PvpClientController::Instance;
    // Two teams of three need six players, and four of them are found, so the search is pictured
    // while still unfinished.
    pvp.OnQueueStatus({.inQueue = 1, .found = 4, .mode = PvpQueueMode::Team3v3, .requiredPlayers = 6, .teamSize = 3});
    RunFor(3s);
    Picture("search");
    pvp.OnMatchOffer({.offerId = 4,
                      .mode = PvpQueueMode::Team3v3,
                      .teamSize = 3,
                      .acceptTimeoutSec = 10,
                      .opponentName = "Кочевник"});
    RunFor(1s);
    Picture("offer");
    pvp.OnMatchFound({.matchId = 2,
                      .mode = PvpQueueMode::Team3v3,
                      .myTeam = 1,
                      .teamSize = 3,
                      .killsToWin = 10,
                      .aName = "Путник",
                      .bName = "Кочевник",
                      .teamAIds = {1},
                      .teamBIds = {2}});
    // The score and the end below carry the same matchId as the match found above, 2; the three
    // calls tell of one match and keep this order.
    pvp.OnScoreDelta({.matchId = 2, .aScore = 4, .bScore = 3});
    RunFor(0.5s);
    Picture("match");
    // The score stands between the character's card and the buttons at the top, which it covered from edge to edge.
    const Rect score = player.Find("PvpMatch").Require<UiRect>().ScreenArea();
    // EXPECT goes on after a failure, so one run names each neighbour that the score covers.
    for (const char* beside : {"HUD/PlayerCard", "HUD/TopButtons/BattlePassButton", "HUD/MiniMap"})
        EXPECT_FALSE(score.Overlaps(player.Find(beside).Require<UiRect>().ScreenArea())) << beside;
    pvp.OnMatchEnded({.matchId = 2, .winnerTeam = 1, .reason = 1, .aScore = 4, .bScore = 3});
    RunFor(0.5s);
    Picture("result");
}

/// The character of `layout` at a byte of its text.
size_t CharacterAt(const TextLayout& layout, size_t byte) {
    // Steps on while the next character still starts at or before the byte, so a byte within a
    // letter gives that letter. With two-byte letters starting at 0, 2 and 4, byte 3 gives index
    // 1. A byte past the end gives the last character, and an empty layout gives 0.
    size_t index = 0;
    while (index + 1 < layout.CharacterCount() && layout.ByteOffsetOf(index + 1) <= byte) ++index;
    return index;
}

/// Whether the seconds at the end of a challenge stand on one line with the word before them, at each width from its
/// narrowest to one line.
void ExpectTheSecondsKeptWithTheirWords(const Label& label) {
    const std::string& text = label.Text();
    const size_t lastDigit = text.find_last_of("0123456789");
    ASSERT_NE(lastDigit, std::string::npos) << text;
    // Cuts the text just before its last number. In "Duel in 15 s" the last digit is at byte 9 and
    // the last non-digit before it at 7, so the first 8 bytes stay: "Duel in " with its space. If
    // nothing but digits comes before, npos + 1 wraps to 0 and the view is empty.
    std::string_view before(text.data(), text.find_last_not_of("0123456789", lastDigit) + 1);
    // The space before the number has to go, or the search below would find it instead of the one
    // before the word. The no-break space takes two bytes in UTF-8, hence strings and their sizes
    // rather than single characters.
    for (const std::string_view space : {" ", "\u00A0"}) {
        if (before.ends_with(space)) before.remove_suffix(space.size());
    }
    // In the example "Duel in" has its last space at 4, so the word starts at byte 5. Without a
    // space, npos + 1 gives 0, the start of the text.
    const size_t word = before.rfind(' ') + 1;
    TextLayout layout;
    layout.Shape(text, label.Style());
    // The text is shaped once and only arranged anew for each width. The bound of one past the
    // preferred width makes the last step at least that wide, so the single-line case is tried
    // too.
    for (float width = layout.NarrowestWidth(); width < layout.PreferredWidth() + 1; width += 1) {
        layout.Arrange({width, 1000});
        // Comparing the word's first character with the text's last one catches a break anywhere
        // between them. The return stops at the first failure, which is the narrowest bad width
        // tried.
        if (layout.LineOf(CharacterAt(layout, word)) != layout.LineOf(layout.CharacterCount() - 1))
            return ADD_FAILURE() << "\"" << text << "\" breaks before its seconds at a width of " << width;
    }
}

TEST_P(Gallery, ModesDuel) {
    EnterWorld();
    server.Replace(MessageId::DuelInviteResponse);
    server.Client().Send(DuelInviteNotify{.challengerName = "Кочевник", .challengerPower = 120});
    RunFor(2.2s);
    Picture("invite");
    ExpectTheSecondsKeptWithTheirWords(player.Find("DuelChallenger").Require<Label>());
    player.Click("DuelAccept");
    server.Client().Send(DuelCountdownMsg{.text = "3", .opponentConnId = 2});
    RunFor(0.3s);
    Picture("countdown");
}

/// Invitations that come together, a group's, a trade's and a duel's, stand one under another in the order they came,
/// each whole, and each is answered where it stands.
TEST_P(Gallery, ModesDuelAmongOtherInvitations) {
    EnterWorld();
    server.Replace(MessageId::DuelInviteResponse);
    server.Replace(MessageId::TradeInviteResponse);
    // Sent with no time run between them, so that all three are waiting together; this is also the
    // order in which they should stand.
    server.Client().Send(GroupInviteNotification{.inviterName = "Кочевник", .groupId = 7});
    server.Client().Send(TradeInviteNotify{.proposerName = "Лис"});
    server.Client().Send(DuelInviteNotify{.challengerName = "Кочевник", .challengerPower = 120});
    RunFor(0.5s);
    Picture("invitations");
    // Answered out of order, the middle one first, then the last, then the first, so cards are
    // answered while others still stand around them.
    player.Click("TradeInviteNo").Click("DuelDecline").Click("ClanInviteStack/GroupInvite_Кочевник/Reject");
}

/// A new character on a PC still has the keyboard's walking hint near the top of the screen, and the countdown of his
/// first duel stands clear of it, not over its text.
TEST_P(Gallery, ModesDuelOverTheWalkingHint) {
    if (Service<Platform>().isMobile) GTEST_SKIP() << "a phone is asked neither for its controls nor to walk by keys";
    // Both lines must come before EnterWorld, as they are what makes the character a new one: the
    // chooser, and after its answer the walking hint, are waited for below.
    Service<Preferences>().Remove(ControlSchemeChooser::ChosenKey);
    knowsTheKeys = false;
    ASSERT_NO_FATAL_FAILURE(EnterWorld());
    player.WaitFor("ControlSchemeChooser/Window", 30s);
    player.Click("ControlSchemeChooser/Window/Second");
    player.WaitFor("PcControlsHint/Window");
    server.Replace(MessageId::DuelInviteResponse);
    server.Client().Send(DuelInviteNotify{.challengerName = "Кочевник", .challengerPower = 120});
    RunFor(2.2s);
    player.Click("DuelAccept");
    server.Client().Send(DuelCountdownMsg{.text = "1", .opponentConnId = 2});
    RunFor(0.3s);
    Picture();
    const Rect countdown = player.Find("DuelCountdown").Require<UiRect>().ScreenArea();
    EXPECT_FALSE(countdown.Overlaps(player.Find("PcControlsHint/Window").Require<UiRect>().ScreenArea()));
}

TEST_P(Gallery, ModesCapture) {
    EnterWorld();
    // The clan is written on both sides, in the server's character and in the client's registry,
    // because no message here carries it from one to the other.
    server.Client().character->State<standin::ClanMembership>().clan = "Волки";
    PlayerClientRegistry::Instance->clan_name = "Волки";
    player.Click("ModesButton").Click("ModeCapture");
    RunFor(0.3s);
    Picture("picker");
    player.Click("ModeLaunch");
    // The mode has to be active before its Instance is used in the next wait. The fixed
    // coordinates further down belong to the capture scene, so the character is moved only after
    // its three points are there.
    ASSERT_TRUE(RunUntil([] { return CaptureModeClientController::IsActive(); }, 20s));
    ASSERT_TRUE(RunUntil([] { return CaptureModeClientController::Instance->PointCount() == 3; }, 5s));
    StandAt({23794, 3}, 4s);
    Picture("point");
    player.Press(KeyCode::M);
    RunFor(0.5s);
    Picture("map");
}

TEST_P(Gallery, ModesSkirmishWindow) {
    EnterWorld();
    // The window's own pages, as a HUD without the mode picker shows them.
    MenuGameOnline::Instance->panelViborRegima = nullptr;
    // Fatal on purpose, since the next line calls through the pointer.
    ASSERT_TRUE(SkirmishModeUi::Instance);
    SkirmishModeUi::Instance->PanelSxvatkaEn();
    RunFor(0.2s);
    Picture("rules");
    player.Click("SkirmishGameTab");
    RunFor(0.2s);
    Picture("game");
}

TEST_P(Gallery, ModesCaptureWindow) {
    EnterWorld();
    // The window's own pages, as a HUD without the mode picker shows them.
    MenuGameOnline::Instance->panelViborRegima = nullptr;
    Service<ModesOutlet>().OpenCapturePanel();
    RunFor(0.2s);
    Picture("rules");
    player.Click("CaptureGameTab");
    RunFor(0.2s);
    Picture("game");
}

}  // namespace
}  // namespace cinder
