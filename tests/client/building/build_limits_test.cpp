// How many builds of each kind a player may have standing, against the stand-in: the build panel's counts tell every
// kind, and one beyond its limit is refused with a word, its item left in the bag.

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "client/building/mode/grid_ui.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/builds.h"

namespace cinder {
namespace {

constexpr int32_t kCamp = 10;
constexpr int32_t kHome = 23;

class BuildLimits : public Play {
protected:
    /// His own shelter, as the stand-in keeps it apart from everyone else's.
    int32_t OwnShelter() { return standin::ShelterOf(server.Client().character->id); }
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
    }
    /// Places the build as the install of its item does, on the k-th cell of a wide square around where he stands.
    bool Build(const char* item, int32_t k) {
        const Vec2 at = Here() + Vec2(static_cast<float>(k % 6 - 3) * 1.5f, static_cast<float>(k / 6 - 2) * 1.5f);
        return standin::PlaceBuild(server, server.Client(), {.pos = at, .isBuild = true}, item);
    }
    std::string Counts() {
        GridUi::Instance->OpenInformationPanel();
        RunFor(1s);
        return player.Read("BuildCountsText");
    }
};

// The counts tell the bonfires, first aid posts and workbenches too, where they always read none; a decor build is
// no workbench. The limits hold for all of a player's locations together: eight of a kind, one recycler and one
// workbench.
TEST_F(BuildLimits, TheCountsTellEveryKindAndOneBeyondItsKindsLimitIsRefused) {
    GoTo(kCamp);
    for (int32_t k = 0; k < 8; ++k) ASSERT_TRUE(Build("Костёр", k)) << k;
    ASSERT_TRUE(Build("Медпункт", 8));
    ASSERT_TRUE(Build("Забор", 9));
    EXPECT_FALSE(Build("Костёр", 10)) << "a ninth bonfire";
    EXPECT_TRUE(RunUntil([this] { return player.Sees("Достигнут предел: костры, не больше 8"); }, 3s));

    GoTo(kHome);
    ASSERT_TRUE(Build("Верстак", 0));
    ASSERT_TRUE(Build("Садовая скамейка", 4));
    ASSERT_TRUE(Build("Переработчик", 7));
    ASSERT_TRUE(Build("Личный ящик", 9));
    EXPECT_FALSE(Build("Костёр", 11)) << "the bonfires of the camp count here too";
    EXPECT_FALSE(Build("Переработчик", 13)) << "a second recycler";
    EXPECT_TRUE(RunUntil([this] { return player.Sees("Достигнут предел: переработчики, не больше 1"); }, 3s));
    EXPECT_FALSE(Build("Станок декора", 15)) << "a second workbench";
    EXPECT_TRUE(RunUntil([this] { return player.Sees("Достигнут предел: верстаки, не больше 1"); }, 3s));
    EXPECT_EQ(standin::BuildsOwnedIn(server, OwnShelter(), server.Client().character->id), 4);

    GoTo(kCamp);
    EXPECT_EQ(Counts(),
              "Заборы: 1 из 8\nТурели: 0 из 8\nМедпункты: 1 из 8\nКостры: 8 из 8\nЯщики: 1 из 8\n"
              "Переработчики: 1 из 1\nВерстаки: 1 из 1");
    // Clearing his builds makes room again.
    GridUi::Instance->ClearAllOwnedPlacedObjects();
    RunFor(1s);
    EXPECT_TRUE(Build("Костёр", 0));
}

}  // namespace
}  // namespace cinder
