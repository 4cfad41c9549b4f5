/*
 * Presses movement keys while a text field has focus, checks on the server that the character
 * stays still, then drops the focus and checks that W moves him.
 */
#include "engine/ui/events/pointers.h"
#include "shared/protocol/messages/player/player_state.h"
#include "tests/client/player/logged_in.h"

namespace cinder {
namespace {

using Typing = LoggedIn;

TEST_F(Typing, LettersTypedIntoAFieldMoveNobody) {
    Show(R"(<canvas name="Typing" order="32000"><input name="Field" size="300 40"/></canvas>)");
    player.Click("Typing/Field");
    // Messages from before this point are dropped, so the loop below sees only input sent with the
    // field in focus.
    server.ForgetReceived();
    const Vec2 start = server.Client().character->position;
    // The keys of W, A, S and D under a Russian layout.
    player.KeyDown(KeyCode::W).Type("ц");
    RunFor(0.5s);
    player.KeyUp(KeyCode::W).Press(KeyCode::D).Press(KeyCode::S);
    RunFor(0.5s);
    EXPECT_EQ(server.Client().character->position, start);
    for (const PlayerInputMsg& input : server.Received<PlayerInputMsg>()) EXPECT_EQ(input.moveDir, Vec2(0, 0));

    Selection::Clear();
    player.Hold(KeyCode::W, 0.5s);
    EXPECT_NE(server.Client().character->position, start);
}

}  // namespace
}  // namespace cinder
