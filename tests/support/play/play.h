#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/math.h"
#include "shared/catalogs/missions/character_id.h"
#include "tests/support/common/log_capture.h"
#include "tools/drive/player.h"
#include "tools/drive/session.h"

namespace cinder {

class NpcView;
class Object;
class PlayerView;

/// Whether the local player's figure stands in a location.
bool HasLocalPlayer();
/// The local player's figure, which must stand in a location.
PlayerView& LocalPlayer();
/// Whether the local player's figure stands in the location `scene`.
bool StandsIn(int32_t scene);
/// Whether it stands there with the loading screen gone and no change of location under way.
bool SettledIn(int32_t scene);
/// Where the local player's figure stands.
Vec2 Here();
/// The living creatures of the location but its boss; none while no creatures have come.
std::vector<NpcView*> LivingCreaturesButTheBoss();
/// The camp character `id` of the location he stands in, or null.
Object* CampCharacter(CharacterID id);
/// Expects the ground cover that the map editor's copy `copy` of the location he stands in sends to lie in the build
/// grid's cells, which begin at the world's corner: the copy's middle, moved by `shift` cells, is the build grid's
/// cell whose corner is the nearest to the location's entry, within half a cell.
void ExpectTheEditorsMiddleAtTheEntry(std::string_view copy, Vec2i shift = {0, 0});

/// The whole client under a scripted player: headless, in Russian, on a simulated clock and with a data folder of its
/// own. It starts with the first action or frame, so a test can set preferences before.
///
/// An error in the log fails the test unless the test takes it. A failed test leaves a picture in build/failures/.
class Play : public testing::Test {
protected:
    /// As a player who once declined error reports and chose the keyboard: nothing leaves a test, and no question
    /// covers the menus and the world.
    Play();
    void TearDown() override;

    void RunFrames(int count = 1) { session.RunFrames(count); }
    void RunFor(Seconds span) { session.RunFor(span); }
    /// Runs frames until `condition` holds, and returns whether it did within `limit`.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, Seconds limit = drive::Player::kPatience) {
        return session.RunUntil(condition, limit);
    }

    /// Puts the client root into the scene and connects it to the stand-in's game server, with nobody signed in.
    /// Returns whether it connected.
    [[nodiscard]] bool ConnectToGameServer();

    /// Ticks both agreements of the first start and accepts them.
    void AcceptTerms();
    /// Comes in with a saved token of `character`'s account and accepts the terms. Returns whether the character menu
    /// came up.
    [[nodiscard]] bool ReachCharacterMenu(const std::string& character = "Путник");
    /// Readies `character` for the next sign-in as the fields below say, and keeps his token for it.
    void ReadyToSignIn(const std::string& character);
    /// Then chooses `character` there and presses Play, and returns whether the menu came up to do so. He is on his way
    /// into the world: each test waits for what it needs of his arrival.
    [[nodiscard]] bool PlayAs(const std::string& character = "Путник");

    /// `PlayAs`, then waits until his figure stands in the location, and returns whether it came.
    [[nodiscard]] bool EnterTheWorld(const std::string& character = "Путник");

    /// Takes the game server down, brings it back after `outage` and returns whether the client logged the character in
    /// again and finished loading his location. What the server had received before is forgotten.
    [[nodiscard]] bool CutAndReconnect(Seconds outage = 1s);

    /// Runs frames until his figure stands in the location `scene`, and returns whether it came within `limit`.
    [[nodiscard]] bool ArriveIn(int32_t scene, Seconds limit = 30s) {
        return RunUntil([scene] { return StandsIn(scene); }, limit);
    }
    /// Runs frames until he has settled in the location `scene`, and returns whether he did within `limit`.
    [[nodiscard]] bool SettleIn(int32_t scene, Seconds limit = 30s) {
        return RunUntil([scene] { return SettledIn(scene); }, limit);
    }
    /// Has the server put him in `scene`, at `at` as `StandIn::MoveTo` takes it, waits until his figure stands there,
    /// and lets `settle` pass.
    void GoTo(int32_t scene, Seconds settle = 1s, Vec2 at = {});

    /// Has the server set the local player down at `at` in his location, and lets `settle` pass.
    void StandAt(Vec2 at, Seconds settle = 0.5s);
    /// Sets him down beside the camp character `id`, and waits until the Talk button comes.
    void WalkUpTo(CharacterID id);
    /// Then clicks Talk; the window opens and the first line types out.
    void TalkTo(CharacterID id);
    /// The answers that the open dialogue offers, from the top.
    std::vector<std::string> Answers();
    /// Scrolls the first answer whose caption holds `caption` into view, and returns its address; empty when none does.
    std::string ScrollToAnswer(std::string_view caption);
    /// Clicks that answer.
    void ChooseAnswer(std::string_view caption);

    /// Puts the tree that `markup` describes into the running game.
    Object& Show(std::string_view markup);

    /// Takes the logged errors that contain `text`, and returns whether there was one.
    [[nodiscard]] bool TakeError(std::string_view text);

    /// Whether each character that the helpers below sign in has walked with the keys before, so that the keyboard's
    /// hint stays away.
    bool knowsTheKeys = true;
    /// Whether each of them has answered the new-player tutorial's question, so that its overlay stays away.
    bool answeredTheTutorial = true;
    /// Whether the stand-in knows each of them who answered the tutorial's question to have been through it, as though
    /// he had declined it on another device, so that its wounded stranger asks him into his group and for his
    /// friendship; he keeps the day's events, which open by themselves for one who is through it, from opening at the
    /// login.
    bool throughTheTutorial = false;

    LogCapture log;
    drive::Session session;
    drive::Player player{session};
    standin::StandIn& server = session.Server();

private:
    void CollectErrors();

    std::vector<std::string> _errors;
};

}  // namespace cinder
