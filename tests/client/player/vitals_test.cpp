#include <cmath>

#include "shared/protocol/messages/player/owner_state.h"
#include "tests/client/player/logged_in.h"

namespace cinder {
namespace {

using Vitals = LoggedIn;

TEST_F(Vitals, HealthThatIsNoNumberOrTooLargeShowsWithinBounds) {
    server.Client().Send(OwnerVitalsDeltaMsg{.healch = NAN, .maxHealth = 1e30f});
    RunFrames(3);
    EXPECT_TRUE(player.Sees("0 / 2147483647"));
}

}  // namespace
}  // namespace cinder
